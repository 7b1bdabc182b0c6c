/*
 * Shows questions and notices as a QMessageBox. The service's button sets become labelled buttons,
 * each with a role and a result code. The box runs modally over the invoking window while a
 * ProgramActivity mark and an ordinary cursor are held, and the button that was pressed is mapped
 * back to its code. MarkedMessageService holds the same mark around any other service, and
 * WithQuestionMark wraps a service at most once.
 */
#include "platform/widgets/MessageService.h"

#include "platform/widgets/BusyCursor.h"
#include "platform/widgets/ProgramActivity.h"
#include "platform/widgets/WindowOwnership.h"

#include <QMessageBox>
#include <QPushButton>

#include <utility>
#include <vector>

namespace {

QMessageBox::Icon boxIcon(MessageService::Icon icon)
{
    switch (icon) {
    case MessageService::Icon::Information:
        return QMessageBox::Information;
    case MessageService::Icon::Question:
        return QMessageBox::Question;
    case MessageService::Icon::Warning:
        return QMessageBox::Warning;
    case MessageService::Icon::Error:
        return QMessageBox::Critical;
    }
    // Reached only for a value outside the enum; the box then shows no icon.
    return QMessageBox::NoIcon;
}

struct ButtonSpec {
    const char *text;
    QMessageBox::ButtonRole role;
    int result;
};

std::vector<ButtonSpec> buttonSpecs(MessageService::Buttons buttons)
{
    switch (buttons) {
    case MessageService::Buttons::YesNoCancel:
        return {{"Sim", QMessageBox::YesRole, MessageService::Yes},
                {"Não", QMessageBox::NoRole, MessageService::No},
                {"Cancelar", QMessageBox::RejectRole, MessageService::Cancel}};
    case MessageService::Buttons::YesNo:
        return {{"Sim", QMessageBox::YesRole, MessageService::Yes},
                {"Não", QMessageBox::NoRole, MessageService::No}};
    case MessageService::Buttons::Ok:
        return {{"OK", QMessageBox::AcceptRole, MessageService::Ok}};
    case MessageService::Buttons::OkCancel:
        return {{"OK", QMessageBox::AcceptRole, MessageService::Ok},
                {"Cancelar", QMessageBox::RejectRole, MessageService::Cancel}};
    case MessageService::Buttons::Continue:
        return {{"Continuar", QMessageBox::AcceptRole, MessageService::Ok}};
    }
    return {};
}

int runBox(QWidget *parent, const QString &caption, const QString &text,
           MessageService::Buttons buttons, MessageService::Icon icon)
{
    QMessageBox box(parent);
    box.setWindowTitle(caption);
    box.setText(text);
    box.setIcon(boxIcon(icon));
    // Pairs each added button with its code, because the box reports which button was clicked, not
    // a role or a code.
    std::vector<std::pair<QAbstractButton *, int>> results;
    for (const ButtonSpec &spec : buttonSpecs(buttons))
        results.emplace_back(box.addButton(QString::fromUtf8(spec.text), spec.role), spec.result);
    // The first button of each set is the default: Sim for the yes/no sets, OK or Continuar for
    // the others.
    box.setDefaultButton(static_cast<QPushButton *>(results.front().first));
    // Held for the whole exec, so ProgramActivity counts the program as busy while the box is
    // open.
    const ProgramActivity::Mark question;
    const OrdinaryCursor pointer; // a box asked during a long command is answered as any other
    box.exec();
    const QAbstractButton *pressed = box.clickedButton();
    for (const auto &[button, result] : results) {
        if (button == pressed)
            return result;
    }
    // A box closed without any of its buttons being clicked has no clicked button, so no code
    // matches.
    return MessageService::NoResult;
}

} // namespace

ThemedMessageService::ThemedMessageService(QWidget *parent)
    : m_parent(parent)
{
}

int ThemedMessageService::ask(const QString &caption, const QString &text, Buttons buttons,
                              Icon icon)
{
    // The parent is chosen on each call from the stored widget; the QPointer becomes null if that
    // widget has been deleted.
    return runBox(InvokingWindow(m_parent), caption, text, buttons, icon);
}

void ThemedMessageService::notify(const QString &caption, const QString &text, Icon icon)
{
    runBox(InvokingWindow(m_parent), caption, text, Buttons::Ok, icon);
}

MarkedMessageService::MarkedMessageService(std::shared_ptr<MessageService> inner)
    : m_inner(std::move(inner))
{
}

int MarkedMessageService::ask(const QString &caption, const QString &text, Buttons buttons, Icon icon)
{
    const ProgramActivity::Mark question;
    return m_inner->ask(caption, text, buttons, icon);
}

void MarkedMessageService::notify(const QString &caption, const QString &text, Icon icon)
{
    const ProgramActivity::Mark question;
    m_inner->notify(caption, text, icon);
}

std::shared_ptr<MessageService> WithQuestionMark(std::shared_ptr<MessageService> service)
{
    // Checking for an existing MarkedMessageService keeps the service from being wrapped twice,
    // which would only nest a second mark.
    if (!service || std::dynamic_pointer_cast<MarkedMessageService>(service))
        return service;
    return std::make_shared<MarkedMessageService>(std::move(service));
}

#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

// Questions and notices to the user, behind one interface so a window can
// be driven by a test that answers instead of a person.
class MessageService {
public:
    // Result codes as the program compares them.
    enum Result { NoResult = 0, Ok = 1, Cancel = 2, Yes = 6, No = 7 };
    // Continue: one "Continuar" button that answers Ok.
    enum class Buttons { YesNoCancel, YesNo, Ok, OkCancel, Continue };
    enum class Icon { Information, Question, Warning, Error };

    virtual ~MessageService() = default;

    // Shows `text` under `caption` with the given buttons ("Sim", "Não",
    // "Cancelar", "OK") and returns the code of the button pressed, or
    // NoResult when the box was dismissed otherwise.
    virtual int ask(const QString &caption, const QString &text, Buttons buttons,
                    Icon icon = Icon::Question) = 0;
    // Shows `text` under `caption` with one "OK" button.
    virtual void notify(const QString &caption, const QString &text,
                        Icon icon = Icon::Information) = 0;
};

// The themed message box: a modal box on top of the window that asks (see
// InvokingWindow; the service's own window when no window of the program is
// active), in that window's look, with the program's Portuguese button texts.
class ThemedMessageService : public MessageService {
public:
    explicit ThemedMessageService(QWidget *parent = nullptr);

    int ask(const QString &caption, const QString &text, Buttons buttons,
            Icon icon = Icon::Question) override;
    void notify(const QString &caption, const QString &text,
                Icon icon = Icon::Information) override;

private:
    QPointer<QWidget> m_parent;
};

// Another service with the program's question mark (ProgramActivity) held
// while it asks or tells: a box answered from a script counts as open too.
class MarkedMessageService : public MessageService {
public:
    explicit MarkedMessageService(std::shared_ptr<MessageService> inner);

    int ask(const QString &caption, const QString &text, Buttons buttons,
            Icon icon = Icon::Question) override;
    void notify(const QString &caption, const QString &text,
                Icon icon = Icon::Information) override;

private:
    std::shared_ptr<MessageService> m_inner;
};

// The service marked; one that is already is given back as it is, an empty
// one stays empty.
std::shared_ptr<MessageService> WithQuestionMark(std::shared_ptr<MessageService> service);

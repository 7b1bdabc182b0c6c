/*
 * Builds its widgets on first use: a ribbon, a panel with the save target and resolution, and an
 * editable combo box for the template's name. Each setter and getter calls EnsureContent first, so
 * they may run before the dialog is shown. "OK" checks the name with TemplateCapture and ends the
 * dialog with MessageService::Yes; "Cancelar" ends it with No. The name label turns red while the
 * name is empty and takes the scheme's accent otherwise.
 */
#include "editors/forms/Form_NomearTemplate.h"

#include "editors/TemplateCapture.h"
#include "editors/forms/MenuTreeLook.h"
#include "platform/widgets/MessageService.h"
#include "platform/widgets/RibbonBar.h"
#include "platform/widgets/SchemeColors.h"
#include "platform/widgets/WindowColumn.h"

#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TFormNomearTemplate::TFormNomearTemplate(QWidget *parent)
    : SchemedLazyWindow<QDialog>(parent)
{
    setObjectName(QStringLiteral("FormNomearTemplate"));
    setWindowTitle(QStringLiteral("Novo Template"));
    // Wide enough for its title and for a proposed name with a menu's and a
    // screen's name in it.
    setMinimumWidth(360);
}

void TFormNomearTemplate::BuildContent()
{
    m_ribbon = new RibbonBar(this);
    m_panel = new QFrame(this);
    m_label1 = new QLabel(QStringLiteral("Resolução"), m_panel);
    m_label2 = new QLabel(QStringLiteral("Salvar em"), m_panel);
    m_labelNome = new QLabel(QStringLiteral("Nome"), m_panel);
    m_comboBox1 = new QComboBox(m_panel);
    m_suiButton1 = new QPushButton(QStringLiteral("OK"), m_panel);
    m_suiButton2 = new QPushButton(QStringLiteral("Cancelar"), m_panel);
    m_ribbon->applicationButton()->hide();
    m_ribbon->setMaximumHeight(30);
    m_panel->setObjectName(QStringLiteral("Panel1"));
    m_comboBox1->setEditable(true);
    // Typed names stay text only: Enter never adds them to the list of existing names.
    m_comboBox1->setInsertPolicy(QComboBox::NoInsert);
    // Double-clicks reach the combo's line edit, not the combo, so the filter watches the line
    // edit.
    m_comboBox1->lineEdit()->installEventFilter(this);
    auto *grid = new QGridLayout(m_panel);
    grid->addWidget(m_label2, 0, 0, 1, 2);
    grid->addWidget(m_label1, 1, 0, 1, 2);
    grid->addWidget(m_labelNome, 2, 0);
    grid->addWidget(m_comboBox1, 2, 1);
    grid->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_suiButton1);
    buttons->addWidget(m_suiButton2);
    grid->addLayout(buttons, 3, 0, 1, 2);
    LayOutColumn(this, {m_ribbon, {m_panel, 1}});
    connect(m_suiButton1, &QPushButton::clicked, this, &TFormNomearTemplate::suiButton1Click);
    connect(m_suiButton2, &QPushButton::clicked, this, &TFormNomearTemplate::suiButton2Click);
    // Each edit recolours the name label, so it turns red the moment the field is emptied.
    connect(m_comboBox1, &QComboBox::editTextChanged, this, &TFormNomearTemplate::Edit1Change);
    ApplyColorScheme();
}

void TFormNomearTemplate::SetColorScheme(int code)
{
    // A code for which MenuTreeLabelColor gives an invalid colour keeps the previous accent.
    if (const QColor accent = MenuTreeLabelColor(code); accent.isValid())
        m_accent = accent;
    SchemedLazyWindow::SetColorScheme(code);
}

// The panel takes the code, the labels the accent, the ribbon the skin; an
// unknown code keeps the look the dialog has.
void TFormNomearTemplate::ApplyColorScheme()
{
    ApplyMenuTreeLook(ColorScheme(), {m_panel}, {m_label1, m_label2}, m_ribbon);
    // m_labelNome is not among the labels handed to ApplyMenuTreeLook; Edit1Change colours it
    // instead, red or the accent.
    Edit1Change();
    update();
}

QString TFormNomearTemplate::RibbonScheme() const
{
    EnsureContent();
    return m_ribbon->scheme();
}

void TFormNomearTemplate::SetFileName(const QString &path)
{
    EnsureContent();
    // Only the last part of the path is shown: "/x/y/tela.tpl" gives "Salvar em tela.tpl".
    m_label2->setText(QStringLiteral("Salvar em ") + QFileInfo(path).fileName());
}

void TFormNomearTemplate::SetResolution(const QString &key)
{
    EnsureContent();
    m_label1->setText(QStringLiteral("Resolução ") + key);
}

void TFormNomearTemplate::SetTemplateNames(const QStringList &names)
{
    EnsureContent();
    // Cleared first, so a second call replaces the list instead of appending to it.
    m_comboBox1->clear();
    m_comboBox1->addItems(names);
}

void TFormNomearTemplate::SetTemplateName(const QString &text)
{
    EnsureContent();
    m_comboBox1->setEditText(text);
}

QString TFormNomearTemplate::TemplateName() const
{
    EnsureContent();
    // On an editable combo this is the typed text, whether or not it matches an item.
    return m_comboBox1->currentText();
}

void TFormNomearTemplate::notify(const QString &text)
{
    // With no message service set, the refusal is silent, but the dialog still stays open.
    if (m_messages)
        m_messages->notify(windowTitle(), text, MessageService::Icon::Warning);
}

void TFormNomearTemplate::suiButton1Click()
{
    EnsureContent();
    // The name becomes a folder beside the template file: one that could not
    // be made, or would lead out of it, is refused here, with the reason.
    if (const QString problem = TemplateCapture::TemplateNameProblem(TemplateName()); !problem.isEmpty()) {
        notify(problem);
        return;
    }
    done(MessageService::Yes);
}

void TFormNomearTemplate::suiButton2Click()
{
    EnsureContent();
    done(MessageService::No);
}

void TFormNomearTemplate::Edit1Change()
{
    // The test uses the raw text, so a name of spaces alone does not turn the label red.
    SetTextColor({m_labelNome}, TemplateName().isEmpty() ? QColor(Qt::red) : m_accent);
}

// A double-click on the name field empties it.
bool TFormNomearTemplate::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick && m_comboBox1 && watched == m_comboBox1->lineEdit()) {
        m_comboBox1->setEditText(QString());
        // Consumed here, so the line edit does not also handle the double-click itself.
        return true;
    }
    return SchemedLazyWindow::eventFilter(watched, event);
}

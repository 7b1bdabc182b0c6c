#include "editors/forms/Form_NomearTemplate.h"

#include "editors/TemplateFile.h"
#include "platform/widgets/MessageService.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFormNomearTemplate::TFormNomearTemplate(QWidget *parent)
    : LazyWindow<QDialog>(parent)
{
    setObjectName(QStringLiteral("FormNomearTemplate"));
    setWindowTitle(QStringLiteral("Novo Template"));
}

void TFormNomearTemplate::BuildContent()
{
    m_label1 = new QLabel(QStringLiteral("Resolução"), this);
    m_label2 = new QLabel(QStringLiteral("Salvar em"), this);
    m_labelNome = new QLabel(QStringLiteral("Nome"), this);
    m_comboBox1 = new QComboBox(this);
    m_suiButton1 = new QPushButton(QStringLiteral("OK"), this);
    m_suiButton2 = new QPushButton(QStringLiteral("Cancelar"), this);
    m_comboBox1->setEditable(true);
    m_comboBox1->setInsertPolicy(QComboBox::NoInsert);
    auto *grid = new QGridLayout(this);
    grid->addWidget(m_label2, 0, 0, 1, 2);
    grid->addWidget(m_label1, 1, 0, 1, 2);
    grid->addWidget(m_labelNome, 2, 0);
    grid->addWidget(m_comboBox1, 2, 1);
    grid->addWidget(m_suiButton1, 3, 0);
    grid->addWidget(m_suiButton2, 3, 1);
    connect(m_suiButton1, &QPushButton::clicked, this, &TFormNomearTemplate::suiButton1Click);
    connect(m_suiButton2, &QPushButton::clicked, this, &TFormNomearTemplate::suiButton2Click);
    connect(m_comboBox1, &QComboBox::editTextChanged, this, &TFormNomearTemplate::Edit1Change);
    if (m_schemeSet)
        applyColorScheme();
    Edit1Change();
}

void TFormNomearTemplate::SetColorScheme(int code)
{
    m_colorScheme = code;
    // The labels take the scheme's accent.
    if (code == 15647140)
        m_accent = QStringLiteral("#000040");
    else if (code == 6908265)
        m_accent = QStringLiteral("#D8D8D8");
    else if (code == 11906734)
        m_accent = QStringLiteral("#404040");
    m_schemeSet = true;
    if (ContentBuilt()) {
        applyColorScheme();
        Edit1Change();
    }
}

void TFormNomearTemplate::applyColorScheme()
{
    for (QLabel *label : {m_label1, m_label2})
        label->setStyleSheet(QStringLiteral("color: %1").arg(m_accent));
}

void TFormNomearTemplate::SetFileName(const QString &path)
{
    EnsureContent();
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
    return m_comboBox1->currentText();
}

void TFormNomearTemplate::notify(const QString &text)
{
    if (m_messages)
        m_messages->notify(windowTitle(), text, MessageService::Icon::Warning);
}

void TFormNomearTemplate::suiButton1Click()
{
    EnsureContent();
    const QString name = TemplateName();
    if (name.isEmpty()) {
        notify(QStringLiteral("O nome do template não pode ser nulo!"));
        return;
    }
    // The name becomes a folder beside the template file; it may not lead
    // out of it.
    if (!TemplatePictures::IsPlainName(name)) {
        notify(QStringLiteral("O nome do template não pode conter \\, / ou :!"));
        return;
    }
    done(6);
}

void TFormNomearTemplate::suiButton2Click()
{
    EnsureContent();
    done(7);
}

void TFormNomearTemplate::Edit1Change()
{
    m_labelNome->setStyleSheet(
        QStringLiteral("color: %1").arg(TemplateName().isEmpty() ? QStringLiteral("red") : m_accent));
}

#include "bindings/forms/Form_Nomear.h"

#include "bindings/VariableFunctionObjects.h"
#include "core/scheme/ColorScheme.h"
#include "core/util/ReplaceSeam.h"
#include "platform/widgets/SchemeColors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

const QString NameDialog::EmptyNotice = u"O nome dado para a classe não pode ser vazio!"_s;
const QString NameDialog::TakenNotice = u"Já existe uma classe com este nome!"_s;

NameDialog::NameDialog(const QString &caption, const QString &label, QWidget *parent)
    : QDialog(parent)
    , m_messages(std::make_shared<ThemedMessageService>(this))
{
    setWindowTitle(caption);
    resize(353, 175);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(label, this));
    m_name = new QLineEdit(this);
    m_name->setFixedWidth(225);
    layout->addWidget(m_name);
    auto *buttons = new QHBoxLayout;
    m_ok = new QPushButton(u"OK"_s, this);
    m_sair = new QPushButton(u"Sair"_s, this);
    m_ok->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_sair);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &NameDialog::ok);
    connect(m_name, &QLineEdit::returnPressed, this, &NameDialog::ok);
    connect(m_sair, &QPushButton::clicked, this, [this] { done(Left); });
}

void NameDialog::SetColorScheme(int code)
{
    m_colorScheme = code;
    if (const auto look = LookForScheme(code))
        SetPanelColor(this, look->background);
}

void NameDialog::setMessageService(std::shared_ptr<MessageService> service)
{
    ReplaceSeam(m_messages, std::move(service));
}

void NameDialog::ok()
{
    const QString name = m_name->text();
    if (IsBlankName(name)) {
        m_messages->notify(windowTitle(), EmptyNotice, MessageService::Icon::Warning);
        return;
    }
    if (m_taken && m_taken(name)) {
        m_messages->notify(windowTitle(), TakenNotice, MessageService::Icon::Warning);
        return;
    }
    done(Confirmed);
}

TNomearClasse::TNomearClasse(QWidget *parent) : NameDialog(u"Nomear Classe"_s, u"Nome da Classe"_s, parent)
{
    setObjectName(u"NomearClasse"_s);
}

TNomearGrupo::TNomearGrupo(QWidget *parent) : NameDialog(u"Nomear Grupo"_s, u"Nome do Grupo"_s, parent)
{
    setObjectName(u"NomearGrupo"_s);
}

void TNomearGrupo::SetColorScheme(int code)
{
    NameDialog::SetColorScheme(code == SchemeBlack || code == SchemeSilver ? code : SchemeBlue);
}

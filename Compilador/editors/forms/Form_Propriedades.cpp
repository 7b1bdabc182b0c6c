/*
 * Builds and runs the modal project-settings dialog. BuildContent creates and lays out the
 * widgets, not the constructor. Each show reloads the four device options from the
 * EditingContext's project. Confirmar checks the size, asks before a size change, writes every
 * field back, and marks the project modified only when a value differed. Cancelar rejects without
 * touching the project. The slots and RibbonScheme call EnsureContent first, and with no context
 * set, showing and confirming leave the project alone.
 */
#include "editors/forms/Form_Propriedades.h"

#include "editors/forms/EditingContext.h"
#include "editors/forms/MenuTreeLook.h"
#include "core/scheme/ColorScheme.h"
#include "platform/widgets/NetGradient.h"
#include "platform/widgets/RibbonBar.h"
#include "platform/widgets/WindowColumn.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

// suiButton1Click shows this with Ok and Cancel, and only when the typed width or height differs
// from the project's.
const QString TFormPropriedades::SizeQuestion =
    QStringLiteral("Você deseja modificar as dimensões da tela de edição?");

// Only window properties are set here; the widgets are made in BuildContent, so the member
// pointers stay null until then.
TFormPropriedades::TFormPropriedades(QWidget *parent)
    : SchemedLazyWindow<QDialog>(parent)
{
    setObjectName(QStringLiteral("FormPropriedades"));
    setWindowTitle(QStringLiteral("Definições do Projeto"));
    setModal(true);
    resize(420, 440);
}

void TFormPropriedades::BuildContent()
{
    m_ribbon = new RibbonBar(this);
    m_gradient = new TNetGradient(this);
    m_panel1 = new QFrame(this);
    m_panel2 = new QFrame(this);
    m_nameLabel = new QLabel(QStringLiteral("Nome do Projeto"), m_panel1);
    m_descriptionLabel = new QLabel(QStringLiteral("Descrição do Projeto"), m_panel1);
    m_name = new QLineEdit(m_panel1);
    m_memo = new QPlainTextEdit(m_panel1);
    m_tabs = new QTabWidget(m_panel2);
    // Width, height and the check boxes get no parent here; adding them below to the layouts of
    // the tab pages reparents them to those pages.
    m_width = new QLineEdit;
    m_height = new QLineEdit;
    m_shake = new QCheckBox(QStringLiteral("Usar Shake"));
    m_neverSleep = new QCheckBox(QStringLiteral("Nunca Desligar"));
    m_accelerometer = new QCheckBox(QStringLiteral("Acelerômetro"));
    m_slider = new QCheckBox(QStringLiteral("Slide Bar"));
    m_confirm = new QPushButton(QStringLiteral("Confirmar"), m_panel2);
    m_cancel = new QPushButton(QStringLiteral("Cancelar"), m_panel2);
    m_ribbon->applicationButton()->hide();
    m_ribbon->setMaximumHeight(30);
    m_panel1->setObjectName(QStringLiteral("Panel1"));
    m_panel2->setObjectName(QStringLiteral("Panel2"));
    m_name->setObjectName(QStringLiteral("EditNomeProjeto"));
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_width->setObjectName(QStringLiteral("EditComprimento"));
    m_height->setObjectName(QStringLiteral("EditLargura"));
    m_shake->setObjectName(QStringLiteral("suiCheckBoxUsarShake"));
    m_neverSleep->setObjectName(QStringLiteral("suiCheckBoxNuncaDesligar"));
    m_accelerometer->setObjectName(QStringLiteral("suiCheckBoxAcelerometro"));
    m_slider->setObjectName(QStringLiteral("suiCheckBoxUsarSlider"));
    m_confirm->setObjectName(QStringLiteral("suiButton1"));
    m_cancel->setObjectName(QStringLiteral("suiButton2"));
    // With autoDefault off, neither button becomes the dialog's default, so Enter in the name or
    // size field neither confirms nor cancels.
    m_confirm->setAutoDefault(false);
    m_cancel->setAutoDefault(false);

    auto *top = new QVBoxLayout(m_panel1);
    top->addWidget(m_nameLabel);
    top->addWidget(m_name);
    top->addWidget(m_descriptionLabel);
    top->addWidget(m_memo);

    auto *sizePage = new QWidget;
    auto *sizes = new QFormLayout(sizePage);
    sizes->addRow(QStringLiteral("Largura:"), m_width);
    sizes->addRow(QStringLiteral("Altura:"), m_height);
    m_tabs->addTab(sizePage, QStringLiteral("Dimensões da Tela"));
    auto *optionsPage = new QWidget;
    auto *options = new QVBoxLayout(optionsPage);
    for (QCheckBox *box : {m_shake, m_neverSleep, m_accelerometer, m_slider})
        options->addWidget(box);
    m_tabs->addTab(optionsPage, QStringLiteral("Configurações"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_confirm);
    buttons->addWidget(m_cancel);
    auto *bottom = new QVBoxLayout(m_panel2);
    bottom->addWidget(m_tabs);
    bottom->addLayout(buttons);

    m_gradient->SetFillDirection(fdTopToBottom);
    m_gradient->setFixedWidth(24);
    // A stripe this narrow would show only the first letters of the
    // banner's default caption: it carries none.
    m_gradient->SetCaption(QString());
    auto *panels = new QVBoxLayout;
    panels->setSpacing(0);
    // Both panels get stretch 1, so beside the gradient stripe they share the height equally.
    panels->addWidget(m_panel1, 1);
    panels->addWidget(m_panel2, 1);
    auto *body = new QHBoxLayout;
    body->setSpacing(0);
    body->addWidget(m_gradient);
    body->addLayout(panels, 1);
    LayOutColumn(this, {m_ribbon, {body, 1}});

    connect(m_confirm, &QPushButton::clicked, this, &TFormPropriedades::suiButton1Click);
    connect(m_cancel, &QPushButton::clicked, this, &TFormPropriedades::suiButton2Click);
    // Called last because ApplyColorScheme dereferences the panels, labels, ribbon and gradient
    // made above.
    ApplyColorScheme();
}

void TFormPropriedades::ApplyColorScheme()
{
    // ApplyMenuTreeLook styles the panels, labels and ribbon for the code. The gradient changes
    // only when LookForScheme returns a look, running from white to that look's background;
    // otherwise it keeps its colours.
    const int code = ColorScheme();
    ApplyMenuTreeLook(code, {m_panel1, m_panel2}, {m_nameLabel, m_descriptionLabel}, m_ribbon);
    if (const auto look = LookForScheme(code)) {
        m_gradient->SetBeginColor(Qt::white);
        m_gradient->SetEndColor(look->background);
    }
    update();
}

QString TFormPropriedades::RibbonScheme() const
{
    // Const, yet it still builds the widgets on first use, so the ribbon pointer is valid before
    // it is read.
    EnsureContent();
    return m_ribbon->scheme();
}

void TFormPropriedades::showEvent(QShowEvent *event)
{
    // Base handling runs first, then the options reload. Each time the dialog appears, the check
    // boxes show the project's stored values, and ticks left by an earlier Cancel are dropped. The
    // name, description and size fields are not touched here.
    QDialog::showEvent(event);
    FormShow();
}

void TFormPropriedades::FormShow()
{
    EnsureContent();
    if (!m_context)
        return;
    const ProjectModel &project = m_context->project();
    m_accelerometer->setChecked(project.UseAccelerometer);
    m_neverSleep->setChecked(project.NeverSleep);
    m_slider->setChecked(project.UseSliderBar);
    m_shake->setChecked(project.UseShake);
}

void TFormPropriedades::suiButton1Click()
{
    EnsureContent();
    if (!m_context)
        return;
    ProjectModel &project = m_context->project();
    bool widthOk = false;
    bool heightOk = false;
    // After trimming, " 320 " gives 320, while "", "3.5" or "abc" leave the ok flag false.
    const int width = m_width->text().trimmed().toInt(&widthOk);
    const int height = m_height->text().trimmed().toInt(&heightOk);
    // A failed parse or a value of 0 or below warns and returns with the dialog still open and the
    // project untouched.
    if (!widthOk || !heightOk || width <= 0 || height <= 0) {
        m_context->messages().notify(windowTitle(),
                                     QStringLiteral("As dimensões da tela devem ser números inteiros maiores que zero."),
                                     MessageService::Icon::Warning);
        return;
    }
    // Example: with a 240x320 project and fields of 240 and 400, sizeChanged is true and the
    // question follows. Fields equal to the project skip both prompts.
    const bool sizeChanged = width != project.ScreenWidth || height != project.ScreenHeight;
    if (sizeChanged) {
        // Refusing the question, or a closer that leaves a screen open, returns before anything is
        // written, so not even the name or options are saved.
        if (m_context->messages().ask(windowTitle(), SizeQuestion, MessageService::Buttons::OkCancel)
            != MessageService::Ok)
            return;
        // The open editors were laid out for the old size.
        if (m_closeScreens && !m_closeScreens())
            return;
        // Reached once the user agreed and either no closer is set or it closed every screen.
        project.ScreenWidth = width;
        project.ScreenHeight = height;
    }
    // This is compared before the assignments below overwrite the project. Changing only the name
    // makes changed true; confirming with nothing edited leaves the project unmarked.
    const bool changed = sizeChanged || project.ProjectDescription != m_memo->toPlainText()
                         || project.ProjectName != m_name->text()
                         || project.UseAccelerometer != m_accelerometer->isChecked()
                         || project.NeverSleep != m_neverSleep->isChecked()
                         || project.UseSliderBar != m_slider->isChecked() || project.UseShake != m_shake->isChecked();
    // Written unconditionally; values equal to the project's make no difference.
    project.ProjectDescription = m_memo->toPlainText();
    project.ProjectName = m_name->text();
    project.UseAccelerometer = m_accelerometer->isChecked();
    project.NeverSleep = m_neverSleep->isChecked();
    project.UseSliderBar = m_slider->isChecked();
    project.UseShake = m_shake->isChecked();
    if (changed)
        m_context->markProjectModified();
    accept();
}

void TFormPropriedades::suiButton2Click()
{
    EnsureContent();
    // Nothing is copied back. The edited widgets keep their values until the next show reloads the
    // options.
    reject();
}

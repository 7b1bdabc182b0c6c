#include "delivery/forms/Form_LogErros.h"

#include "core/util/ReplaceSeam.h"
#include "platform/widgets/BusyCursor.h"
#include "platform/widgets/SchemeColors.h"
#include "core/project/ProjectSession.h"
#include "core/scheme/ColorScheme.h"
#include "delivery/forms/ErrosFrame.h"
#include "platform/widgets/MessageService.h"
#include "platform/widgets/RibbonPictures.h"
#include "platform/widgets/WindowColumn.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int ButtonPanelWidth = 110;
const QString DialogCaption = u"suiDialog"_s;

// The caption of "Executar" for each delivery it can continue with.
QString executarCaption(int target)
{
    switch (target) {
    case TLogErros::TargetSimulate:
        return u"Executar"_s;
    case TLogErros::TargetWindowsMobile:
        return u"Windows Mobile"_s;
    case TLogErros::TargetApple:
        return u"Apple Devices"_s;
    case TLogErros::TargetAndroid:
        return u"Android"_s;
    default:
        return {};
    }
}

} // namespace

VerificationProject VerificationProjectOf(ProjectSession &session, std::function<CompileOptions()> options)
{
    VerificationProject project;
    project.writeDeviceModel = [&session, options](const TMenu_Geral &expanded, ProblemSink *sink) {
        return WriteDeviceModel(session.model(), expanded, session.folders(), session.moduleFeedbackTable(),
                                options ? options() : CompileOptions(), sink);
    };
    project.scenes = [&session] { return session.model().scenes; };
    return project;
}

TLogErros::TLogErros(QWidget *parent)
    // A tool window: kept above the main window, never above other programs
    // (see DialogOwnership).
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_messages(std::make_shared<ThemedMessageService>(this))
    , m_timer(new QTimer(this))
    , m_topPanel(new QFrame(this))
    , m_progressBar(new QProgressBar(m_topPanel))
    , m_summary(new QLabel(m_topPanel))
    , m_arrow(new QToolButton(m_topPanel))
    , m_buttonPanel(new QFrame(m_topPanel))
    , m_executar(new QToolButton(m_buttonPanel))
    , m_frame(new TErrosFrame(this))
{
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setObjectName(u"LogErros"_s);
    setWindowTitle(u"Verificando Projeto"_s);
    m_timer->setObjectName(u"TimerCompilar"_s);
    m_timer->setInterval(100);
    m_timer->setSingleShot(true);
    m_progressBar->setObjectName(u"suiProgressBar1"_s);
    m_progressBar->setRange(0, 1);
    m_progressBar->setValue(0);
    m_summary->setObjectName(u"LabelResumo"_s);
    m_summary->setTextFormat(Qt::PlainText);
    m_summary->hide();
    m_arrow->setObjectName(u"suiArrowButton1"_s);
    m_arrow->setArrowType(Qt::DownArrow);
    m_arrow->hide();
    m_buttonPanel->setObjectName(u"PanelBotoes"_s);
    m_executar->setObjectName(u"dxBarLargeButtonBotaoExecutar"_s);
    m_executar->setText(u"Executar"_s);
    m_executar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_executar->setIconSize(QSize(RibbonPictures::LargeSize, RibbonPictures::LargeSize));
    m_executar->setAutoRaise(true);
    m_executar->setEnabled(false);
    m_topPanel->setFixedHeight(CollapsedHeight);

    LayOutColumn(this, {m_topPanel, {m_frame, 1}});

    connect(m_timer, &QTimer::timeout, this, &TLogErros::TimerCompilarTimer);
    connect(m_arrow, &QToolButton::clicked, this, &TLogErros::suiArrowButton1Click);
    connect(m_executar, &QToolButton::clicked, this, &TLogErros::dxBarLargeButtonBotaoExecutarClick);
    connect(m_frame, &TErrosFrame::GoToErrorRequested, this, &TLogErros::GoToError);

    resize(m_savedWidth, CollapsedHeight);
    SetExpanded(false);
    setFixedHeight(CollapsedHeight);
    LayOutTopPanel();
}

TLogErros::~TLogErros() = default;

void TLogErros::SetTarget(int code)
{
    m_target = code;
    const QString caption = executarCaption(code);
    if (caption.isEmpty()) {
        m_messages->notify(DialogCaption,
                           u"A opção escolhida não pode ser executada pois ainda não existe uma função adequada "
                           u"para o uso."_s);
        return;
    }
    m_executar->setText(caption);
    m_executarPicture = code;
    m_executar->setIcon(RibbonPictures::icon(code));
    LayOutTopPanel();
}

void TLogErros::Collapse()
{
    SetExpanded(false);
    setFixedHeight(CollapsedHeight);
    hide();
}

void TLogErros::ForgetProject()
{
    m_timer->stop();
    if (isVisible())
        close();
    m_problems.clear();
    m_frame->ClearRows();
    m_menus.clear();
    m_compiled.clear();
    m_target = 0;
    m_compiledThisShow = false;
    m_executar->setEnabled(false);
    m_summary->hide();
    m_arrow->hide();
    m_progress = 0;
    m_progressBar->setValue(m_progressBar->minimum());
}

void TLogErros::AddProblem(int menu, int screen, int component, int action, int objectKind, int category, int code)
{
    AddProblem(CompileProblem{menu, screen, component, action, objectKind, category, code});
}

void TLogErros::StepProgress()
{
    // The bar ignores a value beyond its end; the count goes on regardless.
    ++m_progress;
    m_progressBar->setValue(qMin(m_progress, m_progressBar->maximum()));
}

void TLogErros::CheckDuplicateNames(TMenu_Geral &menus)
{
    ::CheckDuplicateNames(menus, this);
}

void TLogErros::TimerCompilarTimer()
{
    m_timer->stop();
    m_summary->hide();
    m_arrow->hide();
    m_compiledThisShow = false;
    m_executar->setEnabled(false);

    m_progress = 0;
    m_progressBar->setRange(0, qMax(1, CountProgressSteps(m_menus)));
    m_progressBar->setValue(0);

    CompileResult result;
    {
        const BusyCursor busy; // a large project takes a while; the bar moves meanwhile
        result = RunVerification(m_project.writeDeviceModel, m_menus, this);
    }
    if (!result.ok) {
        // A device file that was written but not packed is not "not generated".
        m_messages->notify(DialogCaption,
                           result.deviceFileWritten ? result.error
                                                    : u"O arquivo screen.xml não foi gerado: "_s + result.error,
                           MessageService::Icon::Error);
        return;
    }
    // A project without menus walks no step; its bar still ends full.
    m_progressBar->setValue(m_progressBar->maximum());
    m_compiled = std::move(result.menus);
    emit DeviceModelCompiled(m_compiled);
    m_compiledThisShow = true;
    m_executar->setEnabled(true);
    ShowResults();
}

void TLogErros::ShowResults()
{
    m_summary->show();
    if (m_problems.isEmpty()) {
        m_summary->setText(u"Não foram encontrados problemas no projeto."_s);
        m_arrow->hide();
    } else {
        m_summary->setText(u"Foram encontrados "_s + QString::number(m_problems.size())
                           + u" problemas no projeto."_s);
        m_arrow->show();
    }
    const TCenas_Geral scenes = m_project.scenes ? m_project.scenes() : TCenas_Geral();
    for (const TLogError &problem : std::as_const(m_problems)) {
        ProblemText text;
        if (BuildProblemMessage(problem, m_compiled, scenes, &text))
            m_frame->AddRow(problem, text);
    }
}

void TLogErros::suiArrowButton1Click()
{
    if (m_expanded) {
        setFixedHeight(CollapsedHeight);
        SetExpanded(false);
    } else {
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
        SetExpanded(true);
        resize(width(), height() + m_savedListHeight);
    }
    update();
}

void TLogErros::dxBarLargeButtonBotaoExecutarClick()
{
    if (!m_compiledThisShow || executarCaption(m_target).isEmpty())
        return;
    emit ExecutarRequested(m_target);
}

void TLogErros::SetColorScheme(int code)
{
    auto look = LookForScheme(code);
    if (!look)
        look = LookForScheme(SchemeBlue);
    m_colorScheme = look->code;
    SetPanelColor(m_topPanel, look->background);
    SetPanelColor(m_buttonPanel, look->background);
    SetPanelColor(m_executar, look->background);
    // The button's face stays light in every scheme: the dark scheme's light
    // accent would vanish on it.
    SetTextColor({m_summary}, look->accent);
    SetTextColor({m_executar}, AccentOnWhite(look->accent));
    update();
}

void TLogErros::SetMessageService(std::shared_ptr<MessageService> service)
{
    ReplaceSeam(m_messages, std::move(service));
}

void TLogErros::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Restoring a minimised window is no new showing.
    if (event->spontaneous())
        return;
    m_problems.clear();
    m_frame->ClearRows();
    m_compiledThisShow = false;
    m_executar->setEnabled(false);
    m_timer->start();
    resize(m_savedWidth, height());
    if (m_savedListHeight == 0)
        m_savedListHeight = 120;
}

void TLogErros::closeEvent(QCloseEvent *event)
{
    m_savedListHeight = qMax(0, height() - CollapsedHeight);
    m_savedWidth = width();
    QWidget::closeEvent(event);
}

void TLogErros::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    LayOutTopPanel();
}

void TLogErros::LayOutTopPanel()
{
    // The top panel spans the window.
    const int panelWidth = width();
    // Wider when the target's caption ("Windows Mobile") needs it.
    const int buttonPanelWidth = qMax(ButtonPanelWidth, m_executar->sizeHint().width() + 16);
    m_buttonPanel->setGeometry(panelWidth - buttonPanelWidth, 0, buttonPanelWidth, CollapsedHeight);
    m_executar->setGeometry(8, 8, buttonPanelWidth - 16, CollapsedHeight - 16);
    const int barWidth = qMax(0, panelWidth - buttonPanelWidth - 16);
    m_progressBar->setGeometry(8, 16, barWidth, 22);
    m_arrow->setGeometry(8, 50, 22, 22);
    m_summary->setGeometry(36, 50, qMax(0, barWidth - 28), 22);
}

void TLogErros::SetExpanded(bool expanded)
{
    m_expanded = expanded;
    m_arrow->setArrowType(expanded ? Qt::UpArrow : Qt::DownArrow);
    m_frame->setVisible(expanded);
}

void TLogErros::GoToError(const TLogError &problem)
{
    // A problem whose screen is not in the hand-over copy opens nothing.
    if (const std::optional<ErrorLocation> location = LocateProblem(problem, m_menus))
        emit GoToErrorRequested(*location);
}

#pragma once

#include "delivery/ProjectVerification.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

class MessageService;
class ProjectSession;
class QFrame;
class QLabel;
class QProgressBar;
class QTimer;
class QToolButton;
class TErrosFrame;

// What the verification window needs from the open project: the writer
// that resolves and writes an expanded copy against it, and its scenes,
// which name the scene of a scene problem.
struct VerificationProject {
    DeviceModelWriter writeDeviceModel;
    std::function<TCenas_Geral()> scenes;
};

// The open project of a session, read at the time of each run. options
// gives the compile options then (the pack of "Usar Compactação").
VerificationProject VerificationProjectOf(ProjectSession &session, std::function<CompileOptions()> options = {});

// "Verificando Projeto": the Debug route of the delivery commands. The
// launcher hands it the named and expanded menus and the delivery to run;
// 100 ms after it is shown it compiles them while its bar advances, then
// lists the problems found. "Executar" asks for the delivery, and each
// row's "Ir para o erro" for the screen and object it concerns; whoever
// owns the screen editors and the delivery windows answers those signals.
// It is also the problem list of every compile, shown or not.
class TLogErros : public QWidget, public ProblemSink {
    Q_OBJECT
public:
    // Deliveries the window can continue with; also their picture indexes.
    enum TargetCode { TargetSimulate = 63, TargetWindowsMobile = 95, TargetApple = 96, TargetAndroid = 97 };
    static constexpr int CollapsedHeight = 95;

    explicit TLogErros(QWidget *parent = nullptr);
    ~TLogErros() override;

    // ---- hand-over from the launcher
    const TMenu_Geral &Menus() const { return m_menus; }
    void SetMenus(TMenu_Geral menus) { m_menus = std::move(menus); }
    int Target() const { return m_target; }
    // A known target names the "Executar" button after its delivery; any
    // other is kept, told to the user, and makes "Executar" do nothing.
    void SetTarget(int code);
    void SetProject(VerificationProject project) { m_project = std::move(project); }
    // Arrow down, height fixed at 95, list hidden, window hidden.
    void Collapse();
    // The project the window was handed is gone (another one was opened,
    // created or reverted to): the window closes and drops its rows, its
    // hand-over and what it compiled, so none of its commands acts on the
    // project that took its place.
    void ForgetProject();

    // ---- the problem list
    void AddProblem(const CompileProblem &problem) override { m_problems.append(problem); }
    void AddProblem(int menu, int screen, int component, int action, int objectKind, int category, int code);
    void StepProgress() override;
    const QList<TLogError> &Problems() const { return m_problems; }

    // Marks and reports repeated names on a compiled copy.
    void CheckDuplicateNames(TMenu_Geral &menus);
    // The summary and one row per problem that has a sentence.
    void ShowResults();
    // The device model of the last run that wrote its device file.
    const TMenu_Geral &CompiledMenus() const { return m_compiled; }

    // Known codes take their scheme; any other code becomes Blue.
    void SetColorScheme(int code);
    int ColorScheme() const { return m_colorScheme; }

    // ---- seams
    void SetMessageService(std::shared_ptr<MessageService> service);

    // ---- components and kept sizes
    QTimer *TimerCompilar() const { return m_timer; }
    QProgressBar *ProgressBar() const { return m_progressBar; }
    QLabel *SummaryLabel() const { return m_summary; }
    QToolButton *ArrowButton() const { return m_arrow; }
    QToolButton *ExecutarButton() const { return m_executar; }
    int ExecutarPictureIndex() const { return m_executarPicture; }
    TErrosFrame *ErrosFrame() const { return m_frame; }
    QFrame *TopPanel() const { return m_topPanel; }
    QFrame *ButtonPanel() const { return m_buttonPanel; }
    bool IsExpanded() const { return m_expanded; }
    int SavedWidth() const { return m_savedWidth; }
    int SavedListHeight() const { return m_savedListHeight; }

public slots:
    // The compile run, once, 100 ms after the window is shown.
    void TimerCompilarTimer();
    // Expands or collapses the list.
    void suiArrowButton1Click();
    // "Executar".
    void dxBarLargeButtonBotaoExecutarClick();

signals:
    // Run the delivery of this target (63, 95, 96 or 97) with the device
    // file just written. The window stays open.
    void ExecutarRequested(int target);
    // Open the screen of a problem and select its object, if it has one.
    void GoToErrorRequested(const ErrorLocation &location);
    // The run wrote the device file of this device model: what the
    // simulator runs.
    void DeviceModelCompiled(const TMenu_Geral &menus);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void LayOutTopPanel();
    void SetExpanded(bool expanded);
    void GoToError(const TLogError &problem);

    TMenu_Geral m_menus;
    TMenu_Geral m_compiled;
    int m_target = 0;
    VerificationProject m_project;
    QList<TLogError> m_problems;
    int m_progress = 0;
    int m_colorScheme = 0;
    int m_executarPicture = -1;
    bool m_expanded = false;
    // Set once this showing's run has written the device file: "Executar"
    // never continues with a missing or stale one.
    bool m_compiledThisShow = false;
    int m_savedWidth = 583;
    int m_savedListHeight = 0;

    std::shared_ptr<MessageService> m_messages;
    QTimer *m_timer;
    QFrame *m_topPanel;
    QProgressBar *m_progressBar;
    QLabel *m_summary;
    QToolButton *m_arrow;
    QFrame *m_buttonPanel;
    QToolButton *m_executar;
    TErrosFrame *m_frame;
};

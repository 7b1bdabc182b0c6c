#include "app/Form_Compactar.h"

#include "core/util/ReplaceSeam.h"
#include "platform/widgets/BusyCursor.h"
#include "platform/widgets/RepaintWhatWasCovered.h"
#include "platform/widgets/ElidedLabel.h"
#include "platform/widgets/WindowPlacement.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QShowEvent>
#include <QThread>
#include <QWindow>

#include "platform/widgets/SchemeColors.h"
#include "core/scheme/ColorScheme.h"
#include "platform/widgets/MessageService.h"
#include "platform/widgets/WindowColumn.h"

#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString StatusCaption = QStringLiteral("Status da Compactação");

void resetBar(QProgressBar *bar)
{
    bar->setRange(0, 100);
    bar->setValue(0);
}

// How long the window system may take to put the window on screen before
// the work starts anyway.
constexpr int OnScreenWaitMs = 500;

} // namespace

TFormCompactar::TFormCompactar(QWidget *parent)
    // A dialog's window kind, so that the window manager learns the window
    // it belongs to and keeps it above that one for the whole step; a plain
    // window would be told no owner and could sink below the main window.
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_zip(new ZippedProject(this))
    , m_messages(std::make_shared<ThemedMessageService>(this))
    , m_panel(new QFrame(this))
    , m_labelParte(new QLabel(m_panel))
    , m_barParte(new QProgressBar(m_panel))
    , m_labelTodo(new QLabel(m_panel))
    , m_barTodo(new QProgressBar(m_panel))
    , m_labelIntegridade(new ElidedLabel(QString(), m_panel))
    , m_barIntegridade(new QProgressBar(m_panel))
    , m_buttonPanel(new QFrame(this))
    , m_executar(new QPushButton(QStringLiteral("Executar"), m_buttonPanel))
{
    setObjectName(QStringLiteral("FormCompactar"));
    setWindowTitle(QStringLiteral("Processando Interface Zentavo"));
    // Modal, as the step it shows holds the program anyway: the window
    // manager keeps it above the window it opened over also when that is a
    // modal dialog (the start dialog), and a question asked during the step
    // opens above it and gives it back the activation.
    setWindowModality(Qt::ApplicationModal);
    setFixedWidth(420);

    m_labelParte->setObjectName(QStringLiteral("LabelParte"));
    m_barParte->setObjectName(QStringLiteral("suiProgressBarParte"));
    m_labelTodo->setObjectName(QStringLiteral("LabelTodo"));
    m_barTodo->setObjectName(QStringLiteral("suiProgressBarTodo"));
    m_labelIntegridade->setObjectName(QStringLiteral("LabelIntegridade"));
    m_barIntegridade->setObjectName(QStringLiteral("suiProgressBarIntegridade"));
    m_buttonPanel->setObjectName(QStringLiteral("PanelBotoes"));
    for (QLabel *label : {m_labelParte, m_labelTodo, static_cast<QLabel *>(m_labelIntegridade)})
        label->setTextFormat(Qt::PlainText);
    m_labelIntegridade->setElideMode(Qt::ElideMiddle);
    // Its width is the window's; a long path is cut, not widening it.
    m_labelIntegridade->setMinimumWidth(1);

    auto *panelLayout = new QVBoxLayout(m_panel);
    for (QWidget *widget : {static_cast<QWidget *>(m_labelParte), static_cast<QWidget *>(m_barParte),
                            static_cast<QWidget *>(m_labelTodo), static_cast<QWidget *>(m_barTodo),
                            static_cast<QWidget *>(m_labelIntegridade),
                            static_cast<QWidget *>(m_barIntegridade)})
        panelLayout->addWidget(widget);
    auto *buttonLayout = new QHBoxLayout(m_buttonPanel);
    buttonLayout->addStretch();
    buttonLayout->addWidget(m_executar);
    LayOutColumn(this, {m_panel, m_buttonPanel});

    connect(m_executar, &QPushButton::clicked, this, [this] { Run(); });
    connect(m_zip, &ZippedProject::PackProgress, this, &TFormCompactar::onPackProgress);
    connect(m_zip, &ZippedProject::UnpackProgress, this, &TFormCompactar::onUnpackProgress);
    connect(m_zip, &ZippedProject::ExtractionFinished, this, [this] {
        m_barParte->setValue(100);
        Refresh();
    });
    connect(m_zip, &ZippedProject::RestoreStarted, this, &TFormCompactar::onRestoreStarted);
    connect(m_zip, &ZippedProject::FileRestored, this, &TFormCompactar::onFileRestored);

    ResetDisplay();
}

TFormCompactar::~TFormCompactar() = default;

void TFormCompactar::SetMode(int mode)
{
    if (mode == m_mode || (mode != ModePack && mode != ModeUnpack))
        return;
    m_mode = mode;
    setWindowTitle(mode == ModePack ? QStringLiteral("Compactando Arquivos de Interface")
                                    : QStringLiteral("Descompactando Arquivos de Interface"));
}

void TFormCompactar::SetColorScheme(int code)
{
    m_colorScheme = code;
    auto look = LookForScheme(code);
    if (!look)
        look = LookForScheme(SchemeBlue);
    m_ribbonScheme = look->ribbonScheme;
    SetPanelColor(m_panel, look->background);
    SetPanelColor(m_buttonPanel, look->background);
    SetTextColor({m_labelParte, m_labelTodo, m_labelIntegridade}, look->accent);
    update();
}

void TFormCompactar::SetButtonsHidden(int hidden)
{
    m_buttonPanel->setHidden(hidden != 0);
}

void TFormCompactar::SetMessageService(std::shared_ptr<MessageService> service)
{
    ReplaceSeam(m_messages, std::move(service));
}

bool TFormCompactar::Run()
{
    if (m_fileName.isEmpty()) {
        m_messages->notify(QStringLiteral("suiDialog"),
                           QStringLiteral("O arquivo informado não pode ser aberto pelo kivzip."),
                           MessageService::Icon::Warning);
        return false;
    }
    return m_mode == ModeUnpack ? DoUnpack() : DoPack();
}

bool TFormCompactar::PackProject(const QString &file, QString *error, const QString &recordedFolder)
{
    m_packFailure = error;
    m_packFolder = recordedFolder;
    const bool done = WorkAndClose(ModePack, file);
    m_packFailure = nullptr;
    m_packFolder.clear();
    return done;
}

bool TFormCompactar::UnpackProject(const QString &file)
{
    return WorkAndClose(ModeUnpack, file);
}

bool TFormCompactar::WorkAndClose(int mode, const QString &file)
{
    const BusyCursor busy;
    ResetDisplay();
    SetMode(mode);
    m_fileName = file;
    if (isVisible())
        putOnScreen();
    const bool done = !file.isEmpty() && (mode == ModeUnpack ? DoUnpack() : DoPack());
    if (isVisible())
        close();
    return done;
}

bool TFormCompactar::DoPack()
{
    ResetDisplay();
    m_lastResult = m_zip->Pack(m_fileName, m_packFolder);
    if (!m_lastResult.ok) {
        QString text = QStringLiteral("O projeto não foi compactado: ") + m_lastResult.error;
        if (!m_lastResult.keptArchive.isEmpty())
            text += QStringLiteral("\r\n") + KeptArchiveText(m_lastResult);
        if (m_packFailure)
            *m_packFailure = text;
        else
            m_messages->notify(StatusCaption, text, MessageService::Icon::Warning);
    } else if (!m_lastResult.keptArchive.isEmpty()) {
        // The file the new archive replaced was not this program's: the
        // user learns where it went, the auto-save's pack included.
        m_messages->notify(StatusCaption, KeptArchiveText(m_lastResult), MessageService::Icon::Warning);
    }
    return m_lastResult.ok;
}

QString TFormCompactar::KeptArchiveText(const ZippedProjectResult &result)
{
    return QStringLiteral("O arquivo \"%1\" não era o que o programa compactou por último (pode ter vindo de "
                          "outro computador); ele foi guardado em \"%2\".")
        .arg(QDir::toNativeSeparators(result.archive), QDir::toNativeSeparators(result.keptArchive));
}

QString TFormCompactar::UnpackOutcomeText(const ZippedProjectResult &result)
{
    // Files of the archive's list it could not restore are named, each with
    // why; the folder keeps its own files of those names.
    QString text;
    if (result.leftOut.isEmpty()) {
        text = QStringLiteral("Processo de descompactação concluído!");
    } else {
        constexpr int MostNamed = 20;
        text = QStringLiteral("Alguns arquivos não foram carregados com exito!\r\nNão foram restaurados:");
        for (int i = 0; i < result.leftOut.size() && i < MostNamed; ++i)
            text += QStringLiteral("\r\n\"%1\" (%2)").arg(result.leftOut.at(i).name, result.leftOut.at(i).reason);
        if (result.leftOut.size() > MostNamed)
            text += QStringLiteral("\r\ne mais %1 arquivos.").arg(result.leftOut.size() - MostNamed);
    }
    // Where the project went may not be where the archive's list said, and
    // what it replaced is somewhere to be found again.
    text += QStringLiteral("\r\nO projeto foi restaurado em: ") + QDir::toNativeSeparators(result.folder);
    if (!result.keptFolder.isEmpty())
        text += QStringLiteral("\r\nOs arquivos substituídos foram guardados em: ")
                + QDir::toNativeSeparators(result.keptFolder);
    // What restores of it interrupted before kept is somewhere else again.
    for (const QString &folder : result.earlierKeptFolders)
        text += QStringLiteral("\r\nUma restauração anterior foi interrompida antes de terminar; os arquivos que ela "
                               "substituiu foram guardados em: ")
                + QDir::toNativeSeparators(folder);
    if (!result.earlierKeptProjectFile.isEmpty())
        text += QStringLiteral("\r\nUma restauração anterior foi interrompida antes de terminar; o arquivo de "
                               "projeto que estava na pasta foi guardado em: ")
                + QDir::toNativeSeparators(result.earlierKeptProjectFile);
    return text;
}

bool TFormCompactar::DoUnpack()
{
    ResetDisplay();
    m_lastResult = m_zip->Unpack(m_fileName);
    if (m_lastResult.declined)
        return false; // the user chose to keep the files as they are
    // A restore is whole or not done: the reason says whether the folder was
    // left as it was.
    if (!m_lastResult.ok)
        m_messages->notify(StatusCaption,
                           QStringLiteral("O projeto não foi descompactado: ") + m_lastResult.error,
                           MessageService::Icon::Warning);
    else
        m_messages->notify(StatusCaption, UnpackOutcomeText(m_lastResult));
    return m_lastResult.ok;
}

void TFormCompactar::ResetDisplay()
{
    m_labelParte->setText(QStringLiteral("Porcentagem por arquivo"));
    m_labelTodo->setText(QStringLiteral("Porcentagem total"));
    m_labelIntegridade->setText(QStringLiteral("Verificando integridade dos arquivos"));
    resetBar(m_barParte);
    resetBar(m_barTodo);
    m_labelIntegridade->hide();
    m_barIntegridade->hide();
    m_lastResult = {};
    m_lostActivation = false;
}

void TFormCompactar::changeEvent(QEvent *event)
{
    // A question asked during the step takes the activation from this window.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        m_lostActivation = true;
    QWidget::changeEvent(event);
}

void TFormCompactar::showEvent(QShowEvent *event)
{
    ResetDisplay();
    if (!event->spontaneous())
        CentreWindow(this, m_ownerWindow);
    QWidget::showEvent(event);
    update();
}

// The work holds the window's thread, so the window is put on screen with
// its caption before it starts: the window system is given the moment it
// needs to map, frame and expose it; then it is painted at once.
void TFormCompactar::putOnScreen()
{
    QWindow *window = windowHandle();
    if (window && !window->isExposed() && QCoreApplication::instance()) {
        const ClosesHeldBack held;
        const QDeadlineTimer deadline(OnScreenWaitMs);
        while (!window->isExposed() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            if (!window->isExposed())
                QThread::msleep(5);
        }
    }
    repaint();
}

// The work runs on the GUI thread; the bars are painted at once instead of
// serving the event queue, which could start other commands meanwhile.
void TFormCompactar::Refresh()
{
    if (isVisible())
        m_panel->repaint();
}

void TFormCompactar::onPackProgress(const QString &entry, int entryPercent, int totalPercent)
{
    ShowEntryProgress(QStringLiteral("Compactando ") + entry, QStringLiteral("Total compactado"),
                      entryPercent, totalPercent);
}

void TFormCompactar::onUnpackProgress(const QString &entry, int entryPercent, int totalPercent)
{
    ShowEntryProgress(QStringLiteral("Descompactando ") + entry, QStringLiteral("Total descompactado"),
                      entryPercent, totalPercent);
}

void TFormCompactar::ShowEntryProgress(const QString &entryText, const QString &totalText,
                                       int entryPercent, int totalPercent)
{
    m_labelParte->setText(entryText);
    m_labelTodo->setText(totalText);
    m_barParte->setValue(entryPercent);
    m_barTodo->setValue(totalPercent);
    Refresh();
}

void TFormCompactar::onRestoreStarted(int files)
{
    m_barIntegridade->setRange(0, files);
    m_barIntegridade->setValue(0);
    m_labelIntegridade->show();
    m_barIntegridade->show();
    // A question may just have closed over this window and the one below:
    // what it covered is painted again before the restore holds the thread.
    if (isVisible() && m_lostActivation)
        RepaintWhatWasCovered(this);
    Refresh();
}

void TFormCompactar::onFileRestored(const QString &path)
{
    m_labelIntegridade->setText(QStringLiteral("Verificando ") + path);
    m_barIntegridade->setValue(m_barIntegridade->value() + 1);
    Refresh();
}

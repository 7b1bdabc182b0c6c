/*
 * Serves the folder of a chosen device file over HTTP to phone applications and shows the server's
 * state, address and request log. The constructor creates the message service, file chooser,
 * address watcher and file service, while BuildContent makes the widgets only when the window is
 * first needed. "Iniciar" chooses a file, and StartServing prepares it on a worker thread while a
 * local event loop keeps the window responsive; it then checks the port and starts the service.
 * The service's logged requests flow into logLines. Closing stops the service and watcher and
 * marks any pending start as cancelled through m_starting and m_startCancelled.
 */
#include "delivery/forms/ScreenServerWindow.h"

#include "platform/widgets/SchemeColors.h"
#include "core/scheme/ColorScheme.h"
#include "delivery/server/DeviceFileReader.h"
#include "delivery/server/FileManifest.h"
#include "delivery/server/ScreenFileService.h"
#include "platform/network/AddressWatcher.h"
#include "platform/widgets/WindowColumn.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The host panel takes at least this much room, so switching modes grows
// or shrinks the window by as much.
constexpr int HostPanelHeight = 63;

// State pictures: 0 active, 1 inactive.
QPixmap statePicture(int index)
{
    // A 16×16 transparent pixmap with one filled circle; index 0 gets one fill and every other
    // index gets the second.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::darkGray);
    painter.setBrush(index == 0 ? QColor(0x2E, 0xB8, 0x2E) : QColor(0xC8, 0x32, 0x32));
    painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    return pixmap;
}

QPlainTextEdit *memo(QWidget *parent)
{
    auto *edit = new QPlainTextEdit(parent);
    edit->setReadOnly(true);
    return edit;
}

// A log line as the log shows it: on one line (a path may bring line breaks
// and other control characters), cut with an ellipsis beyond the length.
QString logLineShown(const QString &line)
{
    // Cuts to one less than the maximum so that the added ellipsis brings the line back to the
    // maximum: a 300-character line becomes 255 characters plus the ellipsis, 256 in all. A line
    // of exactly 256 characters is kept whole.
    QString shown = line.size() > ScreenServerWindow::MaxLogLineLength
                        ? line.left(ScreenServerWindow::MaxLogLineLength - 1)
                        : line;
    // A cut that splits a surrogate pair leaves a lone high surrogate at the end; dropping it
    // keeps the text valid UTF-16.
    if (!shown.isEmpty() && shown.back().isHighSurrogate())
        shown.chop(1);
    // Control characters below 0x20 (line feed, carriage return and tab among them), DEL and the
    // Unicode line and paragraph separators all become U+FFFD, so that each entry stays on one log
    // line.
    for (QChar &c : shown) {
        if (c.unicode() < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator
            || c.unicode() == 0x7F)
            c = QChar::ReplacementCharacter;
    }
    // The ellipsis marks any loss, even when only a trailing lone surrogate was dropped.
    if (shown.size() < line.size())
        shown += u'\u2026';
    return shown;
}

} // namespace

QString ScreenServerWindow::PhoneInstructions(const QString &device, const QString &importStep, const QString &note)
{
    // Steps 2 to 4 and the number of step 5 are shared; the device name completes step 1,
    // importStep completes step 5, and the note follows on a line of its own.
    const QString sharedSteps = u" à mesma rede do computador.\n"
                                "2. Clique em \"Iniciar\".\n"
                                "3. Escolha o arquivo screen.xml na pasta output do projeto.\n"
                                "4. Digite o endereço mostrado no campo de endereço do servidor do aplicativo.\n"
                                "5. "_s;
    return u"1. Conecte o "_s + device + sharedSteps + importStep + u'\n' + note;
}

// Creates no widgets. The message service and file chooser defaults can be swapped through the
// setters. Logged requests are connected at once, and because logLines calls EnsureContent, an
// early request builds the content.
ScreenServerWindow::ScreenServerWindow(const QString &caption, const QString &instructions, QWidget *parent)
    : LazyWindow<QDialog>(parent)
    , m_instructionsText(instructions)
    , m_messages(std::make_shared<ThemedMessageService>(this))
    , m_files(std::make_shared<DialogFileChooser>(this))
    , m_watcher(new AddressWatcher(this))
    , m_service(new ScreenFileService(this))
{
    setWindowTitle(caption);
    resize(480, 520);
    connect(m_service, &ScreenFileService::requestsLogged, this, &ScreenServerWindow::logLines);
}

// Runs once, on first need. The host panel starts hidden; showEvent then sets it and the mode from
// the current tab.
void ScreenServerWindow::BuildContent()
{
    m_panel = new QFrame(this);
    m_tabs = new QTabBar(m_panel);
    m_hostPanel = new QFrame(m_panel);
    m_hostCaption = new QLabel(u" Definir Domínio:"_s, m_hostPanel);
    m_editHost = new QLineEdit(m_hostPanel);
    m_portCaption = new QLabel(u"Porta:"_s, m_panel);
    m_editPort = new QLineEdit(QString::number(ScreenFileService::DefaultPort), m_panel);
    m_statePanel = new QFrame(m_panel);
    m_stateLabel = new QLabel(u"Servidor Inativo"_s, m_statePanel);
    m_statePicture = new QLabel(m_statePanel);
    m_addressCaption = new QLabel(u"Endereço: "_s, m_panel);
    m_addressLabel = new QLabel(m_panel);
    m_noAddressLabel = new QLabel(NoNetworkAddressText, m_panel);
    m_log = memo(m_panel);
    m_instructions = memo(m_panel);
    m_iniciar = new QPushButton(u"Iniciar"_s, m_panel);
    m_fechar = new QPushButton(u"Fechar"_s, m_panel);
    m_tabs->addTab(u"Usar endereço padrão"_s);
    m_tabs->addTab(u"Definir endereço do servidor"_s);
    m_editHost->setObjectName(u"EditHost"_s);
    m_editPort->setObjectName(u"EditPort"_s);
    m_log->setObjectName(u"Memo1"_s);
    // Past this count, the log drops its oldest lines.
    m_log->setMaximumBlockCount(MaxLogLines);
    m_noAddressLabel->setWordWrap(true);
    QFont warning = m_noAddressLabel->font();
    warning.setBold(true);
    m_noAddressLabel->setFont(warning);
    m_noAddressLabel->hide();
    m_instructions->setPlainText(m_instructionsText);
    m_statePicture->setPixmap(statePicture(m_stateImage));
    m_hostPanel->setMinimumHeight(HostPanelHeight);
    m_hostPanel->hide();

    auto *hostLayout = new QHBoxLayout(m_hostPanel);
    hostLayout->addWidget(m_hostCaption);
    hostLayout->addWidget(m_editHost, 1);

    auto *portLayout = new QHBoxLayout;
    portLayout->addWidget(m_portCaption);
    portLayout->addWidget(m_editPort);
    portLayout->addStretch(1);

    auto *stateLayout = new QHBoxLayout(m_statePanel);
    stateLayout->setContentsMargins(0, 0, 0, 0);
    stateLayout->addWidget(m_statePicture);
    stateLayout->addWidget(m_stateLabel);
    stateLayout->addStretch(1);

    auto *addressLayout = new QHBoxLayout;
    addressLayout->addWidget(m_addressCaption);
    addressLayout->addWidget(m_addressLabel, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_iniciar);
    buttons->addWidget(m_fechar);

    auto *panelLayout = new QVBoxLayout(m_panel);
    panelLayout->addWidget(m_tabs);
    panelLayout->addWidget(m_hostPanel);
    panelLayout->addLayout(portLayout);
    panelLayout->addWidget(m_statePanel);
    panelLayout->addLayout(addressLayout);
    panelLayout->addWidget(m_noAddressLabel);
    panelLayout->addWidget(m_log);
    panelLayout->addWidget(m_instructions);
    panelLayout->addLayout(buttons);
    LayOutColumn(this, {m_panel});

    connect(m_tabs, &QTabBar::currentChanged, this, &ScreenServerWindow::TabSet1Change);
    connect(m_iniciar, &QPushButton::clicked, this, [this] { suiButton2Click(); });
    connect(m_fechar, &QPushButton::clicked, this, [this] { suiButton3Click(); });
    connect(m_watcher, &AddressWatcher::addressChanged, this, [this] { IdIPWatch1StatusChanged(); });
    // Runs before applyLook, so that a caption added here with AddStateCaption is coloured as
    // well.
    BuildMoreContent();
    applyLook();
    // The address is watched from the time the window is first needed.
    m_watcher->start();
}

ScreenServerWindow::~ScreenServerWindow() = default;

void ScreenServerWindow::SetMessageService(std::shared_ptr<MessageService> service)
{
    m_messages = std::move(service);
}

void ScreenServerWindow::SetFileChooser(std::shared_ptr<FileChooser> chooser)
{
    m_files = std::move(chooser);
}

// Puts the caption before the state picture and keeps it so that applyLook colours it.
// m_statePanel must already be built.
void ScreenServerWindow::AddStateCaption(QLabel *caption)
{
    caption->setParent(m_statePanel);
    static_cast<QHBoxLayout *>(m_statePanel->layout())->insertWidget(0, caption);
    m_stateCaption = caption;
}

// Falls back to AddressWatcher::localAddress() when the watcher has none. The flag for no network
// address is set only when no typed host is in use and the PC's address is NoAddress. The next
// StartServing uses these results.
void ScreenServerWindow::IdIPWatch1StatusChanged()
{
    EnsureContent();
    QString local = m_watcher->currentAddress();
    if (local.isEmpty())
        local = AddressWatcher::localAddress();
    m_address = ServerAddressText(m_mode, local, m_editPort->text(), m_editHost->text());
    m_urls = UrlsForAddress(m_address);
    m_noNetworkAddress = !AddressIsTyped(m_mode, m_editHost->text()) && local == AddressWatcher::NoAddress;
}

// The step is at least HostPanelHeight, so a panel that has never been laid out still resizes the
// window by 63. The window shrinks only when leaving a visible host panel and grows only when
// coming from PC mode, so repeated calls with the same index do not keep resizing it.
void ScreenServerWindow::TabSet1Change(int index)
{
    EnsureContent();
    const int delta = std::max(m_hostPanel->height(), HostPanelHeight);
    if (index == 0) {
        if (m_mode == AddressMode::HostAddress && m_hostPanel->isVisible())
            resize(width(), height() - delta);
        m_mode = AddressMode::PcAddress;
        m_hostPanel->hide();
    } else {
        if (m_mode == AddressMode::PcAddress)
            resize(width(), height() + delta);
        m_hostPanel->show();
        m_mode = AddressMode::HostAddress;
    }
}

// Refreshes the address before the file is chosen so that the manifest names the current one. A
// cancelled dialog returns false without an error message, and a chosen path becomes the dialog's
// next default.
bool ScreenServerWindow::suiButton2Click()
{
    EnsureContent();
    if (m_starting)
        return false;
    m_lastError.clear();
    IdIPWatch1StatusChanged();

    QString path;
    if (UsePresetFile) {
        path = PresetFile;
    } else {
        FileDialogSetup setup;
        setup.filter = u"Referência Vantix Screen|screen.xml"_s;
        setup.fileName = m_dialogFileName;
        path = m_files->chooseOpenFile(setup);
        if (!path.isEmpty())
            m_dialogFileName = path;
    }
    if (path.isEmpty())
        return false;
    return StartServing(path);
}

// The root folder is the device file's folder with a trailing slash. The URLs are copied so that
// the worker does not read the member that address changes rewrite on this thread.
bool ScreenServerWindow::StartServing(const QString &deviceFile)
{
    EnsureContent();
    if (m_starting)
        return false;
    m_lastError.clear();
    m_rootFolder = QFileInfo(deviceFile).absolutePath() + u'/';

    // A project of thousands of screens takes a while to read: the window
    // keeps painting and answering meanwhile, but starts nothing else.
    bool prepared = false;
    QString error;
    TMenu_Geral menus;
    const ServerUrls urls = m_urls;
    m_starting = true;
    m_startCancelled = false;
    m_iniciar->setEnabled(false);
    setCursor(Qt::BusyCursor);
    // The lambda takes locals by reference; they outlive the thread because this function returns
    // only after waiting for it.
    QThread *worker = QThread::create([&] { prepared = PrepareServedFolder(deviceFile, urls, menus, &error); });
    QEventLoop loop;
    connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    // The nested loop keeps handling events, a close among them, until the worker finishes;
    // m_starting turns away a second start meanwhile.
    loop.exec();
    // Makes sure the thread has fully ended before it is deleted.
    worker->wait();
    delete worker;
    unsetCursor();
    m_iniciar->setEnabled(true);
    m_starting = false;
    // The model is replaced even when the preparation failed or was cancelled.
    m_menus = std::move(menus);
    // A close during preparation ends the start quietly, with no message and no server started.
    if (m_startCancelled)
        return false;
    m_watcher->start();
    if (!prepared)
        return fail(error);

    m_addressLabel->setText(m_address);
    m_noAddressLabel->setVisible(m_noNetworkAddress);
    bool numeric = false;
    // Text that is not an unsigned number, or a value above 65535 such as "70000", is refused
    // before the service starts.
    const uint port = m_editPort->text().trimmed().toUInt(&numeric);
    if (!numeric || port > 65535)
        return fail(u"'%1' não é um valor inteiro válido."_s.arg(m_editPort->text()));
    m_service->setRootFolder(m_rootFolder);
    if (!m_service->start(quint16(port), &error)) {
        // A failed listen leaves the state shown as inactive.
        setState(false);
        return fail(error);
    }
    setState(true);
    log(u"Servidor Ativo!"_s);
    ServerStarted();
    return true;
}

void ScreenServerWindow::suiButton3Click()
{
    close();
}

bool ScreenServerWindow::LoadScreenXml(const QString &path)
{
    QString error;
    if (ReadScreenXml(path, m_menus, &error))
        return true;
    return fail(error);
}

// The leading :: calls the free function of the same name, not this method.
bool ScreenServerWindow::WriteFileList(const QString &path)
{
    QString error;
    if (::WriteFileList(m_menus, m_urls, path, &error))
        return true;
    return fail(error);
}

bool ScreenServerWindow::IsActive() const
{
    return m_service->isListening();
}

void ScreenServerWindow::showEvent(QShowEvent *event)
{
    // Brings the host panel and the mode in line with the current tab on each show.
    TabSet1Change(m_tabs->currentIndex());
    QDialog::showEvent(event);
}

void ScreenServerWindow::closeEvent(QCloseEvent *event)
{
    // A start still reading its device file serves nothing once it is done.
    m_startCancelled = m_starting;
    // Stopping the service and watcher comes first, so no further request is served while the
    // window waits.
    m_service->stop();
    m_watcher->stop();
    // A window never shown has no state or log to show.
    if (ContentBuilt()) {
        setState(false);
        log(u"Fechando Conexão"_s);
        // Paints the inactive state and the closing line now, because the sleep that follows
        // blocks this thread.
        repaint();
    }
    // Gives the phones' last transfers a moment before the window goes.
    if (m_closeDelayMs > 0)
        QThread::msleep(m_closeDelayMs);
    QDialog::closeEvent(event);
}

// Applies the look at once if the content exists; otherwise BuildContent applies it later.
void ScreenServerWindow::ApplyLook(int code, bool unknownAsBlue)
{
    m_colorScheme = code;
    m_unknownAsBlue = unknownAsBlue;
    m_lookSet = true;
    if (ContentBuilt())
        applyLook();
}

// Does nothing until ApplyLook has been called. An unknown scheme falls back to SchemeBlue only
// when unknownAsBlue is set; otherwise the colours stay as they are.
void ScreenServerWindow::applyLook()
{
    if (!m_lookSet)
        return;
    auto look = LookForScheme(m_colorScheme);
    if (!look && m_unknownAsBlue)
        look = LookForScheme(SchemeBlue);
    if (!look)
        return;
    SetPanelColor(m_panel, look->background);
    QList<QWidget *> texts{m_hostCaption, m_portCaption, m_stateLabel, m_addressCaption, m_addressLabel,
                           m_noAddressLabel, m_iniciar, m_fechar};
    if (m_stateCaption)
        texts.append(m_stateCaption);
    SetTextColor(texts, look->accent);
    update();
}

// Always returns false, so callers can write "return fail(...)".
bool ScreenServerWindow::fail(const QString &message)
{
    m_lastError = message;
    m_messages->notify(windowTitle(), message, MessageService::Icon::Error);
    return false;
}

// Index 0 means active and 1 inactive, matching statePicture and what StateImageIndex reports.
void ScreenServerWindow::setState(bool active)
{
    m_stateImage = active ? 0 : 1;
    m_statePicture->setPixmap(statePicture(m_stateImage));
    m_stateLabel->setText(active ? u"Servidor Ativo"_s : u"Servidor Inativo"_s);
}

void ScreenServerWindow::log(const QString &line)
{
    logLines({line});
}

void ScreenServerWindow::logLines(const QStringList &lines)
{
    EnsureContent();
    // One insertion for the whole batch; of a batch longer than the log only
    // the lines the log keeps are made.
    QString text;
    // With MaxLogLines at 3000, a batch of 5000 lines gives first = 2000, so only the last 3000
    // are formatted; shorter batches start at 0.
    const qsizetype first = std::max<qsizetype>(0, lines.size() - MaxLogLines);
    for (qsizetype i = first; i < lines.size(); ++i) {
        if (i > first)
            text += u'\n';
        text += logLineShown(lines[i]);
    }
    // The newlines split the text into blocks, and the block limit then trims older lines.
    m_log->appendPlainText(text);
}

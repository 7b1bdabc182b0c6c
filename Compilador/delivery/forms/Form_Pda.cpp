#include "delivery/forms/Form_Pda.h"

#include "core/scheme/ColorScheme.h"
#include "core/settings/RegZentavo.h"
#include "core/util/ReplaceSeam.h"
#include "delivery/DeviceExport.h"
#include "delivery/FolderDeviceLink.h"
#include "platform/widgets/BusyCursor.h"
#include "platform/widgets/SchemeColors.h"
#include "platform/widgets/WindowColumn.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

const QString TFormPda::DeviceFolderSetting = u"PastaDispositivoCE"_s;

namespace {

const QString NoDeviceLine1 = u"Não foi encontrado nenhum dispositivo"_s;
const QString NoDeviceLine2 = u"Conecte o dispositivo no computador e tenta novamente"_s;
const QString ErrorLine1 = u"Houve um erro na detecção do dispositivo"_s;
const QString ErrorLine2 = u"Verifique se o PDA está corretamento conectado ao computador"_s;
const QString CopyError = u"error while copying files to PocketPC."_s;
const QString NoDeviceNotice = u"Não foi localizado nenhum dispositivo conectado ao computador."_s;
// The device file: on the device it means a whole export, so it goes last
// and the old one goes first.
const QString DeviceFileName = u"screen.xml"_s;

TRegZentavo settingsStore()
{
    return TRegZentavo(ProductZentScreen, QCoreApplication::applicationFilePath());
}

} // namespace

TFormPda::TFormPda(QWidget *parent)
    : SchemedLazyWindow<QDialog>(parent)
    , m_messages(std::make_shared<ThemedMessageService>(this))
    , m_files(std::make_shared<DialogFileChooser>(this))
{
    setObjectName(u"FormPda"_s);
    setWindowTitle(u"Exportando Screen para Windows Mobile, CE e Pocket PC"_s);
    setModal(true);
    resize(460, 380);
}

void TFormPda::BuildContent()
{
    m_panel = new QFrame(this);
    m_panel->setAutoFillBackground(true);
    m_heading = new QLabel(u"Informações"_s, m_panel);
    m_infoList = new QListWidget(m_panel);
    m_infoList->setObjectName(u"InfoList"_s);
    m_deviceLabel = new QLabel(m_panel);
    m_deviceLabel->setWordWrap(true);
    m_detectar = new QPushButton(u"Detectar Dispositivo"_s, m_panel);
    m_sincronizar = new QPushButton(u"Sincronizar Telas"_s, m_panel);
    m_fechar = new QPushButton(u"Fechar"_s, m_panel);
    m_escolher = new QPushButton(u"Escolher Dispositivo..."_s, m_panel);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_escolher);
    buttons->addStretch();
    buttons->addWidget(m_detectar);
    buttons->addWidget(m_sincronizar);
    buttons->addWidget(m_fechar);
    auto *inner = new QVBoxLayout(m_panel);
    inner->addWidget(m_heading);
    inner->addWidget(m_infoList, 1);
    inner->addWidget(m_deviceLabel);
    inner->addLayout(buttons);
    LayOutColumn(this, {m_panel});

    connect(m_detectar, &QPushButton::clicked, this, [this] { suiButton1Click(); });
    connect(m_sincronizar, &QPushButton::clicked, this, [this] { suiButton2Click(); });
    connect(m_fechar, &QPushButton::clicked, this, &TFormPda::suiButton3Click);
    connect(m_escolher, &QPushButton::clicked, this, &TFormPda::ChooseDeviceFolder);
    showDeviceFolder();
    ApplyColorScheme();
}

TFormPda::~TFormPda() = default;

void TFormPda::ApplyColorScheme()
{
    if (const auto look = LookForScheme(ColorScheme())) {
        SetPanelColor(m_panel, look->background);
        SetTextColor({m_heading, m_deviceLabel}, look->accent);
    }
    update();
}

void TFormPda::SetMessageService(std::shared_ptr<MessageService> service)
{
    ReplaceSeam(m_messages, std::move(service));
}

void TFormPda::SetFileChooser(std::shared_ptr<FileChooser> chooser)
{
    ReplaceSeam(m_files, std::move(chooser));
}

QStringList TFormPda::InfoLines() const
{
    EnsureContent();
    QStringList lines;
    for (int i = 0; i < m_infoList->count(); ++i)
        lines << m_infoList->item(i)->text();
    return lines;
}

void TFormPda::addLine(const QString &line)
{
    m_infoList->addItem(line);
    // The newest line in view, however long the list grows: a failure is
    // read where it happened.
    m_infoList->scrollToBottom();
}

void TFormPda::ForgetProject()
{
    // The lines told of another project's export.
    if (m_infoList)
        m_infoList->clear();
}

void TFormPda::SetDeviceLinkFactory(std::function<std::unique_ptr<DeviceLink>(const QString &)> factory)
{
    m_linkFactory = std::move(factory);
    m_link.reset();
}

DeviceLink &TFormPda::link()
{
    // The link to the chosen device lives until another one is chosen.
    if (!m_link) {
        const QString folder = settingsStore().ReadSetting(DeviceFolderSetting);
        m_link = m_linkFactory ? m_linkFactory(folder) : std::make_unique<FolderDeviceLink>(folder);
    }
    return *m_link;
}

void TFormPda::showDeviceFolder()
{
    const QString folder = settingsStore().ReadSetting(DeviceFolderSetting);
    m_deviceLabel->setText(folder.isEmpty() ? u"Dispositivo: nenhum escolhido"_s
                                            : u"Dispositivo: "_s + QDir::toNativeSeparators(folder));
}

void TFormPda::ChooseDeviceFolder()
{
    EnsureContent();
    FileDialogSetup setup;
    setup.title = u"Pasta do dispositivo"_s;
    setup.initialDir = settingsStore().ReadSetting(DeviceFolderSetting);
    const QString folder = m_files->chooseFolder(setup);
    if (folder.isEmpty())
        return;
    // The value is made on first use; the store writes only values it has.
    const TRegZentavo store = settingsStore();
    store.EnsureSetting(DeviceFolderSetting, QString());
    store.WriteSetting(DeviceFolderSetting, folder);
    m_link.reset();
    showDeviceFolder();
}

void TFormPda::CEDeviceInfo1ConnectError()
{
    EnsureContent();
    m_messages->notify(u"suiDialog"_s, NoDeviceNotice,
                       MessageService::Icon::Information);
}

bool TFormPda::connectDevice()
{
    m_connectError.clear();
    if (link().connect(DeviceTimeoutMs, &m_connectError))
        return true;
    CEDeviceInfo1ConnectError();
    return false;
}

void TFormPda::showNoDevice()
{
    addLine(NoDeviceLine1);
    addLine(NoDeviceLine2);
    // A chosen device folder that is not there is named.
    if (!m_connectError.isEmpty() && m_connectError != NoDeviceNotice)
        addLine(m_connectError);
}

bool TFormPda::suiButton1Click()
{
    EnsureContent();
    // Reading what the device tells takes a moment on a large device file.
    const BusyCursor busy;
    m_infoList->clear();
    m_detectionError.clear();
    if (!connectDevice()) {
        showNoDevice();
        return false;
    }
    DeviceInformation info;
    QString error;
    if (!link().readDeviceInformation(&info, &error)) {
        failDetection(error);
        return false;
    }
    const auto number = [](qint64 value) { return QString::number(value); };
    addLine(u"Versão do Sistema Operacional : "_s + number(info.majorVersion) + u":"_s + number(info.minorVersion));
    addLine(u"Tipo de Processador : "_s + number(info.processorType));
    addLine(u"Carregamento da Memória : "_s + number(info.memoryLoad) + u"%"_s);
    addLine(u"Memória Disponível : "_s + number(info.availablePhysicalMemory));
    addLine(u"Memória Total : "_s + number(info.totalPhysicalMemory));
    addLine(u"Battery life : "_s + number(info.batteryLife) + u"%"_s);
    addLine(u"Backup battery life : "_s + number(info.backupBatteryLife) + u"%"_s);
    addLine(u"Resolução Vertical : "_s + number(info.verticalResolution));
    addLine(u"Resolução Horizontal : "_s + number(info.horizontalResolution));
    addLine(u"Bits por pixel : "_s + number(info.bitsPerPixel));
    addLine(info.networkPresent ? u"Presença de Rede : Sim"_s : u"Presença de Rede : Não"_s);
    QString installFolder;
    if (!link().readRegistryString(u"\\Software\\Zentavo"_s, u"zentdir"_s, &installFolder, &error)) {
        failDetection(error);
        return false;
    }
    m_installFolder = installFolder;
    addLine(u"Diretório do ZentData: "_s + m_installFolder);
    return true;
}

void TFormPda::failDetection(const QString &reason)
{
    // A device that answered but could not be read (its information file
    // not decodable, say) is named with the reason below the advice, never
    // taken for one without an install folder.
    addLine(ErrorLine1);
    addLine(ErrorLine2);
    if (!reason.isEmpty())
        addLine(reason);
    m_detectionError = reason.isEmpty() ? ErrorLine1 : reason;
}

void TFormPda::failCopy(const QString &reason)
{
    // The reason (a device folder that is not there, say) follows the
    // export's own words.
    if (!reason.isEmpty())
        addLine(reason);
    m_messages->notify(u"suiDialog"_s, reason.isEmpty() ? CopyError : CopyError + u"\n"_s + reason,
                       MessageService::Icon::Information);
}

void TFormPda::showProgress()
{
    // The list shows each step as it comes, and nothing of the window can
    // start another one meanwhile (setSynchronising).
    QCoreApplication::processEvents();
}

void TFormPda::setSynchronising(bool on)
{
    m_synchronising = on;
    for (QPushButton *button : {m_detectar, m_sincronizar, m_fechar, m_escolher})
        button->setEnabled(!on);
}

void TFormPda::reject()
{
    if (!m_synchronising)
        SchemedLazyWindow<QDialog>::reject();
}

bool TFormPda::stageFile(DeviceExport &delivery, const QString &localFile, const QString &devicePath, QString *error)
{
    if (!delivery.stage(localFile, devicePath, error))
        return false;
    addLine(u"Copiando arquivo: "_s + devicePath);
    showProgress();
    return true;
}

bool TFormPda::CopyFolderToDevice(DeviceExport &delivery, const QString &localFolder, const QString &deviceFolder,
                                  const QDateTime &since, QString *error)
{
    EnsureContent();
    // The device file is the compile's own, whatever its date (a clock set
    // before 2000 must not keep it off the device); any other file goes only
    // when it is newer than since.
    QFileInfoList files = QDir(localFolder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    std::stable_partition(files.begin(), files.end(),
                          [](const QFileInfo &file) { return file.fileName() != DeviceFileName; });
    for (const QFileInfo &file : files) {
        if (file.fileName() != DeviceFileName && file.lastModified() <= since)
            continue;
        if (!stageFile(delivery, file.absoluteFilePath(), deviceFolder + file.fileName(), error))
            return false;
    }
    return true;
}

bool TFormPda::CopyImagesToDevice(DeviceExport &delivery, const QString &localFolder, const QString &deviceFolder,
                                  const QStringList &names, QString *error)
{
    EnsureContent();
    for (const QString &name : names) {
        if (!SplitDevicePath(name, nullptr)) {
            *error = u"Nome de arquivo recusado: %1"_s.arg(name);
            return false;
        }
        if (!stageFile(delivery, localFolder + name, deviceFolder + name, error))
            return false;
    }
    return true;
}

bool TFormPda::deliver(const QStringList &compiledNames, QString *error)
{
    const ProjectFolders folders = m_project.folders();
    const QString deviceFolder = m_installFolder + u"\\"_s;
    const QString images = deviceFolder + u"Images"_s;
    const QString sounds = deviceFolder + u"Sounds"_s;
    // The compile lists pictures and sounds together, a name once per use;
    // each goes once, to the device folder of its kind.
    QStringList pictureNames;
    QStringList soundNames;
    for (const QString &name : compiledNames) {
        if (!QFileInfo::exists(folders.OutputImagesFolder + name) && QFileInfo::exists(folders.OutputSoundsFolder + name))
            soundNames << name;
        else
            pictureNames << name;
    }
    pictureNames.removeDuplicates();
    soundNames.removeDuplicates();

    DeviceExport delivery(link(), deviceFolder + DeviceFileName);
    connect(&delivery, &DeviceExport::deviceChanged, this, &TFormPda::showProgress);
    // Files of earlier exports that could not be removed stay, named; so
    // does what the export found other than its bookkeeping said.
    const auto nameLeftBehind = qScopeGuard([&] {
        for (const QString &line : delivery.findings())
            addLine(line);
        for (const QString &path : delivery.leftBehind())
            addLine(u"Não foi possível apagar \"%1\" do dispositivo; o arquivo ficou lá."_s.arg(path));
    });
    // An export killed midway is put back or finished first.
    if (!delivery.recover({m_installFolder, images, sounds}, error))
        return false;
    QStringList folderNeeded{images};
    if (!soundNames.isEmpty())
        folderNeeded << sounds;
    for (const QString &folder : folderNeeded) {
        link().createFolder(folder);
        if (!link().checkDeviceFolder(folder, error))
            return false;
    }
    // Everything is copied beside its place before the previous export
    // gives way; the commit puts the device file last.
    const QDateTime since(QDate(2000, 1, 1), QTime(0, 0));
    return CopyImagesToDevice(delivery, folders.OutputImagesFolder, images + u"\\"_s, pictureNames, error)
           && CopyImagesToDevice(delivery, folders.OutputSoundsFolder, sounds + u"\\"_s, soundNames, error)
           && CopyFolderToDevice(delivery, folders.OutputFolder, deviceFolder, since, error)
           && delivery.commit(error);
}

bool TFormPda::suiButton2Click()
{
    EnsureContent();
    if (m_project.modified && m_project.modified()
        && m_messages->ask(u"ZentVantix Screen"_s,
                           u"Você deseja salvar as modificações e compilar antes de enviar para o dispositivo "
                           u"móvel?"_s,
                           MessageService::Buttons::YesNoCancel, MessageService::Icon::Information)
               == MessageService::Yes
        && m_project.save && m_project.save() && m_project.compile) {
        QStringList names;
        QString error;
        m_project.compile(&names, &error);
    }
    if (m_messages->ask(u"ZentData"_s, u"Atualizar a interface do ZentData PDA Plus no seu dispositivo móvel?"_s,
                        MessageService::Buttons::YesNo, MessageService::Icon::Warning)
        != MessageService::Yes)
        return false;

    // From here to the end the window works: the busy pointer shows over the
    // compile and the copy alike (the copy to a card takes long), and the
    // program counts as busy, so nothing a timer starts acts meanwhile.
    const BusyCursor busy;
    setSynchronising(true);
    const auto done = qScopeGuard([this] { setSynchronising(false); });

    m_infoList->clear();
    // Detection tells the user when there is no device; it is not asked twice.
    if (!suiButton1Click()) {
        if (m_detectionError.isEmpty()) {
            m_infoList->clear();
            showNoDevice();
        } else {
            m_messages->notify(u"suiDialog"_s, m_detectionError, MessageService::Icon::Error);
        }
        return false;
    }
    // The install folder comes from the device: it must name a folder on
    // it, never one above its root, nor one a link leads away from it.
    if (!SplitDevicePath(m_installFolder, nullptr)) {
        addLine(u"Diretório do ZentData inválido no dispositivo: "_s + m_installFolder);
        m_messages->notify(u"suiDialog"_s,
                           u"O diretório do ZentData no dispositivo não é válido: "_s + m_installFolder,
                           MessageService::Icon::Error);
        return false;
    }
    // Nothing is compiled, removed or copied for a folder that is not there.
    QString folderProblem;
    if (!link().checkDeviceFolder(m_installFolder, &folderProblem)) {
        failCopy(folderProblem);
        return false;
    }

    addLine(u"Aguarde. Processando modificações."_s);
    showProgress();
    QStringList names;
    QString error;
    if (!m_project.compile || !m_project.folders || !m_project.compile(&names, &error)) {
        addLine(ErrorLine1);
        addLine(ErrorLine2);
        if (!error.isEmpty())
            m_messages->notify(u"suiDialog"_s, error, MessageService::Icon::Error);
        return false;
    }
    // A failed export has taken its copies away before it is told.
    if (!deliver(names, &error)) {
        failCopy(error);
        return false;
    }
    m_messages->notify(u"ZentData"_s, u"Esquemas de cenas atualizadas com êxito no Pocket PC!"_s,
                       MessageService::Icon::Information);
    return true;
}

void TFormPda::suiButton3Click()
{
    EnsureContent();
    close();
}

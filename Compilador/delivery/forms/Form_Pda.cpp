#include "delivery/forms/Form_Pda.h"

#include "core/scheme/ColorScheme.h"
#include "core/settings/RegZentavo.h"
#include "core/util/ReplaceSeam.h"
#include "delivery/FolderDeviceLink.h"
#include "platform/widgets/SchemeColors.h"
#include "platform/widgets/WindowColumn.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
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
}

DeviceLink &TFormPda::link()
{
    // The link to the chosen device lives until another one is chosen.
    if (!m_link)
        m_link = std::make_unique<FolderDeviceLink>(settingsStore().ReadSetting(DeviceFolderSetting));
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
    m_infoList->clear();
    if (!connectDevice()) {
        showNoDevice();
        return false;
    }
    DeviceInformation info;
    QString error;
    if (!link().readDeviceInformation(&info, &error)) {
        addLine(ErrorLine1);
        addLine(ErrorLine2);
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
    m_installFolder = link().readRegistryString(u"\\Software\\Zentavo"_s, u"zentdir"_s);
    addLine(u"Diretório do ZentData: "_s + m_installFolder);
    return true;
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

bool TFormPda::copyWhole(const QString &localFile, const QString &devicePath, QString *error)
{
    // The file goes to a name of its own first and takes the old file's
    // place only once it is whole: a copy that fails midway never costs the
    // device the file it had.
    const QString temporary = devicePath + u".zent-tmp"_s;
    if (link().copyFileToDevice(localFile, temporary, error) && link().renameFile(temporary, devicePath, error))
        return true;
    link().removeFile(temporary);
    return false;
}

bool TFormPda::CopyFolderToDevice(const QString &localFolder, const QString &deviceFolder, const QDateTime &since)
{
    EnsureContent();
    QFileInfoList files = QDir(localFolder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    std::stable_partition(files.begin(), files.end(),
                          [](const QFileInfo &file) { return file.fileName() != DeviceFileName; });
    for (const QFileInfo &file : files) {
        if (file.lastModified() <= since)
            continue;
        const QString devicePath = deviceFolder + file.fileName();
        QString error;
        if (!copyWhole(file.absoluteFilePath(), devicePath, &error)) {
            failCopy(error);
            return false;
        }
        addLine(u"Copiando arquivo: "_s + devicePath);
    }
    return true;
}

bool TFormPda::CopyImagesToDevice(const QString &localFolder, const QString &deviceFolder, const QStringList &names)
{
    EnsureContent();
    for (const QString &name : names) {
        const QString devicePath = deviceFolder + name;
        QString error;
        if (!SplitDevicePath(name, nullptr) || !copyWhole(localFolder + name, devicePath, &error)) {
            failCopy(error);
            return false;
        }
        addLine(u"Copiando arquivo: "_s + devicePath);
    }
    return true;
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

    m_infoList->clear();
    // Detection tells the user when there is no device; it is not asked twice.
    if (!suiButton1Click()) {
        m_infoList->clear();
        showNoDevice();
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
    QStringList names;
    QString error;
    if (!m_project.compile || !m_project.folders || !m_project.compile(&names, &error)) {
        addLine(ErrorLine1);
        addLine(ErrorLine2);
        if (!error.isEmpty())
            m_messages->notify(u"suiDialog"_s, error, MessageService::Icon::Error);
        return false;
    }
    const ProjectFolders folders = m_project.folders();
    const QString deviceFolder = m_installFolder + u"\\"_s;
    // The old device file goes before anything is copied, and the new one
    // comes after the pictures and sounds: an export that stops midway
    // leaves no device file beside pictures of another compile, and a
    // device file on the device means a whole export.
    if (!link().removeFile(deviceFolder + DeviceFileName)) {
        failCopy(u"Não foi possível apagar \"%1\" do dispositivo."_s.arg(deviceFolder + DeviceFileName));
        return false;
    }

    // The compile lists pictures and sounds together; each goes to the
    // device folder of its kind.
    QStringList pictures;
    QStringList sounds;
    for (const QString &name : names) {
        if (!QFileInfo::exists(folders.OutputImagesFolder + name) && QFileInfo::exists(folders.OutputSoundsFolder + name))
            sounds << name;
        else
            pictures << name;
    }
    link().removeFolder(deviceFolder + u"Images"_s);
    link().createFolder(deviceFolder + u"Images"_s);
    if (!CopyImagesToDevice(folders.OutputImagesFolder, deviceFolder + u"Images\\"_s, pictures))
        return false;
    if (!sounds.isEmpty()) {
        link().createFolder(deviceFolder + u"Sounds"_s);
        if (!CopyImagesToDevice(folders.OutputSoundsFolder, deviceFolder + u"Sounds\\"_s, sounds))
            return false;
    }
    if (!CopyFolderToDevice(folders.OutputFolder, deviceFolder, QDateTime(QDate(2000, 1, 1), QTime(0, 0))))
        return false;
    m_messages->notify(u"ZentData"_s, u"Esquemas de cenas atualizadas com êxito no Pocket PC!"_s,
                       MessageService::Icon::Information);
    return true;
}

void TFormPda::suiButton3Click()
{
    EnsureContent();
    close();
}

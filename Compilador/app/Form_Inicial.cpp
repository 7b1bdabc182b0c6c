#include "app/Form_Inicial.h"

#include "app/Form_Projeto.h"
#include "platform/widgets/PngExtButton.h"
#include "platform/widgets/PngExtButtonCaption.h"
#include "app/ProjectDialogPictures.h"
#include "core/files/ZippedProject.h"
#include "core/settings/RegZentavo.h"
#include "core/util/SpecialFolders.h"
#include "core/util/TextRoutines.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QShowEvent>

const QString TFormInicial::NoLastProjectText = QStringLiteral(
    "Não há nenhum projeto apontado no momento!Selecione um projeto ou crie um projeto novo!");

namespace {

TRegZentavo settingsStore()
{
    return TRegZentavo(ProductZentScreen, QCoreApplication::applicationFilePath());
}

// The dialog's background, drawn at each paint instead of kept as a
// picture the size of the dialog while the dialog waits for the user.
class StartBackground : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, StartDialogBackground(size()));
    }
};

const QString LastProjectSetting = QStringLiteral("ultimo");
const QString ZippedExtension = QStringLiteral(".ziz");

} // namespace

TFormInicial::TFormInicial(QWidget *parent)
    : LazyWindow<QDialog>(parent)
    , m_messages(std::make_shared<ThemedMessageService>(this))
    , m_files(std::make_shared<DialogFileChooser>(this))
{
    setObjectName(QStringLiteral("FormInicial"));
    setWindowTitle(QStringLiteral("Vantix Screen"));
    setModal(true);
    setFixedSize(610, 465);
}

void TFormInicial::BuildContent()
{
    m_background = new StartBackground(this);
    m_labelVersao = new QLabel(this);

    m_background->setGeometry(rect());

    m_novo = addCommand(40, 280, QStringLiteral("Novo Projeto"), int(StartCommand::NovoProjeto));
    m_abrir = addCommand(40, 368, QStringLiteral("Abrir Projeto"), int(StartCommand::AbrirProjeto));
    m_ultimo = addCommand(304, 280, QStringLiteral("Abrir Último Projeto"),
                          int(StartCommand::AbrirUltimoProjeto));
    m_sair = addCommand(304, 368, QStringLiteral("Sair"), int(StartCommand::Sair));
    connect(m_novo, &TPngExtButton::Click, this, &TFormInicial::NovoProjetoClick);
    connect(m_abrir, &TPngExtButton::Click, this, &TFormInicial::AbrirProjetoClick);
    connect(m_ultimo, &TPngExtButton::Click, this, &TFormInicial::AbrirUltimoProjetoClick);
    connect(m_sair, &TPngExtButton::Click, this, &TFormInicial::SairClick);

    m_labelVersao->setObjectName(QStringLiteral("LabelVersao"));
    m_labelVersao->setGeometry(410, 440, 190, 18);
    m_labelVersao->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_labelVersao->setStyleSheet(QStringLiteral("color: #404a60;"));

    m_zentOpenDialog.filter = StartDialogHost::OpenDialogFilter;
    const QString dirProjetos = settingsStore().ReadSetting(QStringLiteral("DirProjetos"), ProductZentScreen);
    m_zentOpenDialog.initialDir = dirProjetos.isEmpty() ? MyDocumentsFolder() : dirProjetos;
}

TPngExtButton *TFormInicial::addCommand(int left, int top, const QString &caption, int picture)
{
    const auto command = StartCommand(picture);
    auto *button = new TPngExtButton(this);
    button->setGeometry(left, top, 70, 70);
    button->SetTransparent(true);
    button->SetRounded(true);
    button->SetRoundedRaius(16);
    button->SetImagePosition(ipLeft);
    button->SetCaption(QString());
    m_commandPictures.append({button, command});
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTip(caption);
    // Reached with Tab, and held after a click on it; Space or Enter runs
    // the command. A press dragged off the button leaves the focus alone, so
    // Enter never runs a command the user backed out of ("Sair").
    button->setFocusPolicy(Qt::TabFocus);

    // The words are part of the button: a click on them runs the command.
    auto *label = new TPngExtButtonCaption(caption, button, this);
    label->setCursor(Qt::PointingHandCursor);
    QFont font = label->font();
    font.setPointSize(13);
    font.setBold(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: #16366e;"));
    label->setGeometry(left + 80, top, 200, 70);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return button;
}

void TFormInicial::SetColorScheme(int code)
{
    m_colorScheme = code;
    update();
}

void TFormInicial::SetMessageService(std::shared_ptr<MessageService> service)
{
    if (service)
        m_messages = std::move(service);
}

void TFormInicial::SetFileChooser(std::shared_ptr<FileChooser> chooser)
{
    if (chooser)
        m_files = std::move(chooser);
}

void TFormInicial::NovoProjetoClick()
{
    if (!host() || !m_formProjeto)
        return;
    m_formProjeto->SetColorScheme(m_colorScheme);
    if (host()->RunModal(*m_formProjeto) == QDialog::Accepted)
        accept();
}

// The project file to open for a chosen file: a zipped project is unpacked
// first and the project file it restored taken. Empty when the unpack
// failed (the zip window has said why).
QString TFormInicial::unpackedProjectFile(const QString &file)
{
    if (!EndsWithText(file, ZippedExtension))
        return file;
    return host()->UnpackZippedProject(file);
}

// Makes the project file the open project of the main window and records it
// as the last project. False when the file was refused; the open project
// then stays as it was.
bool TFormInicial::openProject(const QString &projectFile)
{
    if (projectFile.isEmpty() || !host()->OpenProject(projectFile))
        return false;
    host()->SetProjectFolders(projectFile);
    settingsStore().WriteSetting(LastProjectSetting, projectFile, ProductZentScreen);
    return true;
}

void TFormInicial::AbrirProjetoClick()
{
    EnsureContent();
    if (!host())
        return;
    FileDialogSetup setup = m_zentOpenDialog;
    setup.filterIndex = host()->ZippedProjectsChosen() ? 3 : 1;
    const QString chosen = m_files->chooseOpenFile(setup);
    if (chosen.isEmpty() || !QFileInfo(chosen).isFile())
        return;
    if (openProject(unpackedProjectFile(chosen)))
        accept();
}

void TFormInicial::AbrirUltimoProjetoClick()
{
    if (!host())
        return;
    const QString last = settingsStore().ReadSetting(LastProjectSetting, ProductZentScreen);
    // A zipped project that is gone has nothing to unpack: only this
    // dialog's own message tells of it.
    const QString projectFile = QFileInfo(last).isFile() ? unpackedProjectFile(last) : QString();
    if (QFileInfo(projectFile).isFile() && openProject(projectFile)) {
        accept();
        return;
    }
    // A missing project file has copies in the project's backup folder:
    // the user is told the newest. After a restore killed midway, opening
    // its archive again finishes it: offered first.
    const bool missing = !QFileInfo::exists(last) && !QFileInfo(last).isSymLink();
    const QString note = missing ? MissingProjectFileNote(last) : QString();
    const QString text = note.isEmpty() ? NoLastProjectText : NoLastProjectText + QStringLiteral("\r\n") + note;
    const QList<UnfinishedRestore> unfinished = missing ? UnfinishedRestoresOf(last) : QList<UnfinishedRestore>();
    const QString archive = unfinished.isEmpty() ? QString() : unfinished.first().archive;
    if (archive.isEmpty() || !QFileInfo(archive).isFile()) {
        m_messages->notify(QStringLiteral("suiDialog"), text);
        return;
    }
    const QString offer = QStringLiteral("Deseja abrir o arquivo compactado \"%1\" agora para terminar a restauração?")
                              .arg(QDir::toNativeSeparators(archive));
    if (m_messages->ask(QStringLiteral("suiDialog"), text + QStringLiteral("\r\n\r\n") + offer,
                        MessageService::Buttons::YesNo)
        != MessageService::Yes)
        return;
    if (openProject(unpackedProjectFile(archive)))
        accept();
}

void TFormInicial::SairClick()
{
    reject();
}

void TFormInicial::reject()
{
    QDialog::reject();
    if (m_main)
        m_main->close();
}

void TFormInicial::showEvent(QShowEvent *event)
{
    // The command pictures are drawn only once the dialog is seen.
    for (const CommandPicture &entry : std::as_const(m_commandPictures)) {
        entry.button->SetImageEnable(StartCommandPicture(entry.command, false));
        entry.button->SetImageOver(StartCommandPicture(entry.command, true));
    }
    m_commandPictures.clear();
    QDialog::showEvent(event);
}

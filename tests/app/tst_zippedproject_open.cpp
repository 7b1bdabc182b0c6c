// Opening a zipped project from the ribbon's "Abrir", as a user does: the
// restore is all or nothing as the folder shows it, never writes through a
// link leading out of the folder, never into a folder of another project,
// asks before replacing pictures and sounds of another folder, restores what
// a damaged archive still holds, tells the reason of a failure, and tidies
// up after an open that was interrupted.

#include "FileSizeLimit.h"
#include "KilledAtStep.h"
#include "MainWindowFixture.h"
#include "ReadOnlyFolder.h"
#include "ReceivedArchive.h"
#include "SampleProjectBuilder.h"
#include "TestFiles.h"
#include "ZentTest.h"

#include "app/Form_Inicial.h"
#include "core/files/BackupListing.h"
#include "core/files/ZippedProject.h"
#include "core/util/SpecialFolders.h"
#include "core/util/ZipArchive.h"
#include "platform/errors/SystemErrorText.h"
#include "platform/widgets/RibbonAction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <optional>

using namespace Qt::StringLiterals;
using zenttest::ContentBelow;
using zenttest::FileBytes;
using zenttest::FilesBelow;
using zenttest::WriteFile;

namespace {

ProjectModel sampleProject(const QString &name, const QString &menuName)
{
    return SampleProjectBuilder::newProject(menuName).name(name).project();
}

// Files of one version of a project, below its folder.
using Version = QMap<QString, QByteArray>;

Version pictures(const QByteArray &which, int count)
{
    Version files;
    for (int i = 0; i < count; ++i)
        files.insert(u"Images/P_%1.png"_s.arg(i), which + " picture " + QByteArray::number(i));
    return files;
}

// What is wrong with the folder as it is now: a project file beside files of
// another version or without some of its own. Empty when nothing is.
QString halfThere(const QString &folder, const QList<Version> &versions)
{
    const QString projectFile = folder + u"Casa.zif"_s;
    if (!QFileInfo::exists(projectFile))
        return {};
    for (const Version &version : versions) {
        if (FileBytes(projectFile) == version.value(u"Casa.zif"_s))
            return zenttest::HoldsFiles(folder, version) ? QString() : u"a project file beside files of another version"_s;
    }
    return u"a project file of no version"_s;
}

QStringList stagingFolders(const QString &folder)
{
    return QDir(folder).entryList({u".zentscreen-restore-*"_s}, QDir::Dirs | QDir::Hidden);
}

} // namespace

class TestZippedProjectOpen : public QObject, zenttest::MainWindowFixture {
    Q_OBJECT

    QString m_casa;
    QString m_casaFolder;
    QString m_sitio;
    QString m_sitioFolder;
    Version m_newer; // the zipped project's files
    QDateTime m_now;

    ZippedProject &zip() { return form().Peers().FormCompactar->Zip(); }

    // Casa with its pictures and sounds saved with "Usar Compactação" down,
    // then Sitio opened; the archive.
    QString saveZippedCasa()
    {
        openProjectFile(sampleProject(u"Casa"_s, u"Sala"_s), m_casa);
        m_newer = pictures("newer", 6);
        m_newer.insert(u"Sounds/S_0.wav"_s, "newer sound");
        zenttest::WriteFiles(m_casaFolder, m_newer);
        form().RibbonItems().dxBarLargeButtonCompactarProjetos->trigger(); // on
        form().MenuW()[0].nome = u"Adega"_s;
        form().RibbonItems().dxBarButtonSave->trigger();
        m_newer.insert(u"Casa.zif"_s, FileBytes(m_casa));
        openProjectFile(sampleProject(u"Sitio"_s, u"Varanda"_s), m_sitio);
        m_messages->shown.clear();
        m_now = m_now.addSecs(60); // the open comes later than the save and its backup
        return m_casaFolder + u"Casa.ziz"_s;
    }

    // An older copy of Casa in its folder: another project file of the same
    // project, other pictures and sound, one picture missing, one of its own.
    Version writeOlderCasa(bool projectFileToo = true)
    {
        Version older = pictures("older", 5);
        older.insert(u"Images/P_0.png"_s, m_newer.value(u"Images/P_0.png"_s)); // one the same
        older.insert(u"Images/X.png"_s, "only in the older copy");
        older.insert(u"Sounds/S_0.wav"_s, "older sound");
        if (projectFileToo) {
            writeProject(sampleProject(u"Casa"_s, u"Sala antiga"_s), m_casa);
            older.insert(u"Casa.zif"_s, FileBytes(m_casa));
        } else {
            older.insert(u"Casa.zif"_s, m_newer.value(u"Casa.zif"_s));
        }
        for (const QString &file : FilesBelow(m_casaFolder + u"Images"_s))
            QFile::remove(m_casaFolder + u"Images/"_s + file);
        zenttest::WriteFiles(m_casaFolder, older);
        return older;
    }

    void openFromRibbon(const QString &archive)
    {
        m_files->answers = {archive};
        form().RibbonItems().dxBarButtonOpen->trigger();
    }

    static QString shown(const QString &path) { return QDir::toNativeSeparators(path); }

    // Opens the archive as the program does, in a child process that ends
    // itself, at once and without tidying, at the first step of the restore
    // after which killedWhen holds: what a kill at that moment leaves.
    void killRestoreWhen(const QString &archive, const std::function<bool()> &killedWhen)
    {
        const zenttest::ChildEnd end = zenttest::RunKilledAtStep(1, [&](const std::function<void()> &nextStep) {
            ZippedProject zip;
            zip.SetTempBase(AppDataFolder() + u"temp/"_s);
            zip.SetClock([this] { return m_now; });
            QObject::connect(&zip, &ZippedProject::RestoreStep, &zip, [&] {
                if (killedWhen())
                    nextStep();
            });
            return zip.Unpack(archive).ok;
        });
        QCOMPARE(end, zenttest::ChildEnd::Killed);
    }

private slots:
    void init()
    {
        startMainWindow(Dialogs::Real);
        m_now = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
        form().SetClock([this] { return m_now; });
        form().Peers().FormCompactar->SetMessageService(m_messages);
        m_casa = sampleProjectFile(u"Casa"_s);
        m_casaFolder = QFileInfo(m_casa).absolutePath() + u'/';
        m_sitio = sampleProjectFile(u"Sitio"_s);
        m_sitioFolder = QFileInfo(m_sitio).absolutePath() + u'/';
    }
    void cleanup() { stopMainWindow(); }

    // Watched at every step of the restore, over an older copy of the
    // project in its folder or into a new folder (the archive received
    // elsewhere, the project's folder gone): a project file is there only
    // beside every file of its own version.
    void openedProjectIsNeverHalfThere_data()
    {
        QTest::addColumn<bool>("overOlderCopy");
        QTest::newRow("over an older copy") << true;
        QTest::newRow("into a new folder") << false;
    }
    void openedProjectIsNeverHalfThere()
    {
        QFETCH(bool, overOlderCopy);
        QString archive = saveZippedCasa();
        QString folder = m_casaFolder;
        Version older;
        if (overOlderCopy) {
            older = writeOlderCasa();
        } else {
            folder = m_dir->filePath(u"Recebido/"_s);
            QDir().mkpath(folder);
            QVERIFY(QFile::rename(archive, folder + u"Casa.ziz"_s));
            archive = folder + u"Casa.ziz"_s;
            QVERIFY(QDir(m_casaFolder).removeRecursively());
        }

        QObject watch;
        int steps = 0;
        int withoutProjectFile = 0;
        QStringList faults;
        connect(&zip(), &ZippedProject::RestoreStep, &watch, [&] {
            ++steps;
            if (!QFileInfo::exists(folder + u"Casa.zif"_s))
                ++withoutProjectFile;
            const QString fault = halfThere(folder, {older, m_newer});
            if (!fault.isEmpty())
                faults << u"step %1: %2"_s.arg(steps).arg(fault);
        });
        m_messages->answers = {MessageService::Yes}; // replace the older project file
        openFromRibbon(archive);

        QCOMPARE(faults, QStringList());
        QVERIFY(steps > 10);
        QVERIFY(withoutProjectFile > 0);
        QVERIFY(zenttest::HoldsFiles(folder, m_newer));
        QCOMPARE(form().Folders().ProjectFile, folder + u"Casa.zif"_s);
        QCOMPARE(form().MenuR()[0].nome, u"Adega"_s);
        QVERIFY(stagingFolders(folder).isEmpty());
        QVERIFY(FilesBelow(AppDataFolder() + u"temp"_s).isEmpty());
        QString message = u"Processo de descompactação concluído!\r\nO projeto foi restaurado em: "_s + shown(folder);
        if (overOlderCopy) {
            // What the restore replaced is kept, the project file too; the
            // picture only the older copy had stays where it was.
            const QString kept = folder + u"backup/Casa_20240305_140809/"_s;
            message += u"\r\nOs arquivos substituídos foram guardados em: "_s + shown(kept);
            QCOMPARE(FileBytes(kept + u"Casa.zif"_s), older.value(u"Casa.zif"_s));
            QCOMPARE(FileBytes(kept + u"Images/P_1.png"_s), older.value(u"Images/P_1.png"_s));
            QCOMPARE(FileBytes(kept + u"Sounds/S_0.wav"_s), older.value(u"Sounds/S_0.wav"_s));
            QVERIFY(!QFileInfo::exists(kept + u"Images/P_0.png"_s));
            QCOMPARE(FileBytes(folder + u"Images/X.png"_s), older.value(u"Images/X.png"_s));
        }
        QCOMPARE(m_messages->shown.last().text, message);
    }

    // A restore whose last step fails puts back what it did: the folder is
    // as it was, without a dated backup of a project file that was not
    // replaced, the open project stays, and the user is told that nothing
    // changed.
    void failedOpenLeavesTheOldProjectWhole()
    {
        const QString archive = saveZippedCasa();
        writeOlderCasa();
        const QMap<QString, QByteArray> before = ContentBelow(m_casaFolder);

        QObject watch;
        bool taken = false;
        connect(&zip(), &ZippedProject::RestoreStep, &watch, [&] {
            if (taken || QFileInfo::exists(m_casa))
                return;
            // Another program takes the staged project file away.
            QDir staged(m_casaFolder + stagingFolders(m_casaFolder).value(0));
            QStringList files = staged.entryList(QDir::Files);
            std::sort(files.begin(), files.end(), [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
            taken = !files.isEmpty() && staged.remove(files.last());
        });
        m_messages->answers = {MessageService::Yes};
        openFromRibbon(archive);

        QVERIFY(taken);
        QCOMPARE(m_messages->shown.size(), 2); // the question, then the failure
        const QString told = m_messages->shown.last().text;
        QVERIFY2(told.startsWith(u"O projeto não foi descompactado: "_s), qPrintable(told));
        QVERIFY2(told.contains(u"Os arquivos da pasta \"%1\" ficaram como estavam."_s.arg(shown(m_casaFolder.chopped(1)))),
                 qPrintable(told));
        QCOMPARE(ContentBelow(m_casaFolder), before);
        QCOMPARE(form().Folders().ProjectFile, m_sitio);
        QCOMPARE(form().MenuR()[0].nome, u"Varanda"_s);
    }

    // An archive received in Downloads whose restore would write through a
    // link into another project's folder, or that leaves out its project
    // file while its list names the folder of another project holding a
    // file of that name: both folders stay byte for byte and nothing opens.
    // One whose list names a folder holding another project under that file
    // name restores beside itself.
    void otherFoldersAreLeftAlone_data()
    {
        QTest::addColumn<QString>("link");     // in Downloads, leading into Sitio's folder; none when empty
        QTest::addColumn<bool>("projectFile"); // the archive carries its project file
        QTest::addColumn<bool>("refused");
        QTest::newRow("Images a link to another project's") << "Images" << true << true;
        QTest::newRow("a picture a link to another project's") << "Images/keep.png" << true << true;
        QTest::newRow("archive without its project file") << "" << false << true;
        QTest::newRow("another project under that name") << "" << true << false;
    }
    void otherFoldersAreLeftAlone()
    {
        QFETCH(QString, link);
        QFETCH(bool, projectFile);
        QFETCH(bool, refused);
        openProjectFile(sampleProject(u"Sitio"_s, u"Varanda"_s), m_sitio);
        WriteFile(m_sitioFolder + u"Images/keep.png"_s, "the picture of Sitio");
        const QString received = m_dir->filePath(u"Downloads/"_s);
        const QString archive = received + u"Sitio.ziz"_s;
        // Packed on another computer from a project "Casa" named Sitio.zif
        // in a folder there that is Sitio's here.
        const QString packed = m_dir->filePath(u"packed/Sitio.zif"_s);
        writeProject(sampleProject(u"Casa"_s, u"Adega"_s), packed);
        zenttest::ReceivedArchive{m_sitioFolder, u"Sitio.zif"_s, projectFile ? FileBytes(packed) : QByteArray(),
                                  {{u"keep.png"_s, "the picture of Casa"}}}
            .write(archive);
        if (!link.isEmpty()) {
            QDir().mkpath(QFileInfo(received + link).absolutePath());
            QVERIFY(QFile::link(m_sitioFolder + link, received + link));
        }
        const QMap<QString, QByteArray> sitioBefore = ContentBelow(m_sitioFolder);
        const QMap<QString, QByteArray> receivedBefore = ContentBelow(received);
        m_messages->shown.clear();

        openFromRibbon(archive);

        QCOMPARE(ContentBelow(m_sitioFolder), sitioBefore);
        QCOMPARE(m_messages->shown.size(), 1);
        const QString told = m_messages->shown.last().text;
        if (refused) {
            QCOMPARE(ContentBelow(received), receivedBefore);
            QVERIFY2(told.startsWith(u"O projeto não foi descompactado: "_s), qPrintable(told));
            if (!link.isEmpty())
                QVERIFY2(told.contains(u"O destino \"%1\" leva para fora da pasta \"%2\" (por um link, para \"%3\")"_s
                                           .arg(shown(received + link), shown(received.chopped(1)),
                                                shown(m_sitioFolder + link))),
                         qPrintable(told));
            else
                QVERIFY2(told.contains(u"\"Sitio.zif\""_s), qPrintable(told));
            QCOMPARE(form().Folders().ProjectFile, m_sitio);
            QCOMPARE(form().MenuR()[0].nome, u"Varanda"_s);
        } else {
            QCOMPARE(told, u"Processo de descompactação concluído!\r\nO projeto foi restaurado em: "_s + shown(received));
            QCOMPARE(form().Folders().ProjectFile, received + u"Sitio.zif"_s);
            QCOMPARE(form().MenuR()[0].nome, u"Adega"_s);
            QCOMPARE(FileBytes(received + u"Images/keep.png"_s), QByteArray("the picture of Casa"));
        }
    }

    // Restoring into the project's folder from an archive received
    // elsewhere asks first, saying which of its files would be replaced and
    // that they are kept; "Não" leaves everything as it was.
    void restoreIntoAnotherFolderSaysWhatItReplaces_data()
    {
        QTest::addColumn<bool>("projectFileDiffers");
        QTest::addColumn<int>("answer");
        QTest::newRow("project file and pictures, Sim") << true << int(MessageService::Yes);
        QTest::newRow("project file and pictures, Não") << true << int(MessageService::No);
        QTest::newRow("pictures only, Sim") << false << int(MessageService::Yes);
        QTest::newRow("pictures only, Cancelar") << false << int(MessageService::Cancel);
    }
    void restoreIntoAnotherFolderSaysWhatItReplaces()
    {
        QFETCH(bool, projectFileDiffers);
        QFETCH(int, answer);
        const QString packed = saveZippedCasa();
        const QString received = m_dir->filePath(u"Downloads/"_s);
        QDir().mkpath(received);
        const QString archive = received + u"Casa.ziz"_s;
        QVERIFY(QFile::rename(packed, archive));
        const Version older = writeOlderCasa(projectFileDiffers);
        const QMap<QString, QByteArray> before = ContentBelow(m_casaFolder);
        m_messages->answers = {answer};

        openFromRibbon(archive);

        const QString question = m_messages->shown.value(0).text;
        QCOMPARE(m_messages->shown.value(0).caption, u"ZentVantix Screen"_s);
        QCOMPARE(question.contains(u"O arquivo de projeto \"%1\" já existe e é diferente"_s.arg(shown(m_casa))),
                 projectFileDiffers);
        // P_1 to P_4 and the sound differ; P_5 is missing, P_0 the same.
        QVERIFY2(question.contains(u"Na pasta \"%1\", 5 imagens e sons são diferentes dos que estão no arquivo compactado."_s
                                       .arg(shown(m_casaFolder))),
                 qPrintable(question));
        QVERIFY2(question.contains(u"Uma cópia dos arquivos atuais será guardada na pasta de backup do projeto."_s),
                 qPrintable(question));
        QCOMPARE(FilesBelow(received), QStringList{u"Casa.ziz"_s});
        if (answer == MessageService::Yes) {
            QVERIFY(zenttest::HoldsFiles(m_casaFolder, m_newer));
            const QString kept = m_casaFolder + u"backup/Casa_20240305_140809/"_s;
            QCOMPARE(FileBytes(kept + u"Images/P_3.png"_s), older.value(u"Images/P_3.png"_s));
            QCOMPARE(form().Folders().ProjectFile, m_casa);
            QCOMPARE(form().MenuR()[0].nome, u"Adega"_s);
        } else {
            QCOMPARE(m_messages->shown.size(), 1);
            QCOMPARE(ContentBelow(m_casaFolder), before);
            QCOMPARE(form().Folders().ProjectFile, m_sitio);
        }
    }

    // An archive that lacks a picture its list names, or whose list names
    // one outside the folder, restores the rest all or nothing and says so,
    // naming what it left out; the folder keeps its own file of that name.
    void damagedArchiveRestoresTheRest_data()
    {
        QTest::addColumn<QString>("leftOut");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a listed picture missing") << "P_2.png" << "não está no arquivo compactado";
        QTest::newRow("a listed name climbing out") << "../x.png" << "não é um simples nome de arquivo";
    }
    void damagedArchiveRestoresTheRest()
    {
        QFETCH(QString, leftOut);
        QFETCH(QString, reason);
        const QString archive = saveZippedCasa();
        const Version older = writeOlderCasa();
        zenttest::ReceivedArchive damaged{m_casaFolder, u"Casa.zif"_s, m_newer.value(u"Casa.zif"_s), {}, {}, {leftOut}};
        Version expected = m_newer;
        for (auto it = m_newer.cbegin(); it != m_newer.cend(); ++it) {
            const QString name = it.key().section(u'/', -1);
            if (it.key().startsWith(u"Sounds/"_s))
                damaged.sounds.append({name, it.value()});
            else if (it.key().startsWith(u"Images/"_s) && name != leftOut)
                damaged.pictures.append({name, it.value()});
        }
        if (leftOut == u"P_2.png"_s)
            expected.insert(u"Images/P_2.png"_s, older.value(u"Images/P_2.png"_s));
        damaged.write(archive);
        const QStringList aroundBefore = FilesBelow(m_dir->path());
        m_messages->answers = {MessageService::Yes}; // replace the older project file

        openFromRibbon(archive);

        QVERIFY(zenttest::HoldsFiles(m_casaFolder, expected));
        QVERIFY(!QFileInfo::exists(m_casaFolder + u"x.png"_s));
        QVERIFY(!QFileInfo::exists(m_casaFolder + u"../x.png"_s));
        const QString kept = m_casaFolder + u"backup/Casa_20240305_140809/"_s;
        QCOMPARE(m_messages->shown.last().text,
                 u"Alguns arquivos não foram carregados com exito!\r\nNão foram restaurados:\r\n\"%1\" (%2)\r\n"
                 "O projeto foi restaurado em: %3\r\nOs arquivos substituídos foram guardados em: %4"_s
                     .arg(leftOut, reason, shown(m_casaFolder), shown(kept)));
        QCOMPARE(form().Folders().ProjectFile, m_casa);
        QCOMPARE(form().MenuR()[0].nome, u"Adega"_s);
        // The project file it replaced: kept, and a dated backup of it.
        QCOMPARE(FileBytes(kept + u"Casa.zif"_s), older.value(u"Casa.zif"_s));
        QCOMPARE(FileBytes(m_casaFolder + u"backup/Casa_20240305_140809.zif"_s), older.value(u"Casa.zif"_s));
        for (const QString &file : FilesBelow(m_dir->path())) {
            if (!aroundBefore.contains(file))
                QVERIFY2(file.startsWith(QFileInfo(m_casaFolder).absolutePath().mid(m_dir->path().size() + 1)),
                         qPrintable(file));
        }
    }

    // A restore that fails says the system's reason and that nothing
    // changed, and leaves the folder byte for byte, without a dated backup
    // of the project file it did not replace. A file-size limit stands in
    // for the full disk (the system then says EFBIG, not ENOSPC).
    void failedRestoreSaysWhyAndLeavesNoBackup_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("askedFirst"); // it fails after "Sim" to the question
        QTest::newRow("full disk") << "full disk" << SystemErrorText(EFBIG) << false;
        QTest::newRow("damaged archive") << "damaged archive" << "arquivo compactado danificado" << false;
        QTest::newRow("read-only folder") << "read-only folder" << SystemErrorText(EACCES) << true;
    }
    void failedRestoreSaysWhyAndLeavesNoBackup()
    {
        QFETCH(QString, fault);
        QFETCH(QString, reason);
        QFETCH(bool, askedFirst);
        const QString archive = saveZippedCasa();
        writeOlderCasa();
        if (fault == u"damaged archive"_s) {
            QByteArray bytes = FileBytes(archive);
            const qsizetype at = bytes.indexOf("newer picture 3");
            QVERIFY(at >= 0);
            bytes[at] = 'N';
            WriteFile(archive, bytes);
        }
        const QMap<QString, QByteArray> before = ContentBelow(m_casaFolder);
        m_messages->answers = {MessageService::Yes};
        {
            std::optional<zenttest::FileSizeLimit> full;
            std::optional<zenttest::ReadOnlyFolder> readOnly;
            if (fault == u"full disk"_s) {
                full.emplace(512);
            } else if (fault == u"read-only folder"_s) {
                readOnly.emplace(m_casaFolder);
                if (!readOnly->holds())
                    QSKIP("this machine lets the tests write in a read-only folder");
            }
            openFromRibbon(archive);
        }

        QCOMPARE(m_messages->shown.size(), askedFirst ? 2 : 1);
        const QString told = m_messages->shown.last().text;
        QVERIFY2(told.startsWith(u"O projeto não foi descompactado: "_s), qPrintable(told));
        QVERIFY2(told.contains(reason), qPrintable(told));
        QVERIFY2(told.endsWith(askedFirst ? u"Nenhum arquivo da pasta \"%1\" foi alterado."_s.arg(shown(m_casaFolder.chopped(1)))
                                          : u"Nenhum arquivo do projeto foi alterado."_s),
                 qPrintable(told));
        QCOMPARE(ContentBelow(m_casaFolder), before);
        QCOMPARE(form().Folders().ProjectFile, m_sitio);
        QCOMPARE(form().MenuR()[0].nome, u"Varanda"_s);
    }

    // A restore killed once the project file had gone out and some
    // pictures were replaced: the next start removes what it staged;
    // "Abrir Último Projeto" says so and first
    // offers to open the archive again; it names the newest copy of the
    // project file with its date and where the pictures it replaced are
    // kept. "Não" changes nothing; "Sim" finishes the restore, and the old
    // project file becomes a dated backup that "Reverter Backup" offers.
    void projectFileAKilledRestoreTookOutIsFoundAgain()
    {
        const QString archive = saveZippedCasa();
        const Version older = writeOlderCasa();
        const QString keptFolder = m_casaFolder + u"backup/Casa_20240305_140809/"_s;
        const QString kept = keptFolder + u"Casa.zif"_s;
        killRestoreWhen(archive, [&] {
            return !QFileInfo::exists(m_casa) && FilesBelow(keptFolder + u"Images"_s).size() >= 2;
        });
        QVERIFY(!QFileInfo::exists(m_casa));
        QCOMPARE(FileBytes(kept), older.value(u"Casa.zif"_s));
        QCOMPARE(stagingFolders(m_casaFolder).size(), 1);
        // The next start removes what the killed restore staged; what it
        // kept stays.
        QVERIFY(m_windows->start(0, QHostAddress::LocalHost));
        form().Timer1()->stop(); // the start dialog is driven below
        QVERIFY(stagingFolders(m_casaFolder).isEmpty());
        QVERIFY(FilesBelow(AppDataFolder() + u"temp"_s).isEmpty());
        QCOMPARE(FileBytes(kept), older.value(u"Casa.zif"_s));
        store().WriteSetting(u"ultimo"_s, m_casa);
        inicial().SetMessageService(m_messages);
        const QMap<QString, QByteArray> afterKill = ContentBelow(m_casaFolder);
        m_messages->answers = {MessageService::No};

        inicial().AbrirUltimoProjetoClick();

        QCOMPARE(m_messages->shown.size(), 1);
        const QString told = m_messages->shown.last().text;
        QVERIFY2(told.startsWith(TFormInicial::NoLastProjectText + u"\r\n"_s), qPrintable(told));
        QVERIFY2(told.contains(u"a restauração do arquivo compactado \"%1\" foi interrompida"_s.arg(shown(archive))),
                 qPrintable(told));
        QVERIFY2(told.contains(u"\"%1\", de 05/03/2024 às 14:08:09"_s.arg(shown(kept))), qPrintable(told));
        QVERIFY2(told.contains(u"\"%1\", nas pastas \"Images\" e \"Sounds\""_s.arg(shown(keptFolder))), qPrintable(told));
        QVERIFY2(told.endsWith(u"Deseja abrir o arquivo compactado \"%1\" agora para terminar a restauração?"_s
                                   .arg(shown(archive))),
                 qPrintable(told));
        // The offer comes before the advice to put the old file back.
        QVERIFY(told.indexOf(u"Abra o arquivo compactado de novo"_s) < told.indexOf(u"copie-a de volta"_s));
        QCOMPARE(ContentBelow(m_casaFolder), afterKill);
        QCOMPARE(form().Folders().ProjectFile, m_sitio);

        m_messages->shown.clear();
        m_messages->answers = {MessageService::Yes, MessageService::Yes}; // the offer, then the pictures it replaces
        inicial().AbrirUltimoProjetoClick();

        QVERIFY(zenttest::HoldsFiles(m_casaFolder, m_newer));
        QVERIFY(stagingFolders(m_casaFolder).isEmpty());
        QCOMPARE(FileBytes(kept), older.value(u"Casa.zif"_s));
        QVERIFY(!QFileInfo::exists(keptFolder + u".zentscreen-unfinished-restore"_s));
        const QString finished = m_messages->shown.last().text;
        QVERIFY2(finished.endsWith(u"\r\nUma restauração anterior foi interrompida antes de terminar; o arquivo de projeto "
                                   "que estava na pasta foi guardado em: "_s + shown(kept)),
                 qPrintable(finished));
        // And where the pictures it replaced are, in another folder than
        // the ones this run replaced.
        QVERIFY2(finished.contains(u"\r\nUma restauração anterior foi interrompida antes de terminar; os arquivos que ela "
                                   "substituiu foram guardados em: "_s + shown(keptFolder) + u"\r\n"_s),
                 qPrintable(finished));
        QCOMPARE(form().Folders().ProjectFile, m_casa);
        QCOMPARE(form().MenuR()[0].nome, u"Adega"_s);
        // The old project file among the dated backups the browser lists.
        const QString dated = m_casaFolder + u"backup/Casa_20240305_140809.zif"_s;
        QCOMPARE(FileBytes(dated), older.value(u"Casa.zif"_s));
        const QList<BackupListEntry> listed = ListBackupFolder(m_casaFolder + u"backup"_s);
        QVERIFY(std::any_of(listed.cbegin(), listed.cend(), [&](const BackupListEntry &e) {
            return e.path == dated && e.date == u"05/03/2024"_s && e.time == u"14:08:09"_s;
        }));
        // And once the project file is there, nothing more is told of it.
        QVERIFY(MissingProjectFileNote(m_casa).isEmpty());
    }

    // A restore killed once its project file came in, before the dated
    // backup of the one it replaced was made: the next start (the project
    // the last one) or the next open of the project makes it, under the date
    // the restore kept it, and "Reverter Backup" offers it.
    void backupAKilledRestoreOwedIsMadeAtTheNextStartOrOpen_data()
    {
        QTest::addColumn<bool>("start");
        QTest::newRow("next start") << true;
        QTest::newRow("next open") << false;
    }
    void backupAKilledRestoreOwedIsMadeAtTheNextStartOrOpen()
    {
        QFETCH(bool, start);
        const QString archive = saveZippedCasa();
        const Version older = writeOlderCasa();
        const QString dated = m_casaFolder + u"backup/Casa_20240305_140809.zif"_s;
        killRestoreWhen(archive, [&] { return FileBytes(m_casa) == m_newer.value(u"Casa.zif"_s); });
        QVERIFY(!QFileInfo::exists(dated));

        if (start) {
            store().WriteSetting(u"ultimo"_s, m_casa);
            QVERIFY(m_windows->start(0, QHostAddress::LocalHost));
            form().Timer1()->stop(); // no start dialog: the start alone
        } else {
            m_files->answers = {m_casa};
            form().RibbonItems().dxBarButtonOpen->trigger();
            QCOMPARE(form().Folders().ProjectFile, m_casa);
        }

        QCOMPARE(FileBytes(dated), older.value(u"Casa.zif"_s));
        const QList<BackupListEntry> listed = ListBackupFolder(m_casaFolder + u"backup"_s);
        QVERIFY(std::any_of(listed.cbegin(), listed.cend(), [&](const BackupListEntry &e) { return e.path == dated; }));
        QVERIFY(!QFileInfo::exists(m_casaFolder + u"backup/Casa_20240305_140809/.zentscreen-unfinished-restore"_s));
    }

    // A project file deleted by hand: the note names the newest copy of it
    // among the dated backups and the copies restores kept, with its date;
    // when that is a restore's copy, it says where the pictures and sounds
    // of that version are, so the copy put back is not opened beside
    // pictures of another version unknowingly.
    void missingProjectFileNoteNamesTheNewestCopy_data()
    {
        QTest::addColumn<bool>("keptCopyNewest");
        QTest::newRow("a dated backup newer than a restore's copy") << false;
        QTest::newRow("a restore's copy newest") << true;
    }
    void missingProjectFileNoteNamesTheNewestCopy()
    {
        QFETCH(bool, keptCopyNewest);
        openProjectFile(sampleProject(u"Casa"_s, u"Sala"_s), m_casa);
        openProjectFile(sampleProject(u"Sitio"_s, u"Varanda"_s), m_sitio);
        const QString backup = m_casaFolder + u"backup/"_s;
        const QString keptFolder = backup + (keptCopyNewest ? u"Casa_20240304_100000/"_s : u"Casa_20240302_100000/"_s);
        zenttest::WriteFiles(backup, {{u"Casa_20240301_100000.zif"_s, "oldest"}, {u"Casa_20240303_100000.zif"_s, "dated"}});
        zenttest::WriteFiles(keptFolder, {{u"Casa.zif"_s, "kept"}, {u"Images/P_1.png"_s, "that version's picture"}});
        QVERIFY(QFile::remove(m_casa));
        store().WriteSetting(u"ultimo"_s, m_casa);
        inicial().SetMessageService(m_messages);
        m_messages->shown.clear();

        inicial().AbrirUltimoProjetoClick();

        QCOMPARE(m_messages->shown.size(), 1);
        const QString told = m_messages->shown.last().text;
        const QString newest = keptCopyNewest ? keptFolder + u"Casa.zif"_s : backup + u"Casa_20240303_100000.zif"_s;
        const QString date = keptCopyNewest ? u"04/03/2024 às 10:00:00"_s : u"03/03/2024 às 10:00:00"_s;
        QVERIFY2(told.contains(u"A cópia mais recente dele é \"%1\", de %2"_s.arg(shown(newest), date)), qPrintable(told));
        QVERIFY2(!told.contains(u"interrompida"_s), qPrintable(told));
        QCOMPARE(told.contains(shown(keptFolder)), keptCopyNewest);
        QCOMPARE(form().Folders().ProjectFile, m_sitio);
    }

    // An archive packed on another computer (its recorded folder does not
    // exist here) that lies in another project's folder: before anything is
    // restored there, the user is asked, told that the folder holds another
    // project and which of its pictures would be replaced. "Não": that
    // project's files byte for byte. "Sim": replaced, kept, and said.
    void archiveInAnotherProjectsFolderAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("Não") << int(MessageService::No);
        QTest::newRow("Sim") << int(MessageService::Yes);
    }
    void archiveInAnotherProjectsFolderAsksFirst()
    {
        QFETCH(int, answer);
        openProjectFile(sampleProject(u"Sitio"_s, u"Varanda"_s), m_sitio);
        WriteFile(m_sitioFolder + u"Images/B_0_0_0.png"_s, "Sitio's button");
        WriteFile(m_sitioFolder + u"Images/B_0_0_1.png"_s, "Sitio's other button");
        const QString archive = m_sitioFolder + u"Casa.ziz"_s;
        const QString packed = m_dir->filePath(u"packed/Casa.zif"_s);
        writeProject(sampleProject(u"Casa"_s, u"Adega"_s), packed);
        zenttest::ReceivedArchive{u"/em/outro/computador/Casa/"_s, u"Casa.zif"_s, FileBytes(packed),
                                  {{u"B_0_0_0.png"_s, "Casa's button"}, {u"B_0_0_2.png"_s, "Casa's own"}}}
            .write(archive);
        const QMap<QString, QByteArray> before = ContentBelow(m_sitioFolder);
        m_messages->shown.clear();
        m_messages->answers = {answer};

        openFromRibbon(archive);

        const QString question = m_messages->shown.value(0).text;
        QCOMPARE(m_messages->shown.value(0).caption, u"ZentVantix Screen"_s);
        QVERIFY2(question.contains(u"A pasta \"%1\" guarda outro projeto (\"Sitio.zif\")."_s.arg(shown(m_sitioFolder))),
                 qPrintable(question));
        QVERIFY2(question.contains(u"Na pasta \"%1\", 1 imagem ou som é diferente"_s.arg(shown(m_sitioFolder))),
                 qPrintable(question));
        if (answer == MessageService::No) {
            QCOMPARE(m_messages->shown.size(), 1);
            QCOMPARE(ContentBelow(m_sitioFolder), before);
            QCOMPARE(form().Folders().ProjectFile, m_sitio);
            return;
        }
        const QString kept = m_sitioFolder + u"backup/Casa_20240305_140709/"_s;
        QCOMPARE(FileBytes(m_sitioFolder + u"Images/B_0_0_0.png"_s), QByteArray("Casa's button"));
        QCOMPARE(FileBytes(kept + u"Images/B_0_0_0.png"_s), QByteArray("Sitio's button"));
        QCOMPARE(FileBytes(m_sitioFolder + u"Images/B_0_0_1.png"_s), QByteArray("Sitio's other button"));
        QCOMPARE(FileBytes(m_sitio), before.value(u"Sitio.zif"_s));
        QCOMPARE(m_messages->shown.last().text,
                 u"Processo de descompactação concluído!\r\nO projeto foi restaurado em: %1\r\nOs arquivos substituídos "
                 "foram guardados em: %2"_s.arg(shown(m_sitioFolder), shown(kept)));
        QCOMPARE(form().Folders().ProjectFile, m_sitioFolder + u"Casa.zif"_s);
    }

    // Casa open and saved with "Usar Compactação" down, then a newer Casa
    // received from another computer saved over its archive: the received
    // archive's bytes.
    QByteArray receiveCasaOverItsArchive()
    {
        openProjectFile(sampleProject(u"Casa"_s, u"Sala"_s), m_casa);
        form().RibbonItems().dxBarLargeButtonCompactarProjetos->trigger(); // on
        form().RibbonItems().dxBarButtonSave->trigger();
        const QString packed = m_dir->filePath(u"outro/Casa.zif"_s);
        writeProject(sampleProject(u"Casa"_s, u"Adega"_s), packed);
        zenttest::ReceivedArchive{u"/em/outro/computador/Casa/"_s, u"Casa.zif"_s, FileBytes(packed),
                                  {{u"R_0.png"_s, "received picture"}}}
            .write(m_casaFolder + u"Casa.ziz"_s);
        m_messages->shown.clear();
        m_now = m_now.addSecs(60);
        return FileBytes(m_casaFolder + u"Casa.ziz"_s);
    }

    // One unsaved change in the open project.
    void changeMenuName(const QString &name)
    {
        form().MenuW()[0].nome = name;
        form().MarkProjectModified();
    }

    // The archive the program packed last, chosen in "Abrir" with an
    // unsaved change, "Sim": the save packs the change into it, and the open
    // restores that without another question.
    void ownArchiveOpenedWithUnsavedChangesHoldsThem()
    {
        openProjectFile(sampleProject(u"Casa"_s, u"Sala"_s), m_casa);
        form().RibbonItems().dxBarLargeButtonCompactarProjetos->trigger(); // on
        form().RibbonItems().dxBarButtonSave->trigger();
        m_messages->shown.clear();
        changeMenuName(u"Cozinha"_s);
        m_messages->answers = {MessageService::Yes};

        openFromRibbon(m_casaFolder + u"Casa.ziz"_s);

        QCOMPARE(m_messages->shown.size(), 2);
        QCOMPARE(m_messages->shown[0].text, TForm1::SaveQuestionText);
        QVERIFY2(m_messages->shown[1].text.startsWith(u"Processo de descompactação concluído!"_s),
                 qPrintable(m_messages->shown[1].text));
        QCOMPARE(form().MenuR()[0].nome, u"Cozinha"_s);
        QVERIFY(!form().ProjectModified());
    }

    // The received archive chosen in "Abrir" while the project holds an
    // unsaved change, "Sim" to every question: the save before the open does
    // not pack over it, so it is what gets restored, and it stays as it
    // came; the change saved is kept by the restore with the project file it
    // replaced.
    void receivedArchiveOpenedWithUnsavedChangesIsRestored()
    {
        const QByteArray received = receiveCasaOverItsArchive();
        changeMenuName(u"Cozinha"_s);
        m_messages->answers = {MessageService::Yes, MessageService::Yes}; // save, then replace

        openFromRibbon(m_casaFolder + u"Casa.ziz"_s);

        QCOMPARE(m_messages->shown.value(0).text, TForm1::SaveQuestionText);
        QVERIFY2(m_messages->shown.last().text.startsWith(u"Processo de descompactação concluído!"_s),
                 qPrintable(m_messages->shown.last().text));
        QCOMPARE(FileBytes(m_casaFolder + u"Images/R_0.png"_s), QByteArray("received picture"));
        QCOMPARE(form().MenuR()[0].nome, u"Adega"_s);
        QCOMPARE(FileBytes(m_casaFolder + u"Casa.ziz"_s), received);
        const QString keptProjectFile = m_casaFolder + u"backup/Casa_20240305_140809/Casa.zif"_s;
        QVERIFY2(FileBytes(keptProjectFile).contains("Cozinha"), qPrintable(keptProjectFile));
    }

    // A file of the archive's name that is not the archive the program
    // packed last (one received, one cut short on its way, one that is no
    // archive at all) survives the next Ctrl+S or auto-save byte for byte in
    // the project's backup folder, and the user is told where. The archive
    // the program packed then is added to by the next save, not kept again.
    void foreignArchiveIsKeptByTheNextPack_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("autoSave");
        QTest::newRow("received, Ctrl+S") << u"received"_s << false;
        QTest::newRow("received, auto-save") << u"received"_s << true;
        QTest::newRow("cut short, Ctrl+S") << u"cut short"_s << false;
        QTest::newRow("not an archive, auto-save") << u"not an archive"_s << true;
    }
    void foreignArchiveIsKeptByTheNextPack()
    {
        QFETCH(QString, file);
        QFETCH(bool, autoSave);
        const QString archive = m_casaFolder + u"Casa.ziz"_s;
        QByteArray foreign = receiveCasaOverItsArchive();
        if (file == u"cut short"_s)
            foreign = foreign.left(foreign.size() / 2);
        else if (file == u"not an archive"_s)
            foreign = "notes the user keeps under this name";
        if (file != u"received"_s)
            WriteFile(archive, foreign);
        const auto save = [&] {
            if (autoSave)
                form().TimerAutoSaveTimer();
            else
                form().RibbonItems().dxBarButtonSave->trigger();
        };
        if (autoSave)
            form().RibbonItems().dxBarLargeButtonAutoSave->trigger(); // on
        changeMenuName(u"Cozinha"_s);

        save();

        const QString kept = m_casaFolder + u"backup/Casa_20240305_140809.ziz"_s;
        QCOMPARE(FileBytes(kept), foreign);
        QCOMPARE(m_messages->texts(),
                 QStringList{u"O arquivo \"%1\" não era o que o programa compactou por último (pode ter vindo de "
                             "outro computador); ele foi guardado em \"%2\"."_s.arg(shown(archive), shown(kept))});
        QVERIFY(!form().ProjectModified());
        // The new archive is the project as saved.
        QVERIFY(FileBytes(archive) != foreign);
        QTemporaryDir unpacked;
        QVERIFY(ZipArchive::Extract(archive, unpacked.path()).ok);
        QCOMPARE(FileBytes(unpacked.filePath(u"Casa.zif"_s)), FileBytes(m_casa));

        // The program's own archive is packed into again without a copy.
        m_now = m_now.addSecs(60);
        m_messages->shown.clear();
        changeMenuName(u"Despensa"_s);
        save();
        QCOMPARE(m_messages->texts(), QStringList());
        QCOMPARE(QDir(m_casaFolder + u"backup"_s).entryList({u"*.ziz"_s}), QStringList{u"Casa_20240305_140809.ziz"_s});
        QTemporaryDir again;
        QVERIFY(ZipArchive::Extract(archive, again.path()).ok);
        QCOMPARE(FileBytes(again.filePath(u"Casa.zif"_s)), FileBytes(m_casa));
    }

    // A restore through "Abrir" removes what a killed open of the program's
    // own left, found through its records and marks; folders of the user's
    // named exactly like its working folders (in the project's folder, in
    // another project's folder, in the temporary folder) stay byte for byte.
    void leftoversOfAnInterruptedOpenGoAtTheNextOpen()
    {
        const QString archive = saveZippedCasa();
        writeOlderCasa();
        const QString temp = AppDataFolder() + u"temp/"_s;
        const QStringList users{m_casaFolder + u".zentscreen-restore-Ab12Cd"_s,
                                m_sitioFolder + u".zentscreen-restore-Zz99Yy"_s, temp + u"zentscreen-Ab12Cd"_s};
        for (const QString &folder : users)
            zenttest::WriteFiles(folder + u'/', {{u"notas.txt"_s, "the user's notes"}, {u"foto.png"_s, "a photo"}});
        const auto theirs = [&] {
            QList<QMap<QString, QByteArray>> all;
            for (const QString &folder : users)
                all << ContentBelow(folder);
            return all;
        };
        const QList<QMap<QString, QByteArray>> before = theirs();
        // Killed once it has staged a few files.
        killRestoreWhen(archive, [&] {
            const QStringList staging = stagingFolders(m_casaFolder);
            return std::any_of(staging.cbegin(), staging.cend(), [&](const QString &name) {
                return name != u".zentscreen-restore-Ab12Cd"_s && FilesBelow(m_casaFolder + name).size() > 3;
            });
        });
        QCOMPARE(stagingFolders(m_casaFolder).size(), 2);
        QVERIFY(theirs() == before);
        m_messages->answers = {MessageService::Yes}; // replace the older project file

        openFromRibbon(archive);

        QVERIFY2(m_messages->shown.last().text.startsWith(u"Processo de descompactação concluído!"_s),
                 qPrintable(m_messages->shown.last().text));
        QVERIFY(zenttest::HoldsFiles(m_casaFolder, m_newer));
        QVERIFY(theirs() == before);
        QCOMPARE(stagingFolders(m_casaFolder), QStringList{u".zentscreen-restore-Ab12Cd"_s});
        QCOMPARE(FilesBelow(temp), (QStringList{u"zentscreen-Ab12Cd/foto.png"_s, u"zentscreen-Ab12Cd/notas.txt"_s}));
    }
};

ZENT_TEST_MAIN_GUI(TestZippedProjectOpen)
#include "tst_zippedproject_open.moc"

#include "SampleProjects.h"
#include "ScriptedFileChooser.h"
#include "ScriptedMessageService.h"
#include "TestFiles.h"
#include "ZentTest.h"

#include "app/ApplicationWindows.h"
#include "app/Form_Main.h"
#include "core/files/ProjectFileReader.h"
#include "core/files/ProjectFileWriter.h"
#include "core/project/ProjectSaveAs.h"
#include "core/settings/RegZentavo.h"
#include "delivery/CompilePasses.h"
#include "platform/widgets/RibbonAction.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using zenttest::FileBytes;
using zenttest::FilesBelow;

namespace {

TRegZentavo store()
{
    return TRegZentavo(ProductZentScreen, QCoreApplication::applicationFilePath());
}

} // namespace

// "Salvar Como..." from the ribbon: the project goes into a folder of its
// own with the pictures and sounds it uses, and carries on from there.
class TestMainWindowSaveAs : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        QFile::remove(qEnvironmentVariable("ZENTSCREEN_REGISTRY"));
        store().InitProductKeys(ProductZentScreen);
        m_dir = std::make_unique<QTemporaryDir>();
        m_windows = std::make_unique<ApplicationWindows>(15647140);
        // The start dialog must not open in the middle of a slow test.
        form().Timer1()->stop();
        m_messages = std::make_shared<ScriptedMessageService>();
        m_files = std::make_shared<ScriptedFileChooser>();
        form().SetMessageService(m_messages);
        form().SetFileChooser(m_files);
        form().SetModalRunner([](QDialog &) { return 0; });

        m_casaFolder = m_dir->filePath(u"Casa"_s);
        m_casa = m_casaFolder + u"/Casa.zif"_s;
        WritePicturedSampleFiles(m_casaFolder);
        ProjectFileWriter writer;
        QVERIFY(writer.save(PicturedSampleProject(m_casaFolder + u"/Sounds/"_s), m_casa));
        QVERIFY(form().OpenProject(m_casa));
        form().SetProjectFolders(m_casa);
        QVERIFY(QDir().mkpath(m_dir->filePath(u"Obras"_s)));
    }
    void cleanup()
    {
        m_windows.reset();
        m_dir.reset();
    }

    void targetOfTheChosenName_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("target");
        QTest::newRow("plain") << u"/d/Obras/Casa"_s << u"/d/Obras/Casa/Casa.zif"_s;
        QTest::newRow("with extension") << u"/d/Obras/Casa.zif"_s << u"/d/Obras/Casa/Casa.zif"_s;
        QTest::newRow("upper-case extension") << u"/d/Obras/Casa.ZIF"_s << u"/d/Obras/Casa/Casa.ZIF"_s;
        QTest::newRow("two dots") << u"/d/Obras/a.b"_s << u"/d/Obras/a.b/a.b.zif"_s;
        QTest::newRow("cancelled") << QString() << QString();
    }
    void targetOfTheChosenName()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, target);
        QCOMPARE(SaveAsTarget(chosen), target);
    }

    void saveAsThenOpenGivesTheSameProjectWithItsFiles()
    {
        const ProjectModel before = form().Project();
        form().MarkProjectModified();
        m_files->answers = {m_dir->filePath(u"Obras/Nova"_s)};
        form().RibbonItems().dxBarLargeButtonSalvarComo->trigger();

        QCOMPARE(m_files->setups.size(), 1);
        QCOMPARE(m_files->setups[0].filter, u"Interface Zentavo (*.zif)|*.zif"_s);
        QCOMPARE(m_files->setups[0].initialDir, m_casaFolder + u"/"_s);
        QVERIFY2(m_messages->shown.isEmpty(), qPrintable(m_messages->shown.value(0).text));

        const QString nova = m_dir->filePath(u"Obras/Nova/Nova.zif"_s);
        const QString novaFolder = m_dir->filePath(u"Obras/Nova"_s);
        QCOMPARE(form().Folders(), ProjectFolders::forProjectFile(nova));
        QVERIFY(!form().ProjectModified());
        QCOMPARE(store().ReadSetting(u"ultimo"_s), nova);
        QVERIFY(QFileInfo(novaFolder + u"/output/Images"_s).isDir());
        QVERIFY(QFileInfo(novaFolder + u"/output/Sounds"_s).isDir());
        QStringList expected;
        for (const QString &name : PicturedSamplePictures())
            expected << u"Images/"_s + name;
        expected << u"Nova.zif"_s << u"Sounds/Sound_1.wav"_s;
        expected.sort();
        QCOMPARE(FilesBelow(novaFolder), expected);
        for (const QString &name : PicturedSamplePictures())
            QCOMPARE(FileBytes(novaFolder + u"/Images/"_s + name), FileBytes(m_casaFolder + u"/Images/"_s + name));
        // The old project is left as it was.
        QCOMPARE(FileBytes(m_casa).isEmpty(), false);
        QVERIFY(QFile::exists(m_casaFolder + u"/Images/tiny.png"_s));

        // Open the copy from the ribbon: the same project, its references
        // written resolved and its sound now in its own folder.
        m_files->answers = {nova};
        form().RibbonItems().dxBarButtonOpen->trigger();
        ProjectModel expectedModel = before;
        expectedModel.menus = ResolveReferences(before.scenes, before.sounds, before.menus, nullptr);
        expectedModel.sounds[0].arquivo = novaFolder + u"/Sounds/Sound_1.wav"_s;
        QCOMPARE(form().Project(), AsReadBack(expectedModel));
        QCOMPARE(form().MenuR()[0].janelas[0].botoes[0].acoes[0].modulo, u"Sound_1.wav"_s);
    }

    // Into its own folder: nothing is copied onto itself, and the project
    // file is written again.
    void saveAsIntoTheCurrentFolder()
    {
        const QStringList before = FilesBelow(m_casaFolder);
        m_files->answers = {m_casaFolder};
        form().RibbonItems().dxBarLargeButtonSalvarComo->trigger();

        QVERIFY2(m_messages->shown.isEmpty(), qPrintable(m_messages->shown.value(0).text));
        QCOMPARE(form().Folders().ProjectFile, m_casa);
        QStringList after = FilesBelow(m_casaFolder);
        QCOMPARE(after, before);
        for (const QString &name : PicturedSamplePictures())
            QCOMPARE(FileBytes(m_casaFolder + u"/Images/"_s + name), "picture " + name.toUtf8());
        QCOMPARE(FileBytes(m_casaFolder + u"/Sounds/Sound_1.wav"_s), QByteArray("RIFF sound"));
    }

    // A copy that fails is told, and the old project stays the open one.
    void failedCopyKeepsTheOldProject()
    {
        const QString novaFolder = m_dir->filePath(u"Obras/Nova"_s);
        QVERIFY(QDir().mkpath(novaFolder + u"/Images/T_0.png"_s)); // a folder where the picture goes
        form().MarkProjectModified();
        store().WriteSetting(u"ultimo"_s, m_casa);
        m_files->answers = {novaFolder};
        form().RibbonItems().dxBarLargeButtonSalvarComo->trigger();

        QCOMPARE(m_messages->shown.size(), 1);
        QCOMPARE(m_messages->shown[0].caption, u"suiDialog"_s);
        QVERIFY2(m_messages->shown[0].text.contains(u"T_0.png"_s), qPrintable(m_messages->shown[0].text));
        QCOMPARE(form().Folders(), ProjectFolders::forProjectFile(m_casa));
        QVERIFY(form().ProjectModified());
        QCOMPARE(store().ReadSetting(u"ultimo"_s), m_casa);
        QVERIFY(!QFile::exists(novaFolder + u"/Nova.zif"_s));
    }

    void folderThatCannotBeMadeIsTold()
    {
        // The parent folder is missing: only one level is ever created.
        m_files->answers = {m_dir->filePath(u"Nao/Existe/Nova"_s)};
        form().RibbonItems().dxBarLargeButtonSalvarComo->trigger();
        QCOMPARE(m_messages->shown.size(), 1);
        QCOMPARE(m_messages->shown[0].text,
                 u"Não foi possível criar a pasta do projeto. O projeto não pode ser salvo!"_s);
        QCOMPARE(form().Folders().ProjectFile, m_casa);
    }

private:
    TForm1 &form() { return m_windows->Form1(); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ApplicationWindows> m_windows;
    std::shared_ptr<ScriptedMessageService> m_messages;
    std::shared_ptr<ScriptedFileChooser> m_files;
    QString m_casaFolder;
    QString m_casa;
};

ZENT_TEST_MAIN_GUI(TestMainWindowSaveAs)
#include "tst_mainwindow_saveas.moc"

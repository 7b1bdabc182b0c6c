#include "MainWindowFixture.h"
#include "PixelChecks.h"
#include "SmallFileSystem.h"
#include "SampleProjects.h"
#include "TestFiles.h"
#include "ZentTest.h"

#include "app/ApplicationWindows.h"
#include "app/Form_BackupList.h"
#include "app/Form_Compactar.h"
#include "app/Form_Main.h"
#include "controls/widgets/PNGButton.h"
#include "core/files/ProjectFileReader.h"
#include "designer/forms/InspectorWindow.h"
#include "designer/widgets/DsnMlRegister.h"
#include "designer/widgets/DsnStage.h"
#include "editors/NewPictureNames.h"
#include "editors/forms/Form_Menu.h"
#include "editors/forms/Form_Pocket.h"
#include "platform/widgets/RibbonAction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using zenttest::ContentBelow;
using zenttest::FileBytes;
using zenttest::WriteFile;

namespace {

// A picture that compresses badly: its PNG takes about four bytes a pixel.
void WriteNoisyPng(const QString &path, int side)
{
    QImage picture(side, side, QImage::Format_ARGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < side; ++y) {
        auto *line = reinterpret_cast<quint32 *>(picture.scanLine(y));
        for (int x = 0; x < side; ++x)
            line[x] = random.generate();
    }
    QVERIFY(picture.save(path, "PNG"));
}

} // namespace

// The picture pickers of the main window and its editors ("Selecionar
// Imagem de Fundo", "Imagem Menu", the inspector's picture button) on the
// pictured sample "Casa": screen "Tela 1" (id 0) with the background
// "T_0.png" and a push button (object 1) showing "B.png".
class TestMainWindowPictures : public QObject, zenttest::MainWindowFixture {
    Q_OBJECT

    QDateTime m_now;

    TFormMenu &menu() { return *form().Peers().FormMenu; }
    QTreeWidget &tree() { return *menu().TreeView1(); }

    // The pictured sample's files and project in that folder, opened.
    QString openCasaIn(const QString &folder)
    {
        WritePicturedSampleFiles(folder);
        const QString file = folder + u"/Casa.zif"_s;
        openProjectFile(PicturedSampleProject(folder + u"/Sounds/"_s), file);
        return file;
    }
    QString images() { return form().Folders().ImagesFolder; }

    // The editor of a screen, its designer active.
    TFormPocket *editorOf(int menuIndex, int screenIndex)
    {
        const TJanelas &screen = form().MenuR()[menuIndex].janelas[screenIndex];
        TFormPocket *editor = form().OpenScreenEditor(menuIndex, screenIndex, screen.indice);
        if (editor)
            editor->ActivateDesigner();
        return editor;
    }

    // One picture given as a user gives it, the file chooser answering
    // with chosen: "fundo" is the editor's "Selecionar Imagem de Fundo" on
    // the first screen, "menu" the menu tree's "Imagem Menu" on it (both
    // questions answered "Sim"), "botao" the inspector's "..." on the
    // push button's ImageNormal.
    void givePicture(const QString &picker, const QString &chosen)
    {
        m_files->answers = {chosen};
        if (picker == u"fundo"_s) {
            TFormPocket *editor = editorOf(0, 0);
            QVERIFY(editor);
            editor->CommandAction(u"Propriedades da Tela/Imagem de Fundo/Selecionar Imagem de Fundo"_s)->trigger();
        } else if (picker == u"menu"_s) {
            tree().setCurrentItem(tree().topLevelItem(0)->child(0));
            m_messages->answers = {MessageService::Yes, MessageService::Yes};
            menu().ImagemMenu1()->trigger();
        } else {
            TFormPocket *editor = editorOf(0, 0);
            QVERIFY(editor);
            TPNGButton *button = nullptr;
            for (TScreenControl *control : controlsOf(editor, "TPNGButton")) {
                if (control->ObjectId() == 1)
                    button = static_cast<TPNGButton *>(control);
            }
            QVERIFY(button);
            editor->Register()->SelectOnly(button);
            const int row = inspectorRow(u"ImageNormal"_s);
            QVERIFY(row >= 0);
            inspectorWindow()->StringGrid1()->setCurrentCell(row, 2);
            QVERIFY(inspectorWindow()->Panel2()->isVisible());
            inspectorWindow()->SpeedButton1()->click();
        }
        QVERIFY2(m_files->answers.isEmpty(), "the picture was not asked for");
    }

    // The picture name the picker's screen or button holds now, in the
    // editor when one is open, else in the model.
    QString nameGiven(const QString &picker)
    {
        const TJanelas &screen = form().MenuR()[0].janelas[0];
        if (picker == u"botao"_s) {
            for (TFormPocket *editor : form().Context().openScreens()) {
                for (TScreenControl *control : controlsOf(editor, "TPNGButton")) {
                    if (control->ObjectId() == 1)
                        return static_cast<TPNGButton *>(control)->ImagemP();
                }
            }
            return screen.botoes.value(0).imagem;
        }
        for (TFormPocket *editor : form().Context().openScreens()) {
            if (editor->ScreenId() == screen.indice)
                return editor->Stage()->ImageNome();
        }
        return screen.imagem;
    }

private slots:
    void init()
    {
        startMainWindow();
        form().SetClock([this] { return m_now; });
        form().Peers().FormCompactar->SetMessageService(m_messages);
        form().Peers().FormBackupList->SetMessageService(m_messages);
        form().Peers().FormBackupList->SetStepWait([] {});
        m_now = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
    }
    void cleanup() { stopMainWindow(); }

    // On a nearly full disk the new picture does not fit: every picture
    // there stays byte for byte (the old one readable, no piece of the new
    // one, no temporary file), the names stay, and the user is told why in
    // Portuguese. Once there is room the same choice goes through.
    void fullDiskKeepsEveryPicture_data()
    {
        QTest::addColumn<QString>("picker");
        QTest::addColumn<QString>("oldName");
        QTest::newRow("Selecionar Imagem de Fundo") << "fundo" << "T_0.png";
        QTest::newRow("Imagem Menu") << "menu" << "T_0.png";
        QTest::newRow("picture of a button") << "botao" << "B.png";
    }
    void fullDiskKeepsEveryPicture()
    {
        QFETCH(QString, picker);
        QFETCH(QString, oldName);
        zenttest::SmallFileSystem disk(m_dir->filePath(u"disco"_s), 2 * 1024 * 1024);
        if (!disk.mounted())
            QSKIP("no tmpfs can be mounted here (needs root and mount namespaces)");
        openCasaIn(disk.root() + u"/Casa"_s);
        const QString chosen = m_dir->filePath(u"grande.png"_s);
        WriteNoisyPng(chosen, 300); // about 360 KB
        QVERIFY(disk.fillLeaving(64 * 1024));
        const QMap<QString, QByteArray> before = ContentBelow(images());
        const QStringList digests = zenttest::FilesWithBytes(images());
        QCOMPARE(nameGiven(picker), oldName);

        m_messages->shown.clear();
        givePicture(picker, chosen);
        QCOMPARE(zenttest::FilesWithBytes(images()), digests);
        QCOMPARE(nameGiven(picker), oldName);
        QVERIFY(!m_messages->shown.isEmpty());
        const QString said = m_messages->shown.last().text;
        QVERIFY2(said.startsWith(u"Não foi possível gravar a imagem "_s), qPrintable(said));
        QVERIFY2(said.contains(u"não há espaço livre no disco"_s), qPrintable(said));
        QCOMPARE(m_messages->shown.last().icon, MessageService::Icon::Error);

        disk.removeFiller();
        givePicture(picker, chosen);
        const QString given = nameGiven(picker);
        QVERIFY(given != oldName);
        QCOMPARE(QImage(images() + given).size(), QSize(300, 300));
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QCOMPARE(FileBytes(images() + it.key()), it.value());
    }

    // A link in the project's pictures named as the new picture would be
    // named is never written through: what it leads to (a file outside the
    // project, or nothing) stays as it was, and the picture is a file of
    // its own in the folder.
    void linkNamedLikeThePictureIsNotWrittenThrough_data()
    {
        QTest::addColumn<QString>("picker");
        QTest::addColumn<QString>("linkName");
        QTest::addColumn<bool>("leadsToAFile");
        QTest::newRow("Selecionar Imagem de Fundo") << "fundo" << "T_0.png" << true;
        QTest::newRow("Selecionar Imagem de Fundo, link to nothing") << "fundo" << "T_0.png" << false;
        QTest::newRow("Imagem Menu") << "menu" << "T_0.png" << true;
        QTest::newRow("picture of a button") << "botao" << "B_0_1_5.png" << true;
    }
    void linkNamedLikeThePictureIsNotWrittenThrough()
    {
        QFETCH(QString, picker);
        QFETCH(QString, linkName);
        QFETCH(bool, leadsToAFile);
        openCasaIn(m_dir->filePath(u"Casa"_s));
        const QString outside = m_dir->filePath(u"fora/documento.png"_s);
        const QByteArray outsideBytes = "the user's own file, not a picture of the project";
        if (leadsToAFile)
            WriteFile(outside, outsideBytes);
        QFile::remove(images() + linkName);
        QVERIFY(QFile::link(outside, images() + linkName));
        const QString chosen = m_dir->filePath(u"praia.png"_s);
        zenttest::WritePng(chosen, QSize(24, 32), Qt::blue);

        givePicture(picker, chosen);
        for (const auto &shown : std::as_const(m_messages->shown))
            QVERIFY2(shown.icon != MessageService::Icon::Error, qPrintable(shown.text));
        QCOMPARE(QFileInfo(images() + linkName).symLinkTarget(), outside);
        if (leadsToAFile)
            QCOMPARE(FileBytes(outside), outsideBytes);
        else
            QVERIFY(!QFileInfo::exists(outside));
        const QString given = nameGiven(picker);
        QVERIFY(given != linkName);
        const QFileInfo written(images() + given);
        QVERIFY(written.isFile() && !written.isSymLink());
        QCOMPARE(QImage(written.filePath()).size(), QSize(24, 32));
    }

    // "Imagem Menu" gives one picture to the menu's screens and "Copiar
    // Tela" copies a screen with its background: three screens name one
    // file. A new background for one of them is a file of its own; the
    // others keep theirs, byte for byte, also on disk after a save.
    void sharedBackgroundStaysWithTheOtherScreens_data()
    {
        QTest::addColumn<int>("changed");
        QTest::newRow("the menu's first screen") << 0;
        QTest::newRow("the copied screen") << 1;
    }
    void sharedBackgroundStaysWithTheOtherScreens()
    {
        QFETCH(int, changed);
        openCasaIn(m_dir->filePath(u"Casa"_s));
        const QString red = m_dir->filePath(u"vermelho.png"_s);
        const QString blue = m_dir->filePath(u"azul.png"_s);
        zenttest::WritePng(red, QSize(24, 32), Qt::red);
        zenttest::WritePng(blue, QSize(24, 32), Qt::blue);
        givePicture(u"menu"_s, red);
        const QString shared = form().MenuR()[0].janelas[0].imagem;
        QCOMPARE(QImage(images() + shared).pixelColor(0, 0), QColor(Qt::red));

        tree().setCurrentItem(tree().topLevelItem(0)->child(0));
        menu().Copiar1()->trigger();
        QCOMPARE(menu().Copiar1()->text(), u"Copiar Tela"_s);
        menu().Colar1()->trigger();
        QCOMPARE(form().MenuR()[0].janelas.size(), 2);
        QCOMPARE(form().MenuR()[0].janelas[1].imagem, shared);
        const QByteArray sharedBytes = FileBytes(images() + shared);

        TFormPocket *editor = editorOf(0, changed);
        QVERIFY(editor);
        m_files->answers = {blue};
        editor->CommandAction(u"Propriedades da Tela/Imagem de Fundo/Selecionar Imagem de Fundo"_s)->trigger();
        QVERIFY(editor->SaveChanges());
        form().RibbonItems().dxBarButtonSave->trigger();

        const QString own = form().MenuR()[0].janelas[changed].imagem;
        QVERIFY(own != shared);
        QCOMPARE(QImage(images() + own).pixelColor(0, 0), QColor(Qt::blue));
        QCOMPARE(form().MenuR()[0].janelas[1 - changed].imagem, shared);
        QCOMPARE(FileBytes(images() + shared), sharedBytes);
        ProjectFileReader reader;
        QVERIFY2(reader.read(form().Folders().ProjectFile, ProjectModel()), qPrintable(reader.errorString()));
        QCOMPARE(reader.model().menus[0].janelas[1 - changed].imagem, shared);
        QCOMPARE(reader.model().menus[0].janelas[changed].imagem, own);
    }

    // "Reverter Backup" brings back an older version and its counters, while
    // "Images" keeps the newer version's pictures. A picture given then
    // takes a name none of them has: every file the newer project file and
    // the backups name stays byte for byte.
    void pictureAfterARevertKeepsTheNewerFiles_data()
    {
        QTest::addColumn<QString>("picker");
        QTest::newRow("Selecionar Imagem de Fundo") << "fundo";
        QTest::newRow("Imagem Menu") << "menu";
        QTest::newRow("picture of a button") << "botao";
    }
    void pictureAfterARevertKeepsTheNewerFiles()
    {
        QFETCH(QString, picker);
        const QString casa = openCasaIn(m_dir->filePath(u"Casa"_s));
        const QString green = m_dir->filePath(u"verde.png"_s);
        const QString yellow = m_dir->filePath(u"amarelo.png"_s);
        zenttest::WritePng(green, QSize(24, 32), Qt::green);
        zenttest::WritePng(yellow, QSize(24, 32), Qt::yellow);

        // The newer version: a picture for the button and a background,
        // saved (the save backs up the older file).
        givePicture(u"botao"_s, green);
        givePicture(u"fundo"_s, green);
        TFormPocket *editor = form().Context().openScreens().value(0);
        QVERIFY(editor && editor->SaveChanges());
        form().RibbonItems().dxBarButtonSave->trigger();
        QVERIFY(!form().ProjectModified());
        QCOMPARE(form().Project().ObjectSeed, 6);
        const QString backups = QFileInfo(casa).absolutePath() + u"/backup/"_s;
        QCOMPARE(QDir(backups).entryList(QDir::Files).size(), 1);

        // Every picture the newer file and the backups name, as it is.
        QSet<QString> named;
        QStringList projectFiles{casa};
        for (const QString &backup : QDir(backups).entryList(QDir::Files))
            projectFiles << backups + backup;
        for (const QString &file : projectFiles) {
            ProjectFileReader reader;
            QVERIFY2(reader.read(file, ProjectModel()), qPrintable(reader.errorString()));
            named += NewPictureNames::PictureNamesOf(reader.model().menus);
        }
        QVERIFY(named.contains(u"B_0_1_5.png"_s));
        QVERIFY(named.contains(u"T_0.png"_s));
        QMap<QString, QByteArray> before;
        for (const QString &name : std::as_const(named)) {
            if (QFileInfo::exists(images() + name))
                before.insert(name, FileBytes(images() + name));
        }

        QVERIFY(form().CloseAllScreens());
        TFormBackupList *browser = form().Peers().FormBackupList;
        QTimer::singleShot(0, browser, [browser] {
            QCOMPARE(browser->Grid()->rowCount(), 1);
            browser->Grid()->setCurrentCell(0, 0);
            browser->ReverterParaClick();
        });
        m_now = m_now.addSecs(60);
        form().RibbonItems().dxBarLargeButtonCarregarBackup->trigger();
        QCOMPARE(form().Project().ObjectSeed, 5);
        QCOMPARE(form().MenuR()[0].janelas[0].imagem, u"T_0.png"_s);

        givePicture(picker, yellow);
        const QString given = nameGiven(picker);
        QVERIFY2(!named.contains(given), qPrintable(given));
        QCOMPARE(QImage(images() + given).pixelColor(0, 0), QColor(Qt::yellow));
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QVERIFY2(FileBytes(images() + it.key()) == it.value(), qPrintable(it.key()));
    }
};

ZENT_TEST_MAIN_GUI(TestMainWindowPictures)
#include "tst_mainwindow_pictures.moc"

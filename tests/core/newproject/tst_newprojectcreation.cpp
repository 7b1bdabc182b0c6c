/*
 * Tests how a new project is made from an open one and a set of settings: the new model built from
 * them, the folder text, and the creation on disk with its subfolders and project file.
 * openProject fills every part of a model that the new project must drop, and settings gives a 480
 * by 320 device, so each check shows whether a value came from the old project, from the settings
 * or from a reset. The disk tests use a temporary folder and expect creation to refuse an existing
 * folder or link, and to remove the folder it made when a later step fails.
 */
#include "ZentTest.h"

#include "core/files/ProjectFileReader.h"
#include "core/newproject/NewProjectCreation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class TestNewProjectCreation : public QObject {
    Q_OBJECT

    // An open project with something in every part a new one must not keep.
    static ProjectModel openProject()
    {
        ProjectModel m;
        // menus[0] is written next, so the reset model is relied on to hold at least one menu.
        ResetProjectModel(m);
        m.menus[0].nome = QStringLiteral("Sala");
        m.scenes.append(TCenas{});
        m.sounds.append(TSom{});
        m.commandClasses.append(TRClassComando{});
        m.ScreenSeed = 12;
        // ObjectSeed 41 is the one old value the new model is expected to keep, while ScreenSeed
        // 12 must go back to 0.
        m.ObjectSeed = 41;
        m.UseShake = true;
        m.ProjectName = QStringLiteral("Sitio");
        return m;
    }

    static NewProjectSettings settings(const QString &name)
    {
        NewProjectSettings s;
        s.name = name;
        s.description = QStringLiteral("Descrição");
        s.device = {.ScreenWidth = 480, .ScreenHeight = 320, .UseAccelerometer = true, .UseSliderBar = true};
        return s;
    }

private slots:
    void newModelTakesTheSettingsAndDropsTheOpenProject()
    {
        const ProjectModel model = NewProjectModel(openProject(), settings(QStringLiteral("Casa")));
        QCOMPARE(model.menus.size(), 1);
        // The old menu is replaced by a single menu named "Principal".
        QCOMPARE(model.menus[0].nome, QStringLiteral("Principal"));
        QVERIFY(model.scenes.isEmpty());
        QVERIFY(model.sounds.isEmpty());
        QVERIFY(model.commandClasses.isEmpty());
        QCOMPARE(model.ScreenSeed, 0);
        QCOMPARE(model.ObjectSeed, 41);
        QCOMPARE(model.ProjectName, QStringLiteral("Casa"));
        QCOMPARE(model.ProjectDescription, QStringLiteral("Descrição"));
        QCOMPARE(model.ScreenWidth, 480);
        QCOMPARE(model.ScreenHeight, 320);
        QVERIFY(model.UseAccelerometer);
        QVERIFY(model.UseSliderBar);
        QVERIFY(!model.UseShake);
        QVERIFY(!model.NeverSleep);
    }

    void folderText_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("folder");
        QTest::newRow("name") << "/p/Projetos" << "Casa" << "/p/Projetos/Casa/";
        // An empty name gives the base with a trailing separator and no extra segment.
        QTest::newRow("no name") << "/p/Projetos" << "" << "/p/Projetos/";
        // A base that already ends in a separator does not get a second one: "/p/Projetos/" with
        // "Casa" still gives "/p/Projetos/Casa/".
        QTest::newRow("base ending in a separator") << "/p/Projetos/" << "Casa" << "/p/Projetos/Casa/";
    }
    void folderText()
    {
        QFETCH(QString, base);
        QFETCH(QString, name);
        QTEST(NewProjectFolderText(base, name), "folder");
    }

    void createsFolderSubfoldersAndFile()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("Projetos/Casa/"));
        NewProjectCreation creation;
        QCOMPARE(creation.create(folder, openProject(), settings(QStringLiteral("Casa"))),
                 NewProjectCreation::Result::Created);
        // The project file is named after the project, with the .zif extension, inside the given
        // folder.
        QCOMPARE(creation.projectFile(), folder + QStringLiteral("Casa.zif"));
        for (const char *sub : {"Images", "Sounds", "output/Images", "output/Sounds"})
            QVERIFY2(QDir(folder + QLatin1String(sub)).exists(), sub);
        QVERIFY(!QDir(folder + QStringLiteral("backup")).exists()); // nothing to back up yet
        ProjectFileReader reader;
        // The written file must be readable as a project file; it is read here into a fresh model.
        QVERIFY2(reader.read(creation.projectFile(), ProjectModel()), qPrintable(reader.errorString()));
        QCOMPARE(reader.model().ProjectName, QStringLiteral("Casa"));
        // takeModel hands over the model that was written, which carries the settings' screen
        // size.
        QCOMPARE(creation.takeModel().ScreenWidth, 480);
    }

    void existingFolderIsLeftAlone()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("Casa/"));
        // The folder exists before creation and has content; the test expects that content kept
        // and no project file written.
        QDir().mkpath(folder + QStringLiteral("Images"));
        NewProjectCreation creation;
        QCOMPARE(creation.create(folder, openProject(), settings(QStringLiteral("Casa"))),
                 NewProjectCreation::Result::FolderExists);
        QVERIFY(QDir(folder + QStringLiteral("Images")).exists());
        QVERIFY(!QFile::exists(folder + QStringLiteral("Casa.zif")));
        QVERIFY(creation.projectFile().isEmpty());
    }

    // A link of the project's name, one leading nowhere too, is something
    // there: refused as an existing folder, and nothing is made where it leads.
    void linkOfThatNameIsAnExistingFolder_data()
    {
        QTest::addColumn<bool>("leadsSomewhere");
        QTest::newRow("to a folder outside") << true;
        QTest::newRow("leading nowhere") << false;
    }
    void linkOfThatNameIsAnExistingFolder()
    {
        QFETCH(bool, leadsSomewhere);
        QTemporaryDir dir;
        const QString outside = dir.filePath(QStringLiteral("fora"));
        if (leadsSomewhere)
            QVERIFY(QDir().mkpath(outside));
        // A symbolic link named Casa. In the second row its target does not exist, so the link
        // leads nowhere, yet it must still count as an existing folder.
        QVERIFY(QFile::link(outside, dir.filePath(QStringLiteral("Casa"))));
        NewProjectCreation creation;
        QCOMPARE(creation.create(dir.filePath(QStringLiteral("Casa/")), openProject(), settings(QStringLiteral("Casa"))),
                 NewProjectCreation::Result::FolderExists);
        QCOMPARE(QDir(outside).exists(), leadsSomewhere);
        // Creation must not have written anything through the link into the folder it points to.
        if (leadsSomewhere)
            QVERIFY(QDir(outside).isEmpty());
    }

    void missingConfigurationRemovesTheNewFolder()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("Casa/"));
        NewProjectSettings s = settings(QStringLiteral("Casa"));
        // A base configuration file that does not exist makes creation fail after the folder has
        // been made.
        s.baseConfiguration = dir.filePath(QStringLiteral("nenhum.kiv"));
        NewProjectCreation creation;
        QCOMPARE(creation.create(folder, openProject(), s), NewProjectCreation::Result::Failed);
        QVERIFY(creation.errorString().contains(QStringLiteral("nenhum.kiv")));
        // The new project folder is removed again, while the temporary folder that held it stays.
        QVERIFY(!QFileInfo::exists(folder));
        QVERIFY(QDir(dir.path()).exists());
    }
};

ZENT_TEST_MAIN_CORE(TestNewProjectCreation)
#include "tst_newprojectcreation.moc"

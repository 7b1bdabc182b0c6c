#include "MainWindowFixture.h"
#include "PixelChecks.h"
#include "SampleProjectBuilder.h"
#include "SampleProjects.h"
#include "TestFiles.h"
#include "ZentTest.h"

#include "app/ApplicationWindows.h"
#include "app/Form_Main.h"
#include "core/files/ProjectFileReader.h"
#include "core/project/ProjectSaveAs.h"
#include "app/Form_Compactar.h"
#include "editors/forms/Form_Pocket.h"
#include "delivery/CompilePasses.h"
#include "designer/widgets/DsnStage.h"
#include "platform/widgets/RibbonAction.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;
using zenttest::FileBytes;
using zenttest::FilesBelow;

namespace {

// An element of a written file with its attributes (name=value) and children.
struct Element {
    QString name;
    QStringList attributes;
    QList<Element> children;

    QStringList childNames() const
    {
        QStringList names;
        for (const Element &child : children)
            names << child.name;
        return names;
    }
    QStringList attributeNames() const
    {
        QStringList names;
        for (const QString &a : attributes)
            names << a.section(u'=', 0, 0);
        return names;
    }
    // The first element of that name below this one, depth first.
    const Element &first(const QString &wanted) const
    {
        static const Element none;
        for (const Element &child : children) {
            if (child.name == wanted)
                return child;
            const Element &below = child.first(wanted);
            if (!below.name.isEmpty())
                return below;
        }
        return none;
    }
};

Element readElement(QXmlStreamReader &xml)
{
    Element element{xml.name().toString(), {}, {}};
    for (const QXmlStreamAttribute &a : xml.attributes())
        element.attributes << a.name().toString() + u"="_s + a.value().toString();
    while (xml.readNextStartElement())
        element.children << readElement(xml);
    return element;
}

Element readRoot(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&f);
    return xml.readNextStartElement() ? readElement(xml) : Element{};
}

} // namespace

// "Salvar Como..." from the ribbon: the project goes into a folder of its
// own with the pictures and sounds it uses, and carries on from there.
class TestMainWindowSaveAs : public QObject, zenttest::MainWindowFixture {
    Q_OBJECT
private slots:
    void init()
    {
        startMainWindow();
        m_casa = openPicturedSampleProject();
        m_casaFolder = QFileInfo(m_casa).absolutePath();
        QVERIFY(QDir().mkpath(m_dir->filePath(u"Obras"_s)));
    }
    void cleanup() { stopMainWindow(); }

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
        saveAs(m_dir->filePath(u"Obras/Nova"_s));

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

    // Into its own place (chosen as its folder, or as "Casa.zif" beside
    // it): nothing is asked nor copied onto itself, and the project file is
    // written again after the dated backup a save makes.
    void saveAsIntoTheCurrentFolder_data()
    {
        QTest::addColumn<QString>("chosen"); // below the project's parent folder
        QTest::newRow("its folder") << u"Casa"_s;
        QTest::newRow("its file") << u"Casa.zif"_s;
    }
    void saveAsIntoTheCurrentFolder()
    {
        QFETCH(QString, chosen);
        form().SetClock([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)); });
        const QByteArray oldProjectFile = FileBytes(m_casa);
        QStringList before = FilesBelow(m_casaFolder);
        saveAs(QFileInfo(m_casaFolder).absolutePath() + u'/' + chosen);

        QVERIFY2(m_messages->shown.isEmpty(), qPrintable(m_messages->shown.value(0).text));
        QCOMPARE(form().Folders().ProjectFile, m_casa);
        QStringList after = FilesBelow(m_casaFolder);
        before << u"backup/Casa_20240305_140709.zif"_s;
        before.sort();
        QCOMPARE(after, before);
        QCOMPARE(FileBytes(m_casaFolder + u"/backup/Casa_20240305_140709.zif"_s), oldProjectFile);
        for (const QString &name : PicturedSamplePictures())
            QCOMPARE(FileBytes(m_casaFolder + u"/Images/"_s + name), "picture " + name.toUtf8());
        QCOMPARE(FileBytes(m_casaFolder + u"/Sounds/Sound_1.wav"_s), QByteArray("RIFF sound"));
    }

    // Into the folder of another project whose project file and pictures
    // of the same names it would replace: asked first, naming the project
    // and how many files would be replaced (a picture of the same content
    // is not one of them). "Não" leaves the folder byte for byte and the
    // project where it was; "Sim" writes the copy there, the other project
    // file kept as a dated backup.
    void saveAsIntoAnotherProjectsFolderAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("Não") << int(MessageService::No);
        QTest::newRow("Sim") << int(MessageService::Yes);
    }
    void saveAsIntoAnotherProjectsFolderAsksFirst()
    {
        QFETCH(int, answer);
        form().SetClock([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)); });
        const QString sitioFolder = m_dir->filePath(u"Obras/Sitio/"_s);
        writeProject(SampleProjectBuilder::newProject(u"Varanda"_s).name(u"Sitio"_s).project(),
                     sitioFolder + u"Sitio.zif"_s);
        zenttest::WriteFiles(sitioFolder, {{u"Images/T_0.png"_s, "Sitio's background"},
                                           {u"Images/B.png"_s, "Sitio's button"},
                                           {u"Images/on.png"_s, "picture on.png"}, // the same as Casa's
                                           {u"Images/Sitio.png"_s, "only Sitio's"}});
        const QMap<QString, QByteArray> before = zenttest::ContentBelow(sitioFolder);
        form().MarkProjectModified();
        m_messages->answers = {answer};

        saveAs(m_dir->filePath(u"Obras/Sitio"_s));

        QCOMPARE(m_messages->shown.size(), 1);
        QCOMPARE(m_messages->shown[0].text,
                 u"A pasta \"%1\" guarda outro projeto (\"Sitio.zif\").\nSalvar o projeto em \"%1\" substituirá 3 "
                 "arquivos dessa pasta por outro conteúdo.\nVocê deseja salvar o projeto nessa pasta mesmo assim?"_s
                     .arg(QDir::toNativeSeparators(sitioFolder)));
        if (answer == MessageService::No) {
            QCOMPARE(zenttest::ContentBelow(sitioFolder), before);
            QCOMPARE(form().Folders().ProjectFile, m_casa);
            QVERIFY(form().ProjectModified());
            return;
        }
        QCOMPARE(form().Folders().ProjectFile, sitioFolder + u"Sitio.zif"_s);
        QVERIFY(!form().ProjectModified());
        QCOMPARE(FileBytes(sitioFolder + u"Images/T_0.png"_s), QByteArray("picture T_0.png"));
        QCOMPARE(FileBytes(sitioFolder + u"Images/B.png"_s), QByteArray("picture B.png"));
        QCOMPARE(FileBytes(sitioFolder + u"Images/Sitio.png"_s), QByteArray("only Sitio's"));
        QCOMPARE(FileBytes(sitioFolder + u"backup/Sitio_20240305_140709.zif"_s), before.value(u"Sitio.zif"_s));
        ProjectFileReader reader;
        QVERIFY2(reader.read(sitioFolder + u"Sitio.zif"_s, ProjectModel{}), qPrintable(reader.errorString()));
        QCOMPARE(reader.model().menus[0].nome, form().MenuR()[0].nome);
    }

    // A new folder, an empty one, or one holding only files of the same
    // content as those it writes: nothing is asked.
    void saveAsIntoAFolderOfNoOtherProjectAsksNothing_data()
    {
        QTest::addColumn<QString>("there");
        QTest::newRow("new folder") << QString();
        QTest::newRow("empty folder") << u"empty"_s;
        QTest::newRow("same pictures") << u"same"_s;
    }
    void saveAsIntoAFolderOfNoOtherProjectAsksNothing()
    {
        QFETCH(QString, there);
        const QString novaFolder = m_dir->filePath(u"Obras/Nova/"_s);
        if (there == u"empty"_s)
            QVERIFY(QDir().mkpath(novaFolder + u"Images"_s));
        else if (there == u"same"_s)
            zenttest::WriteFiles(novaFolder, {{u"Images/T_0.png"_s, "picture T_0.png"}});

        saveAs(m_dir->filePath(u"Obras/Nova"_s));

        QVERIFY2(m_messages->shown.isEmpty(), qPrintable(m_messages->shown.value(0).text));
        QCOMPARE(form().Folders().ProjectFile, novaFolder + u"Nova.zif"_s);
        QVERIFY(QFileInfo(novaFolder + u"Nova.zif"_s).isFile());
    }

    // A copy that fails is told, and the old project stays the open one.
    void failedCopyKeepsTheOldProject()
    {
        const QString novaFolder = m_dir->filePath(u"Obras/Nova"_s);
        saveModifiedAs(novaFolder, u"/Images/T_0.png"_s); // a folder where the picture goes

        QCOMPARE(m_messages->shown.size(), 1);
        QCOMPARE(m_messages->shown[0].caption, u"suiDialog"_s);
        QVERIFY2(m_messages->shown[0].text.contains(u"T_0.png"_s), qPrintable(m_messages->shown[0].text));
        QCOMPARE(form().Folders(), ProjectFolders::forProjectFile(m_casa));
        QVERIFY(form().ProjectModified());
        QCOMPARE(store().ReadSetting(u"ultimo"_s), m_casa);
        QVERIFY(!QFile::exists(novaFolder + u"/Nova.zif"_s));
    }

    // A typed path whose folders do not exist yet is made whole.
    void missingFoldersAboveAreMade()
    {
        saveAs(m_dir->filePath(u"Nao/Existe/Nova"_s));
        QVERIFY2(m_messages->shown.isEmpty(), qPrintable(m_messages->shown.value(0).text));
        const QString nova = m_dir->filePath(u"Nao/Existe/Nova/Nova.zif"_s);
        QCOMPARE(form().Folders().ProjectFile, nova);
        QVERIFY(QFileInfo(nova).isFile());
        QCOMPARE(store().ReadSetting(u"ultimo"_s), nova);
    }

    void folderThatCannotBeMadeIsTold()
    {
        // Below a file no folder can be made.
        saveAs(m_casa + u"/Nova"_s);
        QCOMPARE(m_messages->shown.size(), 1);
        QCOMPARE(m_messages->shown[0].text,
                 u"Não foi possível criar a pasta do projeto. O projeto não pode ser salvo!"_s);
        QCOMPARE(form().Folders().ProjectFile, m_casa);
    }

    // With "Usar Compactação" down a pack that fails after the move is a
    // warning naming why; the session, the open editors and "ultimo" are on
    // the new project all the same, so a background chosen afterwards goes
    // into the new project's pictures.
    void failedPackAfterTheMoveKeepsTheNewProject()
    {
        form().Peers().FormCompactar->SetMessageService(m_messages);
        form().RibbonItems().dxBarLargeButtonCompactarProjetos->trigger(); // down
        QVERIFY(form().RibbonItems().dxBarLargeButtonCompactarProjetos->isChecked());
        TFormPocket *editor = form().OpenScreenEditor(0, 0, 0);
        QVERIFY(editor);
        const QString novaFolder = m_dir->filePath(u"Obras/Nova"_s);
        saveModifiedAs(novaFolder, u"/Nova.ziz/blocked"_s); // no archive can be written there

        QCOMPARE(m_messages->shown.size(), 1);
        QCOMPARE(m_messages->shown[0].icon, MessageService::Icon::Warning);
        QVERIFY2(m_messages->shown[0].text.startsWith(u"O projeto não foi compactado: "_s),
                 qPrintable(m_messages->shown[0].text));
        QVERIFY2(m_messages->shown[0].text.contains(u"Nova.ziz"_s), qPrintable(m_messages->shown[0].text));
        const QString nova = novaFolder + u"/Nova.zif"_s;
        QCOMPARE(form().Folders(), ProjectFolders::forProjectFile(nova));
        QCOMPARE(store().ReadSetting(u"ultimo"_s), nova);
        QVERIFY(!form().ProjectModified());
        QCOMPARE(editor->ImagesFolder(), novaFolder + u"/Images/"_s);

        const QByteArray oldBackground = FileBytes(m_casaFolder + u"/Images/T_0.png"_s);
        const QString chosen = m_dir->filePath(u"praia.png"_s);
        zenttest::WritePng(chosen, QSize(24, 32), Qt::blue);
        m_files->answers = {chosen};
        editor->CommandAction(u"Propriedades da Tela/Imagem de Fundo/Selecionar Imagem de Fundo"_s)->trigger();
        // A file of its own: the copied "T_0.png" stays as the copy holds it.
        const QString background = editor->Stage()->ImageNome();
        QVERIFY(background != u"T_0.png"_s);
        QCOMPARE(QImage(novaFolder + u"/Images/"_s + background).size(), QSize(24, 32));
        QCOMPARE(FileBytes(m_casaFolder + u"/Images/T_0.png"_s), oldBackground);
    }

    // The file Save As writes: its root sections in their order, the menu's
    // count of screens, the module names and each element's attributes in
    // the order Save As gives them; a slider's thumb picture last, and only
    // when it was copied.
    void writtenLayout_data()
    {
        QTest::addColumn<bool>("thumbCopied");
        QTest::newRow("thumb copied") << true;
        QTest::newRow("thumb missing") << false;
    }
    void writtenLayout()
    {
        QFETCH(bool, thumbCopied);
        ProjectModel model = form().Project();
        const ProjectModel modules = SampleProjectBuilder::newProject()
                                         .module(u"AA"_s, u"Dimmer Sala"_s, 203)
                                         .module(u"BB"_s, u"Rele Cozinha"_s, 101)
                                         .project();
        model.modules = modules.modules;
        model.commandClasses = SampleFiller().project().commandClasses;
        model.menus[0].janelas[0].clocks.append(SampleFiller().clock());
        model.menus[0].janelas[0].botoesfb[0].acoes.append(SampleAction(6, 4, QString(), u"Som"_s));
        form().Session().replaceModel(model);
        if (!thumbCopied)
            QVERIFY(QFile::remove(m_casaFolder + u"/Images/thumb.png"_s));
        saveAs(m_dir->filePath(u"Obras/Nova"_s));
        QVERIFY2(m_messages->shown.isEmpty(), qPrintable(m_messages->shown.value(0).text));

        const Element root = readRoot(m_dir->filePath(u"Obras/Nova/Nova.zif"_s));
        QCOMPARE(root.name, u"ZENTCOMPILER"_s);
        QCOMPARE(root.childNames(),
                 (QStringList{u"MENUS"_s, u"SIZE"_s, u"CENAS"_s, u"COMANDOS"_s, u"MONITORAMENTOS"_s,
                              u"MODULOSNOMES"_s, u"MODULOSIR"_s, u"MODULOSRTC"_s, u"SONS"_s, u"PROJETO"_s,
                              u"SEED"_s, u"MODULOS"_s, u"PROPRIEDADES"_s}));
        QCOMPARE(root.first(u"MODULOS"_s).children.size(), 2);
        QCOMPARE(root.first(u"MODULO"_s).attributes, QStringList{u"modulo_nome=Dimmer Sala"_s});
        QCOMPARE(root.first(u"MENU"_s).attributes,
                 (QStringList{u"menu_nome=Principal"_s, u"menu_child=1"_s, u"menu_menu=0"_s, u"menu_indice=0"_s}));
        const Element &screen = root.first(u"JANELA"_s);
        QCOMPARE(screen.attributeNames(),
                 (QStringList{u"j_nome"_s, u"j_imagem"_s, u"j_cor"_s, u"j_numero"_s, u"j_exclude"_s, u"j_menu"_s,
                              u"j_submenu"_s, u"j_indice"_s, u"j_seed"_s}));
        QCOMPARE(screen.childNames(),
                 (QStringList{u"BOTAO"_s, u"BOTAO"_s, u"BOTAOFB"_s, u"TRACKBAR"_s, u"CLOCK"_s}));
        QCOMPARE(screen.first(u"BOTAO"_s).attributeNames(),
                 (QStringList{u"b_caption"_s, u"b_modulo"_s, u"b_continuo"_s, u"b_tipo"_s, u"b_acao"_s,
                              u"b_funcao"_s, u"b_subfuncao"_s, u"b_left"_s, u"b_top"_s, u"b_height"_s,
                              u"b_width"_s, u"b_style"_s, u"b_layout"_s, u"b_fontsize"_s, u"b_fonttype"_s,
                              u"b_color"_s, u"b_fontcolor"_s, u"b_handle"_s, u"b_numeroseed"_s,
                              u"b_seedjanela"_s, u"b_imagem"_s, u"b_descricao"_s, u"b_pntcena"_s, u"b_nome"_s}));
        const QStringList actionNames{u"a_modulo"_s, u"a_funcao"_s, u"a_subfuncao"_s, u"a_continuo"_s,
                                      u"a_tipo"_s, u"a_pntcena"_s, u"a_acao"_s, u"a_descricao"_s};
        QCOMPARE(screen.first(u"BOTAO"_s).first(u"ACOES"_s).attributeNames(), actionNames);
        QCOMPARE(screen.first(u"BOTAOFB"_s).first(u"ACOES"_s).attributeNames(), actionNames);
        QCOMPARE(screen.first(u"BOTAOFB"_s).attributeNames(),
                 (QStringList{u"bfb_caption"_s, u"bfb_imagemon"_s, u"bfb_imagemoff"_s, u"bfb_textoon"_s,
                              u"bfb_textoff"_s, u"bfb_fbstyle"_s, u"bfb_modulo"_s, u"bfb_canal"_s,
                              u"bfb_moduloidx"_s, u"bfb_continuo"_s, u"bfb_tipo"_s, u"bfb_left"_s, u"bfb_top"_s,
                              u"bfb_height"_s, u"bfb_width"_s, u"bfb_style"_s, u"bfb_layout"_s, u"bfb_color"_s,
                              u"bfb_fontcolor"_s, u"bfb_fontsize"_s, u"bfb_fonttype"_s, u"bfb_handle"_s,
                              u"bfb_monitoramento"_s, u"bfb_numeroseed"_s, u"bfb_seedjanela"_s,
                              u"bfb_descricao"_s, u"bfb_pntcena"_s, u"bfb_acao"_s, u"bfb_nome"_s}));
        QStringList slider{u"tfb_left"_s,     u"tfb_top"_s,        u"tfb_height"_s,    u"tfb_width"_s,
                           u"tfb_style"_s,    u"tfb_layout"_s,     u"tfb_state"_s,     u"tfb_fbstyle"_s,
                           u"tfb_orientacao"_s, u"tfb_barwidth"_s, u"tfb_raio"_s,      u"tfb_barcolor"_s,
                           u"tfb_fbcolor"_s,  u"tfb_thumbcolor"_s, u"tfb_BorderColor"_s, u"tfb_canal"_s,
                           u"tfb_modulo"_s,   u"tfb_moduloidx"_s,  u"tfb_seed"_s,      u"tfb_janela"_s,
                           u"tfb_continuo"_s, u"tfb_handle"_s,     u"tfb_tipo"_s,      u"tfb_descricao"_s,
                           u"tfb_pntcena"_s,  u"tfb_funcao"_s,     u"tfb_subfuncao"_s, u"tfb_monitoramento"_s,
                           u"tfb_nome"_s};
        if (thumbCopied)
            slider << u"tfb_thumbimage"_s;
        QCOMPARE(screen.first(u"TRACKBAR"_s).attributeNames(), slider);
        QCOMPARE(screen.first(u"CLOCK"_s).attributeNames(),
                 (QStringList{u"c_left"_s, u"c_top"_s, u"c_height"_s, u"c_width"_s, u"c_fontcolor"_s,
                              u"c_numeroseed"_s, u"c_seedjanela"_s, u"c_fontsize"_s, u"c_fontname"_s,
                              u"c_fontstyle"_s, u"c_style"_s, u"c_handle"_s, u"c_nome"_s}));

        // The file reads back as the project it was written from.
        ProjectFileReader reader;
        QVERIFY2(reader.read(m_dir->filePath(u"Obras/Nova/Nova.zif"_s), ProjectModel{}),
                 qPrintable(reader.errorString()));
        QCOMPARE(reader.model().commandClasses, model.commandClasses);
        QCOMPARE(reader.model().modules, model.modules);
        QCOMPARE(reader.model().menus[0].janelas[0].trackbars[0].thumbimage,
                 thumbCopied ? u"thumb.png"_s : QString());
    }

private:
    // "Salvar Como..." from the ribbon, choosing that name.
    void saveAs(const QString &chosen)
    {
        m_files->answers = {chosen};
        form().RibbonItems().dxBarLargeButtonSalvarComo->trigger();
    }

    // The modified project, with "ultimo" on it, saved as the folder
    // chosen, where a folder stands in the way at that path below it.
    void saveModifiedAs(const QString &chosen, const QString &inTheWay)
    {
        QVERIFY(QDir().mkpath(chosen + inTheWay));
        form().MarkProjectModified();
        store().WriteSetting(u"ultimo"_s, m_casa);
        saveAs(chosen);
    }

    QString m_casaFolder;
    QString m_casa;
};

ZENT_TEST_MAIN_GUI(TestMainWindowSaveAs)
#include "tst_mainwindow_saveas.moc"

#include "FolderSnapshots.h"
#include "KilledAtStep.h"
#include "MainWindowFixture.h"
#include "PaintWatch.h"
#include "ReceivedArchive.h"
#include "SampleProjectBuilder.h"
#include "TestFiles.h"
#include "ZentTest.h"

#include "app/ApplicationWindows.h"
#include "app/Form_BackupList.h"
#include "app/Form_Main.h"
#include "core/files/ProjectFileReader.h"
#include "core/files/ZippedProjectManifest.h"
#include "core/util/ZipArchive.h"
#include "editors/ProjectConversion.h"
#include "editors/forms/Form_ImageEditor.h"
#include "editors/forms/Form_Propriedades.h"
#include "platform/widgets/NetGradient.h"
#include "platform/widgets/RibbonAction.h"
#include "platform/widgets/RibbonBar.h"
#include "platform/widgets/RibbonPictures.h"

#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QToolButton>

#include <functional>

#include <sys/resource.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The highest memory the test process has held, in bytes.
qint64 peakMemory()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_maxrss) * 1024;
}

} // namespace

// The project definitions dialog and the project converter, reached from
// the ribbon of the real main window.
class TestMainWindowProjectTools : public QObject, zenttest::MainWindowFixture {
    Q_OBJECT

    // "KivScreen Converter" from the ribbon: the new converter window.
    TForm_ImageEditor *openConverter()
    {
        form().RibbonItems().ConversordeProjetos1->trigger();
        const QList<TForm_ImageEditor *> windows = form().findChildren<TForm_ImageEditor *>();
        return windows.isEmpty() ? nullptr : windows.last();
    }

    TFormPropriedades &runProperties(const Script &script)
    {
        m_scripts << script;
        form().RibbonItems().Propriedades1->trigger();
        return *form().Peers().FormPropriedades;
    }

private slots:
    void init()
    {
        startMainWindow();
        placeWindows();
        // The projects folder outlives a test: each starts without projects.
        QDir(form().DirProjetos()).removeRecursively();
        m_file = sampleProjectFile(u"Casa"_s);
        form().SetProjectFolders(m_file);
        QDir().mkpath(form().Folders().ImagesFolder);
        QImage background(24, 32, QImage::Format_RGB32);
        background.fill(Qt::darkCyan);
        QVERIFY(background.save(form().Folders().ImagesFolder + u"T_3.png"_s));
        TJanelas screen = SampleScreen(u"Tela 1"_s, 0).image(u"T_3.png"_s);
        screen = SampleScreen(screen).add(SampleButton().at(10, 20, 50, 30).font(u"Arial"_s, 8));
        ProjectModel model = SampleProjectBuilder::newProject().name(u"Casa"_s).screenSize(240, 320).project();
        model.menus[0].janelas[0] = screen;
        model.ProjectDescription = u"Casa de praia"_s;
        form().Session().replaceModel(model);
        QVERIFY(form().SaveProject(m_file));
        form().MarkProjectSaved();
        m_messages->shown.clear();
    }
    void cleanup() { stopMainWindow(); }

    // "Propriedades do Projeto": the fields come from the project; "Confirmar"
    // stores them, asks before a new screen size, and marks the project modified.
    void propertiesConfirmed()
    {
        m_messages->answers << MessageService::Ok;
        TFormPropriedades &dialog = runProperties([](QDialog &d) {
            auto &p = static_cast<TFormPropriedades &>(d);
            QCOMPARE(p.windowTitle(), u"Definições do Projeto"_s);
            QCOMPARE(p.ColorScheme(), 15647140);
            QCOMPARE(p.EditNomeProjeto()->text(), u"Casa"_s);
            QCOMPARE(p.EditComprimento()->text(), u"240"_s);
            QCOMPARE(p.EditLargura()->text(), u"320"_s);
            QCOMPARE(p.Memo1()->toPlainText(), u"Casa de praia"_s);
            p.FormShow();
            QVERIFY(!p.suiCheckBoxAcelerometro()->isChecked());
            p.EditNomeProjeto()->setText(u"Casa Nova"_s);
            p.Memo1()->setPlainText(u"Casa de campo"_s);
            p.EditComprimento()->setText(u"480"_s);
            p.suiCheckBoxAcelerometro()->click();
            p.suiCheckBoxNuncaDesligar()->click();
            p.suiButton1()->click();
        });
        QCOMPARE(m_shown, QStringList{u"TFormPropriedades"_s});
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(m_messages->shown.value(0).text, TFormPropriedades::SizeQuestion);
        const ProjectModel &p = form().Project();
        QCOMPARE(p.ProjectName, u"Casa Nova"_s);
        QCOMPARE(p.ProjectDescription, u"Casa de campo"_s);
        QCOMPARE(p.ScreenWidth, 480);
        QCOMPARE(p.ScreenHeight, 320);
        QVERIFY(p.UseAccelerometer);
        QVERIFY(p.NeverSleep);
        QVERIFY(!p.UseShake);
        QVERIFY(form().ProjectModified());
        QVERIFY(form().windowTitle().startsWith(u"Casa Nova"_s));
    }

    // Nothing reaches the project before "Confirmar": not on "Cancelar", not
    // when the size question is refused, not from a size of 0.
    void propertiesNotApplied_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("result");
        QTest::newRow("cancelled") << u"480"_s << false << 0 << int(QDialog::Rejected);
        QTest::newRow("size question refused") << u"480"_s << true << int(MessageService::Cancel) << 0;
        QTest::newRow("size 0") << u"0"_s << true << 0 << 0;
        QTest::newRow("not a number") << u"abc"_s << true << 0 << 0;
    }
    void propertiesNotApplied()
    {
        QFETCH(QString, width);
        QFETCH(bool, confirm);
        QFETCH(int, answer);
        QFETCH(int, result);
        m_messages->answers << answer;
        const ProjectModel before = form().Project();
        TFormPropriedades &dialog = runProperties([&](QDialog &d) {
            auto &p = static_cast<TFormPropriedades &>(d);
            p.FormShow();
            p.Memo1()->setPlainText(u"Outra"_s);
            p.EditComprimento()->setText(width);
            p.suiCheckBoxUsarShake()->click();
            (confirm ? p.suiButton1() : p.suiButton2())->click();
        });
        QCOMPARE(dialog.result(), result);
        QCOMPARE(form().Project(), before);
        QVERIFY(!form().ProjectModified());
    }

    // "KivScreen Converter": a new window each time, on top and not blocking;
    // it writes the converted project with its pictures and leaves the open
    // project as it was, unsaved changes included.
    void converterFromTheRibbon()
    {
        form().Project().ProjectDescription = u"mudada"_s;
        form().MarkProjectModified();
        const ProjectModel before = form().Project();
        m_messages->answers << MessageService::Cancel; // keep the changes unsaved
        form().RibbonItems().ConversordeProjetos1->trigger();
        form().RibbonItems().ConversordeProjetos1->trigger();
        QList<TForm_ImageEditor *> windows = form().findChildren<TForm_ImageEditor *>();
        QCOMPARE(windows.size(), 2);
        QPointer<TForm_ImageEditor> converter = windows.first();
        QVERIFY(converter->isVisible());
        QVERIFY(!converter->isModal());
        // Above the main window, never above other programs.
        QCOMPARE(converter->windowType(), Qt::Tool);
        QCOMPARE(converter->parentWidget(), &form());
        QVERIFY(!(converter->windowFlags() & Qt::WindowStaysOnTopHint));
        QCOMPARE(converter->windowTitle(), u"Conversor de Formato de Projeto"_s);
        QCOMPARE(converter->label_largura()->text(), u"240"_s);
        QCOMPARE(converter->Label_Altura()->text(), u"320"_s);
        QVERIFY(converter->Check_ManterProporcao()->isChecked());
        windows.last()->close();

        converter->EditLargura()->clear();
        QTest::keyClicks(converter->EditLargura(), u"480"_s);
        QCOMPARE(converter->EditComprimento()->text(), u"640"_s);
        converter->Edit_Projeto_Name()->setText(u"Casa Grande"_s);
        m_messages->shown.clear();
        m_messages->answers << MessageService::Yes << MessageService::Yes;
        const QString folder = form().DirProjetos() + u"/Casa Grande"_s;
        // The project file comes last, once the pictures are there.
        bool projectFileBeforePictures = true;
        // Once the picture question is answered, the window paints what the
        // question covered before the pictures hold the thread: its first
        // paint shows no picture converted yet.
        bool pictureQuestionAnswered = false;
        QString fileAtFirstPaint = u"(no paint)"_s;
        const PaintWatch paints(converter, [&] {
            if (pictureQuestionAnswered) {
                fileAtFirstPaint = converter->Label_Arquivo()->text();
                pictureQuestionAnswered = false;
            }
        });
        m_messages->asked = [&](const QString &text) {
            if (text == TForm_ImageEditor::PicturesQuestion) {
                projectFileBeforePictures = QFile::exists(folder + u"/Casa Grande.zif"_s);
                pictureQuestionAnswered = true;
            }
        };
        converter->suiButton1()->click();
        m_messages->asked = {};
        QVERIFY(!projectFileBeforePictures);
        QVERIFY2(!fileAtFirstPaint.contains(u".png"_s) && fileAtFirstPaint != u"(no paint)"_s,
                 qPrintable(fileAtFirstPaint));

        QCOMPARE(zenttest::FilesBelow(folder), (QStringList{u"Casa Grande.zif"_s, u"Images/T_3_m.png"_s}));
        QCOMPARE(QImage(folder + u"/Images/T_3_m.png"_s).size(), QSize(48, 64));
        QCOMPARE(m_messages->shown.size(), 3);
        QCOMPARE(m_messages->shown[0].text, TForm_ImageEditor::CreateQuestion);
        QCOMPARE(m_messages->shown[1].text, TForm_ImageEditor::PicturesQuestion);
        QCOMPARE(m_messages->shown[2].text, u"Conversão concluída!\r\nO projeto foi salvo em: "_s
                                                + QDir::toNativeSeparators(folder + u"/"_s));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!converter);

        ProjectFileReader reader;
        QVERIFY2(reader.read(folder + u"/Casa Grande.zif"_s, ProjectModel{}), qPrintable(reader.errorString()));
        const TJanelas &screen = reader.model().menus[0].janelas[0];
        QCOMPARE(screen.imagem, u"T_3_m.png"_s);
        const TBotoes &b = screen.botoes[0];
        QCOMPARE((QList<int>{b.left, b.top, b.width, b.height, b.fontsize}), (QList<int>{20, 40, 100, 60, 16}));
        QCOMPARE(reader.model().ScreenWidth, 480);

        QCOMPARE(form().Project(), before);
        QVERIFY(form().ProjectModified());
    }

    // A picture that cannot be read is counted as an error and named in the
    // closing notice; the converted ones are counted apart.
    void converterListsFailedPictures()
    {
        QImage cursor(4, 4, QImage::Format_ARGB32);
        cursor.fill(Qt::red);
        QVERIFY(cursor.save(form().Folders().ImagesFolder + u"Cursor.png"_s));
        zenttest::WriteFile(form().Folders().ImagesFolder + u"T_3.png"_s, "not a picture at all");
        form().Project().menus[0].janelas[0].botoes[0].imagem = u"Cursor.png"_s;
        QPointer<TForm_ImageEditor> converter = openConverter();
        QVERIFY(converter);
        converter->Edit_Projeto_Name()->setText(u"Quebrado"_s);
        m_messages->answers << MessageService::Yes << MessageService::Yes;
        converter->suiButton1()->click();
        QCOMPARE(converter->Label_Inf_Arquivos()->text(), u"2"_s);
        QCOMPARE(converter->Label_Inf_Convertidos()->text(), u"1"_s);
        QCOMPARE(converter->Label_Inf_Erro()->text(), u"1"_s);
        QCOMPARE(converter->Label_TamanhoNovo()->text(), u"4 x 4"_s);
        const QString notice = m_messages->shown.last().text;
        QVERIFY2(notice.contains(u"Imagens não convertidas:\r\nT_3.png: Não foi possível ler a imagem"_s),
                 qPrintable(notice));
        const QString folder = form().DirProjetos() + u"/Quebrado"_s;
        QCOMPARE(zenttest::FilesBelow(folder), (QStringList{u"Images/Cursor_m.png"_s, u"Quebrado.zif"_s}));
    }

    // The converted project carries the sounds (their files copied into its
    // "Sounds"), the command classes and the monitoring groups its buttons
    // use.
    void converterCarriesTheAutomationData()
    {
        const QString sounds = form().Folders().SoundsFolder;
        QVERIFY(QDir().mkpath(sounds));
        zenttest::WriteFile(sounds + u"Campainha.wav"_s, "RIFF campainha");
        TRComando item;
        item.nome = u"Acender"_s;
        TRMonitor monitor;
        monitor.nome = u"Porta da frente"_s;
        ProjectModel model = SampleProjectBuilder(form().Project())
                                 .sound(u"Campainha.wav"_s, 0, sounds + u"Campainha.wav"_s, 4)
                                 .commandClass(u"Luzes"_s, {item})
                                 .monitorGroup(u"Portas"_s, {monitor})
                                 .project();
        model.menus[0].janelas[0].botoes[0].acoes = {SampleAction(6, 4, QString(), u"Som"_s)};
        form().Session().replaceModel(model);

        QPointer<TForm_ImageEditor> converter = openConverter();
        QVERIFY(converter);
        converter->Edit_Projeto_Name()->setText(u"Com Sons"_s);
        m_messages->answers << MessageService::Yes << MessageService::No;
        converter->suiButton1()->click();

        const QString folder = form().DirProjetos() + u"/Com Sons"_s;
        QCOMPARE(zenttest::FileBytes(folder + u"/Sounds/Campainha.wav"_s), QByteArray("RIFF campainha"));
        ProjectFileReader reader;
        QVERIFY2(reader.read(folder + u"/Com Sons.zif"_s, ProjectModel{}), qPrintable(reader.errorString()));
        QCOMPARE(reader.model().commandClasses, model.commandClasses);
        QCOMPARE(reader.model().monitorGroups, model.monitorGroups);
        QCOMPARE(reader.model().sounds.size(), 1);
        QCOMPARE(reader.model().sounds[0].nome, u"Campainha.wav"_s);
        QCOMPARE(reader.model().sounds[0].arquivo, folder + u"/Sounds/Campainha.wav"_s);
        QCOMPARE(form().Project().sounds[0].arquivo, sounds + u"Campainha.wav"_s); // the open project as it was
    }

    // A project name or a picture name that would reach outside its folder
    // is refused with a notice naming it, and nothing is written anywhere.
    void converterRefusesNamesOutsideTheirFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("named");
        QTest::newRow("project name") << u"../escaped"_s << QString() << u"\"../escaped\""_s;
        QTest::newRow("picture name") << u"Novo"_s << u"../../fora/pic.png"_s << u"\"../../fora/pic.png\""_s;
    }
    void converterRefusesNamesOutsideTheirFolder()
    {
        QFETCH(QString, name);
        QFETCH(QString, picture);
        QFETCH(QString, named);
        QVERIFY(QDir().mkpath(m_dir->filePath(u"fora"_s)));
        QImage outside(4, 4, QImage::Format_RGB32);
        outside.fill(Qt::red);
        QVERIFY(outside.save(m_dir->filePath(u"fora/pic.png"_s)));
        if (!picture.isEmpty())
            form().Project().menus[0].janelas[0].botoes[0].imagem = picture;
        QVERIFY(QDir().mkpath(form().DirProjetos()));
        const QStringList projectsBefore = zenttest::FilesBelow(QFileInfo(form().DirProjetos()).absolutePath());
        const QStringList here = zenttest::FilesBelow(m_dir->path());

        QPointer<TForm_ImageEditor> converter = openConverter();
        QVERIFY(converter);
        converter->Edit_Projeto_Name()->setText(name);
        m_messages->answers << MessageService::Yes << MessageService::Yes;
        converter->suiButton1()->click();

        QCOMPARE(m_messages->shown.size(), 2);
        QVERIFY2(m_messages->shown[1].text.contains(named), qPrintable(m_messages->shown[1].text));
        QCOMPARE(zenttest::FilesBelow(QFileInfo(form().DirProjetos()).absolutePath()), projectsBefore);
        QCOMPARE(zenttest::FilesBelow(m_dir->path()), here);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!converter);
    }

    // The side stripe of "Definições do Projeto" is a plain gradient: no
    // stray letters of a default caption over it.
    void definitionsStripeCarriesNoCaption()
    {
        QImage stripe;
        QString caption = u"?"_s;
        runProperties([&](QDialog &d) {
            auto &p = static_cast<TFormPropriedades &>(d);
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            caption = p.SideGradient()->Caption();
            stripe = p.SideGradient()->grab().toImage();
            p.suiButton2()->click();
        });
        QCOMPARE(caption, QString());
        QVERIFY(!stripe.isNull());
        // Top to bottom: every row holds one colour.
        for (int y = 0; y < stripe.height(); ++y) {
            for (int x = 1; x < stripe.width(); ++x)
                QCOMPARE(stripe.pixel(x, y), stripe.pixel(0, y));
        }
    }

    // "Carregar Backup" and the converter show their commands with the
    // pictures of the main ribbon's list, and the converter's pages show
    // their captions whole.
    void backupAndConverterRibbonsShowThemePictures()
    {
        const auto themed = [](const RibbonAction *action, const RibbonAction *mainItem) {
            QCOMPARE(action->largeImageIndex(), mainItem->largeImageIndex());
            QVERIFY(!RibbonPictures::themeName(action->largeImageIndex()).isEmpty());
            QCOMPARE(action->icon().pixmap(RibbonPictures::LargeSize).toImage(),
                     RibbonPictures::pixmap(action->largeImageIndex(), RibbonPictures::LargeSize).toImage());
        };
        const MainRibbonItems &main = form().RibbonItems();
        TFormBackupList *browser = form().Peers().FormBackupList;
        bool shown = false;
        QTimer::singleShot(0, browser, [&] {
            shown = browser->isVisible();
            // Closed first: a failed check must not leave the window waiting.
            browser->SairClick();
            themed(browser->ReverterPara(), main.dxBarLargeButtonCarregarBackup);
            themed(browser->Sair(), main.FecharTodas1);
            themed(browser->ListarPasta(), main.dxBarLargeButtonPastaAtual);
        });
        main.dxBarLargeButtonCarregarBackup->trigger();
        QVERIFY(shown);

        main.ConversordeProjetos1->trigger();
        QPointer<TForm_ImageEditor> converter = form().findChild<TForm_ImageEditor *>();
        QVERIFY(converter);
        QVERIFY(QTest::qWaitForWindowExposed(converter));
        RibbonGroup *tools = converter->Ribbon()->tabs().value(0)->group(u"Ferramentas de Conversão"_s);
        QVERIFY(tools);
        const QList<QAction *> items = tools->items();
        QCOMPARE(items.size(), 2);
        QCOMPARE(tools->buttonFor(items[0]), converter->suiButton1());
        QCOMPARE(tools->buttonFor(items[1]), converter->ToolButton4());
        QCOMPARE(items[0]->text(), u"Iniciar Conversão"_s);
        QCOMPARE(items[1]->text(), u"Fechar Janela"_s);
        themed(static_cast<RibbonAction *>(items[0]), main.ConversordeProjetos1);
        themed(static_cast<RibbonAction *>(items[1]), main.FecharTodas1);
        const QTabBar *pages = converter->Pages()->tabBar();
        QCOMPARE(pages->count(), 3);
        for (int i = 0; i < pages->count(); ++i) {
            const QRect tab = pages->tabRect(i);
            QVERIFY2(tab.right() < pages->width(), qPrintable(pages->tabText(i)));
            QVERIFY(tab.width() > pages->fontMetrics().horizontalAdvance(pages->tabText(i)));
        }
        converter->ToolButton4()->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!converter);
    }

    // A 46 KB picture of 4000 x 4000 pixels at x6.4 would come out 25600
    // pixels a side: it is refused before it is decoded, counted as an
    // error and named, and the conversion stays far below a gigabyte.
    void converterRefusesOversizedPictures()
    {
        QImage big(4000, 4000, QImage::Format_Indexed8);
        big.setColorTable({qRgb(0, 120, 200)});
        big.fill(0);
        QVERIFY(big.save(form().Folders().ImagesFolder + u"T_3.png"_s));
        big = QImage();
        QPointer<TForm_ImageEditor> converter = openConverter();
        QVERIFY(converter);
        converter->EditLargura()->clear();
        QTest::keyClicks(converter->EditLargura(), u"1536"_s);
        QCOMPARE(converter->EditComprimento()->text(), u"2048"_s);
        converter->Edit_Projeto_Name()->setText(u"Enorme"_s);
        m_messages->answers << MessageService::Yes << MessageService::Yes;
        converter->suiButton1()->click();

        QVERIFY2(peakMemory() < qint64(1) << 30, qPrintable(QString::number(peakMemory())));
        QCOMPARE(converter->Label_Inf_Arquivos()->text(), u"1"_s);
        QCOMPARE(converter->Label_Inf_Convertidos()->text(), u"0"_s);
        QCOMPARE(converter->Label_Inf_Erro()->text(), u"1"_s);
        QCOMPARE(converter->Label_TamanhoOriginal()->text(), u"4000 x 4000"_s);
        QCOMPARE(converter->Label_TamanhoNovo()->text(), u"25600 x 25600"_s);
        const QString notice = m_messages->shown.last().text;
        QVERIFY2(notice.contains(u"Imagens não convertidas:\r\nT_3.png: A imagem"_s) && notice.contains(u"8192"_s),
                 qPrintable(notice));
        const QString folder = form().DirProjetos() + u"/Enorme"_s;
        QCOMPARE(zenttest::FilesBelow(folder), QStringList{u"Enorme.zif"_s});
    }

    // A name whose folder exists is refused with the notice, whatever the
    // folder holds (the user's files, a zipped project of that name, links
    // leading out of it) and whether projects are kept zipped or not: at no
    // moment does anything below the projects folder change, nor where a
    // link leads.
    void converterRefusesAnExistingFolder_data()
    {
        QTest::addColumn<QString>("holding");
        QTest::addColumn<bool>("packing"); // "Usar Compactação" down
        for (const bool packing : {false, true}) {
            const char *packed = packing ? ", packing" : "";
            for (const char *holding : {"the user's files", "a zipped project", "nothing"})
                QTest::addRow("%s%s", holding, packed) << QString::fromLatin1(holding) << packing;
        }
        for (const char *link : {"Images", "Sounds", "Images/T_3_m.png"})
            QTest::addRow("a link %s", link) << QString::fromLatin1(link) << false;
        QTest::newRow("a file of that name") << u"a file"_s << true;
    }
    void converterRefusesAnExistingFolder()
    {
        QFETCH(QString, holding);
        QFETCH(bool, packing);
        const QString projects = form().DirProjetos();
        const QString folder = projects + u"/Casa Nova"_s;
        const QString outside = m_dir->filePath(u"fora"_s);
        zenttest::WriteFile(outside + u"/pasta/keep.png"_s, "keep");
        QVERIFY(QDir().mkpath(projects));
        const bool link = holding.startsWith(u"Images"_s) || holding == u"Sounds"_s;
        if (holding == u"a file"_s) {
            zenttest::WriteFile(folder, "the user's file");
        } else if (holding == u"nothing"_s) {
            QVERIFY(QDir().mkpath(folder));
        } else {
            zenttest::WriteFile(folder + u"/notas.txt"_s, "the user's notes");
            if (!link)
                zenttest::WriteFile(folder + u"/Images/T_3_m.png"_s, "the user's picture");
        }
        if (holding == u"a zipped project"_s)
            zenttest::ReceivedArchive{folder + u"/"_s, u"Casa Nova.zif"_s, "the user's project file",
                                      {{u"T_3.png"_s, "the user's archived picture"}}}
                .write(folder + u"/Casa Nova.ziz"_s);
        if (link) {
            const QString placed = folder + u'/' + holding;
            QVERIFY(QDir().mkpath(QFileInfo(placed).path()));
            QVERIFY(QFile::link(outside + (holding.endsWith(u".png"_s) ? u"/pasta/keep.png"_s : u"/pasta"_s),
                                placed));
        }
        if (packing) {
            form().Peers().FormCompactar->SetMessageService(m_messages);
            form().RibbonItems().dxBarLargeButtonCompactarProjetos->trigger(); // down
        }
        const QMap<QString, QByteArray> before = zenttest::ContentBelow(projects);
        const QMap<QString, QByteArray> outsideBefore = zenttest::ContentBelow(outside);

        QPointer<TForm_ImageEditor> converter = openConverter();
        QVERIFY(converter);
        converter->Edit_Projeto_Name()->setText(u"Casa Nova"_s);
        m_messages->answers << MessageService::Yes << MessageService::Yes;
        zenttest::FolderSnapshots snapshots(projects, zenttest::FolderSnapshots::Noted::Bytes);
        converter->suiButton1()->click();
        const QList<QStringList> states = snapshots.stop();

        QCOMPARE(m_messages->texts(), (QStringList{TForm_ImageEditor::CreateQuestion,
                                                   u"Já existe um projeto com esse nome, tente novamente."_s}));
        QCOMPARE(states.size(), 1);
        QCOMPARE(zenttest::ContentBelow(projects), before);
        QCOMPARE(zenttest::ContentBelow(outside), outsideBefore);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!converter);
    }

    // "Iniciar Conversão" killed at each step of a conversion, one kill a
    // run, the pack's steps included when projects are kept zipped: no
    // folder or file of the new project's name is left (but after the last
    // move, the project whole, whose stray mark the next conversion removes),
    // only a folder of the program's own beside it, the projects there, the user's folders
    // named like the program's working folders and the open project stay
    // byte for byte, and the next conversion of that name removes what the
    // killed one left, and only that, and converts whole. The kill is real: a child
    // process converts and ends itself, at once and without tidying, at
    // step k.
    void converterKilledAtEveryStep_data()
    {
        QTest::addColumn<bool>("packing");
        QTest::newRow("plain") << false;
        QTest::newRow("Usar Compactação") << true;
    }
    void converterKilledAtEveryStep()
    {
        QFETCH(bool, packing);
        // Two pictures and a sound: every kind of file a conversion writes.
        QImage button(6, 4, QImage::Format_ARGB32);
        button.fill(Qt::red);
        QVERIFY(button.save(form().Folders().ImagesFolder + u"Botao.png"_s));
        const QString sounds = form().Folders().SoundsFolder;
        zenttest::WriteFile(sounds + u"Campainha.wav"_s, "RIFF campainha");
        ProjectModel model = SampleProjectBuilder(form().Project())
                                 .sound(u"Campainha.wav"_s, 0, sounds + u"Campainha.wav"_s, 4)
                                 .project();
        model.menus[0].janelas[0].botoes[0].imagem = u"Botao.png"_s;
        form().Session().replaceModel(model);
        QVERIFY(form().SaveProject(m_file));
        form().MarkProjectSaved();
        if (packing) {
            form().Peers().FormCompactar->SetMessageService(m_messages);
            form().RibbonItems().dxBarLargeButtonCompactarProjetos->trigger(); // down
        }
        const QString projects = form().DirProjetos();
        zenttest::WriteFile(projects + u"/Outra/Outra.zif"_s, "another project");
        // The user's own folders, named exactly as the program names its
        // working folders: never taken for its leftovers.
        const QString users = u".zentscreen-convert-Us3r00"_s;
        zenttest::WriteFiles(projects + u'/', {{users + u"/notas.txt"_s, "the user's notes"},
                                               {users + u"/foto.png"_s, "the user's photo"},
                                               {u".zentscreen-restore-Us3r00/notas.txt"_s, "the user's notes"}});
        const QMap<QString, QByteArray> others = zenttest::ContentBelow(projects);
        const QString source = QFileInfo(m_file).path();
        const QMap<QString, QByteArray> sourceBefore = zenttest::ContentBelow(source);
        const QString name = u"Casa Grande"_s;
        const QString folder = projects + u'/' + name;
        const QString done = u"Conversão concluída!\r\nO projeto foi salvo em: "_s
                             + QDir::toNativeSeparators(folder + u"/"_s);
        const QString otherName = u"Outra Casa"_s;
        const QString otherFolder = projects + u'/' + otherName;
        const QString otherDone = u"Conversão concluída!\r\nO projeto foi salvo em: "_s
                                  + QDir::toNativeSeparators(otherFolder + u"/"_s);

        int kills = 0;
        int killedAfterMove = 0;
        for (int step = 1;; ++step) {
            const QString at = u"killed at step %1"_s.arg(step);
            QPointer<TForm_ImageEditor> converter = openConverter();
            QVERIFY(converter);
            converter->EditLargura()->clear();
            QTest::keyClicks(converter->EditLargura(), u"480"_s);
            converter->Edit_Projeto_Name()->setText(name);
            m_messages->answers = {MessageService::Yes, MessageService::Yes};
            m_messages->shown.clear();
            QVERIFY(zenttest::PoolThreadsEnded());
            const zenttest::ChildEnd end = zenttest::RunKilledAtStep(step, [&](const std::function<void()> &nextStep) {
                QObject::connect(converter, &TForm_ImageEditor::ConversionStep, converter, nextStep);
                QObject::connect(&form().Peers().FormCompactar->Zip(), &ZippedProject::PackProgress, converter,
                                 nextStep);
                converter->suiButton1()->click();
                return m_messages->texts().value(2) == done;
            });
            if (end == zenttest::ChildEnd::Finished) {
                // The conversion has fewer steps: every one was tried, and
                // this one ran to its end.
                converter->close();
                break;
            }
            QVERIFY2(end == zenttest::ChildEnd::Killed, qPrintable(at));
            ++kills;

            if (QFileInfo(folder).isDir()) {
                // Killed right after the move: the project is whole in its
                // place but for the mark of the folder it was built in. The
                // next conversion, of another name, removes that mark
                // through its record, and says it is done.
                ++killedAfterMove;
                QVERIFY2(QFileInfo(folder + u"/.zentscreen-mark"_s).isFile(), qPrintable(at));
                m_messages->answers = {MessageService::Yes, MessageService::Yes};
                m_messages->shown.clear();
                converter->Edit_Projeto_Name()->setText(otherName);
                converter->suiButton1()->click();
                QVERIFY2(m_messages->texts().value(2) == otherDone,
                         qPrintable(at + u": "_s + m_messages->texts().join(u'|')));
                checkConverted(folder, packing);
                checkConverted(otherFolder, packing);
                if (QTest::currentTestFailed())
                    return;
                QVERIFY(QDir(folder).removeRecursively());
                QVERIFY(QDir(otherFolder).removeRecursively());
                QVERIFY2(zenttest::ContentBelow(projects) == others, qPrintable(at));
                continue;
            }

            // Nothing of that name; beside the projects, at most the
            // program's own folder.
            QVERIFY2(!QFileInfo::exists(folder) && !QFileInfo(folder).isSymLink(), qPrintable(at));
            QMap<QString, QByteArray> left = zenttest::ContentBelow(projects);
            QStringList staging;
            left.removeIf([&](const auto &entry) {
                const QString top = entry.key().section(u'/', 0, 0);
                if (!ProjectConversion::isStagingFolderName(top) || top == users)
                    return false;
                if (!staging.contains(top))
                    staging << top;
                return true;
            });
            QVERIFY2(staging.size() <= 1, qPrintable(at));
            QVERIFY2(left == others, qPrintable(at));
            QVERIFY2(zenttest::ContentBelow(source) == sourceBefore, qPrintable(at));

            // The next conversion of that name, in this window.
            m_messages->shown.clear();
            converter->suiButton1()->click();
            QVERIFY2(m_messages->texts().value(2) == done, qPrintable(at + u": "_s + m_messages->texts().join(u'|')));
            checkConverted(folder, packing);
            if (QTest::currentTestFailed())
                return;
            QMap<QString, QByteArray> now = zenttest::ContentBelow(projects);
            now.removeIf([&](const auto &entry) { return entry.key().startsWith(name); });
            QVERIFY2(now == others, qPrintable(at));
            QVERIFY(QDir(folder).removeRecursively());
        }
        qInfo("%d kills", kills);
        QVERIFY2(kills >= (packing ? 9 : 7), qPrintable(QString::number(kills)));
        QCOMPARE(killedAfterMove, 1);
        // The run that was not killed converted as ever.
        checkConverted(folder, packing);
        QVERIFY(zenttest::ContentBelow(source) == sourceBefore);
    }

    // A link where the converted project goes leading out of the projects
    // folder is refused as the new-project dialog refuses it, as a name
    // taken; nothing is written where it leads, nor a project file anywhere.
    void converterRefusesLinksLeadingOutside_data()
    {
        QTest::addColumn<QString>("link");   // below the projects folder
        QTest::addColumn<QString>("target"); // below the outside folder; empty: a link leading nowhere
        QTest::newRow("project folder") << u"Novo"_s << u"pasta"_s;
        QTest::newRow("project folder leading nowhere") << u"Novo"_s << QString();
    }
    void converterRefusesLinksLeadingOutside()
    {
        QFETCH(QString, link);
        QFETCH(QString, target);
        const QString outside = m_dir->filePath(u"fora"_s);
        zenttest::WriteFile(outside + u"/pasta/keep.png"_s, "keep");
        const QString project = form().DirProjetos() + u"/Novo"_s;
        const QString placed = form().DirProjetos() + u'/' + link;
        QVERIFY(QDir().mkpath(QFileInfo(placed).path()));
        QVERIFY(QFile::link(target.isEmpty() ? outside + u"/nada"_s : outside + u'/' + target, placed));

        QPointer<TForm_ImageEditor> converter = openConverter();
        QVERIFY(converter);
        converter->Edit_Projeto_Name()->setText(u"Novo"_s);
        m_messages->answers << MessageService::Yes << MessageService::Yes;
        converter->suiButton1()->click();

        // The new-project dialog's words for a name taken.
        QCOMPARE(m_messages->shown.last().text, u"Já existe um projeto com esse nome, tente novamente."_s);
        QCOMPARE(zenttest::FilesBelow(outside), QStringList{u"pasta/keep.png"_s});
        QCOMPARE(zenttest::FileBytes(outside + u"/pasta/keep.png"_s), QByteArray("keep"));
        QVERIFY(!QFileInfo::exists(project + u"/Novo.zif"_s));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!converter);
    }

private:
    // The converted project in the folder whole: its project file naming its
    // own sounds, the resized pictures, the sound and, when projects are
    // kept zipped, the archive of them all, which names that folder as the
    // project's.
    static void checkConverted(const QString &folder, bool packing)
    {
        const QString name = QFileInfo(folder).fileName();
        QStringList expected{name + u".zif"_s, u"Images/Botao_m.png"_s, u"Images/T_3_m.png"_s,
                             u"Sounds/Campainha.wav"_s};
        if (packing)
            expected << name + u".ziz"_s;
        expected.sort();
        QCOMPARE(zenttest::FilesBelow(folder), expected);
        QCOMPARE(QImage(folder + u"/Images/T_3_m.png"_s).size(), QSize(48, 64));
        ProjectFileReader reader;
        QVERIFY2(reader.read(folder + u'/' + name + u".zif"_s, ProjectModel{}), qPrintable(reader.errorString()));
        QCOMPARE(reader.model().menus[0].janelas[0].imagem, u"T_3_m.png"_s);
        QCOMPARE(reader.model().sounds.value(0).arquivo, folder + u"/Sounds/Campainha.wav"_s);
        if (!packing)
            return;
        QTemporaryDir unpacked;
        const ZipExtractResult extracted = ZipArchive::Extract(folder + u'/' + name + u".ziz"_s, unpacked.path());
        QVERIFY2(extracted.ok, qPrintable(extracted.error));
        ZippedProjectManifest manifest;
        QVERIFY(ReadZippedProjectManifest(zenttest::FileBytes(unpacked.filePath(u"resources.xml"_s)), &manifest));
        QCOMPARE(manifest.projectPath, QDir::cleanPath(folder) + u'/');
        QCOMPARE(manifest.projectName, name + u".zif"_s);
        QCOMPARE(zenttest::FileBytes(unpacked.filePath(name + u".zif"_s)),
                 zenttest::FileBytes(folder + u'/' + name + u".zif"_s));
        QCOMPARE(manifest.images, (QStringList{u"Botao_m.png"_s, u"T_3_m.png"_s}));
        QCOMPARE(manifest.sounds, QStringList{u"Campainha.wav"_s});
    }

    QString m_file;
};

ZENT_TEST_MAIN_GUI(TestMainWindowProjectTools)
#include "tst_mainwindow_projecttools.moc"

#include "ZentTest.h"
#include "SampleProjectBuilder.h"
#include "ScriptedMessageService.h"
#include "TestFiles.h"

#include "app/ApplicationWindows.h"
#include "app/Form_Main.h"
#include "core/files/ProjectFileReader.h"
#include "core/settings/RegZentavo.h"
#include "editors/forms/Form_ImageEditor.h"
#include "editors/forms/Form_Propriedades.h"
#include "platform/widgets/RibbonAction.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <functional>

using namespace Qt::Literals::StringLiterals;

// The project definitions dialog and the project converter, reached from
// the ribbon of the real main window.
class TestMainWindowProjectTools : public QObject {
    Q_OBJECT
    using Script = std::function<void(QDialog &)>;

    TForm1 &form() { return m_windows->Form1(); }

    TFormPropriedades &runProperties(const Script &script)
    {
        m_scripts << script;
        form().RibbonItems().Propriedades1->trigger();
        return *form().Peers().FormPropriedades;
    }

private slots:
    void init()
    {
        QFile::remove(qEnvironmentVariable("ZENTSCREEN_REGISTRY"));
        TRegZentavo(ProductZentScreen, QCoreApplication::applicationFilePath()).InitProductKeys(ProductZentScreen);
        m_dir = std::make_unique<QTemporaryDir>();
        m_windows = std::make_unique<ApplicationWindows>(15647140);
        m_messages = std::make_shared<ScriptedMessageService>();
        form().SetMessageService(m_messages);
        form().SetModalRunner([this](QDialog &dialog) {
            m_shown << QString::fromLatin1(dialog.metaObject()->className());
            dialog.setResult(0);
            if (!m_scripts.isEmpty())
                m_scripts.takeFirst()(dialog);
            return dialog.result();
        });
        form().Timer1()->stop();
        form().Timer1Timer();
        m_shown.clear();
        m_file = m_dir->filePath(u"Casa/Casa.zif"_s);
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
        form().Session().ReplaceModel(model);
        QVERIFY(form().SaveProject(m_file));
        form().MarkProjectSaved();
        m_messages->shown.clear();
    }
    void cleanup()
    {
        m_windows.reset();
        m_dir.reset();
        m_scripts.clear();
    }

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
        converter->suiButton1()->click();

        const QString folder = form().DirProjetos() + u"/Casa Grande"_s;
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
        QFile broken(form().Folders().ImagesFolder + u"T_3.png"_s);
        QVERIFY(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        broken.write("not a picture at all");
        broken.close();
        form().Project().menus[0].janelas[0].botoes[0].imagem = u"Cursor.png"_s;
        form().RibbonItems().ConversordeProjetos1->trigger();
        QPointer<TForm_ImageEditor> converter = form().findChild<TForm_ImageEditor *>();
        QVERIFY(converter);
        converter->Edit_Projeto_Name()->setText(u"Quebrado"_s);
        m_messages->answers << MessageService::Yes << MessageService::Yes;
        converter->suiButton1()->click();
        QCOMPARE(converter->Label_Inf_Arquivos()->text(), u"2"_s);
        QCOMPARE(converter->Label_Inf_Convertidos()->text(), u"1"_s);
        QCOMPARE(converter->Label_Inf_Erro()->text(), u"1"_s);
        QCOMPARE(converter->Label_TamanhoNovo()->text(), u"4 x 4"_s);
        QVERIFY(m_messages->shown.last().text.endsWith(u"Imagens não convertidas:\r\nT_3.png"_s));
        const QString folder = form().DirProjetos() + u"/Quebrado"_s;
        QCOMPARE(zenttest::FilesBelow(folder), (QStringList{u"Images/Cursor_m.png"_s, u"Quebrado.zif"_s}));
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ApplicationWindows> m_windows;
    std::shared_ptr<ScriptedMessageService> m_messages;
    QList<Script> m_scripts;
    QStringList m_shown;
    QString m_file;
};

ZENT_TEST_MAIN_GUI(TestMainWindowProjectTools)
#include "tst_mainwindow_projecttools.moc"

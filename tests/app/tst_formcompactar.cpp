#include "SampleProjectBuilder.h"
#include "ScriptedMessageService.h"
#include "TestFiles.h"
#include "ZentTest.h"

#include "app/Form_Compactar.h"
#include "platform/widgets/ElidedLabel.h"
#include "core/files/ProjectFileWriter.h"
#include "core/scheme/ColorScheme.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>

using zenttest::WriteFile;

namespace {

} // namespace

class TestFormCompactar : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_project;
    QString m_file;

    // A window as every caller prepares it, answering to a scripted box.
    std::unique_ptr<TFormCompactar> preparedWindow(std::shared_ptr<ScriptedMessageService> &messages)
    {
        auto window = std::make_unique<TFormCompactar>();
        messages = std::make_shared<ScriptedMessageService>();
        window->SetMessageService(messages);
        window->SetButtonsHidden(1);
        window->SetColorScheme(SchemeBlue);
        window->Zip().SetTempBase(m_dir.path() + QStringLiteral("/temp/"));
        return window;
    }

private slots:
    void init()
    {
        m_project = m_dir.path() + QLatin1Char('/') + QString::fromLatin1(QTest::currentTestFunction())
                    + QStringLiteral("/Casa/");
        m_file = m_project + QStringLiteral("Casa.zif");
        WriteFile(m_project + QStringLiteral("Images/T_1.png"), "picture");
        WriteFile(m_project + QStringLiteral("Sounds/Sound_1.wav"), "sound");
        QVERIFY(ProjectFileWriter().save(SampleProjectBuilder::newProject().name(QStringLiteral("Casa")).project(),
                                         m_file));
    }

    void startsWithItsCaptionAndResetDisplay()
    {
        TFormCompactar window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Processando Interface Zentavo"));
        QCOMPARE(window.Mode(), 0);
        QCOMPARE(window.LabelParte()->text(), QStringLiteral("Porcentagem por arquivo"));
        QCOMPARE(window.LabelTodo()->text(), QStringLiteral("Porcentagem total"));
        QCOMPARE(window.LabelIntegridade()->text(), QStringLiteral("Verificando integridade dos arquivos"));
        QCOMPARE(window.suiProgressBarParte()->maximum(), 100);
        QCOMPARE(window.suiProgressBarTodo()->value(), 0);
        QVERIFY(window.suiProgressBarIntegridade()->isHidden());
        QVERIFY(window.LabelIntegridade()->isHidden());
    }

    void onlyAChangedModeSetsTheCaption()
    {
        TFormCompactar window;
        window.SetMode(1);
        QCOMPARE(window.windowTitle(), QStringLiteral("Descompactando Arquivos de Interface"));
        window.setWindowTitle(QStringLiteral("x"));
        window.SetMode(1);
        QCOMPARE(window.windowTitle(), QStringLiteral("x"));
        window.SetMode(0);
        QCOMPARE(window.windowTitle(), QStringLiteral("Compactando Arquivos de Interface"));
        QCOMPARE(window.Mode(), 0);
    }

    void schemesAndButtonPanel()
    {
        TFormCompactar window;
        window.SetColorScheme(SchemeBlack);
        QCOMPARE(window.RibbonScheme(), QStringLiteral("Black"));
        QCOMPARE(window.Panel()->palette().color(QPalette::Window), QColor(0x69, 0x69, 0x69));
        window.SetColorScheme(123);
        QCOMPARE(window.ColorScheme(), 123);
        QCOMPARE(window.RibbonScheme(), QStringLiteral("Blue"));
        QCOMPARE(window.Panel()->palette().color(QPalette::Window), ColorFromCode(SchemeBlue));

        QVERIFY(!window.ButtonPanel()->isHidden());
        window.SetButtonsHidden(1);
        QVERIFY(window.ButtonPanel()->isHidden());
        window.SetButtonsHidden(0);
        QVERIFY(!window.ButtonPanel()->isHidden());
    }

    void runWithoutAFileWarns()
    {
        std::shared_ptr<ScriptedMessageService> messages;
        auto window = preparedWindow(messages);
        QVERIFY(!window->Run());
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown.first().caption, QStringLiteral("suiDialog"));
        QCOMPARE(messages->shown.first().text,
                 QStringLiteral("O arquivo informado não pode ser aberto pelo kivzip."));
    }

    void packShowsItsProgressAndClosesTheWindow()
    {
        std::shared_ptr<ScriptedMessageService> messages;
        auto window = preparedWindow(messages);
        window->SetMode(0);
        window->SetFileName(m_file);
        window->show();
        QStringList perFile;
        connect(&window->Zip(), &ZippedProject::PackProgress, this,
                [&] { perFile.append(window->LabelParte()->text()); });

        QVERIFY(window->PackProject(m_file));

        QVERIFY(!window->isVisible());
        QVERIFY(messages->shown.isEmpty());
        QVERIFY(QFile::exists(m_project + QStringLiteral("Casa.ziz")));
        QVERIFY(perFile.contains(QStringLiteral("Compactando Casa.zif")));
        QCOMPARE(window->LabelTodo()->text(), QStringLiteral("Total compactado"));
        QCOMPARE(window->suiProgressBarTodo()->value(), 100);
    }

    void runUnpacksAndReportsTheRestore()
    {
        std::shared_ptr<ScriptedMessageService> messages;
        auto window = preparedWindow(messages);
        QVERIFY(window->PackProject(m_file));
        QVERIFY(QFile::remove(m_project + QStringLiteral("Images/T_1.png")));

        window->SetMode(1);
        window->SetFileName(m_project + QStringLiteral("Casa.ziz"));
        window->show();
        QVERIFY(window->Run());

        QCOMPARE(window->LabelParte()->text(), QStringLiteral("Descompactando resources.xml"));
        QCOMPARE(window->LabelTodo()->text(), QStringLiteral("Total descompactado"));
        QCOMPARE(window->suiProgressBarParte()->value(), 100);
        QVERIFY(!window->suiProgressBarIntegridade()->isHidden());
        QCOMPARE(window->suiProgressBarIntegridade()->maximum(), 3);
        QCOMPARE(window->suiProgressBarIntegridade()->value(), 3);
        QCOMPARE(window->LabelIntegridade()->text(), QStringLiteral("Verificando ") + m_file);
        QVERIFY(QFile::exists(m_project + QStringLiteral("Images/T_1.png")));
        QCOMPARE(window->LastResult().projectFile, m_file);
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown.first().caption, QStringLiteral("Status da Compactação"));
        QCOMPARE(messages->shown.first().text, QStringLiteral("Processo de descompactação concluído!\r\n"
                                                              "O projeto foi restaurado em: ")
                                                   + QDir::toNativeSeparators(m_project));
        QVERIFY(window->isVisible()); // Run leaves closing to the caller

        // Showing again resets the display.
        window->hide();
        window->show();
        QVERIFY(window->suiProgressBarIntegridade()->isHidden());
        QCOMPARE(window->LabelParte()->text(), QStringLiteral("Porcentagem por arquivo"));
    }

    // A path longer than the window is cut in its middle: the file name being
    // put in place shows, the whole path in the label's text and tool tip.
    void longPathShowsItsFileName()
    {
        const QString deep = m_project + QStringLiteral("uma pasta com um nome bem comprido/").repeated(8);
        const QString file = deep + QStringLiteral("Projeto da Casa de Praia.zif");
        QVERIFY(QDir().mkpath(deep));
        QVERIFY(ProjectFileWriter().save(SampleProjectBuilder::newProject().name(QStringLiteral("Casa")).project(), file));
        std::shared_ptr<ScriptedMessageService> messages;
        auto window = preparedWindow(messages);
        QVERIFY(window->PackProject(file));
        QVERIFY(QFile::remove(file));

        window->SetMode(1);
        window->SetFileName(deep + QStringLiteral("Projeto da Casa de Praia.ziz"));
        window->show();
        QVERIFY(window->Run());

        ElidedLabel *label = window->LabelIntegridade();
        QCOMPARE(label->text(), QStringLiteral("Verificando ") + file);
        QVERIFY(label->isCut());
        QVERIFY2(label->shownText().startsWith(QStringLiteral("Verificando ")), qPrintable(label->shownText()));
        QVERIFY2(label->shownText().endsWith(QStringLiteral("Projeto da Casa de Praia.zif")), qPrintable(label->shownText()));
        QVERIFY(label->width() <= window->width());
    }

    // A restore that cannot be done whole is not done: the message says why
    // and that the folder was left as it was.
    void unpackThatCannotBeWholeReportsFailure()
    {
        std::shared_ptr<ScriptedMessageService> messages;
        auto window = preparedWindow(messages);
        QVERIFY(window->PackProject(m_file));
        // The restore folder exists as a file: the sound cannot be put there.
        QVERIFY(QDir(m_project + QStringLiteral("Sounds")).removeRecursively());
        WriteFile(m_project + QStringLiteral("Sounds"), "in the way");
        QVERIFY(QFile::remove(m_project + QStringLiteral("Images/T_1.png")));

        QVERIFY(!window->UnpackProject(m_project + QStringLiteral("Casa.ziz")));

        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown.first().caption, QStringLiteral("Status da Compactação"));
        QCOMPARE(messages->shown.first().text,
                 QStringLiteral("O projeto não foi descompactado: \"%1\" não é uma pasta. Nenhum arquivo do projeto "
                                "foi alterado.")
                     .arg(QDir::toNativeSeparators(m_project + QStringLiteral("Sounds"))));
        QVERIFY(!QFileInfo::exists(m_project + QStringLiteral("Images/T_1.png")));
        QVERIFY(window->LastResult().projectFile.isEmpty());
    }

    void brokenArchiveIsReportedAsFailure()
    {
        std::shared_ptr<ScriptedMessageService> messages;
        auto window = preparedWindow(messages);
        const QString archive = m_project + QStringLiteral("Casa.ziz");
        QVERIFY(window->PackProject(m_file));
        QFile file(archive);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.resize(file.size() / 2));
        file.close();

        QVERIFY(!window->UnpackProject(archive));

        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->shown.first().caption, QStringLiteral("Status da Compactação"));
        QVERIFY2(messages->shown.first().text.startsWith(QStringLiteral("O projeto não foi descompactado: ")),
                 qPrintable(messages->shown.first().text));
    }

    void emptyFileNameDoesNothing()
    {
        std::shared_ptr<ScriptedMessageService> messages;
        auto window = preparedWindow(messages);
        QVERIFY(!window->UnpackProject(QString()));
        QVERIFY(!window->PackProject(QString()));
        QVERIFY(messages->shown.isEmpty());
        QCOMPARE(window->Mode(), 0);
    }
};

ZENT_TEST_MAIN_GUI(TestFormCompactar)
#include "tst_formcompactar.moc"

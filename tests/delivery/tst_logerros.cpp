#include "ZentTest.h"

#include "DeliverySamples.h"
#include "ScriptedMessageService.h"
#include "core/project/ProjectSession.h"
#include "core/scheme/ColorScheme.h"
#include "delivery/forms/ErrosFrame.h"
#include "delivery/forms/Form_LogErros.h"
#include "platform/widgets/ElidedLabel.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// One menu "Principal" with screens "Tela 1" (id 1, one push button
// "Botao_0" of id 31) and "Tela 2" (id 2).
TMenu_Geral handedMenus()
{
    return SampleProjectBuilder()
        .menu(u"Principal"_s)
        .screen(SampleScreen(u"Tela 1"_s, 1).add(SampleButton().ids(31, 0, 0, u"Botao_0"_s)))
        .screen(SampleScreen(u"Tela 2"_s, 2))
        .menus();
}

// A writer that reports the given problems and writes nothing.
VerificationProject reporting(const QList<TLogError> &problems, bool ok = true)
{
    VerificationProject project;
    project.writeDeviceModel = [problems, ok](const TMenu_Geral &expanded, ProblemSink *sink) {
        for (const TLogError &p : problems)
            sink->AddProblem(p);
        CompileResult result;
        result.ok = ok;
        result.menus = expanded;
        if (!ok)
            result.error = u"acesso negado"_s;
        return result;
    };
    return project;
}

const TLogError ownScreenLink{0, 0, 0, 0, ObjectPushButton, CategoryScreenLink, 0x10002};
const TLogError repeatedScreen{0, 1, -1, -1, ObjectScreen, CategoryScreenLink, 3};

struct Fixture {
    TLogErros window;
    std::shared_ptr<ScriptedMessageService> messages = std::make_shared<ScriptedMessageService>();

    Fixture(const VerificationProject &project)
    {
        window.SetMessageService(messages);
        window.SetMenus(handedMenus());
        window.SetProject(project);
        window.SetColorScheme(SchemeBlue);
    }

    // As the launcher does: target, collapse, show; then the timer's run.
    void showAndRun(int target = TLogErros::TargetSimulate)
    {
        window.SetTarget(target);
        window.Collapse();
        window.show();
        QVERIFY(window.TimerCompilar()->isActive());
        QCOMPARE(window.TimerCompilar()->interval(), 100);
        window.TimerCompilarTimer();
    }
};

} // namespace

class TestLogErros : public QObject {
    Q_OBJECT
private slots:
    void listsTheProblemsFound()
    {
        Fixture f(reporting({ownScreenLink, repeatedScreen}));
        f.showAndRun();
        QVERIFY(!f.window.TimerCompilar()->isActive());
        QCOMPARE(f.window.windowTitle(), u"Verificando Projeto"_s);
        // Counted with the problem that has no sentence; listed without it.
        QCOMPARE(f.window.SummaryLabel()->text(), u"Foram encontrados 2 problemas no projeto."_s);
        QVERIFY(!f.window.SummaryLabel()->isHidden());
        QVERIFY(!f.window.ArrowButton()->isHidden());
        const QList<TItemLogErro *> rows = f.window.ErrosFrame()->Rows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0]->SeverityLabel()->text(), u"WARNING"_s);
        QCOMPARE(rows[0]->SeverityLabel()->palette().color(QPalette::WindowText), ColorFromCode(55295));
        QCOMPARE(rows[0]->MessageLabel()->text(),
                 u"O componente Botao_0 pertencente a janela Principal | Tela 1 aponta para a própria janela."_s);
        QCOMPARE(rows[0]->GoToErrorButton()->text(), u"Ir para o erro"_s);
        QVERIFY(f.messages->shown.isEmpty());
    }

    void showingEmptiesTheList()
    {
        Fixture f(reporting({ownScreenLink}));
        // From a compile that ran without the window.
        f.window.AddProblem(0, 0, -1, -1, ObjectScreen, CategoryPicture, 0x100);
        f.showAndRun();
        QCOMPARE(f.window.Problems(), QList<TLogError>{ownScreenLink});
        f.window.close();

        f.window.SetProject(reporting({}));
        f.window.show();
        QVERIFY(f.window.Problems().isEmpty());
        QVERIFY(f.window.ErrosFrame()->Rows().isEmpty());
        f.window.TimerCompilarTimer();
        QCOMPARE(f.window.SummaryLabel()->text(), u"Não foram encontrados problemas no projeto."_s);
        QVERIFY(f.window.ArrowButton()->isHidden());
        QVERIFY(f.window.ErrosFrame()->Rows().isEmpty());
    }

    void cleanProjectOfASession()
    {
        QTemporaryDir dir;
        ProjectSession session;
        session.setProjectFolders(dir.path() + u"/Casa/Casa.zif"_s);
        const ProjectFolders folders = session.folders();
        QDir().mkpath(folders.OutputImagesFolder);
        QDir().mkpath(folders.OutputSoundsFolder);
        session.model().menus = handedMenus();
        const ProjectModel &model = session.model();
        bool packAsked = false;
        Fixture f(VerificationProjectOf(session, [&] {
            CompileOptions options;
            options.packDeviceFile = [&](const QString &, QString *) { return packAsked = true; };
            return options;
        }));
        TMenu_Geral compiled;
        connect(&f.window, &TLogErros::DeviceModelCompiled, this, [&](const TMenu_Geral &m) { compiled = m; });
        f.showAndRun();
        QCOMPARE(f.window.SummaryLabel()->text(), u"Não foram encontrados problemas no projeto."_s);
        QCOMPARE(f.window.ProgressBar()->maximum(), CountProgressSteps(model.menus));
        QCOMPARE(f.window.ProgressBar()->value(), f.window.ProgressBar()->maximum());
        QCOMPARE(compiled.size(), 1);
        QVERIFY(QFile::exists(folders.ScreenXmlFile));
        QVERIFY(packAsked);
    }

    void executarContinuesTheDelivery_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("caption");
        QTest::newRow("simulate") << 63 << u"Executar"_s;
        QTest::newRow("Windows Mobile") << 95 << u"Windows Mobile"_s;
        QTest::newRow("Apple") << 96 << u"Apple Devices"_s;
        QTest::newRow("Android") << 97 << u"Android"_s;
    }

    void executarContinuesTheDelivery()
    {
        QFETCH(int, target);
        QFETCH(QString, caption);
        Fixture f(reporting({ownScreenLink}));
        QSignalSpy executar(&f.window, &TLogErros::ExecutarRequested);
        f.window.SetTarget(target);
        f.window.show();
        // Before the run there is no device file to deliver.
        f.window.ExecutarButton()->click();
        QCOMPARE(executar.count(), 0);
        f.window.TimerCompilarTimer();
        QCOMPARE(f.window.ExecutarButton()->text(), caption);
        QCOMPARE(f.window.ExecutarPictureIndex(), target);
        f.window.ExecutarButton()->click();
        QCOMPARE(executar.count(), 1);
        QCOMPARE(executar.first().first().toInt(), target);
        QVERIFY(f.window.isVisible());
    }

    void unknownTargetIsToldAndDoesNothing()
    {
        Fixture f(reporting({}));
        f.window.SetTarget(97);
        f.messages->shown.clear();
        f.window.SetTarget(64);
        QCOMPARE(f.window.Target(), 64);
        QCOMPARE(f.messages->shown.size(), 1);
        QCOMPARE(f.messages->shown[0].text,
                 u"A opção escolhida não pode ser executada pois ainda não existe uma função adequada para o uso."_s);
        QCOMPARE(f.window.ExecutarButton()->text(), u"Android"_s);
        QSignalSpy executar(&f.window, &TLogErros::ExecutarRequested);
        f.window.show();
        f.window.TimerCompilarTimer();
        f.window.dxBarLargeButtonBotaoExecutarClick();
        QCOMPARE(executar.count(), 0);
    }

    void failedWriteIsNoSuccess()
    {
        Fixture f(reporting({ownScreenLink}, false));
        QSignalSpy executar(&f.window, &TLogErros::ExecutarRequested);
        QSignalSpy compiled(&f.window, &TLogErros::DeviceModelCompiled);
        f.showAndRun();
        QCOMPARE(f.messages->shown.size(), 1);
        QCOMPARE(f.messages->shown[0].text, u"O arquivo screen.xml não foi gerado: acesso negado"_s);
        QVERIFY(f.window.SummaryLabel()->isHidden());
        QVERIFY(f.window.ErrosFrame()->Rows().isEmpty());
        QVERIFY(!f.window.ExecutarButton()->isEnabled());
        f.window.dxBarLargeButtonBotaoExecutarClick();
        QCOMPARE(executar.count(), 0);
        QCOMPARE(compiled.count(), 0);
    }

    void goToErrorNamesScreenAndObject()
    {
        const TLogError objectGone{0, 1, 5, -1, ObjectPushButton, CategoryPicture, 0x100};
        const TLogError screenGone{3, 0, 0, 0, ObjectPushButton, CategoryScreenLink, 0x10002};
        Fixture f(reporting({ownScreenLink, objectGone, screenGone}));
        QSignalSpy goTo(&f.window, &TLogErros::GoToErrorRequested);
        f.showAndRun();
        const QList<TItemLogErro *> rows = f.window.ErrosFrame()->Rows();
        QCOMPARE(rows.size(), 3);

        rows[0]->GoToErrorButton()->click();
        QCOMPARE(goTo.count(), 1);
        QCOMPARE(goTo.takeFirst().first().value<ErrorLocation>(),
                 (ErrorLocation{0, 0, 1, ObjectPushButton, 0, 31, u"Botao_0"_s}));

        rows[1]->GoToError();
        QCOMPARE(goTo.count(), 1);
        const ErrorLocation screenOnly = goTo.takeFirst().first().value<ErrorLocation>();
        QCOMPARE(screenOnly.screenId, 2);
        QVERIFY(!screenOnly.hasObject());

        // A screen outside the menus opens nothing.
        rows[2]->GoToError();
        QCOMPARE(goTo.count(), 0);
    }

    void collapseAndExpand()
    {
        Fixture f(reporting({ownScreenLink}));
        f.showAndRun();
        QCOMPARE(f.window.height(), TLogErros::CollapsedHeight);
        QVERIFY(!f.window.IsExpanded());
        QCOMPARE(f.window.ArrowButton()->arrowType(), Qt::DownArrow);
        QVERIFY(f.window.ErrosFrame()->isHidden());
        QCOMPARE(f.window.SavedListHeight(), 120);
        QCOMPARE(f.window.width(), 583);

        f.window.ArrowButton()->click();
        QVERIFY(f.window.IsExpanded());
        QCOMPARE(f.window.ArrowButton()->arrowType(), Qt::UpArrow);
        QVERIFY(!f.window.ErrosFrame()->isHidden());
        QCOMPARE(f.window.height(), TLogErros::CollapsedHeight + 120);
        QCoreApplication::processEvents();
        const TItemLogErro *row = f.window.ErrosFrame()->Rows().first();
        QCOMPARE(row->width(), f.window.ErrosFrame()->viewport()->width());
        QCOMPARE(row->MessageLabel()->geometry(), QRect(81, 2, row->width() - 192, 20));
        QCOMPARE(row->GoToErrorButton()->geometry(), QRect(row->width() - 100, 2, 80, 20));
        // Narrowed until the message is cut, the row shows the cut with "…"
        // and holds the whole message as its tool tip; wide again, it shows
        // all of it.
        const QString message = row->MessageLabel()->text();
        f.window.resize(300, f.window.height());
        QCoreApplication::processEvents();
        QVERIFY(row->MessageLabel()->isCut());
        QVERIFY(row->MessageLabel()->shownText().endsWith(QChar(0x2026)));
        QVERIFY(row->MessageLabel()->toolTip().contains(message.toHtmlEscaped()));
        QCOMPARE(row->MessageLabel()->text(), message);
        f.window.resize(2000, f.window.height());
        QCoreApplication::processEvents();
        QCOMPARE(row->MessageLabel()->shownText(), message);
        QVERIFY(row->MessageLabel()->toolTip().isEmpty());

        f.window.resize(600, TLogErros::CollapsedHeight + 150);
        f.window.close();
        QCOMPARE(f.window.SavedListHeight(), 150);
        QCOMPARE(f.window.SavedWidth(), 600);

        f.window.Collapse();
        QVERIFY(!f.window.isVisible());
        QCOMPARE(f.window.height(), TLogErros::CollapsedHeight);
        QCOMPARE(f.window.maximumHeight(), TLogErros::CollapsedHeight);
        f.window.show();
        QCOMPARE(f.window.width(), 600);
    }

    // "Executar" and the targets' captions read whole, in every scheme: the
    // button is as wide as its caption needs, and its text stands out from
    // its light face.
    void executarCaptionReadsWhole_data()
    {
        QTest::addColumn<int>("scheme");
        QTest::addColumn<int>("target");
        for (const int scheme : {SchemeBlue, SchemeBlack, SchemeSilver}) {
            for (const int target : {TLogErros::TargetSimulate, TLogErros::TargetWindowsMobile,
                                     TLogErros::TargetApple, TLogErros::TargetAndroid})
                QTest::addRow("%d/%d", scheme, target) << scheme << target;
        }
    }
    void executarCaptionReadsWhole()
    {
        QFETCH(int, scheme);
        QFETCH(int, target);
        Fixture f(reporting({}));
        f.window.SetColorScheme(scheme);
        f.showAndRun(target);
        QToolButton *button = f.window.ExecutarButton();
        QVERIFY(button->width() >= button->sizeHint().width());
        QVERIFY(button->geometry().right() < f.window.ButtonPanel()->width());
        QCOMPARE(f.window.ButtonPanel()->geometry().right(), f.window.width() - 1);
        const QPalette colours = button->palette();
        const int face = colours.color(button->backgroundRole()).lightness();
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Disabled})
            QVERIFY(qAbs(colours.color(group, QPalette::ButtonText).lightness() - face) > 120);
    }

    void colourSchemeFallsBackToBlue()
    {
        Fixture f(reporting({}));
        f.window.SetColorScheme(SchemeBlack);
        QCOMPARE(f.window.ColorScheme(), SchemeBlack);
        QCOMPARE(f.window.TopPanel()->palette().color(QPalette::Window), ColorFromCode(SchemeBlack));
        f.window.SetColorScheme(12345);
        QCOMPARE(f.window.ColorScheme(), SchemeBlue);
        QCOMPARE(f.window.ButtonPanel()->palette().color(QPalette::Window), ColorFromCode(SchemeBlue));
    }
};

ZENT_TEST_MAIN_GUI(TestLogErros)
#include "tst_logerros.moc"

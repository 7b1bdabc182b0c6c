/*
 * Tests the delivery verification run and the problem texts it produces. Each case starts from one
 * small sample project and adds a single fault. It then runs RunVerification, which writes the
 * device model in a temporary project folder, and renders every collected problem as
 * "code|SEVERITY|message" for comparison. Further cases call CheckDuplicateNames,
 * BuildProblemMessage, the severity helpers and LocateProblem directly, to pin down duplicate
 * marking, progress step counts, a failed write ending the run, indices that fall outside the
 * menus, and finding where a problem sits.
 */
#include "ZentTest.h"

#include "DeliverySamples.h"
#include "delivery/CompileProject.h"
#include "delivery/ProjectVerification.h"

using namespace Qt::StringLiterals;

namespace {

// A project of one menu "Principal" with one screen "Tela 1" (id 1) and an
// empty screen "Tela 2" (id 2); each case adds its one fault.
ProjectModel baseProject()
{
    // The scene "Noite" and the sound "Campainha" registered here are what the clean case's
    // actions name. The sound's file is the only one verify writes to the sounds folder.
    return SampleProjectBuilder()
        .menu(u"Principal"_s)
        .screen(SampleScreen(u"Tela 1"_s, 1))
        .screen(SampleScreen(u"Tela 2"_s, 2))
        .scene(u"Noite"_s, 12, 7)
        .sound(u"Campainha"_s, 0, u"Campainha"_s, 3)
        .project();
}

TJanelas &firstScreen(ProjectModel &p)
{
    // Precondition: the project has at least one menu holding at least one screen, which
    // baseProject guarantees.
    return p.menus[0].janelas[0];
}

void addButton(ProjectModel &p, const TGFuncoes &actions, const QString &picture = {})
{
    // Buttons are appended in call order, so the n-th call gives the button that messages name
    // Botao_(n-1). A button with an empty picture produces no picture problem in these cases.
    TBotoes b;
    b.acoes = actions;
    b.imagem = picture;
    b.pntcena = 7; // the button's own scene, which its actions do not use
    firstScreen(p).botoes.append(b);
}

// Each value selects one change in projectWith. None is the project that verifies without
// problems.
enum class Fault {
    None,
    ScreenPictureMissing,
    ScreenPictureTooSmall,
    ButtonPictureMissing,
    FeedbackOnPictureMissing,
    SceneUnset,
    SceneLost,
    LinkToDeletedScreen,
    LinkToOwnScreen,
    SoundUnset,
    SoundFileMissing,
    ScreenNamesRepeated,
};

ProjectModel projectWith(Fault fault)
{
    ProjectModel p = baseProject();
    switch (fault) {
    case Fault::None:
        // A button that names scene "Noite", links to screen id 2 (the other screen, "Tela 2"),
        // plays "Campainha", and uses "ok.png". Together with the "fundo.png" background, every
        // file it refers to is written by verify, so no problem is expected.
        addButton(p, {SampleAction(1, 7, {}, u"Noite"_s), SampleAction(0, 2), SampleAction(6, 3, {}, u"Campainha"_s)},
                  u"ok.png"_s);
        firstScreen(p).imagem = u"fundo.png"_s;
        break;
    case Fault::ScreenPictureMissing:
        // verify never writes "sumiu.png", so this gives error 0x100.
        firstScreen(p).imagem = u"sumiu.png"_s;
        break;
    case Fault::ScreenPictureTooSmall:
        // verify writes "curta.png" with only 8 bytes, so the file exists but gives the 0x10101
        // warning instead of 0x100.
        firstScreen(p).imagem = u"curta.png"_s;
        break;
    case Fault::ButtonPictureMissing:
        // Three buttons without a picture come first, so the faulty fourth one is named Botao_3 in
        // the expected message.
        for (int i = 0; i < 3; ++i)
            addButton(p, {});
        addButton(p, {}, u"sumiu.png"_s);
        break;
    case Fault::FeedbackOnPictureMissing: {
        // Only the on picture is missing; "ok.png" exists, so a single problem names "liga.png"
        // and BotaoFB_0.
        TBotoesFB f;
        f.imagemon = u"liga.png"_s;
        f.imagemoff = u"ok.png"_s;
        firstScreen(p).botoesfb.append(f);
        break;
    }
    case Fault::SceneUnset:
        // The scene action carries 0 where the clean case carries the scene's 7. Its message still
        // names "Noite", with code 0x200.
        addButton(p, {SampleAction(1, 0, {}, u"Noite"_s)});
        break;
    case Fault::SceneLost:
        // The first action gives no problem. The second refers to 99 and the name "Antiga",
        // neither of which is in the project, and gives code 0x201.
        addButton(p, {SampleAction(2, -1), SampleAction(1, 99, {}, u"Antiga"_s)});
        break;
    case Fault::LinkToDeletedScreen:
        // No screen has id 55, so this gives the 0x10000 warning, whose message names no screen.
        addButton(p, {SampleAction(0, 55)});
        break;
    case Fault::LinkToOwnScreen:
        // Id 1 is the id of "Tela 1", the screen holding the button, so this gives the 0x10002
        // warning.
        addButton(p, {SampleAction(0, 1)});
        break;
    case Fault::SoundUnset:
        // A sound action with -1 gives error 0x500.
        addButton(p, {SampleAction(6, -1)});
        break;
    case Fault::SoundFileMissing: {
        // The sound list is replaced by "Buzina", whose file is not in the sounds folder, so this
        // gives 0x501. The action sits on a slider, so the message names FBTrack_0.
        p.sounds = {TSom{u"Buzina"_s, 0, u"Buzina"_s, 4}};
        TTrackBars t;
        t.acoes = {SampleAction(6, 4, {}, u"Buzina"_s)};
        firstScreen(p).trackbars.append(t);
        break;
    }
    case Fault::ScreenNamesRepeated:
        // Renaming the second screen to "Tela 1" flags both screens with code 3, which has no
        // sentence.
        p.menus[0].janelas[1].nome = u"Tela 1"_s;
        break;
    }
    return p;
}

// The outcome of one verification: the result, with its verified copy of the menus, and the
// problems collected on the way.
struct Run {
    CompileResult result;
    ProblemList problems;
};

// Verifies a project in a temporary project folder holding "ok.png",
// "fundo.png", the 8-byte "curta.png" and the sound "Campainha".
void verify(const ProjectModel &model, Run &run)
{
    // The folder holds only these files; any other picture or sound the model names is missing on
    // disk.
    deliverysamples::TempProject folder;
    for (const QString &name : {u"ok.png"_s, u"fundo.png"_s})
        deliverysamples::writeFile(folder.folders.ImagesFolder + name, deliverysamples::pictureBytes(name));
    deliverysamples::writeFile(folder.folders.ImagesFolder + u"curta.png"_s, "12345678");
    deliverysamples::writeFile(folder.folders.SoundsFolder + u"Campainha"_s, "RIFF....WAVE");
    // Copied to a local so the reference lambda captures a value that lives until RunVerification,
    // which calls it before this function returns.
    const ProjectFolders folders = folder.folders;
    const DeviceModelWriter write = [&](const TMenu_Geral &expanded, ProblemSink *sink) {
        return WriteDeviceModel(model, expanded, folders, {}, {}, sink);
    };
    // The problems land in run.problems, and run.result.menus keeps the menus that described later
    // reads names from.
    run.result = RunVerification(write, ExpandedProjectMenus(model), &run.problems);
}

// "code|SEVERITY|message" for each problem, the code in hexadecimal.
QStringList described(const Run &run, const TCenas_Geral &scenes)
{
    // A sentence must be present exactly when BuildProblemMessage says the code is listed. A
    // mismatch adds a marker line, so the comparison fails. The code is written in hexadecimal, so
    // code 0x10101 reads "10101".
    QStringList out;
    for (const TLogError &problem : run.problems.problems()) {
        ProblemText text;
        // Names such as "Principal | Tela 1" come from the verified menus in the result, not from
        // the model.
        const bool listed = BuildProblemMessage(problem, run.result.menus, scenes, &text);
        if (listed == text.message.isEmpty())
            out.append(u"listed without a sentence"_s);
        out.append(u"%1|%2|%3"_s.arg(QString::number(problem.code, 16), SeverityText(text.severity), text.message));
    }
    return out;
}

// The parameter order differs from the TLogError brace order: action comes last here and defaults
// to -1.
TLogError problemAt(int menu, int screen, int component, int kind, int category, int code, int action = -1)
{
    return TLogError{menu, screen, component, action, kind, category, code};
}

} // namespace

// Needed so QFETCH can read the Fault column.
Q_DECLARE_METATYPE(Fault)

class TestVerification : public QObject {
    Q_OBJECT
private slots:
    // One row per fault. The clean project expects no line, and each other row expects exactly the
    // single problem its fault causes, except the duplicate-name row.
    void eachFaultGivesItsProblem_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("clean project") << Fault::None << QStringList{};
        QTest::newRow("missing background picture")
            << Fault::ScreenPictureMissing
            << QStringList{u"100|ERROR|A imagem sumiu.png apontada pela janela Principal | Tela 1 não foi encontrada "
                           u"no sistema."_s};
        QTest::newRow("background picture of 8 bytes")
            << Fault::ScreenPictureTooSmall
            << QStringList{u"10101|WARNING|A imagem curta.png apontada pela janela Principal | Tela 1 não é uma "
                           u"imagem válida."_s};
        QTest::newRow("missing push-button picture")
            << Fault::ButtonPictureMissing
            << QStringList{u"100|ERROR|A imagem sumiu.png apontada por Botao_3 em Principal | Tela 1 não foi "
                           u"encontrada no sistema."_s};
        QTest::newRow("missing on picture")
            << Fault::FeedbackOnPictureMissing
            << QStringList{u"100|ERROR|A imagem liga.png apontada por BotaoFB_0 em Principal | Tela 1 não foi "
                           u"encontrada no sistema."_s};
        QTest::newRow("scene not chosen")
            << Fault::SceneUnset
            << QStringList{u"200|ERROR|A cena Noite indicada por Botao_0 na tela Principal | Tela 1 não existe no "
                           u"projeto."_s};
        QTest::newRow("scene gone from the project")
            << Fault::SceneLost
            << QStringList{u"201|ERROR|A cena Antiga indicada por Botao_0 na tela Principal | Tela 1 não está "
                           u"configurada de forma correta."_s};
        QTest::newRow("link to a deleted screen")
            << Fault::LinkToDeletedScreen
            << QStringList{u"10000|WARNING|A janela apontada por Botao_0 ainda não existe no projeto"_s};
        QTest::newRow("link to its own screen")
            << Fault::LinkToOwnScreen
            << QStringList{u"10002|WARNING|O componente Botao_0 pertencente a janela Principal | Tela 1 aponta para "
                           u"a própria janela."_s};
        QTest::newRow("sound not chosen")
            << Fault::SoundUnset
            << QStringList{u"500|ERROR|O som indicado pelo objeto Botao_0 na tela Principal | Tela 1 não existe no "
                           u"projeto."_s};
        QTest::newRow("sound file missing")
            << Fault::SoundFileMissing
            << QStringList{u"501|ERROR|O som Buzina indicado pelo objeto FBTrack_0 na tela Principal | Tela 1 não "
                           u"foi encontrado no projeto."_s};
        // Counted, but without a sentence.
        QTest::newRow("two screens of one name")
            << Fault::ScreenNamesRepeated << QStringList{u"3|OTHER|"_s, u"3|OTHER|"_s};
    }

    // The run must succeed first, so a failed write shows its error rather than a confusing list
    // mismatch.
    void eachFaultGivesItsProblem()
    {
        QFETCH(Fault, fault);
        QFETCH(QStringList, expected);
        const ProjectModel model = projectWith(fault);
        Run run;
        verify(model, run);
        QVERIFY2(run.result.ok, qPrintable(run.result.error));
        QCOMPARE(described(run, model.scenes), expected);
    }

    // The model is const and stays unmarked. Only the verified copy's screens get dup, and each
    // screen is reported with component -1.
    void repeatedScreenNamesAreMarkedOnTheCopyOnly()
    {
        const ProjectModel model = projectWith(Fault::ScreenNamesRepeated);
        Run run;
        verify(model, run);
        QVERIFY(run.result.menus[0].janelas[0].dup);
        QVERIFY(run.result.menus[0].janelas[1].dup);
        QVERIFY(!model.menus[0].janelas[0].dup);
        QVERIFY(!model.menus[0].janelas[1].dup);
        QCOMPARE(run.problems.problems(),
                 (QList<TLogError>{problemAt(0, 0, -1, ObjectScreen, CategoryScreenLink, 3),
                                   problemAt(0, 1, -1, ObjectScreen, CategoryScreenLink, 3)}));
    }

    // Calls the name check directly. Menus A and A pair, and buttons x and x pair. The camera x
    // does not pair with a button, since kinds are compared apart, and "Relógio" and "relógio"
    // differ in case.
    void repeatedNamesMarkEveryMemberAndReportObjectsOnce()
    {
        TMenu_Geral menus(3);
        menus[0].nome = u"A"_s;
        menus[1].nome = u"B"_s;
        menus[2].nome = u"A"_s;
        menus[1].janelas.resize(1);
        TJanelas &s = menus[1].janelas[0];
        s.botoes.resize(3);
        s.botoes[0].nome = u"x"_s;
        s.botoes[1].nome = u"y"_s;
        s.botoes[2].nome = u"x"_s;
        s.cameras.resize(1);
        s.cameras[0].nome = u"x"_s; // another kind: no pair
        s.clocks.resize(2);
        s.clocks[0].name = u"Relógio"_s;
        s.clocks[1].name = u"relógio"_s; // case counts

        ProblemList problems;
        CheckDuplicateNames(menus, &problems);
        QVERIFY(menus[0].dup && !menus[1].dup && menus[2].dup);
        QVERIFY(s.botoes[0].dup && !s.botoes[1].dup && s.botoes[2].dup);
        QVERIFY(!s.cameras[0].dup && !s.clocks[0].dup);
        // Marked menus are not reported; one step per screen and per object.
        QCOMPARE(problems.problems(),
                 (QList<TLogError>{problemAt(1, 0, 0, ObjectPushButton, CategoryObject, 0x10402),
                                   problemAt(1, 0, 2, ObjectPushButton, CategoryObject, 0x10402)}));
        // One step for screen B, plus 3 buttons + 1 camera + 2 clocks = 6 objects, gives 7.
        QCOMPARE(problems.steps(), 1 + 6);

        ProblemText text;
        // Screen B has no name, so the screen part is "B | " followed by an empty name, leaving
        // two spaces before "deste".
        QVERIFY(BuildProblemMessage(problems.problems().first(), menus, {}, &text));
        QCOMPARE(text.message, u"Já existe outro objeto com o nome de x na tela B | "_s + u" deste projeto."_s);
    }

    // For the full sample project, the steps counted during a real run equal what
    // CountProgressSteps predicts from the menus.
    void progressStepsMatchTheRun()
    {
        deliverysamples::TempProject folder;
        deliverysamples::placeFiles(folder.folders);
        const ProjectModel model = CompileSampleProject();
        ProblemList problems;
        const ProjectFolders folders = folder.folders;
        const CompileResult result = RunVerification(
            [&](const TMenu_Geral &expanded, ProblemSink *sink) {
                return WriteDeviceModel(model, expanded, folders, CompileSampleFeedbackTable(), {}, sink);
            },
            ExpandedProjectMenus(model), &problems);
        QVERIFY(result.ok);
        QCOMPARE(problems.steps(), CountProgressSteps(model.menus));
    }

    // The writer fails, so the run stops with that error. Duplicate checking never runs, even on
    // menus with repeated names, and no steps are counted.
    void failedWriteEndsTheRun()
    {
        ProblemList problems;
        const CompileResult result = RunVerification(
            [](const TMenu_Geral &expanded, ProblemSink *) {
                CompileResult failed;
                failed.menus = expanded;
                failed.error = u"disco cheio"_s;
                return failed;
            },
            projectWith(Fault::ScreenNamesRepeated).menus, &problems);
        QVERIFY(!result.ok);
        QCOMPARE(result.error, u"disco cheio"_s);
        // The name check did not run.
        QVERIFY(problems.problems().isEmpty());
        QCOMPARE(problems.steps(), 0);
        // An empty writer also makes the run fail.
        QVERIFY(!RunVerification({}, {}, &problems).ok);
    }

    // Indices outside the menus leave empty names in the sentence instead of failing. With menu 5,
    // both the component and screen names are empty. An out-of-range object, or an unknown kind
    // 12, falls back to the screen form "apontada pela janela".
    void indicesOutsideTheMenusGiveEmptyTexts_data()
    {
        QTest::addColumn<int>("menu");
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("component");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("menu gone") << 5 << 0 << 0 << int(ObjectPushButton) << 0x10002
                                   << u"O componente  pertencente a janela  aponta para a própria janela."_s;
        QTest::newRow("screen gone") << 0 << -1 << 0 << int(ObjectPushButton) << 0x10000
                                     << u"A janela apontada não existe no projeto"_s;
        QTest::newRow("object gone: the screen variant")
            << 0 << 0 << 9 << int(ObjectPushButton) << 0x100
            << u"A imagem  apontada pela janela Principal | Tela 1 não foi encontrada no sistema."_s;
        QTest::newRow("object of an unknown kind")
            << 0 << 0 << 0 << 12 << 0x10101 << u"A imagem  apontada pela janela Principal | Tela 1 não é uma imagem válida."_s;
        QTest::newRow("action gone") << 0 << 0 << 0 << int(ObjectPushButton) << 0x201
                                     << u"A cena  indicada por Botao_0 na tela Principal | Tela 1 não está configurada "
                                        u"de forma correta."_s;
    }

    void indicesOutsideTheMenusGiveEmptyTexts()
    {
        QFETCH(int, menu);
        QFETCH(int, screen);
        QFETCH(int, component);
        QFETCH(int, kind);
        QFETCH(int, code);
        QFETCH(QString, message);
        // In the SceneLost project, Botao_0 has two actions, so action index 7 is out of range and
        // the scene name comes out empty.
        ProjectModel model = projectWith(Fault::SceneLost);
        const TMenu_Geral menus = ExpandedProjectMenus(model);
        ProblemText text;
        QVERIFY(BuildProblemMessage(TLogError{menu, screen, component, 7, kind, CategoryScene, code}, menus,
                                    model.scenes, &text));
        QCOMPARE(text.message, message);
    }

    void codeWithoutSentence()
    {
        ProblemText text;
        // An unknown code is not listed: the severity is Other and the message stays empty.
        QVERIFY(!BuildProblemMessage(problemAt(0, 0, -1, ObjectScreen, CategoryPicture, 0x999), {}, {}, &text));
        QCOMPARE(text.severity, int(SeverityOther));
        QVERIFY(text.message.isEmpty());
        QCOMPARE(SeverityText(2), u"CAUTION"_s);
        QCOMPARE(SeverityText(7), u"OTHER"_s);
        QCOMPARE(ProblemSeverity(0x10502), int(SeverityWarning));
        QCOMPARE(ProblemSeverity(0x503), int(SeverityError));
    }

    // LocateProblem turns problem indices into a location that carries the screen id (1 here), the
    // button's numeroseed and the name Botao_0.
    void locatingAProblem()
    {
        ProjectModel model = projectWith(Fault::LinkToOwnScreen);
        TMenu_Geral menus = ExpandedProjectMenus(model);
        menus[0].janelas[0].botoes[0].numeroseed = 31;

        const auto found = LocateProblem(problemAt(0, 0, 0, ObjectPushButton, CategoryScreenLink, 0x10002), menus);
        QVERIFY(found);
        QCOMPARE(*found, (ErrorLocation{0, 0, 1, ObjectPushButton, 0, 31, u"Botao_0"_s}));

        // Screen index 1 is "Tela 2" with id 2. It has no component 4, so a location is still
        // found, but without an object.
        const auto objectGone = LocateProblem(problemAt(0, 1, 4, ObjectPushButton, CategoryPicture, 0x100), menus);
        QVERIFY(objectGone);
        QCOMPARE(objectGone->screenId, 2);
        QVERIFY(!objectGone->hasObject());

        // Screen index 2 and menu -1 do not exist, so no location is returned.
        QVERIFY(!LocateProblem(problemAt(0, 2, -1, ObjectScreen, CategoryPicture, 0x100), menus));
        QVERIFY(!LocateProblem(problemAt(-1, 0, -1, ObjectScreen, CategoryPicture, 0x100), menus));
    }
};

ZENT_TEST_MAIN_CORE(TestVerification)
#include "tst_verification.moc"

/*
 * Builds the records and projects the tests share. SampleFiller hands out values from one counter:
 * every number(), colour() and text() call uses up the next value, so a record built with nested
 * calls gets distinct values across all its fields and sub-records. AsReadBack turns a built
 * project into the form it takes once read back from its file, so the two can be compared.
 * CompileSampleProject and PicturedSampleProject put their projects together through
 * SampleProjectBuilder, SampleScreen and the SampleObject setters. WritePicturedSampleFiles writes
 * the files that PicturedSampleProject names, and PicturedSamplePictures lists the pictures among
 * them.
 */
#include "SampleProjects.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/model/ModelHelpers.h"
#include "core/model/ModelRoutines.h"

using namespace Qt::StringLiterals;

// ---------------------------------------------------------------- every field its own value

// The records are written with designated initializers in field order: they
// are evaluated in that order, so the values count up field by field.

QString SampleFiller::text()
{
    // The counter fills %1, so no two texts are equal. The ampersand, angle brackets, both quote
    // marks and the accented letters make any escaping or encoding slip show up in a compared
    // field.
    return u"Sala & Cozinha <%1> \"aspas\" 'apóstrofo' ação Ç"_s.arg(m_next++);
}

// The sign of funcao is negated, so a signed field read back as unsigned does not match. continuo
// is fixed at 1 and acao is the given kind. Starting at counter 1, it gives funcao -1, subfuncao
// 2, pntcena 3, texts numbered 4 and 5, and tipo 6.
TFuncoes SampleFiller::action(int kind)
{
    return TFuncoes{.funcao = -number(), .subfuncao = number(), .pntcena = number(), .modulo = text(),
                    .descricao = text(), .continuo = 1, .tipo = number(), .acao = kind};
}

TBotoes SampleFiller::button()
{
    // acao, style, layout and continuo are fixed, not counted. The two nested actions take their
    // values in the middle of the sequence, so handle and nome come after them.
    return TBotoes{.funcao = number(), .subfuncao = number(), .pntcena = number(), .modulo = text(),
                   .descricao = text(), .continuo = 1, .tipo = number(), .numeroseed = number(),
                   .seedjanela = number(), .acao = 2, .left = number(), .top = number(), .height = number(),
                   .width = number(), .style = 1, .layout = 4, .imagem = text(), .color = colour(),
                   .caption = text(), .fontsize = number(), .fontcolor = colour(), .fonttype = text(),
                   .acoes = {action(0), action(99)}, .handle = number(), .nome = text()};
}

TBotoesFB SampleFiller::feedbackButton()
{
    // The three nested actions (kinds 6, 5 and 4) use up counter values between the font fields
    // and handle.
    return TBotoesFB{.canal = number(), .moduloidx = number(), .fbstyle = 1, .monitoramento = text(),
                     .textoon = text(), .textoff = text(), .imagemon = text(), .imagemoff = text(),
                     .pntcena = number(), .modulo = text(), .descricao = text(), .continuo = 1, .tipo = number(),
                     .numeroseed = number(), .seedjanela = number(), .acao = 1, .left = number(), .top = number(),
                     .height = number(), .width = number(), .style = 1, .layout = 3, .color = colour(),
                     .caption = text(), .fontsize = number(), .fontcolor = colour(), .fonttype = text(),
                     .acoes = {action(6), action(5), action(4)}, .handle = number(), .nome = text()};
}

TTrackBars SampleFiller::trackBar()
{
    // Even style, layout, state and fbstyle are counted here. Only orientacao and continuo are
    // fixed at 1.
    return TTrackBars{.funcao = number(), .subfuncao = number(), .modulo = text(), .descricao = text(),
                      .left = number(), .top = number(), .height = number(), .width = number(), .style = number(),
                      .layout = number(), .state = number(), .fbstyle = number(), .orientacao = 1, .raio = number(),
                      .barcolor = colour(), .thumbcolor = colour(), .fbcolor = colour(), .BorderColor = colour(),
                      .canal = number(), .moduloidx = number(), .continuo = 1, .tipo = number(),
                      .pntcena = number(), .acoes = {action(2), action(3)}, .seed = number(), .janela = number(),
                      .thumbimage = text(), .barwidth = number(), .handle = number(), .monitoramento = text(),
                      .nome = text()};
}

TClocks SampleFiller::clock()
{
    // fontstyle 11 and style 2 are fixed values, not taken from the counter.
    return TClocks{.numeroseed = number(), .seedjanela = number(), .left = number(), .top = number(),
                   .height = number(), .width = number(), .fontcolor = colour(), .fontsize = number(),
                   .fontname = text(), .fontstyle = 11, .style = 2, .handle = number(), .name = text()};
}

TBatteryMetter SampleFiller::battery()
{
    // The height field is spelled heigth in this record. show is fixed at 3, fontstyle at 5 and
    // orientation at 1.
    return TBatteryMetter{.numeroseed = number(), .seedjanela = number(), .left = number(), .top = number(),
                          .heigth = number(), .width = number(), .borderwidth = number(), .poloheight = number(),
                          .edge = number(), .bordercolor = colour(), .greencolor = colour(),
                          .greencolorto = colour(), .midcolor = colour(), .midcolorto = colour(),
                          .lowcolor = colour(), .lowcolorto = colour(), .midlevel = number(), .lowlevel = number(),
                          .interval = number(), .show = 3, .fontcolor = colour(), .fontsize = number(),
                          .fontstyle = 5, .orientation = 1, .fontname = text(), .handle = number(), .nome = text()};
}

TCamera SampleFiller::camera()
{
    // The address carries its own counter value as a query argument, and its ampersand also needs
    // escaping.
    return TCamera{.left = number(), .top = number(), .height = number(), .width = number(),
                   .imagem = u"http://127.0.0.1/cam.jpg?a=1&b=%1"_s.arg(number()), .intervalo = number(),
                   .handle = number(), .numeroseed = number(), .seedjanela = number(), .nome = text()};
}

TWeb SampleFiller::web()
{
    return TWeb{.left = number(), .top = number(), .height = number(), .width = number(), .endereco = text(),
                .caption = text(), .handle = number(), .numeroseed = number(), .seedjanela = number(),
                .nome = text()};
}

TWebSignalMonitor SampleFiller::signalMonitor()
{
    // style 3 and fontstyle 15 are fixed. All the other fields are counted.
    return TWebSignalMonitor{.seed = number(), .wseed = number(), .width = number(), .height = number(),
                             .left = number(), .top = number(), .sectors = number(), .bandcolor = colour(),
                             .highcolor = colour(), .lowcolor = colour(), .style = 3, .fontcolor = colour(),
                             .fontsize = number(), .fontstyle = 15, .fontname = text(), .handle = number(),
                             .nome = text()};
}

TJanelas SampleFiller::screen(int exclude)
{
    // exclude comes from the caller so that the screens of a menu differ in it. labels stays
    // empty, the value AsReadBack gives it.
    return TJanelas{.nome = text(), .menu = number(), .submenu = number(), .indice = number(), .cor = colour(),
                    .seed = number(), .imagem = text(), .numero = number(), .botoes = {button(), button()},
                    .cameras = {camera()}, .botoesfb = {feedbackButton()}, .webs = {web()}, .labels = {},
                    .trackbars = {trackBar()}, .clocks = {clock()}, .batteries = {battery()},
                    .signals_ = {signalMonitor()}, .exclude = exclude};
}

TMyMenu SampleFiller::menu()
{
    // Its two screens get exclude 2 and 3.
    return TMyMenu{.nome = text(), .menu = number(), .indice = number(), .janelas = {screen(2), screen(3)}};
}

ProjectModel SampleFiller::project()
{
    ProjectModel p;
    // Two menus of two screens each, so four screens and eight buttons.
    p.menus = {menu(), menu()};
    p.scenes = {TCenas{text(), number(), number()}, TCenas{text(), number(), number()}};
    p.sounds = {TSom{text(), number(), text(), number()}};

    // Both 6s are fixed. The other numbers and texts continue the counter.
    const TRClassComando cls{.indice = number(), .nome = text(),
                             .itens = {TRComando{number(), text(), text(), text(), text(), text(), 6, number(),
                                                 number(), number(), 6, number()}}};
    // The second class has no items, so an empty item list is also covered.
    p.commandClasses = {cls, TRClassComando{number(), text(), {}}};

    const TRClassMonitor group{.indice = number(), .nome = text(),
                               .itens = {TRMonitor{number(), text(), text(), number(), text(), number(), number(),
                                                   number(), text(), text()}}};
    p.monitorGroups = {group};

    TCModulosIR ir;
    ir.mac = u"00:1A:22"_s;
    ir.nome = text();
    ir.tipo = 903;
    ir.irsetup = {TIRSetup{text(), 1}, TIRSetup{text(), 200}};
    // Only serial ports 0 and 3 are set. The others keep their defaults, so set and unset entries
    // sit side by side.
    ir.serial[0] = TSerialSetup{text(), number()};
    ir.serial[3] = TSerialSetup{text(), number()};
    // lonely has neither a name nor serial setups either.
    TCModulosIR lonely; // no IR codes at all
    lonely.mac = u"FF"_s;
    lonely.tipo = 901;
    p.irModules = {ir, lonely};

    TModulosNome relay;
    relay.nomemac = u"00:1A:11"_s;
    relay.nomenome = text();
    relay.nometipo = 103;
    // Every channel of the relay gets its own text.
    for (QString &c : relay.canais)
        c = text();
    TModulosNome irModule;
    // It shares the IR module's MAC. Only its channel 4 is named.
    irModule.nomemac = ir.mac;
    irModule.nomenome = text();
    irModule.nometipo = 904;
    irModule.canais[4] = text();
    p.modules = {relay, irModule};
    // Called once both lists are filled, since it is given both.
    MergeIRModules(p.irModules, p.modules);

    TModuloRTC rtc;
    rtc.rtcmac = text();
    rtc.rtcnome = text();
    rtc.rtctipo = 801;
    // Three agenda entries whose first field is 0, 1 and 2. The rest are counted.
    for (int i = 0; i < 3; ++i)
        rtc.agenda.append(TAgenda{i, number(), number(), number(), number(), number(), number(), number(),
                                  number(), number(), text()});
    p.rtcModules = {rtc};

    p.ScreenSeed = number();
    p.ObjectSeed = number();
    p.ProjectName = text();
    // The line feed, the carriage-return pair, the tab and the markup characters test how a
    // multi-line description survives writing.
    p.ProjectDescription = u"Primeira linha\nSegunda linha\r\n\tcom tabulação & <marcas>"_s;
    // Fixed values: the screen size and the flags are not taken from the counter.
    p.ScreenWidth = 480;
    p.ScreenHeight = 800;
    p.UseAccelerometer = true;
    p.UseShake = true;
    p.NeverSleep = true;
    p.UseSliderBar = true;
    return p;
}

// Works on its own copy and returns it. The caller's project stays as it was.
ProjectModel AsReadBack(ProjectModel p)
{
    for (TMyMenu &m : p.menus) {
        m.dup = false;
        for (TJanelas &s : m.janelas) {
            // Every screen is marked unreferenced, and its dup mark and stage size are reset.
            s.unreferenced = true;
            s.dup = false;
            s.stageheight = 0;
            s.stagewidth = 0;
            s.labels.clear();
            // Maps exclude to the value reading gives it, through NormalizeExcludeState.
            s.exclude = NormalizeExcludeState(s.exclude);
            // A generic lambda, so one body clears dup on each of the eight kinds' arrays.
            auto clear = [](auto &objects) {
                for (auto &o : objects)
                    o.dup = false;
            };
            clear(s.botoes);
            clear(s.botoesfb);
            clear(s.trackbars);
            clear(s.clocks);
            clear(s.batteries);
            clear(s.cameras);
            clear(s.webs);
            clear(s.signals_);
        }
    }
    return p;
}

// ---------------------------------------------------------------- the compile sample

namespace {

TJanelas CompileSampleMainScreen()
{
    // Kind 0 with pntcena 2 points at screen id 2, which CompileSampleProject gives to "Tela 3".
    // funcao and subfuncao are set afterwards because SampleAction does not take them.
    TFuncoes link = SampleAction(0, 2, {}, u"Outro | Tela 3"_s);
    link.funcao = 9;
    link.subfuncao = 9;
    // Its module "Cenas" and description "Cenas | Noite total" match the command class and item
    // that CompileSampleProject adds.
    TFuncoes predefined = SampleAction(99, 0, u"Cenas"_s, u"Cenas | Noite total"_s);
    predefined.continuo = 1;
    const TFuncoes command{.funcao = 2, .subfuncao = 1, .pntcena = -1, .modulo = u"Rele 1"_s,
                           .descricao = u"Rele 1 | Sala | Liga"_s, .tipo = 103, .acao = 2};

    // Screen id 0 carries one object of every kind. The first button has every binding field set.
    // The second has -1 bindings and a kind-99 action whose module "Sumiu" names no command class
    // of the project.
    return SampleScreen(u"Tela 1"_s, 0)
        .colour(0x00FF8040)
        .number(5)
        .image(u"T_0.png"_s)
        .seed(9)
        .exclude(2)
        .unreferenced()
        .add(SampleButton()
                 .binding({.funcao = 1, .subfuncao = 2, .pntcena = 3, .modulo = u"Rele 1"_s,
                           .descricao = u"desc"_s, .continuo = 1, .tipo = 101, .acao = 2})
                 .ids(11, 0, 0, u"Botao_7"_s)
                 .at(10, 20, 40, 30)
                 .look(1, 4, 0x000000FF)
                 .image(u"B_0_1_1.png"_s)
                 .caption(u"Luz & <Sala> \"ã\""_s)
                 .font(u"Arial"_s, 12, 0x00FF0000)
                 .actions({link, SampleAction(1, 7, {}, u"Noite"_s),
                           SampleAction(6, 3, u"Campainha"_s, u"Campainha"_s)}))
        .add(SampleButton()
                 .binding({.funcao = -1, .subfuncao = -1, .pntcena = -1})
                 .ids(0, 0, 1)
                 .at(100, 110, 130, 120)
                 .caption(u"B2"_s)
                 .font({}, 8)
                 .actions({predefined, SampleAction(99, 0, u"Sumiu"_s, u"Sumiu | X"_s)}))
        .add(SampleWeb().at(1, 2, 4, 3).caption(u"Página"_s).ids(6, 0, 5).edit([](TWeb &w) {
            // The address has no setter of its own, so edit() sets it.
            w.endereco = u"http://127.0.0.1/"_s;
        }))
        .add(SampleCamera().at(7, 8, 10, 9).image(u"http://127.0.0.1/cam.jpg"_s).ids(7, 0, 6).edit([](TCamera &c) {
            // The reading interval is set through edit() for the same reason.
            c.intervalo = 2000;
        }))
        .add(SampleFeedbackButton()
                 .binding({.pntcena = -1, .modulo = u"antigo"_s, .descricao = u"antigo"_s, .tipo = 99})
                 .channel(99, 1)
                 // The picture "on" is not in the Images folder.
                 .states(u"x"_s, u"y"_s, u"F_on.png"_s, u"F_off.png"_s)
                 .ids(12, 0, 3)
                 .at(50, 60, 80, 70)
                 .look(0, 2, 0x00010203)
                 .caption(u"Estado"_s)
                 .font(u"Tahoma"_s, 9, 0x00102030)
                 .actions({command})
                 .edit([](TBotoesFB &f) {
                     // The binding names module "antigo" with type 99, a name that
                     // CompileSampleFeedbackTable does not list. Channel 99 goes with it.
                     f.fbstyle = 1;
                     f.monitoramento = u"Grupo | Luz"_s;
                 }))
        .add(SampleSlider()
                 .binding({.pntcena = -1, .modulo = u"Dimmer"_s, .descricao = u"Dimmer | Canal: 1"_s,
                           .continuo = 1, .tipo = 201})
                 .channel(0, 1)
                 .ids(4, 0, 4)
                 .at(11, 12, 14, 13)
                 // The border is a system colour: its high byte is not written.
                 .bar(6, 0x00AABBCC, 0x00000001, 0x00000100, TColor(0x80000005u), 8)
                 .actions({SampleAction(6, 3, u"x"_s, u"Campainha"_s)})
                 .edit([](TTrackBars &t) {
                     // Orientation and the thumb picture have no group setter.
                     t.orientacao = 1;
                     t.thumbimage = u"TB_0_4_1.png"_s;
                 }))
        .add(SampleSignalMonitor().ids(5, 0, 7).at(33, 34, 31, 32).bands(5, 0x00000010, 0x00001000, 0x00100000).edit(
            [](TWebSignalMonitor &m) { m.style = 2; }))
        .add(SampleClock().ids(6, 0, 8).at(41, 42, 44, 43).font(u"Verdana"_s, 10, 0x00050607, 3).edit([](TClocks &k) {
            // The clock keeps a font style, so font() sets style 3 here.
            k.style = 2;
        }))
        .add(SampleBattery()
                 .ids(7, 0, 9)
                 .at(51, 52, 54, 53)
                 .font(u"Arial"_s, 7, 8, 1)
                 .cell(2, 4, 3)
                 .levelColours(1, 2, 3, 4, 5, 6, 7)
                 .levels(50, 20, 60000, 2)
                 .edit([](TBatteryMetter &y) { y.orientation = 1; }));
}

} // namespace

// Screens go to the menu added last, so "Tela 1" and "Tela 2" belong to "Principal" and "Tela 3"
// to "Outro". Their ids are 0, 1 and 2.
ProjectModel CompileSampleProject()
{
    // A default-constructed item with only the fields the sample reads set. pnt -1 matches the
    // pntcena of the actions that use it.
    TRComando nightAll;
    nightAll.nome = u"Noite total"_s;
    nightAll.modulo = u"Dimmer"_s;
    nightAll.cmdtipo = 2;
    nightAll.tipo = 201;
    nightAll.funcao = 3;
    nightAll.subfuncao = 254;
    nightAll.acao = 2;
    nightAll.pnt = -1;
    // The group's item is bound to "Rele 1", channel "Sala" number 2, with texts for both states.
    const TRMonitor light{.nome = u"Luz"_s, .modulo = u"Rele 1"_s, .tipo = 103, .canal = u"Sala"_s, .ncanal = 2,
                          .funcao = 5, .subfuncao = 6, .textoon = u"Ligado"_s, .textooff = u"Desligado"_s};
    // "Noite" is scene number 12 with seed 7. The sound's file is the bare name, with no folder.
    return SampleProjectBuilder()
        .screenSize(320, 480)
        .menu(u"Principal"_s)
        .screen(CompileSampleMainScreen())
        .screen(SampleScreen(u"Tela 2"_s, 1).colour(clWhite))
        .menu(u"Outro"_s)
        .screen(SampleScreen(u"Tela 3"_s, 2)
                    .image(u"T_2.png"_s) // 8 bytes: not a picture
                    .unreferenced()
                    .add(SampleButton().caption(u"Volta"_s).actions({SampleAction(0, 2), SampleAction(0, 99)})))
        .scene(u"Noite"_s, 12, 7)
        .sound(u"Sound_1.wav"_s, 0, u"Sound_1.wav"_s, 3)
        .commandClass(u"Cenas"_s, {nightAll})
        .monitorGroup(u"Grupo"_s, {light})
        .project();
}

// Only "Rele 1" and "Dimmer" are listed, so the feedback button's "antigo" module is not found
// here.
TModulosFeedBackGeral CompileSampleFeedbackTable()
{
    return {TModulosFeedBack{.nome = u"Rele 1"_s}, TModulosFeedBack{.nome = u"Dimmer"_s}};
}

ProjectModel PicturedSampleProject(const QString &soundsFolder)
{
    // The feedback button and slider are built as records first. The slider's thumb picture has no
    // SampleObject setter, so it is assigned afterwards.
    TBotoesFB feedback = SampleFeedbackButton().at(10, 80, 60, 40).ids(2, 0, 2)
                             .states(QStringLiteral("Ligado"), QStringLiteral("Desligado"), QStringLiteral("on.png"),
                                     QStringLiteral("off.png"))
                             .record();
    TTrackBars slider = SampleSlider().at(10, 140, 100, 30).ids(3, 0, 3).record();
    slider.thumbimage = QStringLiteral("thumb.png");
    // The first button's kind-6 action has pntcena 4, the seed that the sound below is given.
    const TJanelas screen = SampleScreen(QStringLiteral("Tela 1"), 0)
                                .image(QStringLiteral("T_0.png"))
                                .add(SampleButton().at(10, 10, 60, 40).ids(1, 0, 1).image(QStringLiteral("B.png"))
                                         .actions({SampleAction(6, 4, QString(), QStringLiteral("Som"))}))
                                .add(SampleButton().at(90, 10, 60, 40).ids(4, 0, 4).image(QStringLiteral("tiny.png")))
                                .add(feedback)
                                .add(slider);
    // objectSeed 5 is one above the highest object id used, which is 4. The sound path is plain
    // concatenation, so soundsFolder must end with a separator: "/x/" gives "/x/Sound_1.wav".
    return SampleProjectBuilder()
        .name(QStringLiteral("Casa"))
        .menu(QStringLiteral("Principal"))
        .screen(screen)
        .objectSeed(5)
        .sound(QStringLiteral("Sound_1.wav"), 0, soundsFolder + QStringLiteral("Sound_1.wav"), 4)
        .project();
}

void WritePicturedSampleFiles(const QString &projectFolder)
{
    // Creates the parent folders first. A file that cannot be opened is skipped without any
    // report.
    const auto write = [](const QString &path, const QByteArray &bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    };
    // projectFolder is expected without a trailing separator, since "/Images/" is appended.
    const QString images = projectFolder + QStringLiteral("/Images/");
    for (const QString &name : PicturedSamplePictures())
        write(images + name, "picture " + name.toUtf8());
    // Exactly 8 bytes, the size the PicturedSampleProject comment gives for "tiny.png".
    write(images + QStringLiteral("tiny.png"), "12345678");
    write(projectFolder + QStringLiteral("/Sounds/Sound_1.wav"), "RIFF sound");
}

QStringList PicturedSamplePictures()
{
    // Sorted by code point, so the uppercase "B.png" and "T_0.png" come before the lowercase
    // names.
    return {QStringLiteral("B.png"), QStringLiteral("T_0.png"), QStringLiteral("off.png"), QStringLiteral("on.png"),
            QStringLiteral("thumb.png")};
}

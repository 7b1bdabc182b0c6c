/*
 * Builds complete sample projects in which every field draws its value from one shared counter, so
 * the values depend only on the order of calls. project() calls menu(), menu() calls screen(), and
 * screen() calls the object builders, so two fresh fillers give equal projects. AsReadBack takes
 * such a project and sets the fields a read leaves at fixed values. A written and read-back sample
 * can then be compared with its original in one comparison.
 */
#pragma once

#include "core/model/ModelHelpers.h"
#include "core/model/ModelRoutines.h"
#include "core/model/ProjectModel.h"

#include <QString>

// Sample projects for the file tests. Every field gets its own non-zero
// value, so a field that is written under one name and read under another
// cannot go unnoticed.
class SampleFiller {
public:
    // Post-increment: the first call returns 1, the next 2, and so on. Every builder below
    // advances this same counter, so inserting or moving a call shifts every later value.
    int number() { return m_next++; }
    // Alternating signs reach the system colours (high byte set).
    TColor colour() { return (m_next++ % 2) ? TColor(0x80000000u | quint32(m_next)) : TColor(m_next * 4099); }
    // Each string carries markup-significant characters (&, <, >, both quote kinds) and non-ASCII
    // letters, plus the counter value, so no two texts are equal.
    QString text()
    {
        return QStringLiteral("Sala & Cozinha <%1> \"aspas\" 'apóstrofo' ação Ç").arg(m_next++);
    }

    // The caller picks acao, so a list of actions can hold distinct kinds. continuo is fixed at 1
    // and does not come from the counter.
    TFuncoes action(int kind)
    {
        TFuncoes a;
        // Negated, so a reader or writer that drops the sign is caught.
        a.funcao = -number();
        a.subfuncao = number();
        a.pntcena = number();
        a.modulo = text();
        a.descricao = text();
        a.continuo = 1;
        a.tipo = number();
        a.acao = kind;
        return a;
    }

    // Fields are filled in declaration order, each consuming counter values. The two actions take
    // their values in the middle, between fontcolor and handle.
    TBotoes button()
    {
        TBotoes b;
        b.funcao = number();
        b.subfuncao = number();
        b.pntcena = number();
        b.modulo = text();
        b.descricao = text();
        b.continuo = 1;
        b.tipo = number();
        b.numeroseed = number();
        b.seedjanela = number();
        b.acao = 2;
        b.left = number();
        b.top = number();
        b.height = number();
        b.width = number();
        b.style = 1;
        b.layout = 4;
        b.imagem = text();
        b.color = colour();
        b.caption = text();
        b.fontsize = number();
        b.fontcolor = colour();
        b.fonttype = text();
        // Kinds 0 and 99 give the two actions different acao values as well as different counter
        // values.
        b.acoes = {action(0), action(99)};
        b.handle = number();
        b.nome = text();
        return b;
    }

    // Three actions of kinds 6, 5 and 4, listed in falling order, so a reader that reorders the
    // list would fail the comparison.
    TBotoesFB feedbackButton()
    {
        TBotoesFB b;
        b.canal = number();
        b.moduloidx = number();
        b.fbstyle = 1;
        b.monitoramento = text();
        b.textoon = text();
        b.textoff = text();
        b.imagemon = text();
        b.imagemoff = text();
        b.pntcena = number();
        b.modulo = text();
        b.descricao = text();
        b.continuo = 1;
        b.tipo = number();
        b.numeroseed = number();
        b.seedjanela = number();
        b.acao = 1;
        b.left = number();
        b.top = number();
        b.height = number();
        b.width = number();
        b.style = 1;
        b.layout = 3;
        b.color = colour();
        b.caption = text();
        b.fontsize = number();
        b.fontcolor = colour();
        b.fonttype = text();
        b.acoes = {action(6), action(5), action(4)};
        b.handle = number();
        b.nome = text();
        return b;
    }

    // Unlike the buttons, style, layout, state and fbstyle come from the counter here. orientacao
    // and continuo are fixed at 1.
    TTrackBars trackBar()
    {
        TTrackBars t;
        t.funcao = number();
        t.subfuncao = number();
        t.modulo = text();
        t.descricao = text();
        t.left = number();
        t.top = number();
        t.height = number();
        t.width = number();
        t.style = number();
        t.layout = number();
        t.state = number();
        t.fbstyle = number();
        t.orientacao = 1;
        t.raio = number();
        t.barcolor = colour();
        t.thumbcolor = colour();
        t.fbcolor = colour();
        t.BorderColor = colour();
        t.canal = number();
        t.moduloidx = number();
        t.continuo = 1;
        t.tipo = number();
        t.pntcena = number();
        t.acoes = {action(2), action(3)};
        t.seed = number();
        t.janela = number();
        t.thumbimage = text();
        t.barwidth = number();
        t.handle = number();
        t.monitoramento = text();
        t.nome = text();
        return t;
    }

    TClocks clock()
    {
        TClocks c;
        c.numeroseed = number();
        c.seedjanela = number();
        c.left = number();
        c.top = number();
        c.height = number();
        c.width = number();
        c.fontcolor = colour();
        c.fontsize = number();
        c.fontname = text();
        c.fontstyle = 11;
        c.style = 2;
        c.handle = number();
        c.name = text();
        return c;
    }

    // heigth is the model's field name as it stands.
    TBatteryMetter battery()
    {
        TBatteryMetter b;
        b.numeroseed = number();
        b.seedjanela = number();
        b.left = number();
        b.top = number();
        b.heigth = number();
        b.width = number();
        b.borderwidth = number();
        b.poloheight = number();
        b.edge = number();
        b.bordercolor = colour();
        b.greencolor = colour();
        b.greencolorto = colour();
        b.midcolor = colour();
        b.midcolorto = colour();
        b.lowcolor = colour();
        b.lowcolorto = colour();
        b.midlevel = number();
        b.lowlevel = number();
        b.interval = number();
        b.show = 3;
        b.fontcolor = colour();
        b.fontsize = number();
        b.fontstyle = 5;
        b.orientation = 1;
        b.fontname = text();
        b.handle = number();
        b.nome = text();
        return b;
    }

    TCamera camera()
    {
        TCamera c;
        c.left = number();
        c.top = number();
        c.height = number();
        c.width = number();
        // The address carries a query with & and a counter value, so it must survive escaping and
        // still differ between cameras.
        c.imagem = QStringLiteral("http://127.0.0.1/cam.jpg?a=1&b=%1").arg(number());
        c.intervalo = number();
        c.handle = number();
        c.numeroseed = number();
        c.seedjanela = number();
        c.nome = text();
        return c;
    }

    TWeb web()
    {
        TWeb w;
        w.left = number();
        w.top = number();
        w.height = number();
        w.width = number();
        w.endereco = text();
        w.caption = text();
        w.handle = number();
        w.numeroseed = number();
        w.seedjanela = number();
        w.nome = text();
        return w;
    }

    TWebSignalMonitor signalMonitor()
    {
        TWebSignalMonitor s;
        s.seed = number();
        s.wseed = number();
        s.width = number();
        s.height = number();
        s.left = number();
        s.top = number();
        s.sectors = number();
        s.bandcolor = colour();
        s.highcolor = colour();
        s.lowcolor = colour();
        s.style = 3;
        s.fontcolor = colour();
        s.fontsize = number();
        s.fontstyle = 15;
        s.fontname = text();
        s.handle = number();
        s.nome = text();
        return s;
    }

    // Two buttons and one of every other object kind. exclude is stored raw; AsReadBack passes it
    // through NormalizeExcludeState.
    TJanelas screen(int exclude)
    {
        TJanelas s;
        s.nome = text();
        s.menu = number();
        s.submenu = number();
        s.indice = number();
        s.cor = colour();
        s.seed = number();
        s.imagem = text();
        s.numero = number();
        s.botoes = {button(), button()};
        s.cameras = {camera()};
        s.botoesfb = {feedbackButton()};
        s.webs = {web()};
        s.trackbars = {trackBar()};
        s.clocks = {clock()};
        s.batteries = {battery()};
        s.signals_ = {signalMonitor()};
        s.exclude = exclude;
        return s;
    }

    TMyMenu menu()
    {
        TMyMenu m;
        m.nome = text();
        m.menu = number();
        m.indice = number();
        // Each menu has two screens, built with exclude values 2 and 3.
        m.janelas = {screen(2), screen(3)};
        return m;
    }

    ProjectModel project()
    {
        ProjectModel p;
        // Two menus give four screens in all. The scenes and sounds below take counter values only
        // after all of them.
        p.menus = {menu(), menu()};
        p.scenes = {TCenas{text(), number(), number()}, TCenas{text(), number(), number()}};
        p.sounds = {TSom{text(), number(), text(), number()}};

        TRClassComando cls;
        cls.indice = number();
        cls.nome = text();
        cls.itens = {TRComando{number(), text(), text(), text(), text(), text(), 6, number(), number(),
                               number(), 6, number()}};
        // The second class has an empty item list, so an empty list is written and read back too.
        p.commandClasses = {cls, TRClassComando{number(), text(), {}}};

        TRClassMonitor group;
        group.indice = number();
        group.nome = text();
        group.itens = {TRMonitor{number(), text(), text(), number(), text(), number(), number(), number(),
                                 text(), text()}};
        p.monitorGroups = {group};

        TCModulosIR ir;
        ir.mac = QStringLiteral("00:1A:22");
        ir.nome = text();
        ir.tipo = 903;
        ir.irsetup = {TIRSetup{text(), 1}, TIRSetup{text(), 200}};
        // Only serial slots 0 and 3 are set; the slots between keep their defaults, so gaps in the
        // array are covered.
        ir.serial[0] = TSerialSetup{text(), number()};
        ir.serial[3] = TSerialSetup{text(), number()};
        TCModulosIR lonely; // no IR codes at all
        lonely.mac = QStringLiteral("FF");
        lonely.tipo = 901;
        p.irModules = {ir, lonely};

        TModulosNome relay;
        relay.nomemac = QStringLiteral("00:1A:11");
        relay.nomenome = text();
        relay.nometipo = 103;
        // Every channel of the relay gets its own text. The IR module below sets only channel 4.
        for (QString &c : relay.canais)
            c = text();
        TModulosNome irModule;
        irModule.nomemac = ir.mac;
        irModule.nomenome = text();
        irModule.nometipo = 904;
        irModule.canais[4] = text();
        p.modules = {relay, irModule};
        // Called only after both lists are complete. irModule shares ir's mac, which pairs the
        // two.
        MergeIRModules(p.irModules, p.modules);

        TModuloRTC rtc;
        rtc.rtcmac = text();
        rtc.rtcnome = text();
        rtc.rtctipo = 801;
        // The first field of each agenda entry is the loop index 0, 1, 2; the rest come from the
        // counter.
        for (int i = 0; i < 3; ++i)
            rtc.agenda.append(TAgenda{i, number(), number(), number(), number(), number(), number(), number(),
                                      number(), number(), text()});
        p.rtcModules = {rtc};

        p.ScreenSeed = number();
        p.ObjectSeed = number();
        p.ProjectName = text();
        // Holds a bare newline, a CRLF, a tab and markup characters, so line ends and escaping are
        // both covered.
        p.ProjectDescription = QStringLiteral("Primeira linha\nSegunda linha\r\n\tcom tabulação & <marcas>");
        // Fixed values, not counter values.
        p.ScreenWidth = 480;
        p.ScreenHeight = 800;
        p.UseAccelerometer = true;
        p.UseShake = true;
        p.NeverSleep = true;
        p.UseSliderBar = true;
        return p;
    }

private:
    // Starts at 1, so number() never returns 0.
    int m_next = 1;
};

// What a project looks like once read back: the marks that the file does
// not carry are at their reading values.
inline ProjectModel AsReadBack(ProjectModel p)
{
    // p is taken by value, so the caller's project is left as it was and the adjusted copy is
    // returned.
    for (TMyMenu &m : p.menus) {
        m.dup = false;
        for (TJanelas &s : m.janelas) {
            // Screens come back marked unreferenced, not duplicated, with a zero stage size and no
            // labels, whatever the sample held.
            s.unreferenced = true;
            s.dup = false;
            s.stageheight = 0;
            s.stagewidth = 0;
            s.labels.clear();
            // The raw 2 and 3 from menu() become whatever NormalizeExcludeState maps them to, so
            // the comparison uses that mapped value.
            s.exclude = NormalizeExcludeState(s.exclude);
            // Generic lambda, so the one helper clears dup on each of the eight object lists,
            // whatever their element type.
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

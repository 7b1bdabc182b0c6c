#pragma once

// Builds the sample projects, screens and screen objects of the tests. Every
// test builds its models here, so a change to a record's fields is made in
// one place. Widget-free: it links only the model.

#include "core/model/ProjectModel.h"
#include "core/model/ScreenObjectKinds.h"

#include <QString>

#include <concepts>
#include <tuple>
#include <utility>

TFuncoes SampleAction(int acao, int pntcena = 0, const QString &modulo = {}, const QString &descricao = {});
// A dimmer step with every field but the target set, for the copies and
// streams that must carry each field of an action.
TFuncoes SampleDimmerAction();

// What a button, feedback button or slider is bound to: the fields of an
// action. Every field has its default here, so a sample names only the ones
// it sets: binding({.modulo = u"Dimmer"_s, .tipo = 201}).
struct SampleBinding {
    int funcao = 0;
    int subfuncao = 0;
    int pntcena = 0;
    QString modulo = {};
    QString descricao = {};
    int continuo = 0;
    int tipo = 0;
    int acao = 0;
};

// One screen object of any kind (the project's records and the template
// library's), a group of fields at a time. The groups use the names the
// kinds share, whatever the kind's record calls them; a group is there for
// every kind that has its fields. A field of no group is set with edit().
template <typename Record>
class SampleObject {
public:
    SampleObject() = default;
    explicit SampleObject(Record record) : m_record(std::move(record)) {}

    SampleObject &at(int left, int top, int width, int height)
    {
        std::tie(m_record.left, m_record.top, m_record.width) = std::tie(left, top, width);
        if constexpr (requires { m_record.heigth; })
            m_record.heigth = height;
        else
            m_record.height = height;
        return *this;
    }

    // The object's own id, its screen's id, its place in the drawing order
    // and its component name.
    SampleObject &ids(int seed, int screenSeed, int handle = 0, const QString &name = {})
    {
        if constexpr (requires { m_record.numeroseed; })
            std::tie(m_record.numeroseed, m_record.seedjanela) = std::tie(seed, screenSeed);
        else if constexpr (requires { m_record.wseed; })
            std::tie(m_record.seed, m_record.wseed) = std::tie(seed, screenSeed);
        else
            std::tie(m_record.seed, m_record.janela) = std::tie(seed, screenSeed);
        m_record.handle = handle;
        if constexpr (requires { m_record.name; })
            m_record.name = name;
        else
            m_record.nome = name;
        return *this;
    }

    // The style is set only on the kinds that keep one for their font.
    SampleObject &font(const QString &name, int size, TColor colour = 0, int style = 0)
    {
        if constexpr (requires { m_record.fonttype; })
            m_record.fonttype = name;
        else
            m_record.fontname = name;
        std::tie(m_record.fontsize, m_record.fontcolor) = std::tie(size, colour);
        if constexpr (requires { m_record.fontstyle; })
            m_record.fontstyle = style;
        return *this;
    }

    // Buttons, feedback buttons and sliders: the fields of the binding that
    // the kind has (a feedback button has no function, a slider no action).
    SampleObject &binding(const SampleBinding &b)
    {
        if constexpr (requires { m_record.funcao; })
            std::tie(m_record.funcao, m_record.subfuncao) = std::tie(b.funcao, b.subfuncao);
        if constexpr (requires { m_record.acao; })
            m_record.acao = b.acao;
        std::tie(m_record.pntcena, m_record.modulo, m_record.descricao, m_record.continuo, m_record.tipo) =
            std::tie(b.pntcena, b.modulo, b.descricao, b.continuo, b.tipo);
        return *this;
    }

    // Buttons and feedback buttons: box or transparent, picture position and
    // background colour.
    SampleObject &look(int style, int layout, TColor colour)
    {
        std::tie(m_record.style, m_record.layout, m_record.color) = std::tie(style, layout, colour);
        return *this;
    }

    // A button's picture, a camera's address.
    SampleObject &image(const QString &image)
    {
        m_record.imagem = image;
        return *this;
    }

    // Feedback buttons and sliders: the module's channel they show.
    SampleObject &channel(int canal, int moduloidx)
    {
        std::tie(m_record.canal, m_record.moduloidx) = std::tie(canal, moduloidx);
        return *this;
    }

    // Feedback buttons: texts and pictures of the two states.
    SampleObject &states(const QString &textOn, const QString &textOff, const QString &imageOn = {},
                         const QString &imageOff = {})
    {
        std::tie(m_record.textoon, m_record.textoff) = std::tie(textOn, textOff);
        std::tie(m_record.imagemon, m_record.imagemoff) = std::tie(imageOn, imageOff);
        return *this;
    }

    // Sliders: corner radius, colours of bar, thumb, completed part and
    // border, and the bar's width.
    SampleObject &bar(int radius, TColor barColour, TColor thumb, TColor done, TColor border, int barWidth)
    {
        std::tie(m_record.raio, m_record.barcolor, m_record.thumbcolor, m_record.fbcolor) =
            std::tie(radius, barColour, thumb, done);
        if constexpr (requires { m_record.BorderColor; })
            m_record.BorderColor = border;
        else
            m_record.bordercolor = border;
        m_record.barwidth = barWidth;
        return *this;
    }

    // Batteries: border width, pole height and corner.
    SampleObject &cell(int borderWidth, int poleHeight, int edge)
    {
        std::tie(m_record.borderwidth, m_record.poloheight, m_record.edge) = std::tie(borderWidth, poleHeight, edge);
        return *this;
    }

    // Batteries: the border and each level's gradient, from and to.
    SampleObject &levelColours(TColor border, TColor green, TColor greenTo, TColor mid, TColor midTo, TColor low,
                               TColor lowTo)
    {
        std::tie(m_record.bordercolor, m_record.greencolor, m_record.greencolorto) = std::tie(border, green, greenTo);
        std::tie(m_record.midcolor, m_record.midcolorto, m_record.lowcolor, m_record.lowcolorto) =
            std::tie(mid, midTo, low, lowTo);
        return *this;
    }

    // Batteries: the middle and low levels, the reading interval and what
    // the label shows.
    SampleObject &levels(int mid, int low, int interval, int show)
    {
        if constexpr (requires { m_record.showlabel; })
            m_record.showlabel = show;
        else
            m_record.show = show;
        std::tie(m_record.midlevel, m_record.lowlevel, m_record.interval) = std::tie(mid, low, interval);
        return *this;
    }

    // Signal monitors: the sectors and the colours of band, high and low.
    SampleObject &bands(int sectors, TColor band, TColor high, TColor low)
    {
        std::tie(m_record.sectors, m_record.bandcolor, m_record.highcolor, m_record.lowcolor) =
            std::tie(sectors, band, high, low);
        return *this;
    }

    SampleObject &caption(const QString &caption)
    {
        m_record.caption = caption;
        return *this;
    }

    SampleObject &actions(const TGFuncoes &actions)
    {
        m_record.acoes = actions;
        return *this;
    }

    template <std::invocable<Record &> Edit>
    SampleObject &edit(Edit edit)
    {
        edit(m_record);
        return *this;
    }

    const Record &record() const { return m_record; }
    operator Record() const { return m_record; }

private:
    Record m_record;
};

using SampleButton = SampleObject<TBotoes>;
using SampleFeedbackButton = SampleObject<TBotoesFB>;
using SampleSlider = SampleObject<TTrackBars>;
using SampleClock = SampleObject<TClocks>;
using SampleBattery = SampleObject<TBatteryMetter>;
using SampleCamera = SampleObject<TCamera>;
using SampleWeb = SampleObject<TWeb>;
using SampleSignalMonitor = SampleObject<TWebSignalMonitor>;

// One screen: its own fields and the objects on it, each kind in the order
// added.
class SampleScreen {
public:
    explicit SampleScreen(const QString &name = {}, int id = 0);
    explicit SampleScreen(TJanelas screen) : m_screen(std::move(screen)) {}

    SampleScreen &colour(TColor colour) { return set(&TJanelas::cor, colour); }
    SampleScreen &image(const QString &image) { return set(&TJanelas::imagem, image); }
    SampleScreen &seed(int seed) { return set(&TJanelas::seed, seed); }
    SampleScreen &number(int number) { return set(&TJanelas::numero, number); }
    SampleScreen &exclude(int exclude) { return set(&TJanelas::exclude, exclude); }
    SampleScreen &unreferenced(bool unreferenced = true) { return set(&TJanelas::unreferenced, unreferenced); }
    // Its menu and its place in it.
    SampleScreen &place(int menu, int submenu) { return set(&TJanelas::menu, menu).set(&TJanelas::submenu, submenu); }

    // An object of any kind, appended to its kind's array.
    template <typename Record>
    SampleScreen &add(const Record &object)
    {
        static_assert(ScreenObjectIndexOf<Record>() < qsizetype(ScreenObjectKindCount), "not an object a screen holds");
        ForEachObjectArray(m_screen, [&](auto &records) {
            if constexpr (std::is_same_v<RecordOf<decltype(records)>, Record>)
                records.append(object);
        });
        return *this;
    }
    template <typename Record>
    SampleScreen &add(const SampleObject<Record> &object)
    {
        return add(object.record());
    }

    const TJanelas &screen() const { return m_screen; }
    operator TJanelas() const { return m_screen; }

private:
    template <typename Field, typename Value>
    SampleScreen &set(Field TJanelas::*field, const Value &value)
    {
        m_screen.*field = value;
        return *this;
    }

    TJanelas m_screen;
};

// A whole project: menus with their screens, then the automation data.
// Screens go to the menu added last.
class SampleProjectBuilder {
public:
    SampleProjectBuilder() = default;
    explicit SampleProjectBuilder(ProjectModel start) : m_project(std::move(start)) {}
    // Starts from what a new project holds: one menu ("Principal" unless
    // named here) with the white screen "Tela 1" of id 0.
    static SampleProjectBuilder newProject(const QString &menuName = QStringLiteral("Principal"));

    SampleProjectBuilder &name(const QString &projectName);
    SampleProjectBuilder &screenSize(int width, int height);
    SampleProjectBuilder &objectSeed(int seed);
    SampleProjectBuilder &menu(const QString &name);
    SampleProjectBuilder &screen(const TJanelas &screen);
    SampleProjectBuilder &scene(const QString &name, int number, int seed);
    SampleProjectBuilder &sound(const QString &name, int index, const QString &file, int seed);
    SampleProjectBuilder &module(const QString &mac, const QString &name, int typeCode);
    SampleProjectBuilder &commandClass(const QString &name, const TRComando_Geral &items, int index = 0);
    SampleProjectBuilder &monitorGroup(const QString &name, const TRMonitor_Geral &items, int index = 0);

    ProjectModel project() const { return m_project; }
    TMenu_Geral menus() const { return m_project.menus; }

private:
    ProjectModel m_project;
};

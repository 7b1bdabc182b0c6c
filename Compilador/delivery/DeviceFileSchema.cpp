/*
 * Builds the attribute tables the device file uses for each record kind, either a selection from
 * the project file's table in a fixed order or the project file's table itself. Each table is
 * built once, on the first call, and then returned by reference. The pick helper looks up each
 * listed name in the project table and aborts the program if one is missing. Objects groups the
 * per-kind tables, and ObjectOrder gives a separate list of object kinds.
 */
#include "delivery/DeviceFileSchema.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The project file's attributes of the given names, in the order given.
template <typename Record>
AttributeTable<Record> pick(const AttributeTable<Record> &from, const QStringList &names)
{
    // The result follows the order of names, not the order of the project table. It holds exactly
    // one attribute per name, so reserving names.size() is exact.
    AttributeTable<Record> table;
    table.reserve(names.size());
    for (const QString &name : names) {
        // This is a linear search that takes the first attribute with a matching name. A name
        // listed twice is appended twice.
        const auto f = std::find_if(from.cbegin(), from.cend(),
                                    [&](const AttributeField<Record> &a) { return a.name == name; });
        // qFatal ends the program, so a misspelled or removed attribute stops it on the first call
        // to the table that uses it.
        if (f == from.cend())
            qFatal("device attribute %s is not in the project file", qPrintable(name));
        table.append(*f);
    }
    return table;
}

} // namespace

namespace DeviceSchema {

const AttributeTable<TMyMenu> &Menu()
{
    // A function-local static is initialised once, and that initialisation is thread-safe. Every
    // call returns the same table, so the reference stays valid for the life of the program.
    static const AttributeTable<TMyMenu> t = pick(ProjectSchema::Menu(), {u"menu_nome"_s});
    return t;
}

const AttributeTable<TJanelas> &Screen()
{
    // For example, the screen record carries these four attributes in this order, even if the
    // project file lists them differently.
    static const AttributeTable<TJanelas> t =
        pick(ProjectSchema::Screen(), {u"j_nome"_s, u"j_cor"_s, u"j_numero"_s, u"j_imagem"_s});
    return t;
}

const AttributeTable<TBotoes> &Button()
{
    static const AttributeTable<TBotoes> t = pick(
        ProjectSchema::Button(),
        {u"b_caption"_s, u"b_modulo"_s, u"b_continuo"_s, u"b_tipo"_s,    u"b_acao"_s,     u"b_funcao"_s,
         u"b_subfuncao"_s, u"b_left"_s, u"b_top"_s,      u"b_height"_s,  u"b_width"_s,    u"b_style"_s,
         u"b_layout"_s,  u"b_fontsize"_s, u"b_fonttype"_s, u"b_color"_s, u"b_fontcolor"_s, u"b_handle"_s,
         u"b_nome"_s,    u"b_imagem"_s});
    return t;
}

// Web pages, cameras, signal gauges and battery gauges carry the project
// file's attributes in the project file's order.
const AttributeTable<TWeb> &Web()
{
    // This returns the project file's own table, so the device and project orders can never differ
    // for this kind.
    return ProjectSchema::Web();
}

const AttributeTable<TCamera> &Camera()
{
    return ProjectSchema::Camera();
}

const AttributeTable<TBotoesFB> &FeedbackButton()
{
    static const AttributeTable<TBotoesFB> t =
        pick(ProjectSchema::FeedbackButton(),
             {u"bfb_caption"_s,  u"bfb_imagemon"_s, u"bfb_imagemoff"_s, u"bfb_textoon"_s,  u"bfb_textoff"_s,
              u"bfb_fbstyle"_s,  u"bfb_modulo"_s,   u"bfb_canal"_s,     u"bfb_moduloidx"_s, u"bfb_continuo"_s,
              u"bfb_tipo"_s,     u"bfb_left"_s,     u"bfb_top"_s,       u"bfb_height"_s,    u"bfb_width"_s,
              u"bfb_style"_s,    u"bfb_layout"_s,   u"bfb_color"_s,     u"bfb_fontcolor"_s, u"bfb_fontsize"_s,
              u"bfb_fonttype"_s, u"bfb_handle"_s,   u"bfb_monitoramento"_s, u"bfb_pntcena"_s, u"bfb_acao"_s,
              u"bfb_nome"_s});
    return t;
}

const AttributeTable<TTrackBars> &TrackBar()
{
    static const AttributeTable<TTrackBars> t =
        pick(ProjectSchema::TrackBar(),
             {u"tfb_left"_s,      u"tfb_top"_s,        u"tfb_height"_s,     u"tfb_width"_s,    u"tfb_style"_s,
              u"tfb_layout"_s,    u"tfb_state"_s,      u"tfb_fbstyle"_s,    u"tfb_orientacao"_s, u"tfb_barwidth"_s,
              u"tfb_raio"_s,      u"tfb_barcolor"_s,   u"tfb_fbcolor"_s,    u"tfb_thumbcolor"_s, u"tfb_BorderColor"_s,
              u"tfb_canal"_s,     u"tfb_modulo"_s,     u"tfb_moduloidx"_s,  u"tfb_seed"_s,     u"tfb_janela"_s,
              u"tfb_continuo"_s,  u"tfb_handle"_s,     u"tfb_descricao"_s,  u"tfb_tipo"_s,     u"tfb_pntcena"_s,
              u"tfb_funcao"_s,    u"tfb_subfuncao"_s,  u"tfb_monitoramento"_s, u"tfb_nome"_s,  u"tfb_thumbimage"_s});
    return t;
}

const AttributeTable<TWebSignalMonitor> &SignalMonitor()
{
    return ProjectSchema::SignalMonitor();
}

const AttributeTable<TClocks> &Clock()
{
    static const AttributeTable<TClocks> t =
        pick(ProjectSchema::Clock(),
             {u"c_left"_s, u"c_top"_s, u"c_height"_s, u"c_width"_s, u"c_fontcolor"_s, u"c_numeroseed"_s,
              u"c_seedjanela"_s, u"c_fontsize"_s, u"c_fontname"_s, u"c_fontstyle"_s, u"c_style"_s, u"c_handle"_s,
              u"c_nome"_s});
    return t;
}

const AttributeTable<TBatteryMetter> &Battery()
{
    return ProjectSchema::Battery();
}

const ObjectAttributeTables &Objects()
{
    // Calling each accessor here builds its table first. Objects holds one table for each of the
    // eight object kinds.
    static const ObjectAttributeTables t{Button(), FeedbackButton(), TrackBar(), Camera(),
                                         Web(),    Clock(),          Battery(),  SignalMonitor()};
    return t;
}

const QList<const ScreenObjectKind *> &ObjectOrder()
{
    // This order puts Web and Camera ahead of FeedbackButton, so it does not match the member
    // order of Objects.
    static const QList<const ScreenObjectKind *> order =
        ScreenObjectKindsOf<TBotoes, TWeb, TCamera, TBotoesFB, TTrackBars, TWebSignalMonitor, TClocks,
                            TBatteryMetter>();
    return order;
}

// The project file's action attributes without the description.
const AttributeTable<TFuncoes> &ButtonAction()
{
    // It keeps seven attributes, in the order listed.
    static const AttributeTable<TFuncoes> t =
        pick(ProjectSchema::ButtonAction(), {u"a_modulo"_s, u"a_funcao"_s, u"a_subfuncao"_s, u"a_continuo"_s,
                                             u"a_tipo"_s, u"a_pntcena"_s, u"a_acao"_s});
    return t;
}

const AttributeTable<TFuncoes> &TrackBarAction()
{
    // Unlike ButtonAction, the track bar action uses the project file's action table unchanged.
    return ProjectSchema::TrackBarAction();
}

const AttributeTable<TModulosFeedBack> &Module()
{
    // The device's module table is the project file's feedback module table.
    return ProjectSchema::FeedbackModule();
}

} // namespace DeviceSchema

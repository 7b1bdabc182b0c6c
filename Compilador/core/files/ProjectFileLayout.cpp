/*
 * Builds three fixed layouts for writing a project file. Each is built once, on the first call,
 * and kept for the program's life. ordinary() fills every field from the ProjectSchema tables.
 * saveAs() and converted() start from a copy of it and change only the section list, the order of
 * object kinds and some attribute orders, so any table they leave alone is the schema's own. Each
 * reorder list names exactly the attributes of that kind's schema table, except the one saveAs()
 * slider list noted below.
 */
#include "core/files/ProjectFileLayout.h"

using L = ProjectFileLayout;

namespace {

// The kind's attributes in the order named.
template <class Record>
void reorder(ProjectFileLayout &l, std::initializer_list<const char *> order)
{
    // The result is assigned back into this layout's own copy of the kind's table, so the shared
    // ProjectSchema::Objects() tables keep their order for the other layouts.
    l.objectTable<Record>() = ReorderedTable(l.objectTable<Record>(), order);
}

} // namespace

const ProjectFileLayout &ProjectFileLayout::ordinary()
{
    // The lambda runs once, when ordinary() is first called, and C++ guarantees that one-time
    // start-up even with several threads. saveAs() and converted() call ordinary() from their own
    // lambdas, so it is always built before either of them.
    static const ProjectFileLayout layout = [] {
        ProjectFileLayout l;
        // FeedbackModules is absent here; only saveAs() lists it, so only a Salvar Como file has a
        // MODULOS section.
        l.sections = {L::Scenes, L::Commands,   L::Monitors, L::ModuleNames, L::IrModules,  L::RtcModules,
                      L::Project, L::Menus,     L::Seeds,    L::Size,        L::Properties, L::Sounds};
        l.objects = ScreenObjectKindsOf<TBotoes, TBotoesFB, TTrackBars, TClocks, TBatteryMetter, TCamera, TWeb,
                                        TWebSignalMonitor>();
        l.menu = ProjectSchema::Menu();
        l.screen = ProjectSchema::Screen();
        l.objectTables = ProjectSchema::Objects();
        l.buttonAction = ProjectSchema::ButtonAction();
        l.project = ProjectSchema::Project();
        return l;
    }();
    return layout;
}

const ProjectFileLayout &ProjectFileLayout::saveAs()
{
    static const ProjectFileLayout layout = [] {
        // Starting from a copy means buttonAction, project and every table not reordered below are
        // exactly ordinary()'s.
        ProjectFileLayout l = ordinary();
        l.sections = {L::Menus,  L::Size,  L::Scenes,          L::Commands,  L::Monitors,
                      L::ModuleNames, L::IrModules, L::RtcModules, L::Sounds, L::Project,
                      L::Seeds,  L::FeedbackModules, L::Properties};
        l.objects = ScreenObjectKindsOf<TBotoes, TWeb, TCamera, TBotoesFB, TTrackBars, TWebSignalMonitor, TClocks,
                                        TBatteryMetter>();
        l.menu = ReorderedTable(l.menu, {"menu_nome", "menu_menu", "menu_indice"});
        // Counted from 0 in the order just set, this puts menu_child second, after menu_nome.
        // ordinary() keeps -1 and writes no menu_child.
        l.menuChildAt = 1;
        l.screen = ReorderedTable(l.screen, {"j_nome", "j_imagem", "j_cor", "j_numero", "j_exclude", "j_menu",
                                             "j_submenu", "j_indice", "j_seed"});
        // These are the same 24 names as ProjectSchema::Button(), moved so that position and look
        // come before the seed fields, picture and description.
        reorder<TBotoes>(l, {"b_caption",    "b_modulo",     "b_continuo", "b_tipo",      "b_acao",
                             "b_funcao",     "b_subfuncao",  "b_left",     "b_top",       "b_height",
                             "b_width",      "b_style",      "b_layout",   "b_fontsize",  "b_fonttype",
                             "b_color",      "b_fontcolor",  "b_handle",   "b_numeroseed", "b_seedjanela",
                             "b_imagem",     "b_descricao",  "b_pntcena",  "b_nome"});
        l.buttonAction = ReorderedTable(l.buttonAction, {"a_modulo", "a_funcao", "a_subfuncao", "a_continuo",
                                                         "a_tipo", "a_pntcena", "a_acao", "a_descricao"});
        reorder<TBotoesFB>(l, {"bfb_caption",   "bfb_imagemon",   "bfb_imagemoff", "bfb_textoon",
                               "bfb_textoff",   "bfb_fbstyle",    "bfb_modulo",    "bfb_canal",
                               "bfb_moduloidx", "bfb_continuo",   "bfb_tipo",      "bfb_left",
                               "bfb_top",       "bfb_height",     "bfb_width",     "bfb_style",
                               "bfb_layout",    "bfb_color",      "bfb_fontcolor", "bfb_fontsize",
                               "bfb_fonttype",  "bfb_handle",     "bfb_monitoramento", "bfb_numeroseed",
                               "bfb_seedjanela", "bfb_descricao", "bfb_pntcena",   "bfb_acao",
                               "bfb_nome"});
        // Only 29 of the slider's 30 attributes are listed: tfb_thumbimage is left out. With
        // sliderThumbLastWhenNamed set below, it is written after these, and only when the slider
        // names a thumb picture.
        reorder<TTrackBars>(l, {"tfb_left", "tfb_top", "tfb_height", "tfb_width", "tfb_style",
                                "tfb_layout", "tfb_state", "tfb_fbstyle", "tfb_orientacao", "tfb_barwidth",
                                "tfb_raio", "tfb_barcolor", "tfb_fbcolor", "tfb_thumbcolor", "tfb_BorderColor",
                                "tfb_canal", "tfb_modulo", "tfb_moduloidx", "tfb_seed", "tfb_janela",
                                "tfb_continuo", "tfb_handle", "tfb_tipo", "tfb_descricao", "tfb_pntcena",
                                "tfb_funcao", "tfb_subfuncao", "tfb_monitoramento", "tfb_nome"});
        l.sliderThumbLastWhenNamed = true;
        reorder<TClocks>(l, {"c_left", "c_top", "c_height", "c_width", "c_fontcolor", "c_numeroseed", "c_seedjanela",
                             "c_fontsize", "c_fontname", "c_fontstyle", "c_style", "c_handle", "c_nome"});
        return l;
    }();
    return layout;
}

const ProjectFileLayout &ProjectFileLayout::converted()
{
    static const ProjectFileLayout layout = [] {
        ProjectFileLayout l = ordinary();
        // The command classes, monitoring groups and sounds go with the
        // screens whose actions use them.
        l.sections = {L::Project,   L::Menus,      L::Seeds,       L::Size,      L::Scenes,     L::Commands,
                      L::Monitors,  L::Properties, L::ModuleNames, L::IrModules, L::RtcModules, L::Sounds};
        // These are the same kinds as ordinary(), with the battery meter moved ahead of the clock.
        l.objects = ScreenObjectKindsOf<TBotoes, TBotoesFB, TTrackBars, TBatteryMetter, TClocks, TCamera, TWeb,
                                        TWebSignalMonitor>();
        // All 30 slider attributes are listed, tfb_thumbimage among them right after tfb_janela.
        // tfb_modulo and tfb_tipo sit later here than in the schema table.
        reorder<TTrackBars>(l, {"tfb_left", "tfb_top", "tfb_height", "tfb_width", "tfb_style",
                                "tfb_layout", "tfb_state", "tfb_fbstyle", "tfb_orientacao", "tfb_barwidth",
                                "tfb_raio", "tfb_barcolor", "tfb_fbcolor", "tfb_thumbcolor", "tfb_BorderColor",
                                "tfb_canal", "tfb_moduloidx", "tfb_seed", "tfb_janela", "tfb_thumbimage",
                                "tfb_continuo", "tfb_handle", "tfb_modulo", "tfb_descricao", "tfb_tipo",
                                "tfb_pntcena", "tfb_funcao", "tfb_subfuncao", "tfb_monitoramento", "tfb_nome"});
        // converted() drops the IR modules' SERIALCFG slots, which ordinary() and saveAs() keep.
        l.serialSlots = false;
        return l;
    }();
    return layout;
}

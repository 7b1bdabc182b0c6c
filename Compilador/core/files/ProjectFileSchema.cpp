/*
 * Defines, for each element kind and section of a project file, a table pairing every attribute
 * name with the member of the model record it holds, sometimes with a field kind such as Colour.
 * Each table is a function-local static built on the first call and returned by reference, so all
 * callers share one instance for the whole run. ProjectFileLayout copies these tables and reorders
 * some of them for the Salvar Como and converter files. The tables here keep the order a plain
 * save writes.
 */
#include "core/files/ProjectFileSchema.h"

// One table per element kind; the order of the rows is the order in which
// the attributes are written.

using namespace Qt::StringLiterals;

namespace ProjectSchema {

// A save writes these as nome, indice, menu. saveAs() reorders them to nome, menu, indice and adds
// menu_child, which has no row here.
const AttributeTable<TMyMenu> &Menu()
{
    static const AttributeTable<TMyMenu> t{
        {u"menu_nome"_s, &TMyMenu::nome},
        {u"menu_indice"_s, &TMyMenu::indice},
        {u"menu_menu"_s, &TMyMenu::menu},
    };
    return t;
}

// j_cor is marked Colour and j_exclude ExcludeState; the other rows give no field kind.
const AttributeTable<TJanelas> &Screen()
{
    using F = AttributeField<TJanelas>;
    static const AttributeTable<TJanelas> t{
        {u"j_nome"_s, &TJanelas::nome},
        {u"j_imagem"_s, &TJanelas::imagem},
        {u"j_menu"_s, &TJanelas::menu},
        {u"j_submenu"_s, &TJanelas::submenu},
        {u"j_indice"_s, &TJanelas::indice},
        {u"j_cor"_s, &TJanelas::cor, F::Colour},
        {u"j_seed"_s, &TJanelas::seed},
        {u"j_numero"_s, &TJanelas::numero},
        {u"j_exclude"_s, &TJanelas::exclude, F::ExcludeState},
    };
    return t;
}

// There are 24 rows. saveAs() names these same 24 in its own order, so keep the two lists in step
// when adding a row.
const AttributeTable<TBotoes> &Button()
{
    using F = AttributeField<TBotoes>;
    static const AttributeTable<TBotoes> t{
        {u"b_caption"_s, &TBotoes::caption},
        {u"b_imagem"_s, &TBotoes::imagem},
        {u"b_descricao"_s, &TBotoes::descricao},
        {u"b_modulo"_s, &TBotoes::modulo},
        {u"b_funcao"_s, &TBotoes::funcao},
        {u"b_subfuncao"_s, &TBotoes::subfuncao},
        {u"b_continuo"_s, &TBotoes::continuo},
        {u"b_tipo"_s, &TBotoes::tipo},
        {u"b_pntcena"_s, &TBotoes::pntcena},
        {u"b_numeroseed"_s, &TBotoes::numeroseed},
        {u"b_seedjanela"_s, &TBotoes::seedjanela},
        {u"b_acao"_s, &TBotoes::acao},
        {u"b_left"_s, &TBotoes::left},
        {u"b_top"_s, &TBotoes::top},
        {u"b_height"_s, &TBotoes::height},
        {u"b_width"_s, &TBotoes::width},
        {u"b_style"_s, &TBotoes::style},
        {u"b_layout"_s, &TBotoes::layout},
        {u"b_color"_s, &TBotoes::color, F::Colour},
        {u"b_fontcolor"_s, &TBotoes::fontcolor, F::Colour},
        {u"b_fontsize"_s, &TBotoes::fontsize},
        {u"b_fonttype"_s, &TBotoes::fonttype},
        {u"b_handle"_s, &TBotoes::handle},
        {u"b_nome"_s, &TBotoes::nome},
    };
    return t;
}

// There are 29 rows, and all of them are named again in saveAs()'s order. The two colours are the
// only Colour fields.
const AttributeTable<TBotoesFB> &FeedbackButton()
{
    using F = AttributeField<TBotoesFB>;
    static const AttributeTable<TBotoesFB> t{
        {u"bfb_caption"_s, &TBotoesFB::caption},
        {u"bfb_imagemon"_s, &TBotoesFB::imagemon},
        {u"bfb_imagemoff"_s, &TBotoesFB::imagemoff},
        {u"bfb_textoon"_s, &TBotoesFB::textoon},
        {u"bfb_textoff"_s, &TBotoesFB::textoff},
        {u"bfb_fbstyle"_s, &TBotoesFB::fbstyle},
        {u"bfb_descricao"_s, &TBotoesFB::descricao},
        {u"bfb_modulo"_s, &TBotoesFB::modulo},
        {u"bfb_canal"_s, &TBotoesFB::canal},
        {u"bfb_moduloidx"_s, &TBotoesFB::moduloidx},
        {u"bfb_continuo"_s, &TBotoesFB::continuo},
        {u"bfb_tipo"_s, &TBotoesFB::tipo},
        {u"bfb_pntcena"_s, &TBotoesFB::pntcena},
        {u"bfb_numeroseed"_s, &TBotoesFB::numeroseed},
        {u"bfb_seedjanela"_s, &TBotoesFB::seedjanela},
        {u"bfb_acao"_s, &TBotoesFB::acao},
        {u"bfb_left"_s, &TBotoesFB::left},
        {u"bfb_top"_s, &TBotoesFB::top},
        {u"bfb_height"_s, &TBotoesFB::height},
        {u"bfb_width"_s, &TBotoesFB::width},
        {u"bfb_style"_s, &TBotoesFB::style},
        {u"bfb_layout"_s, &TBotoesFB::layout},
        {u"bfb_color"_s, &TBotoesFB::color, F::Colour},
        {u"bfb_fontcolor"_s, &TBotoesFB::fontcolor, F::Colour},
        {u"bfb_fontsize"_s, &TBotoesFB::fontsize},
        {u"bfb_fonttype"_s, &TBotoesFB::fonttype},
        {u"bfb_handle"_s, &TBotoesFB::handle},
        {u"bfb_monitoramento"_s, &TBotoesFB::monitoramento},
        {u"bfb_nome"_s, &TBotoesFB::nome},
    };
    return t;
}

// There are 30 rows, four of them colours. tfb_thumbimage stands between tfb_descricao and
// tfb_continuo here. saveAs() leaves it out of the table and writes it last, while converted()
// puts it right after tfb_janela.
const AttributeTable<TTrackBars> &TrackBar()
{
    using F = AttributeField<TTrackBars>;
    static const AttributeTable<TTrackBars> t{
        {u"tfb_left"_s, &TTrackBars::left},
        {u"tfb_top"_s, &TTrackBars::top},
        {u"tfb_height"_s, &TTrackBars::height},
        {u"tfb_width"_s, &TTrackBars::width},
        {u"tfb_style"_s, &TTrackBars::style},
        {u"tfb_layout"_s, &TTrackBars::layout},
        {u"tfb_state"_s, &TTrackBars::state},
        {u"tfb_fbstyle"_s, &TTrackBars::fbstyle},
        {u"tfb_orientacao"_s, &TTrackBars::orientacao},
        {u"tfb_barwidth"_s, &TTrackBars::barwidth},
        {u"tfb_raio"_s, &TTrackBars::raio},
        {u"tfb_barcolor"_s, &TTrackBars::barcolor, F::Colour},
        {u"tfb_fbcolor"_s, &TTrackBars::fbcolor, F::Colour},
        {u"tfb_thumbcolor"_s, &TTrackBars::thumbcolor, F::Colour},
        {u"tfb_BorderColor"_s, &TTrackBars::BorderColor, F::Colour},
        {u"tfb_canal"_s, &TTrackBars::canal},
        {u"tfb_moduloidx"_s, &TTrackBars::moduloidx},
        {u"tfb_seed"_s, &TTrackBars::seed},
        {u"tfb_janela"_s, &TTrackBars::janela},
        {u"tfb_modulo"_s, &TTrackBars::modulo},
        {u"tfb_tipo"_s, &TTrackBars::tipo},
        {u"tfb_descricao"_s, &TTrackBars::descricao},
        {u"tfb_thumbimage"_s, &TTrackBars::thumbimage},
        {u"tfb_continuo"_s, &TTrackBars::continuo},
        {u"tfb_handle"_s, &TTrackBars::handle},
        {u"tfb_pntcena"_s, &TTrackBars::pntcena},
        {u"tfb_funcao"_s, &TTrackBars::funcao},
        {u"tfb_subfuncao"_s, &TTrackBars::subfuncao},
        {u"tfb_monitoramento"_s, &TTrackBars::monitoramento},
        {u"tfb_nome"_s, &TTrackBars::nome},
    };
    return t;
}

// This table shares c_left, c_top, c_height, c_width, c_handle, c_numeroseed, c_seedjanela and
// c_nome with Camera(). Here c_nome maps to the member name, not nome.
const AttributeTable<TClocks> &Clock()
{
    using F = AttributeField<TClocks>;
    static const AttributeTable<TClocks> t{
        {u"c_left"_s, &TClocks::left},
        {u"c_top"_s, &TClocks::top},
        {u"c_height"_s, &TClocks::height},
        {u"c_width"_s, &TClocks::width},
        {u"c_fontcolor"_s, &TClocks::fontcolor, F::Colour},
        {u"c_fontsize"_s, &TClocks::fontsize},
        {u"c_numeroseed"_s, &TClocks::numeroseed},
        {u"c_seedjanela"_s, &TClocks::seedjanela},
        {u"c_fontname"_s, &TClocks::fontname},
        {u"c_fontstyle"_s, &TClocks::fontstyle},
        {u"c_style"_s, &TClocks::style},
        {u"c_handle"_s, &TClocks::handle},
        {u"c_nome"_s, &TClocks::name},
    };
    return t;
}

// Most names share the b_ prefix with Button(), and b_left, b_top, b_width, b_fontcolor,
// b_fontsize, b_numeroseed, b_seedjanela, b_handle and b_nome appear in both tables. The height
// row here is b_heigth, matching the member heigth, not Button()'s b_height. Eight rows are Colour
// fields.
const AttributeTable<TBatteryMetter> &Battery()
{
    using F = AttributeField<TBatteryMetter>;
    static const AttributeTable<TBatteryMetter> t{
        {u"b_left"_s, &TBatteryMetter::left},
        {u"b_top"_s, &TBatteryMetter::top},
        {u"b_heigth"_s, &TBatteryMetter::heigth},
        {u"b_width"_s, &TBatteryMetter::width},
        {u"b_borderwidth"_s, &TBatteryMetter::borderwidth},
        {u"b_poloheight"_s, &TBatteryMetter::poloheight},
        {u"b_edge"_s, &TBatteryMetter::edge},
        {u"b_orientation"_s, &TBatteryMetter::orientation},
        {u"b_interval"_s, &TBatteryMetter::interval},
        {u"b_midlevel"_s, &TBatteryMetter::midlevel},
        {u"b_lowlevel"_s, &TBatteryMetter::lowlevel},
        {u"b_bordercolor"_s, &TBatteryMetter::bordercolor, F::Colour},
        {u"b_greencolor"_s, &TBatteryMetter::greencolor, F::Colour},
        {u"b_greencolorto"_s, &TBatteryMetter::greencolorto, F::Colour},
        {u"b_midcolor"_s, &TBatteryMetter::midcolor, F::Colour},
        {u"b_midcolorto"_s, &TBatteryMetter::midcolorto, F::Colour},
        {u"b_lowcolor"_s, &TBatteryMetter::lowcolor, F::Colour},
        {u"b_lowcolorto"_s, &TBatteryMetter::lowcolorto, F::Colour},
        {u"b_show"_s, &TBatteryMetter::show},
        {u"b_fontcolor"_s, &TBatteryMetter::fontcolor, F::Colour},
        {u"b_fontsize"_s, &TBatteryMetter::fontsize},
        {u"b_fontstyle"_s, &TBatteryMetter::fontstyle},
        {u"b_numeroseed"_s, &TBatteryMetter::numeroseed},
        {u"b_seedjanela"_s, &TBatteryMetter::seedjanela},
        {u"b_fontname"_s, &TBatteryMetter::fontname},
        {u"b_handle"_s, &TBatteryMetter::handle},
        {u"b_nome"_s, &TBatteryMetter::nome},
    };
    return t;
}

// There are no Colour rows, so this table needs no F alias.
const AttributeTable<TCamera> &Camera()
{
    static const AttributeTable<TCamera> t{
        {u"c_imagem"_s, &TCamera::imagem},
        {u"c_left"_s, &TCamera::left},
        {u"c_top"_s, &TCamera::top},
        {u"c_height"_s, &TCamera::height},
        {u"c_width"_s, &TCamera::width},
        {u"c_intervalo"_s, &TCamera::intervalo},
        {u"c_handle"_s, &TCamera::handle},
        {u"c_numeroseed"_s, &TCamera::numeroseed},
        {u"c_seedjanela"_s, &TCamera::seedjanela},
        {u"c_nome"_s, &TCamera::nome},
    };
    return t;
}

// Like Camera(), this has plain fields only, and neither saveAs() nor converted() reorders it.
const AttributeTable<TWeb> &Web()
{
    static const AttributeTable<TWeb> t{
        {u"w_endereco"_s, &TWeb::endereco},
        {u"w_left"_s, &TWeb::left},
        {u"w_top"_s, &TWeb::top},
        {u"w_height"_s, &TWeb::height},
        {u"w_width"_s, &TWeb::width},
        {u"w_caption"_s, &TWeb::caption},
        {u"w_handle"_s, &TWeb::handle},
        {u"w_numeroseed"_s, &TWeb::numeroseed},
        {u"w_seedjanela"_s, &TWeb::seedjanela},
        {u"w_nome"_s, &TWeb::nome},
    };
    return t;
}

// There are four Colour rows. This is the only object kind whose seeds are wm_seed and wm_wseed
// rather than numeroseed and seedjanela.
const AttributeTable<TWebSignalMonitor> &SignalMonitor()
{
    using F = AttributeField<TWebSignalMonitor>;
    static const AttributeTable<TWebSignalMonitor> t{
        {u"wm_seed"_s, &TWebSignalMonitor::seed},
        {u"wm_wseed"_s, &TWebSignalMonitor::wseed},
        {u"wm_left"_s, &TWebSignalMonitor::left},
        {u"wm_top"_s, &TWebSignalMonitor::top},
        {u"wm_height"_s, &TWebSignalMonitor::height},
        {u"wm_width"_s, &TWebSignalMonitor::width},
        {u"wm_bandcolor"_s, &TWebSignalMonitor::bandcolor, F::Colour},
        {u"wm_highcolor"_s, &TWebSignalMonitor::highcolor, F::Colour},
        {u"wm_lowcolor"_s, &TWebSignalMonitor::lowcolor, F::Colour},
        {u"wm_sectors"_s, &TWebSignalMonitor::sectors},
        {u"wm_fontcolor"_s, &TWebSignalMonitor::fontcolor, F::Colour},
        {u"wm_fontsize"_s, &TWebSignalMonitor::fontsize},
        {u"wm_fontstyle"_s, &TWebSignalMonitor::fontstyle},
        {u"wm_fontname"_s, &TWebSignalMonitor::fontname},
        {u"wm_style"_s, &TWebSignalMonitor::style},
        {u"wm_handle"_s, &TWebSignalMonitor::handle},
        {u"wm_nome"_s, &TWebSignalMonitor::nome},
    };
    return t;
}

// Bundles the eight object tables once. ordinary() copies the bundle into each layout, and
// objectTable<Record>() pulls a table out by its type with std::get, so each record type can
// appear only once. The argument order must match the bundle's declared types, not the order
// objects stand in a screen.
const ObjectAttributeTables &Objects()
{
    static const ObjectAttributeTables t{Button(), FeedbackButton(), TrackBar(), Camera(),
                                         Web(),    Clock(),          Battery(),  SignalMonitor()};
    return t;
}

// Push and feedback buttons use this table. saveAs() moves a_descricao from first to last.
const AttributeTable<TFuncoes> &ButtonAction()
{
    static const AttributeTable<TFuncoes> t{
        {u"a_descricao"_s, &TFuncoes::descricao},
        {u"a_modulo"_s, &TFuncoes::modulo},
        {u"a_funcao"_s, &TFuncoes::funcao},
        {u"a_subfuncao"_s, &TFuncoes::subfuncao},
        {u"a_continuo"_s, &TFuncoes::continuo},
        {u"a_tipo"_s, &TFuncoes::tipo},
        {u"a_pntcena"_s, &TFuncoes::pntcena},
        {u"a_acao"_s, &TFuncoes::acao},
    };
    return t;
}

// These are the same eight fields as ButtonAction() in the slider's own order, a_modulo first and
// a_acao last. ProjectFileLayout holds no copy of this table, so no layout reorders it.
const AttributeTable<TFuncoes> &TrackBarAction()
{
    static const AttributeTable<TFuncoes> t{
        {u"a_modulo"_s, &TFuncoes::modulo},
        {u"a_descricao"_s, &TFuncoes::descricao},
        {u"a_continuo"_s, &TFuncoes::continuo},
        {u"a_tipo"_s, &TFuncoes::tipo},
        {u"a_pntcena"_s, &TFuncoes::pntcena},
        {u"a_funcao"_s, &TFuncoes::funcao},
        {u"a_subfuncao"_s, &TFuncoes::subfuncao},
        {u"a_acao"_s, &TFuncoes::acao},
    };
    return t;
}

// A command class's two attributes. Unlike the object tables, these names carry no prefix.
const AttributeTable<TRClassComando> &CommandClass()
{
    static const AttributeTable<TRClassComando> t{
        {u"nome"_s, &TRClassComando::nome},
        {u"indice"_s, &TRClassComando::indice},
    };
    return t;
}

// There are twelve rows; cmdtipo and tipo map to separate members.
const AttributeTable<TRComando> &CommandItem()
{
    static const AttributeTable<TRComando> t{
        {u"indice"_s, &TRComando::indice},
        {u"nome"_s, &TRComando::nome},
        {u"cena"_s, &TRComando::cena},
        {u"descricao"_s, &TRComando::descricao},
        {u"canal"_s, &TRComando::canal},
        {u"modulo"_s, &TRComando::modulo},
        {u"cmdtipo"_s, &TRComando::cmdtipo},
        {u"tipo"_s, &TRComando::tipo},
        {u"funcao"_s, &TRComando::funcao},
        {u"subfuncao"_s, &TRComando::subfuncao},
        {u"acao"_s, &TRComando::acao},
        {u"pnt"_s, &TRComando::pnt},
    };
    return t;
}

// indice comes before nome here, the reverse of CommandClass().
const AttributeTable<TRClassMonitor> &MonitorGroup()
{
    static const AttributeTable<TRClassMonitor> t{
        {u"indice"_s, &TRClassMonitor::indice},
        {u"nome"_s, &TRClassMonitor::nome},
    };
    return t;
}

// There are ten rows; canal and ncanal are separate members, as are textoon and textooff.
const AttributeTable<TRMonitor> &MonitorItem()
{
    static const AttributeTable<TRMonitor> t{
        {u"indice"_s, &TRMonitor::indice},
        {u"nome"_s, &TRMonitor::nome},
        {u"modulo"_s, &TRMonitor::modulo},
        {u"tipo"_s, &TRMonitor::tipo},
        {u"canal"_s, &TRMonitor::canal},
        {u"ncanal"_s, &TRMonitor::ncanal},
        {u"funcao"_s, &TRMonitor::funcao},
        {u"subfuncao"_s, &TRMonitor::subfuncao},
        {u"textoon"_s, &TRMonitor::textoon},
        {u"textooff"_s, &TRMonitor::textooff},
    };
    return t;
}

// Three plain rows hold a scene's name, number and seed.
const AttributeTable<TCenas> &Scene()
{
    static const AttributeTable<TCenas> t{
        {u"nome"_s, &TCenas::nome},
        {u"numero"_s, &TCenas::numero},
        {u"seed"_s, &TCenas::seed},
    };
    return t;
}

// The prefix is nome here, none in IrModule() and rtc in RtcModule(). Each of the three tables has
// a mac, name and type row.
const AttributeTable<TModulosNome> &ModuleName()
{
    static const AttributeTable<TModulosNome> t{
        {u"nomemac"_s, &TModulosNome::nomemac},
        {u"nomenome"_s, &TModulosNome::nomenome},
        {u"nometipo"_s, &TModulosNome::nometipo},
    };
    return t;
}

const AttributeTable<TCModulosIR> &IrModule()
{
    static const AttributeTable<TCModulosIR> t{
        {u"mac"_s, &TCModulosIR::mac},
        {u"nome"_s, &TCModulosIR::nome},
        {u"tipo"_s, &TCModulosIR::tipo},
    };
    return t;
}

// Two rows per IR setup entry. After reading, ProjectFileReader merges the IR data into the
// modules with MergeIRModules.
const AttributeTable<TIRSetup> &IrLoad()
{
    static const AttributeTable<TIRSetup> t{
        {u"nomeir"_s, &TIRSetup::nomeir},
        {u"pir"_s, &TIRSetup::pir},
    };
    return t;
}

// The layouts' serialSlots flag governs the SERIALCFG slots, and converted() sets it to false.
const AttributeTable<TSerialSetup> &SerialSlot()
{
    static const AttributeTable<TSerialSetup> t{
        {u"nomesrl"_s, &TSerialSetup::nomesrl},
        {u"funcoesqtdesrl"_s, &TSerialSetup::funcoesqtdesrl},
    };
    return t;
}

const AttributeTable<TModuloRTC> &RtcModule()
{
    static const AttributeTable<TModuloRTC> t{
        {u"rtcmac"_s, &TModuloRTC::rtcmac},
        {u"rtcnome"_s, &TModuloRTC::rtcnome},
        {u"rtctipo"_s, &TModuloRTC::rtctipo},
    };
    return t;
}

// There are ten rows. rtcnome is also a name in RtcModule(), and each of the two tables maps it to
// its own record's member.
const AttributeTable<TAgenda> &Schedule()
{
    static const AttributeTable<TAgenda> t{
        {u"rtcnome"_s, &TAgenda::rtcnome},
        {u"rtcseg"_s, &TAgenda::rtcseg},
        {u"rtcmin"_s, &TAgenda::rtcmin},
        {u"rtchora"_s, &TAgenda::rtchora},
        {u"rtcdsemana"_s, &TAgenda::rtcdsemana},
        {u"rtcdmes"_s, &TAgenda::rtcdmes},
        {u"rtcmes"_s, &TAgenda::rtcmes},
        {u"rtcano"_s, &TAgenda::rtcano},
        {u"rtcseed"_s, &TAgenda::rtcseed},
        {u"rtccena"_s, &TAgenda::rtccena},
    };
    return t;
}

// Each som-prefixed row maps to an unprefixed TSom member.
const AttributeTable<TSom> &Sound()
{
    static const AttributeTable<TSom> t{
        {u"somnome"_s, &TSom::nome},
        {u"somarquivo"_s, &TSom::arquivo},
        {u"somseed"_s, &TSom::seed},
        {u"somindice"_s, &TSom::indice},
    };
    return t;
}

// There is one row per module name. Only saveAs() lists FeedbackModules among its sections, so
// only its files hold these rows.
const AttributeTable<TModulosFeedBack> &FeedbackModule()
{
    static const AttributeTable<TModulosFeedBack> t{{u"modulo_nome"_s, &TModulosFeedBack::nome}};
    return t;
}

// These rows map onto the project model itself, not onto a list element. When a file has no SEED
// section, the reader's starting model keeps the current counters.
const AttributeTable<ProjectModel> &Seeds()
{
    static const AttributeTable<ProjectModel> t{
        {u"seedtelas"_s, &ProjectModel::ScreenSeed},
        {u"seedbotoes"_s, &ProjectModel::ObjectSeed},
    };
    return t;
}

// size_largura fills ScreenWidth and size_comprimento fills ScreenHeight. As with the seeds, a
// file without SIZE leaves the current screen size unchanged.
const AttributeTable<ProjectModel> &Size()
{
    static const AttributeTable<ProjectModel> t{
        {u"size_largura"_s, &ProjectModel::ScreenWidth},
        {u"size_comprimento"_s, &ProjectModel::ScreenHeight},
    };
    return t;
}

// Four device options. prop_acelerometro fills the same member as projeto_apple_iphone in
// Project().
const AttributeTable<ProjectModel> &Properties()
{
    static const AttributeTable<ProjectModel> t{
        {u"prop_shake"_s, &ProjectModel::UseShake},
        {u"prop_acelerometro"_s, &ProjectModel::UseAccelerometer},
        {u"prop_nunca_desligar"_s, &ProjectModel::NeverSleep},
        {u"prop_slider_bar"_s, &ProjectModel::UseSliderBar},
    };
    return t;
}

// projeto_apple_iphone maps to UseAccelerometer, the member prop_acelerometro also fills, but with
// FlagAsNumber. Every layout lists both PROJETO and PROPRIEDADES, so the one setting appears in
// both sections.
const AttributeTable<ProjectModel> &Project()
{
    using F = AttributeField<ProjectModel>;
    static const AttributeTable<ProjectModel> t{
        {u"projeto_nome"_s, &ProjectModel::ProjectName},
        {u"projeto_descricao"_s, &ProjectModel::ProjectDescription},
        {u"projeto_apple_iphone"_s, &ProjectModel::UseAccelerometer, F::FlagAsNumber},
    };
    return t;
}

} // namespace ProjectSchema

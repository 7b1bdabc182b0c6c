#include "editors/TemplateFileSchema.h"

// One table per element kind; the order of the rows is the order in which
// the attributes are written.

using namespace Qt::StringLiterals;

namespace TemplateSchema {

const AttributeTable<TipoResolucao> &Resolution()
{
    static const AttributeTable<TipoResolucao> t{
        {u"r_largura"_s, &TipoResolucao::largura},
        {u"r_comprimento"_s, &TipoResolucao::comprimento},
    };
    return t;
}

const AttributeTable<TipoJanela> &Screen()
{
    using F = AttributeField<TipoJanela>;
    static const AttributeTable<TipoJanela> t{
        {u"j_menu"_s, &TipoJanela::menu},
        {u"j_submenu"_s, &TipoJanela::submenu},
        {u"j_seed"_s, &TipoJanela::seed},
        {u"j_nome"_s, &TipoJanela::nome},
        {u"j_imagem"_s, &TipoJanela::imagem},
        {u"j_cor"_s, &TipoJanela::cor, F::Colour},
    };
    return t;
}

const TemplatePositionNames &ButtonPositions()
{
    static const TemplatePositionNames p{u"bjr_indice"_s, u"bj_indice"_s, u"b_indice"_s};
    return p;
}

const AttributeTable<TipoBotaoN> &Button()
{
    using R = TipoBotaoN;
    using F = AttributeField<R>;
    static const AttributeTable<R> t{
        {u"b_seed"_s, &R::seed},
        {u"b_wseed"_s, &R::wseed},
        {u"b_caption"_s, &R::caption},
        {u"b_imagem"_s, &R::imagem},
        {u"b_descricao"_s, &R::descricao},
        {u"b_continuo"_s, &R::continuo},
        {u"b_tipo"_s, &R::tipo},
        {u"b_left"_s, &R::left},
        {u"b_top"_s, &R::top},
        {u"b_height"_s, &R::height},
        {u"b_width"_s, &R::width},
        {u"b_style"_s, &R::style},
        {u"b_layout"_s, &R::layout},
        {u"b_color"_s, &R::color, F::Colour},
        {u"b_fontcolor"_s, &R::fontcolor, F::Colour},
        {u"b_fontsize"_s, &R::fontsize},
        {u"b_fonttype"_s, &R::fonttype},
        {u"b_handle"_s, &R::handle},
        {u"b_nome"_s, &R::nome},
    };
    return t;
}

const TemplatePositionNames &FeedbackButtonPositions()
{
    static const TemplatePositionNames p{u"bfbjr_indice"_s, u"bfbj_indice"_s, u"bfb_indice"_s};
    return p;
}

const AttributeTable<TipoBotaoFB> &FeedbackButton()
{
    using R = TipoBotaoFB;
    using F = AttributeField<R>;
    static const AttributeTable<R> t{
        {u"bfb_seed"_s, &R::seed},
        {u"bfb_wseed"_s, &R::wseed},
        {u"bfb_caption"_s, &R::caption},
        {u"bfb_imagemon"_s, &R::imagemon},
        {u"bfb_imagemoff"_s, &R::imagemoff},
        {u"bfb_textoon"_s, &R::textoon},
        {u"bfb_textoff"_s, &R::textoff},
        {u"bfb_fbstyle"_s, &R::fbstyle},
        {u"bfb_descricao"_s, &R::descricao},
        {u"bfb_continuo"_s, &R::continuo},
        {u"bfb_tipo"_s, &R::tipo},
        {u"bfb_left"_s, &R::left},
        {u"bfb_top"_s, &R::top},
        {u"bfb_height"_s, &R::height},
        {u"bfb_width"_s, &R::width},
        {u"bfb_style"_s, &R::style},
        {u"bfb_layout"_s, &R::layout},
        {u"bfb_color"_s, &R::color, F::Colour},
        {u"bfb_fontcolor"_s, &R::fontcolor, F::Colour},
        {u"bfb_fontsize"_s, &R::fontsize},
        {u"bfb_fonttype"_s, &R::fonttype},
        {u"bfb_handle"_s, &R::handle},
        {u"bfb_nome"_s, &R::nome},
    };
    return t;
}

const TemplatePositionNames &TrackBarPositions()
{
    static const TemplatePositionNames p{u"tfbjr_indice"_s, u"tfbj_indice"_s, u"tfb_indice"_s};
    return p;
}

const AttributeTable<TipoTrackFB> &TrackBar()
{
    using R = TipoTrackFB;
    using F = AttributeField<R>;
    static const AttributeTable<R> t{
        {u"tfb_seed"_s, &R::seed},
        {u"tfb_wseed"_s, &R::wseed},
        {u"tfb_descricao"_s, &R::descricao},
        {u"tfb_left"_s, &R::left},
        {u"tfb_top"_s, &R::top},
        {u"tfb_height"_s, &R::height},
        {u"tfb_width"_s, &R::width},
        {u"tfb_continuo"_s, &R::continuo},
        {u"tfb_tipo"_s, &R::tipo},
        {u"tfb_FBestilo"_s, &R::fbestilo},
        {u"tfb_orientacao"_s, &R::orientacao},
        {u"tfb_FBColor"_s, &R::fbcolor, F::Colour},
        {u"tfb_ThumbColor"_s, &R::thumbcolor, F::Colour},
        {u"tfb_BarColor"_s, &R::barcolor, F::Colour},
        {u"tfb_BorderColor"_s, &R::bordercolor, F::Colour},
        {u"tfb_Raio"_s, &R::raio},
        {u"tfb_barwidth"_s, &R::barwidth},
        {u"tfb_thumbimage"_s, &R::thumbimage},
        {u"tfb_handle"_s, &R::handle},
        {u"tfb_nome"_s, &R::nome},
    };
    return t;
}

const TemplatePositionNames &ClockPositions()
{
    static const TemplatePositionNames p{u"cjr_indice"_s, u"cj_indice"_s, u"c_indice"_s};
    return p;
}

const AttributeTable<TipoClock> &Clock()
{
    using R = TipoClock;
    using F = AttributeField<R>;
    static const AttributeTable<R> t{
        {u"c_seed"_s, &R::seed},
        {u"c_wseed"_s, &R::wseed},
        {u"c_left"_s, &R::left},
        {u"c_top"_s, &R::top},
        {u"c_height"_s, &R::height},
        {u"c_width"_s, &R::width},
        {u"c_fontcolor"_s, &R::fontcolor, F::Colour},
        {u"c_fontsize"_s, &R::fontsize},
        {u"c_fontstyle"_s, &R::fontstyle},
        {u"c_fontname"_s, &R::fontname},
        {u"c_style"_s, &R::style},
        {u"c_handle"_s, &R::handle},
        {u"c_nome"_s, &R::nome},
    };
    return t;
}

const TemplatePositionNames &BatteryPositions()
{
    return ButtonPositions(); // push button and battery share the prefix "b_"
}

const AttributeTable<TipoBattery> &Battery()
{
    using R = TipoBattery;
    using F = AttributeField<R>;
    static const AttributeTable<R> t{
        {u"b_seed"_s, &R::seed},
        {u"b_wseed"_s, &R::wseed},
        {u"b_left"_s, &R::left},
        {u"b_top"_s, &R::top},
        {u"b_height"_s, &R::height},
        {u"b_width"_s, &R::width},
        {u"b_borderwidth"_s, &R::borderwidth},
        {u"b_poloheight"_s, &R::poloheight},
        {u"b_edge"_s, &R::edge},
        {u"b_orientation"_s, &R::orientation},
        {u"b_interval"_s, &R::interval},
        {u"b_midlevel"_s, &R::midlevel},
        {u"b_lowlevel"_s, &R::lowlevel},
        {u"b_bordercolor"_s, &R::bordercolor, F::Colour},
        {u"b_greencolor"_s, &R::greencolor, F::Colour},
        {u"b_greencolorto"_s, &R::greencolorto, F::Colour},
        {u"b_midcolor"_s, &R::midcolor, F::Colour},
        {u"b_midcolorto"_s, &R::midcolorto, F::Colour},
        {u"b_lowcolor"_s, &R::lowcolor, F::Colour},
        {u"b_lowcolorto"_s, &R::lowcolorto, F::Colour},
        {u"b_showlabel"_s, &R::showlabel},
        {u"b_fontcolor"_s, &R::fontcolor, F::Colour},
        {u"b_fontsize"_s, &R::fontsize},
        {u"b_fontstyle"_s, &R::fontstyle},
        {u"b_fontname"_s, &R::fontname},
        {u"b_handle"_s, &R::handle},
        {u"b_nome"_s, &R::nome},
    };
    return t;
}

const TemplatePositionNames &CameraPositions()
{
    return ClockPositions(); // clock and camera share the prefix "c_"
}

const AttributeTable<TipoCamera> &Camera()
{
    using R = TipoCamera;
    static const AttributeTable<R> t{
        {u"c_caption"_s, &R::caption},
        {u"c_imagem"_s, &R::imagem},
        {u"c_left"_s, &R::left},
        {u"c_top"_s, &R::top},
        {u"c_height"_s, &R::height},
        {u"c_width"_s, &R::width},
        {u"c_intervalo"_s, &R::intervalo},
        {u"c_handle"_s, &R::handle},
        {u"c_numeroseed"_s, &R::seed},
        {u"c_seedjanela"_s, &R::wseed},
        {u"c_nome"_s, &R::nome},
    };
    return t;
}

const TemplatePositionNames &WebPositions()
{
    static const TemplatePositionNames p{u"wjr_indice"_s, u"wj_indice"_s, u"w_indice"_s};
    return p;
}

const AttributeTable<TipoWeb> &Web()
{
    using R = TipoWeb;
    static const AttributeTable<R> t{
        {u"w_endereco"_s, &R::endereco},
        {u"w_left"_s, &R::left},
        {u"w_top"_s, &R::top},
        {u"w_height"_s, &R::height},
        {u"w_width"_s, &R::width},
        {u"w_caption"_s, &R::caption},
        {u"w_handle"_s, &R::handle},
        {u"w_numeroseed"_s, &R::seed},
        {u"w_seedjanela"_s, &R::wseed},
        {u"w_nome"_s, &R::nome},
    };
    return t;
}

const TemplatePositionNames &SignalMonitorPositions()
{
    static const TemplatePositionNames p{u"wmjr_indice"_s, u"wmj_indice"_s, u"wm_indice"_s};
    return p;
}

const AttributeTable<TipoWebMonitor> &SignalMonitor()
{
    using R = TipoWebMonitor;
    using F = AttributeField<R>;
    static const AttributeTable<R> t{
        {u"wm_seed"_s, &R::seed},
        {u"wm_wssed"_s, &R::wseed},
        {u"wm_left"_s, &R::left},
        {u"wm_top"_s, &R::top},
        {u"wm_height"_s, &R::height},
        {u"wm_width"_s, &R::width},
        {u"wm_bandcolor"_s, &R::bandcolor, F::Colour},
        {u"wm_highcolor"_s, &R::highcolor, F::Colour},
        {u"wm_lowcolor"_s, &R::lowcolor, F::Colour},
        {u"wm_sectors"_s, &R::sectors},
        {u"wm_fontcolor"_s, &R::fontcolor, F::Colour},
        {u"wm_fontsize"_s, &R::fontsize},
        {u"wm_fontname"_s, &R::fontname},
        {u"wm_fontstyle"_s, &R::fontstyle},
        {u"wm_style"_s, &R::style},
        {u"wm_handle"_s, &R::handle},
        {u"wm_nome"_s, &R::nome},
    };
    return t;
}

} // namespace TemplateSchema

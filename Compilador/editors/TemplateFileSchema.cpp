/*
 * Builds the tables that the template file's reader and writer go by: one attribute table for
 * resolutions, one for templates, and one TemplateKind per kind of screen object. Each row pairs
 * an attribute name with a field of the template object and, where there is one, a field of the
 * screen record. Each kind function sets positions, picture pairs, unbound bindings, picture
 * prefix and keepsIds, then passes its rows to setAttributes, which keeps the attribute list and
 * the derived AttributeTable in the same order. Kinds gathers all eight kinds once, and
 * Kind<Record> picks one out of them by type.
 */
#include "editors/TemplateFileSchema.h"

// One table per element kind; the order of the rows is the order in which
// the attributes are written.

using namespace Qt::StringLiterals;

namespace TemplateSchema {

// Width is written before height although TipoResolucao declares comprimento first, because the
// row order alone sets the attribute order. Like every table here, it is built on the first call
// and the same object is returned after that.
const AttributeTable<TipoResolucao> &Resolution()
{
    static const AttributeTable<TipoResolucao> t{
        {u"r_largura"_s, &TipoResolucao::largura},
        {u"r_comprimento"_s, &TipoResolucao::comprimento},
    };
    return t;
}

// Only these six fields have rows, so key and picture are neither written nor read through this
// table. j_cor is marked Colour; the others take the default number or text form.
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

namespace {

// Push button and battery share the prefix "b_", clock and camera "c_".
const TemplatePositionNames buttonPositions{u"bjr_indice"_s, u"bj_indice"_s, u"b_indice"_s};
const TemplatePositionNames clockPositions{u"cjr_indice"_s, u"cj_indice"_s, u"c_indice"_s};

TemplateKind<TBotoes> button()
{
    using R = TBotoes;
    using O = TipoBotaoN;
    using F = AttributeField<O>;
    // Designated initializers must follow the declaration order of TemplateKind's members, so
    // table and attributes are skipped here and stay empty until setAttributes fills them.
    TemplateKind<R> k{.positions = buttonPositions,
                      .pictures = {{&O::imagem, &O::picture}},
                      .unbound = {&R::funcao, &R::subfuncao, &R::pntcena, &R::acao},
                      .picturePrefix = u"B_"_s};
    // The b_seed and b_wseed rows have no record field. Capture fills seed and wseed from
    // RecordObjectId and RecordScreenId instead, and apply leaves the record's ids untouched.
    // Every other row copies both ways, and apply then sets funcao, subfuncao, pntcena and acao to
    // -1.
    k.setAttributes({
        {u"b_seed"_s, &O::seed},
        {u"b_wseed"_s, &O::wseed},
        {u"b_caption"_s, &O::caption, &R::caption},
        {u"b_imagem"_s, &O::imagem, &R::imagem},
        {u"b_descricao"_s, &O::descricao, &R::descricao},
        {u"b_continuo"_s, &O::continuo, &R::continuo},
        {u"b_tipo"_s, &O::tipo, &R::tipo},
        {u"b_left"_s, &O::left, &R::left},
        {u"b_top"_s, &O::top, &R::top},
        {u"b_height"_s, &O::height, &R::height},
        {u"b_width"_s, &O::width, &R::width},
        {u"b_style"_s, &O::style, &R::style},
        {u"b_layout"_s, &O::layout, &R::layout},
        {u"b_color"_s, &O::color, &R::color, F::Colour},
        {u"b_fontcolor"_s, &O::fontcolor, &R::fontcolor, F::Colour},
        {u"b_fontsize"_s, &O::fontsize, &R::fontsize},
        {u"b_fonttype"_s, &O::fonttype, &R::fonttype},
        {u"b_handle"_s, &O::handle, &R::handle},
        {u"b_nome"_s, &O::nome, &R::nome},
    });
    return k;
}

// There are two picture pairs, imagemon with pictureOn and imagemoff with pictureOff, so the
// picture of each state is loaded and stored under its own file name field.
TemplateKind<TBotoesFB> feedbackButton()
{
    using R = TBotoesFB;
    using O = TipoBotaoFB;
    using F = AttributeField<O>;
    TemplateKind<R> k{.positions = {u"bfbjr_indice"_s, u"bfbj_indice"_s, u"bfb_indice"_s},
                      .pictures = {{&O::imagemon, &O::pictureOn}, {&O::imagemoff, &O::pictureOff}},
                      .unbound = {&R::canal, &R::moduloidx, &R::pntcena, &R::acao},
                      .picturePrefix = u"F_"_s};
    k.setAttributes({
        {u"bfb_seed"_s, &O::seed},
        {u"bfb_wseed"_s, &O::wseed},
        {u"bfb_caption"_s, &O::caption, &R::caption},
        {u"bfb_imagemon"_s, &O::imagemon, &R::imagemon},
        {u"bfb_imagemoff"_s, &O::imagemoff, &R::imagemoff},
        {u"bfb_textoon"_s, &O::textoon, &R::textoon},
        {u"bfb_textoff"_s, &O::textoff, &R::textoff},
        {u"bfb_fbstyle"_s, &O::fbstyle, &R::fbstyle},
        {u"bfb_descricao"_s, &O::descricao, &R::descricao},
        {u"bfb_continuo"_s, &O::continuo, &R::continuo},
        {u"bfb_tipo"_s, &O::tipo, &R::tipo},
        {u"bfb_left"_s, &O::left, &R::left},
        {u"bfb_top"_s, &O::top, &R::top},
        {u"bfb_height"_s, &O::height, &R::height},
        {u"bfb_width"_s, &O::width, &R::width},
        {u"bfb_style"_s, &O::style, &R::style},
        {u"bfb_layout"_s, &O::layout, &R::layout},
        {u"bfb_color"_s, &O::color, &R::color, F::Colour},
        {u"bfb_fontcolor"_s, &O::fontcolor, &R::fontcolor, F::Colour},
        {u"bfb_fontsize"_s, &O::fontsize, &R::fontsize},
        {u"bfb_fonttype"_s, &O::fonttype, &R::fonttype},
        {u"bfb_handle"_s, &O::handle, &R::handle},
        {u"bfb_nome"_s, &O::nome, &R::nome},
    });
    return k;
}

// Of the inherited button part, only descricao, continuo and tipo have rows, so a slider's
// caption, colour and font fields are never written or read. For the AppliedOnly row, a file value
// of 1 reaches the record's fbstyle on apply. Capturing that record still leaves the object's
// fbestilo at what it held, which is 0 for a fresh object.
TemplateKind<TTrackBars> trackBar()
{
    using R = TTrackBars;
    using O = TipoTrackFB;
    using F = AttributeField<O>;
    TemplateKind<R> k{.positions = {u"tfbjr_indice"_s, u"tfbj_indice"_s, u"tfb_indice"_s},
                      .pictures = {{&O::thumbimage, &O::thumbPicture}},
                      .unbound = {&R::canal, &R::moduloidx, &R::pntcena},
                      .picturePrefix = u"TB_"_s};
    k.setAttributes({
        {u"tfb_seed"_s, &O::seed},
        {u"tfb_wseed"_s, &O::wseed},
        {u"tfb_descricao"_s, &O::descricao, &R::descricao},
        {u"tfb_left"_s, &O::left, &R::left},
        {u"tfb_top"_s, &O::top, &R::top},
        {u"tfb_height"_s, &O::height, &R::height},
        {u"tfb_width"_s, &O::width, &R::width},
        {u"tfb_continuo"_s, &O::continuo, &R::continuo},
        {u"tfb_tipo"_s, &O::tipo, &R::tipo},
        // The capture keeps no feedback style; the file's own still applies.
        {u"tfb_FBestilo"_s, &O::fbestilo, &R::fbstyle, F::Number, TemplateKind<R>::Attribute::AppliedOnly},
        {u"tfb_orientacao"_s, &O::orientacao, &R::orientacao},
        {u"tfb_FBColor"_s, &O::fbcolor, &R::fbcolor, F::Colour},
        {u"tfb_ThumbColor"_s, &O::thumbcolor, &R::thumbcolor, F::Colour},
        {u"tfb_BarColor"_s, &O::barcolor, &R::barcolor, F::Colour},
        {u"tfb_BorderColor"_s, &O::bordercolor, &R::BorderColor, F::Colour},
        {u"tfb_Raio"_s, &O::raio, &R::raio},
        {u"tfb_barwidth"_s, &O::barwidth, &R::barwidth},
        {u"tfb_thumbimage"_s, &O::thumbimage, &R::thumbimage},
        {u"tfb_handle"_s, &O::handle, &R::handle},
        {u"tfb_nome"_s, &O::nome, &R::nome},
    });
    return k;
}

// No picture pairs are given, so a capture loads nothing into picture. c_caption has no record
// field, so it lives only in the file. The ids are named c_numeroseed and c_seedjanela and come
// near the end, unlike the clock's c_seed and c_wseed under the same c_ position names.
TemplateKind<TCamera> camera()
{
    using R = TCamera;
    using O = TipoCamera;
    // A camera's imagem is a picture address, not a file of the template.
    TemplateKind<R> k{.positions = clockPositions, .keepsIds = true};
    k.setAttributes({
        {u"c_caption"_s, &O::caption},
        {u"c_imagem"_s, &O::imagem, &R::imagem},
        {u"c_left"_s, &O::left, &R::left},
        {u"c_top"_s, &O::top, &R::top},
        {u"c_height"_s, &O::height, &R::height},
        {u"c_width"_s, &O::width, &R::width},
        {u"c_intervalo"_s, &O::intervalo, &R::intervalo},
        {u"c_handle"_s, &O::handle, &R::handle},
        {u"c_numeroseed"_s, &O::seed},
        {u"c_seedjanela"_s, &O::wseed},
        {u"c_nome"_s, &O::nome, &R::nome},
    });
    return k;
}

// With no unbound list and no pictures, apply copies only the mapped fields and sets nothing to
// -1. The records keep their captured ids like the camera's.
TemplateKind<TWeb> web()
{
    using R = TWeb;
    using O = TipoWeb;
    TemplateKind<R> k{.positions = {u"wjr_indice"_s, u"wj_indice"_s, u"w_indice"_s}, .keepsIds = true};
    k.setAttributes({
        {u"w_endereco"_s, &O::endereco, &R::endereco},
        {u"w_left"_s, &O::left, &R::left},
        {u"w_top"_s, &O::top, &R::top},
        {u"w_height"_s, &O::height, &R::height},
        {u"w_width"_s, &O::width, &R::width},
        {u"w_caption"_s, &O::caption, &R::caption},
        {u"w_handle"_s, &O::handle, &R::handle},
        {u"w_numeroseed"_s, &O::seed},
        {u"w_seedjanela"_s, &O::wseed},
        {u"w_nome"_s, &O::nome, &R::nome},
    });
    return k;
}

// c_nome maps to the record's name field, not nome. Without keepsIds, applied clocks are numbered
// anew, whereas cameras, which share the c_ position names and several attribute names (c_left,
// c_handle, c_nome), keep theirs.
TemplateKind<TClocks> clock()
{
    using R = TClocks;
    using O = TipoClock;
    using F = AttributeField<O>;
    TemplateKind<R> k{.positions = clockPositions};
    k.setAttributes({
        {u"c_seed"_s, &O::seed},
        {u"c_wseed"_s, &O::wseed},
        {u"c_left"_s, &O::left, &R::left},
        {u"c_top"_s, &O::top, &R::top},
        {u"c_height"_s, &O::height, &R::height},
        {u"c_width"_s, &O::width, &R::width},
        {u"c_fontcolor"_s, &O::fontcolor, &R::fontcolor, F::Colour},
        {u"c_fontsize"_s, &O::fontsize, &R::fontsize},
        {u"c_fontstyle"_s, &O::fontstyle, &R::fontstyle},
        {u"c_fontname"_s, &O::fontname, &R::fontname},
        {u"c_style"_s, &O::style, &R::style},
        {u"c_handle"_s, &O::handle, &R::handle},
        {u"c_nome"_s, &O::nome, &R::name},
    });
    return k;
}

// Two record fields are named differently from the object's: b_height goes to heigth and
// b_showlabel goes to show. Many names (b_seed, b_left, b_fontcolor, b_nome and more) match the
// push button's, so the two tables cannot be told apart by attribute name alone.
TemplateKind<TBatteryMetter> battery()
{
    using R = TBatteryMetter;
    using O = TipoBattery;
    using F = AttributeField<O>;
    TemplateKind<R> k{.positions = buttonPositions};
    k.setAttributes({
        {u"b_seed"_s, &O::seed},
        {u"b_wseed"_s, &O::wseed},
        {u"b_left"_s, &O::left, &R::left},
        {u"b_top"_s, &O::top, &R::top},
        {u"b_height"_s, &O::height, &R::heigth},
        {u"b_width"_s, &O::width, &R::width},
        {u"b_borderwidth"_s, &O::borderwidth, &R::borderwidth},
        {u"b_poloheight"_s, &O::poloheight, &R::poloheight},
        {u"b_edge"_s, &O::edge, &R::edge},
        {u"b_orientation"_s, &O::orientation, &R::orientation},
        {u"b_interval"_s, &O::interval, &R::interval},
        {u"b_midlevel"_s, &O::midlevel, &R::midlevel},
        {u"b_lowlevel"_s, &O::lowlevel, &R::lowlevel},
        {u"b_bordercolor"_s, &O::bordercolor, &R::bordercolor, F::Colour},
        {u"b_greencolor"_s, &O::greencolor, &R::greencolor, F::Colour},
        {u"b_greencolorto"_s, &O::greencolorto, &R::greencolorto, F::Colour},
        {u"b_midcolor"_s, &O::midcolor, &R::midcolor, F::Colour},
        {u"b_midcolorto"_s, &O::midcolorto, &R::midcolorto, F::Colour},
        {u"b_lowcolor"_s, &O::lowcolor, &R::lowcolor, F::Colour},
        {u"b_lowcolorto"_s, &O::lowcolorto, &R::lowcolorto, F::Colour},
        {u"b_showlabel"_s, &O::showlabel, &R::show},
        {u"b_fontcolor"_s, &O::fontcolor, &R::fontcolor, F::Colour},
        {u"b_fontsize"_s, &O::fontsize, &R::fontsize},
        {u"b_fontstyle"_s, &O::fontstyle, &R::fontstyle},
        {u"b_fontname"_s, &O::fontname, &R::fontname},
        {u"b_handle"_s, &O::handle, &R::handle},
        {u"b_nome"_s, &O::nome, &R::nome},
    });
    return k;
}

// The int constructor takes the kind before the copy flag, so fontcolor, fontsize and fontstyle
// name Colour or Number explicitly to reach it. The text constructor used for fontname takes the
// flag right after the record field.
TemplateKind<TWebSignalMonitor> signalMonitor()
{
    using R = TWebSignalMonitor;
    using O = TipoWebMonitor;
    using F = AttributeField<O>;
    // The capture keeps no font; an applied template gives the file's.
    constexpr auto applied = TemplateKind<R>::Attribute::AppliedOnly;
    TemplateKind<R> k{.positions = {u"wmjr_indice"_s, u"wmj_indice"_s, u"wm_indice"_s}};
    k.setAttributes({
        {u"wm_seed"_s, &O::seed},
        {u"wm_wssed"_s, &O::wseed},
        {u"wm_left"_s, &O::left, &R::left},
        {u"wm_top"_s, &O::top, &R::top},
        {u"wm_height"_s, &O::height, &R::height},
        {u"wm_width"_s, &O::width, &R::width},
        {u"wm_bandcolor"_s, &O::bandcolor, &R::bandcolor, F::Colour},
        {u"wm_highcolor"_s, &O::highcolor, &R::highcolor, F::Colour},
        {u"wm_lowcolor"_s, &O::lowcolor, &R::lowcolor, F::Colour},
        {u"wm_sectors"_s, &O::sectors, &R::sectors},
        {u"wm_fontcolor"_s, &O::fontcolor, &R::fontcolor, F::Colour, applied},
        {u"wm_fontsize"_s, &O::fontsize, &R::fontsize, F::Number, applied},
        {u"wm_fontname"_s, &O::fontname, &R::fontname, applied},
        {u"wm_fontstyle"_s, &O::fontstyle, &R::fontstyle, F::Number, applied},
        {u"wm_style"_s, &O::style, &R::style},
        {u"wm_handle"_s, &O::handle, &R::handle},
        {u"wm_nome"_s, &O::nome, &R::nome},
    });
    return k;
}

} // namespace

// The eight kinds are built once, on the first call, and listed in the same order as
// TemplateObjectArrays. Kind<Record> then finds each one by its type through std::get.
const TemplateKinds &Kinds()
{
    static const TemplateKinds kinds{button(), feedbackButton(), trackBar(), camera(),
                                     web(),    clock(),          battery(),  signalMonitor()};
    return kinds;
}

} // namespace TemplateSchema

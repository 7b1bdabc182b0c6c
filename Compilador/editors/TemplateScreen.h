#pragma once

#include "core/model/ScreenObjectKinds.h"
#include "core/model/Types_Zent.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <stdexcept>
#include <utility>
#include <vector>

// The template library: ready-made screen designs grouped by the device
// screen resolution they were drawn for. A template keeps the look of a
// screen (geometry, colours, fonts, texts, pictures) but no binding to the
// automation system. Every level owns what it holds by value, so replacing a
// template or the whole content releases what was there.

// A list with only an append that gives the new position and a checked get.
template <typename T>
class TemplateList {
public:
    using value_type = T;

    int Add(T item)
    {
        m_items.push_back(std::move(item));
        return int(m_items.size()) - 1;
    }
    // An index outside the list throws std::out_of_range.
    T &Items(int index) { return m_items.at(checked(index)); }
    const T &Items(int index) const { return m_items.at(checked(index)); }
    // Puts item in the place of the one at index (which is released).
    void Replace(int index, T item) { m_items.at(checked(index)) = std::move(item); }

    int Count() const { return int(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }

    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    static std::size_t checked(int index)
    {
        if (index < 0)
            throw std::out_of_range("template list index");
        return std::size_t(index);
    }
    std::vector<T> m_items;
};

// Common part of every template object.
struct TipoBounds {
    int left = 0;
    int top = 0;
    int height = 0;
    int width = 0;
    int handle = 0; // position in the drawing order, 0 at the bottom
    QString nome;   // component name of the control it was captured from
    int seed = 0;   // object id the control had
    int wseed = 0;  // id of the screen the control belonged to
};

// Common part of push button, feedback button and slider.
struct TipoBotao : TipoBounds {
    QString caption;
    QString descricao;
    int continuo = 0;
    int tipo = 0;   // module type code
    int style = 0;  // 0 box, 1 transparent
    int layout = 0; // picture position 0 to 4
    TColor color = 0;
    TColor fontcolor = 0;
    int fontsize = 0;
    QString fonttype;
};

struct TipoBotaoN : TipoBotao {
    QString imagem;
    QImage picture;
};

struct TipoBotaoFB : TipoBotao {
    QString imagemon;
    QString imagemoff;
    QString textoon;
    QString textoff;
    int fbstyle = 0; // state shown as picture 1 or text 0
    QImage pictureOn;
    QImage pictureOff;
};

// A slider uses only descricao, continuo and tipo of the button part.
struct TipoTrackFB : TipoBotao {
    TColor barcolor = 0;
    TColor thumbcolor = 0;
    TColor fbcolor = 0; // completed part of the bar
    TColor bordercolor = 0;
    int orientacao = 0; // 0 horizontal, 1 vertical
    int fbestilo = 0;
    int raio = 0; // corner radius
    QString thumbimage;
    QImage thumbPicture;
    int barwidth = 0;
};

struct TipoClock : TipoBounds {
    TColor fontcolor = 0;
    int fontsize = 0;
    int fontstyle = 0; // 0 to 15
    QString fontname;
    int style = 0; // 0 date, 1 time, 2 date and time
};

struct TipoBattery : TipoBounds {
    int borderwidth = 0;
    int poloheight = 0;
    int edge = 0;
    int interval = 0;
    int midlevel = 0;
    int lowlevel = 0;
    TColor bordercolor = 0;
    TColor greencolor = 0;
    TColor greencolorto = 0;
    TColor midcolor = 0;
    TColor midcolorto = 0;
    TColor lowcolor = 0;
    TColor lowcolorto = 0;
    int showlabel = 0; // 2 percentage shown, 3 hidden
    TColor fontcolor = 0;
    int fontsize = 0;
    int fontstyle = 0;
    int orientation = 0; // 0 horizontal, 1 vertical
    QString fontname;
};

struct TipoCamera : TipoBounds {
    QString imagem; // address of the camera picture
    QString caption;
    int intervalo = 0; // refresh interval in milliseconds
    QImage picture;    // nothing fills it; never written to the picture folders
};

struct TipoWeb : TipoBounds {
    QString endereco;
    QString caption;
};

struct TipoWebMonitor : TipoBounds {
    TColor fontcolor = 0;
    int fontsize = 0;
    int fontstyle = 0;
    QString fontname;
    int style = 0; // 2 signal text shown, 3 hidden
    TColor bandcolor = 0;
    TColor highcolor = 0;
    TColor lowcolor = 0;
    int sectors = 0;
};

using TBotaoNList = TemplateList<TipoBotaoN>;
using TBotaoFBList = TemplateList<TipoBotaoFB>;
using TTrackFBList = TemplateList<TipoTrackFB>;
using TClockList = TemplateList<TipoClock>;
using TBatteryList = TemplateList<TipoBattery>;
using TCameraList = TemplateList<TipoCamera>;
using TWebList = TemplateList<TipoWeb>;
using TWebMonitorList = TemplateList<TipoWebMonitor>;

// One template: a screen design.
struct TipoJanela {
    QString key; // resolution key of its group; filled by whoever lists the library
    int menu = 0;
    int submenu = 0;
    int seed = 0;
    QString nome;   // unique within its resolution
    QString imagem; // background picture file name, or empty
    TColor cor = 0;
    QImage picture; // background picture data, only after a capture

    TBotaoNList botoes;
    TBotaoFBList botoesfb;
    TCameraList cameras;
    TWebList webs;
    TTrackFBList trackbars;
    TClockList clocks;
    TBatteryList batteries;
    TWebMonitorList webmonitors;
};

// The template's arrays of objects, one per kind, in the order of
// ScreenObjectKinds(): what a template keeps of each kind of screen record.
inline constexpr std::tuple TemplateObjectArrays{&TipoJanela::botoes,  &TipoJanela::botoesfb, &TipoJanela::trackbars,
                                                 &TipoJanela::cameras, &TipoJanela::webs,     &TipoJanela::clocks,
                                                 &TipoJanela::batteries, &TipoJanela::webmonitors};

// The template's objects of the kind whose screen records are of type R.
template <class R, class Template>
auto &TemplateObjectsOf(Template &t)
{
    return t.*std::get<ScreenObjectIndexOf<R>()>(TemplateObjectArrays);
}

// The template object that keeps a screen record of type R.
template <class R>
using TemplateObjectOf = RecordOf<decltype(TemplateObjectsOf<R>(std::declval<TipoJanela &>()))>;

using TJanelaList = TemplateList<TipoJanela>;

// One resolution group.
struct TipoResolucao {
    int comprimento = 0; // screen height in pixels
    int largura = 0;     // screen width in pixels
    TJanelaList templates;

    // Width "x" height in decimal, for example "240x320".
    QString FormatKey() const;
};

using TResolucaoList = TemplateList<TipoResolucao>;

// The library root. The program keeps one for the whole run; it is read and
// written as a whole.
class TipoTemplate : public QObject {
    Q_OBJECT
public:
    explicit TipoTemplate(QObject *owner = nullptr);

    TResolucaoList resolutions;
    // Name of the template whose pictures the next write stores. Only
    // pictures that hold data are written, so a template of the same name
    // read from the file (without pictures) never overwrites picture files.
    QString currentScreenName;

    // Writes the whole library to path, and the pictures of the current
    // template into the picture folders. The file at path is replaced in one
    // step, so a failure leaves it as it was. True when done; a failure
    // throws ConversionError starting with "Não foi possivel gravar o arquivo
    // de Template".
    bool SaveTemplates(const QString &path);

    // Replaces the library's resolutions by those of the file at path;
    // pictures are not read. All or nothing: on any failure (no file, not
    // XML, no "TEMPLATES" element, a malformed number) the library stays as
    // it was and ConversionError is thrown, starting with "Não foi possivel
    // recuperar o arquivo de Template" and naming the file and the problem.
    bool LoadTemplates(const QString &path);
};

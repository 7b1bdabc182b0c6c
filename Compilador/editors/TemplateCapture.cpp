#include "editors/TemplateCapture.h"

#include "editors/TemplateFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace TemplateCapture {

namespace {

// Files of 8 bytes or less hold no picture worth reading.
constexpr qint64 SmallestPicture = 9;
// Controls this small on the stage are the hidden samples, never a design.
constexpr int SmallestDisplayed = 16;

QString pictureFile(const QString &folder, const QString &name)
{
    if (folder.isEmpty() || !TemplatePictures::IsPlainName(name))
        return {};
    const QString path = QDir(folder).filePath(name);
    const QFileInfo info(path);
    return info.isFile() && info.size() >= SmallestPicture ? path : QString();
}

// Loads name from folder into picture; a missing or tiny file empties name
// when clearName. False only for a file that is there but no picture.
bool loadPicture(const QString &folder, QString &name, QImage &picture, bool clearName, QString *error)
{
    const QString path = pictureFile(folder, name);
    if (path.isEmpty()) {
        if (clearName)
            name.clear();
        return true;
    }
    QImage read;
    if (!read.load(path)) {
        if (error)
            *error = u"A imagem %1 não é um arquivo PNG válido."_s.arg(path);
        return false;
    }
    picture = read;
    return true;
}

bool shown(int width, int height, double zoom)
{
    return int(std::lround(width * zoom)) >= SmallestDisplayed && int(std::lround(height * zoom)) >= SmallestDisplayed;
}

template <typename Object, typename Record>
void bounds(Object &o, const Record &r, int height)
{
    o.left = r.left;
    o.top = r.top;
    o.height = height;
    o.width = r.width;
    o.handle = r.handle;
}

template <typename Record, typename Object>
void recordBounds(Record &r, const Object &o)
{
    r.left = o.left;
    r.top = o.top;
    r.width = o.width;
    r.handle = o.handle;
}

template <typename Object, typename Record>
void buttonLook(Object &o, const Record &r)
{
    o.caption = r.caption;
    o.descricao = r.descricao;
    o.continuo = r.continuo;
    o.tipo = r.tipo;
    o.style = r.style;
    o.layout = r.layout;
    o.color = r.color;
    o.fontcolor = r.fontcolor;
    o.fontsize = r.fontsize;
    o.fonttype = r.fonttype;
}

template <typename Record, typename Object>
void recordLook(Record &r, const Object &o)
{
    r.descricao = o.descricao;
    r.continuo = o.continuo;
    r.tipo = o.tipo;
    r.height = o.height;
    r.style = o.style;
    r.layout = o.layout;
    r.color = o.color;
    r.caption = o.caption;
    r.fontsize = o.fontsize;
    r.fontcolor = o.fontcolor;
    r.fonttype = o.fonttype;
    r.nome = o.nome;
}

} // namespace

QString ResolutionKey(QSize deviceSize)
{
    return QString::number(deviceSize.width()) + u'x' + QString::number(deviceSize.height());
}

bool IsResolutionCompatible(const QString &key, QSize deviceSize)
{
    const int x = key.indexOf(u'x');
    if (x < 0)
        return false;
    QString w;
    for (QChar c : QStringView(key).left(x)) {
        if (!c.isDigit())
            break;
        w += c;
    }
    const int next = key.indexOf(u'x', x + 1);
    const QString h = key.mid(x + 1, next < 0 ? -1 : next - x - 1);
    bool okW = false;
    bool okH = false;
    const int width = w.toInt(&okW);
    const int height = h.toInt(&okH);
    if (!okW || !okH || width <= 0 || height <= 0)
        return false;
    return width <= deviceSize.width() && height <= deviceSize.height();
}

QString ProposedTemplateName(int templateCount, const QString &menuName, const QString &screenName)
{
    return u"T"_s + QString::number(templateCount).rightJustified(3, u'0') + u'_' + menuName + u'_' + screenName;
}

QString TemplateNameProblem(const QString &nome)
{
    if (nome.isEmpty())
        return u"O nome do template não pode ser nulo!"_s;
    if (nome == u"."_s || nome == u".."_s)
        return u"O nome do template não pode ser \".\" nem \"..\"!"_s;
    // One folder name may hold 255 bytes or UTF-16 units; 80 units are at
    // most 240 bytes in UTF-8, whatever the letters.
    if (nome.size() > MaxTemplateNameLength)
        return u"O nome do template não pode ter mais de %1 caracteres!"_s.arg(MaxTemplateNameLength);
    const bool control =
        std::any_of(nome.cbegin(), nome.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
    if (control || !TemplatePictures::IsPlainName(nome))
        return u"O nome do template não pode conter \\, / ou : nem caracteres de controle!"_s;
    return {};
}

bool CaptureScreen(const TJanelas &screen, const QString &nome, const QString &pictureFolder, double zoom,
                   TipoJanela *captured, QString *error)
{
    if (const QString problem = TemplateNameProblem(nome); !problem.isEmpty()) {
        if (error)
            *error = problem;
        return false;
    }
    TipoJanela t;
    t.nome = nome;
    t.cor = screen.cor;
    t.imagem = screen.imagem;
    if (!loadPicture(pictureFolder, t.imagem, t.picture, false, error))
        return false;

    for (const TBotoes &r : screen.botoes) {
        if (!shown(r.width, r.height, zoom))
            continue;
        TipoBotaoN o;
        bounds(o, r, r.height);
        buttonLook(o, r);
        o.seed = r.numeroseed;
        o.wseed = r.seedjanela;
        o.nome = r.nome;
        o.imagem = r.imagem;
        if (!loadPicture(pictureFolder, o.imagem, o.picture, true, error))
            return false;
        t.botoes.Add(std::move(o));
    }
    for (const TBotoesFB &r : screen.botoesfb) {
        if (!shown(r.width, r.height, zoom))
            continue;
        TipoBotaoFB o;
        bounds(o, r, r.height);
        buttonLook(o, r);
        o.seed = r.numeroseed;
        o.wseed = r.seedjanela;
        o.nome = r.nome;
        o.imagemon = r.imagemon;
        o.imagemoff = r.imagemoff;
        o.textoon = r.textoon;
        o.textoff = r.textoff;
        o.fbstyle = r.fbstyle;
        if (!loadPicture(pictureFolder, o.imagemon, o.pictureOn, true, error)
            || !loadPicture(pictureFolder, o.imagemoff, o.pictureOff, true, error))
            return false;
        t.botoesfb.Add(std::move(o));
    }
    for (const TCamera &r : screen.cameras) {
        if (!shown(r.width, r.height, zoom))
            continue;
        TipoCamera o;
        bounds(o, r, r.height);
        o.seed = r.numeroseed;
        o.wseed = r.seedjanela;
        o.nome = r.nome;
        o.imagem = r.imagem; // an address, never a picture file
        o.intervalo = r.intervalo;
        t.cameras.Add(std::move(o));
    }
    for (const TWeb &r : screen.webs) {
        if (!shown(r.width, r.height, zoom))
            continue;
        TipoWeb o;
        bounds(o, r, r.height);
        o.seed = r.numeroseed;
        o.wseed = r.seedjanela;
        o.nome = r.nome;
        o.endereco = r.endereco;
        o.caption = r.caption;
        t.webs.Add(std::move(o));
    }
    for (const TTrackBars &r : screen.trackbars) {
        if (!shown(r.width, r.height, zoom))
            continue;
        TipoTrackFB o;
        bounds(o, r, r.height);
        o.seed = r.seed;
        o.wseed = r.janela;
        o.nome = r.nome;
        o.descricao = r.descricao;
        o.continuo = r.continuo;
        o.tipo = r.tipo;
        o.fbestilo = 0;
        o.raio = r.raio;
        o.barwidth = r.barwidth;
        o.orientacao = r.orientacao;
        o.fbcolor = r.fbcolor;
        o.thumbcolor = r.thumbcolor;
        o.barcolor = r.barcolor;
        o.bordercolor = r.BorderColor;
        o.thumbimage = r.thumbimage;
        if (!loadPicture(pictureFolder, o.thumbimage, o.thumbPicture, true, error))
            return false;
        t.trackbars.Add(std::move(o));
    }
    for (const TClocks &r : screen.clocks) {
        if (!shown(r.width, r.height, zoom))
            continue;
        TipoClock o;
        bounds(o, r, r.height);
        o.seed = r.numeroseed;
        o.wseed = r.seedjanela;
        o.nome = r.name;
        o.fontcolor = r.fontcolor;
        o.fontsize = r.fontsize;
        o.fontname = r.fontname;
        o.fontstyle = r.fontstyle;
        o.style = r.style;
        t.clocks.Add(std::move(o));
    }
    for (const TBatteryMetter &r : screen.batteries) {
        if (!shown(r.width, r.heigth, zoom))
            continue;
        TipoBattery o;
        bounds(o, r, r.heigth);
        o.seed = r.numeroseed;
        o.wseed = r.seedjanela;
        o.nome = r.nome;
        o.borderwidth = r.borderwidth;
        o.poloheight = r.poloheight;
        o.edge = r.edge;
        o.orientation = r.orientation;
        o.interval = r.interval;
        o.midlevel = r.midlevel;
        o.lowlevel = r.lowlevel;
        o.bordercolor = r.bordercolor;
        o.greencolor = r.greencolor;
        o.greencolorto = r.greencolorto;
        o.midcolor = r.midcolor;
        o.midcolorto = r.midcolorto;
        o.lowcolor = r.lowcolor;
        o.lowcolorto = r.lowcolorto;
        o.showlabel = r.show;
        o.fontcolor = r.fontcolor;
        o.fontsize = r.fontsize;
        o.fontstyle = r.fontstyle;
        o.fontname = r.fontname;
        t.batteries.Add(std::move(o));
    }
    for (const TWebSignalMonitor &r : screen.signals_) {
        if (!shown(r.width, r.height, zoom))
            continue;
        TipoWebMonitor o;
        bounds(o, r, r.height);
        o.seed = r.seed;
        o.wseed = r.wseed;
        o.nome = r.nome;
        o.bandcolor = r.bandcolor;
        o.highcolor = r.highcolor;
        o.lowcolor = r.lowcolor;
        o.sectors = r.sectors;
        o.style = r.style;
        t.webmonitors.Add(std::move(o)); // font fields stay 0 and empty
    }
    *captured = std::move(t);
    return true;
}

namespace {

// Only the template being filed carries pictures into the next write; any
// left from an earlier capture would be written under a name that is not
// the current one's.
void dropPictures(TipoJanela &t)
{
    t.picture = QImage();
    for (TipoBotaoN &o : t.botoes)
        o.picture = QImage();
    for (TipoBotaoFB &o : t.botoesfb)
        o.pictureOn = o.pictureOff = QImage();
    for (TipoTrackFB &o : t.trackbars)
        o.thumbPicture = QImage();
    for (TipoCamera &o : t.cameras)
        o.picture = QImage();
}

} // namespace

int FileTemplate(TipoTemplate &library, QSize deviceSize, TipoJanela captured)
{
    const QString key = ResolutionKey(deviceSize);
    for (TipoResolucao &r : library.resolutions)
        for (TipoJanela &t : r.templates)
            dropPictures(t);
    TipoResolucao *group = nullptr;
    for (TipoResolucao &r : library.resolutions) {
        if (r.FormatKey() == key) {
            group = &r;
            break;
        }
    }
    if (!group) {
        TipoResolucao added;
        added.largura = deviceSize.width();
        added.comprimento = deviceSize.height();
        group = &library.resolutions.Items(library.resolutions.Add(std::move(added)));
    }
    captured.key = key;
    library.currentScreenName = captured.nome;
    for (int i = 0; i < group->templates.Count(); ++i) {
        if (group->templates.Items(i).nome == captured.nome) {
            group->templates.Replace(i, std::move(captured));
            return i;
        }
    }
    return group->templates.Add(std::move(captured));
}

bool HasTemplate(const TipoTemplate &library, QSize deviceSize, const QString &nome)
{
    const QString key = ResolutionKey(deviceSize);
    for (const TipoResolucao &r : library.resolutions) {
        if (r.FormatKey() != key)
            continue;
        for (const TipoJanela &t : r.templates)
            if (t.nome == nome)
                return true;
        return false;
    }
    return false;
}

TJanelas TemplateToScreen(const TipoJanela &source, const TJanelas &owner, int screenId)
{
    TJanelas s = owner;
    s.cor = source.cor;
    s.imagem = source.imagem;
    s.botoes.clear();
    s.botoesfb.clear();
    s.cameras.clear();
    s.webs.clear();
    s.labels.clear();
    s.trackbars.clear();
    s.clocks.clear();
    s.batteries.clear();
    s.signals_.clear();
    int id = 0;
    for (const TipoBotaoN &o : source.botoes) {
        TBotoes r;
        recordBounds(r, o);
        recordLook(r, o);
        r.imagem = o.imagem;
        r.funcao = r.subfuncao = r.pntcena = r.acao = -1;
        r.numeroseed = id++;
        r.seedjanela = screenId;
        s.botoes.append(r);
    }
    for (const TipoBotaoFB &o : source.botoesfb) {
        TBotoesFB r;
        recordBounds(r, o);
        recordLook(r, o);
        r.fbstyle = o.fbstyle;
        r.textoon = o.textoon;
        r.textoff = o.textoff;
        r.imagemon = o.imagemon;
        r.imagemoff = o.imagemoff;
        r.canal = r.moduloidx = r.pntcena = r.acao = -1;
        r.numeroseed = id++;
        r.seedjanela = screenId;
        s.botoesfb.append(r);
    }
    for (const TipoTrackFB &o : source.trackbars) {
        TTrackBars r;
        recordBounds(r, o);
        r.height = o.height;
        r.descricao = o.descricao;
        r.fbstyle = o.fbestilo;
        r.orientacao = o.orientacao;
        r.raio = o.raio;
        r.barcolor = o.barcolor;
        r.thumbcolor = o.thumbcolor;
        r.fbcolor = o.fbcolor;
        r.BorderColor = o.bordercolor;
        r.continuo = o.continuo;
        r.tipo = o.tipo;
        r.thumbimage = o.thumbimage;
        r.barwidth = o.barwidth;
        r.nome = o.nome;
        r.canal = r.moduloidx = r.pntcena = -1;
        r.seed = id++;
        r.janela = screenId;
        s.trackbars.append(r);
    }
    for (const TipoClock &o : source.clocks) {
        TClocks r;
        recordBounds(r, o);
        r.height = o.height;
        r.fontcolor = o.fontcolor;
        r.fontsize = o.fontsize;
        r.fontname = o.fontname;
        r.fontstyle = o.fontstyle;
        r.style = o.style;
        r.name = o.nome;
        r.numeroseed = id++;
        r.seedjanela = screenId;
        s.clocks.append(r);
    }
    for (const TipoBattery &o : source.batteries) {
        TBatteryMetter r;
        recordBounds(r, o);
        r.heigth = o.height;
        r.borderwidth = o.borderwidth;
        r.poloheight = o.poloheight;
        r.edge = o.edge;
        r.bordercolor = o.bordercolor;
        r.greencolor = o.greencolor;
        r.greencolorto = o.greencolorto;
        r.midcolor = o.midcolor;
        r.midcolorto = o.midcolorto;
        r.lowcolor = o.lowcolor;
        r.lowcolorto = o.lowcolorto;
        r.midlevel = o.midlevel;
        r.lowlevel = o.lowlevel;
        r.interval = o.interval;
        r.show = o.showlabel;
        r.fontcolor = o.fontcolor;
        r.fontsize = o.fontsize;
        r.fontstyle = o.fontstyle;
        r.orientation = o.orientation;
        r.fontname = o.fontname;
        r.nome = o.nome;
        r.numeroseed = id++;
        r.seedjanela = screenId;
        s.batteries.append(r);
    }
    for (const TipoWebMonitor &o : source.webmonitors) {
        TWebSignalMonitor r;
        recordBounds(r, o);
        r.height = o.height;
        r.sectors = o.sectors;
        r.bandcolor = o.bandcolor;
        r.highcolor = o.highcolor;
        r.lowcolor = o.lowcolor;
        r.style = o.style;
        r.fontcolor = o.fontcolor;
        r.fontsize = o.fontsize;
        r.fontstyle = o.fontstyle;
        r.fontname = o.fontname;
        r.nome = o.nome;
        r.seed = id++;
        r.wseed = screenId;
        s.signals_.append(r);
    }
    for (const TipoCamera &o : source.cameras) {
        TCamera r;
        recordBounds(r, o);
        r.height = o.height;
        r.imagem = o.imagem;
        r.intervalo = o.intervalo;
        r.nome = o.nome;
        r.numeroseed = o.seed;
        r.seedjanela = o.wseed;
        s.cameras.append(r);
    }
    for (const TipoWeb &o : source.webs) {
        TWeb r;
        recordBounds(r, o);
        r.height = o.height;
        r.endereco = o.endereco;
        r.caption = o.caption;
        r.nome = o.nome;
        r.numeroseed = o.seed;
        r.seedjanela = o.wseed;
        s.webs.append(r);
    }
    return s;
}

namespace {

struct Copier {
    QString from;
    QDir to;
    int menu;
    int screen;
    QString *error;

    QString target(const QString &prefix, int n) const
    {
        return prefix + QString::number(menu) + u'_' + QString::number(screen) + u'_' + QString::number(n) + u".png"_s;
    }

    // Copies name into the project under newName; a missing source keeps name.
    bool copy(QString &name, const QString &newName) const
    {
        const QString source = pictureFile(from, name);
        if (source.isEmpty())
            return true;
        const QString path = to.filePath(newName);
        QFile::remove(path);
        if (!QFile::copy(source, path)) {
            if (error)
                *error = u"Não foi possível copiar a imagem %1 para %2."_s.arg(source, path);
            return false;
        }
        name = newName;
        return true;
    }

    bool numbered(QString &name, const QString &prefix, int &seed) const
    {
        if (pictureFile(from, name).isEmpty())
            return true;
        return copy(name, target(prefix, seed++));
    }
};

} // namespace

bool CopyTemplateImages(TJanelas &screen, const QString &templateFolder, const QString &imagesFolder,
                        int menuIndex, int screenIndex, int &objectSeed, QString *error)
{
    if (templateFolder.isEmpty() || imagesFolder.isEmpty())
        return true;
    QDir().mkpath(imagesFolder);
    const Copier c{templateFolder, QDir(imagesFolder), menuIndex, screenIndex, error};
    if (!pictureFile(templateFolder, screen.imagem).isEmpty()) {
        int n = 0;
        while (c.to.exists(c.target(u"T_"_s, n)))
            ++n;
        if (!c.copy(screen.imagem, c.target(u"T_"_s, n)))
            return false;
    }
    for (TBotoes &b : screen.botoes)
        if (!c.numbered(b.imagem, u"B_"_s, objectSeed))
            return false;
    for (TBotoesFB &b : screen.botoesfb)
        if (!c.numbered(b.imagemon, u"F_"_s, objectSeed) || !c.numbered(b.imagemoff, u"F_"_s, objectSeed))
            return false;
    for (TTrackBars &t : screen.trackbars)
        if (!c.numbered(t.thumbimage, u"TB_"_s, objectSeed))
            return false;
    return true;
}

int NextObjectId(const TJanelas &screen)
{
    int next = screen.seed;
    auto above = [&next](int id) { next = std::max(next, id + 1); };
    for (const auto &r : screen.botoes)
        above(r.numeroseed);
    for (const auto &r : screen.botoesfb)
        above(r.numeroseed);
    for (const auto &r : screen.cameras)
        above(r.numeroseed);
    for (const auto &r : screen.webs)
        above(r.numeroseed);
    for (const auto &r : screen.trackbars)
        above(r.seed);
    for (const auto &r : screen.clocks)
        above(r.numeroseed);
    for (const auto &r : screen.batteries)
        above(r.numeroseed);
    for (const auto &r : screen.signals_)
        above(r.seed);
    return next;
}

} // namespace TemplateCapture

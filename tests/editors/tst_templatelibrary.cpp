/*
 * Tests the template library's XML file and its picture folders. A save and load must keep every
 * stored field of every object kind, and the file must be written byte for byte in a fixed
 * attribute order. Reading ignores kind order and unknown elements, renumbers positions and fills
 * missing attributes with zero or empty text, while a bad file or target throws a ConversionError
 * that leaves library and disk as they were. The field lists at the top drive it all: one function
 * per kind pairs each stored field of two objects, and that list fills samples through Filler,
 * compares read-back copies through Comparer and builds expected attribute values. Each test gets
 * a fresh temporary folder from init.
 */
#include "SampleProjectBuilder.h"
#include "TestFiles.h"
#include "ZentTest.h"

#include "core/util/XmlAttributes.h"
#include "core/model/ScreenObjectKinds.h"
#include "editors/TemplateFile.h"
#include "editors/TemplateScreen.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <memory>

using zenttest::WriteFile;

using namespace Qt::StringLiterals;

namespace {

// Every stored field of each kind, paired between two objects, so one list
// both fills a sample and compares a read-back copy.
template <typename A, typename F>
void boundsFields(A &a, A &b, F f)
{
    // Every kind's list starts with these; the third argument is the test's own field name, used
    // in difference paths and in the attribute tables, not the XML attribute name.
    f(a.left, b.left, "left");
    f(a.top, b.top, "top");
    f(a.height, b.height, "height");
    f(a.width, b.width, "width");
    f(a.handle, b.handle, "handle");
    f(a.nome, b.nome, "nome");
    f(a.seed, b.seed, "seed");
    f(a.wseed, b.wseed, "wseed");
}

template <typename A, typename F>
void buttonPartFields(A &a, A &b, F f)
{
    // A button part adds its own fields after the bounds.
    boundsFields(a, b, f);
    f(a.caption, b.caption, "caption");
    f(a.descricao, b.descricao, "descricao");
    f(a.continuo, b.continuo, "continuo");
    f(a.tipo, b.tipo, "tipo");
    f(a.style, b.style, "style");
    f(a.layout, b.layout, "layout");
    f(a.color, b.color, "color");
    f(a.fontcolor, b.fontcolor, "fontcolor");
    f(a.fontsize, b.fontsize, "fontsize");
    f(a.fonttype, b.fonttype, "fonttype");
}

template <typename F>
void fields(TipoBotaoN &a, TipoBotaoN &b, F f)
{
    buttonPartFields(a, b, f);
    f(a.imagem, b.imagem, "imagem");
}

template <typename F>
void fields(TipoBotaoFB &a, TipoBotaoFB &b, F f)
{
    // A feedback button stores two pictures and two texts in place of imagem.
    buttonPartFields(a, b, f);
    f(a.imagemon, b.imagemon, "imagemon");
    f(a.imagemoff, b.imagemoff, "imagemoff");
    f(a.textoon, b.textoon, "textoon");
    f(a.textoff, b.textoff, "textoff");
    f(a.fbstyle, b.fbstyle, "fbstyle");
}

// A slider stores only descricao, continuo and tipo of the button part.
template <typename F>
void fields(TipoTrackFB &a, TipoTrackFB &b, F f)
{
    boundsFields(a, b, f);
    f(a.descricao, b.descricao, "descricao");
    f(a.continuo, b.continuo, "continuo");
    f(a.tipo, b.tipo, "tipo");
    f(a.barcolor, b.barcolor, "barcolor");
    f(a.thumbcolor, b.thumbcolor, "thumbcolor");
    f(a.fbcolor, b.fbcolor, "fbcolor");
    f(a.bordercolor, b.bordercolor, "bordercolor");
    f(a.orientacao, b.orientacao, "orientacao");
    f(a.fbestilo, b.fbestilo, "fbestilo");
    f(a.raio, b.raio, "raio");
    f(a.thumbimage, b.thumbimage, "thumbimage");
    f(a.barwidth, b.barwidth, "barwidth");
}

template <typename F>
void fields(TipoClock &a, TipoClock &b, F f)
{
    boundsFields(a, b, f);
    f(a.fontcolor, b.fontcolor, "fontcolor");
    f(a.fontsize, b.fontsize, "fontsize");
    f(a.fontstyle, b.fontstyle, "fontstyle");
    f(a.fontname, b.fontname, "fontname");
    f(a.style, b.style, "style");
}

template <typename F>
void fields(TipoBattery &a, TipoBattery &b, F f)
{
    boundsFields(a, b, f);
    f(a.borderwidth, b.borderwidth, "borderwidth");
    f(a.poloheight, b.poloheight, "poloheight");
    f(a.edge, b.edge, "edge");
    f(a.interval, b.interval, "interval");
    f(a.midlevel, b.midlevel, "midlevel");
    f(a.lowlevel, b.lowlevel, "lowlevel");
    f(a.bordercolor, b.bordercolor, "bordercolor");
    f(a.greencolor, b.greencolor, "greencolor");
    f(a.greencolorto, b.greencolorto, "greencolorto");
    f(a.midcolor, b.midcolor, "midcolor");
    f(a.midcolorto, b.midcolorto, "midcolorto");
    f(a.lowcolor, b.lowcolor, "lowcolor");
    f(a.lowcolorto, b.lowcolorto, "lowcolorto");
    f(a.showlabel, b.showlabel, "showlabel");
    f(a.fontcolor, b.fontcolor, "fontcolor");
    f(a.fontsize, b.fontsize, "fontsize");
    f(a.fontstyle, b.fontstyle, "fontstyle");
    f(a.orientation, b.orientation, "orientation");
    f(a.fontname, b.fontname, "fontname");
}

template <typename F>
void fields(TipoCamera &a, TipoCamera &b, F f)
{
    boundsFields(a, b, f);
    f(a.imagem, b.imagem, "imagem");
    f(a.caption, b.caption, "caption");
    f(a.intervalo, b.intervalo, "intervalo");
}

template <typename F>
void fields(TipoWeb &a, TipoWeb &b, F f)
{
    boundsFields(a, b, f);
    f(a.endereco, b.endereco, "endereco");
    f(a.caption, b.caption, "caption");
}

template <typename F>
void fields(TipoWebMonitor &a, TipoWebMonitor &b, F f)
{
    boundsFields(a, b, f);
    f(a.fontcolor, b.fontcolor, "fontcolor");
    f(a.fontsize, b.fontsize, "fontsize");
    f(a.fontstyle, b.fontstyle, "fontstyle");
    f(a.fontname, b.fontname, "fontname");
    f(a.style, b.style, "style");
    f(a.bandcolor, b.bandcolor, "bandcolor");
    f(a.highcolor, b.highcolor, "highcolor");
    f(a.lowcolor, b.lowcolor, "lowcolor");
    f(a.sectors, b.sectors, "sectors");
}

template <typename F>
void screenFields(TipoJanela &a, TipoJanela &b, F f)
{
    // A template's own stored fields; its pictures are not among them, so comparisons leave them
    // out.
    f(a.menu, b.menu, "menu");
    f(a.submenu, b.submenu, "submenu");
    f(a.seed, b.seed, "seed");
    f(a.nome, b.nome, "nome");
    f(a.imagem, b.imagem, "imagem");
    f(a.cor, b.cor, "cor");
}

// Gives every field its own value: numbers count up from a start (some of
// them negative, as system colours are), texts carry markup characters,
// accents and line breaks.
struct Filler {
    int next;
    // Every seventh number is negated, so 7 becomes -7 while 8 stays 8, and both signs are written
    // and read; the second object is the same one and is ignored.
    void operator()(int &v, int &, const char *) { v = (next % 7 == 0) ? -next : next; ++next; }
    void operator()(QString &v, QString &, const char *field)
    {
        // Field name and counter keep texts apart: field nome at 5 gives nome <5> & "ç", a CR LF,
        // a tab, a space and ã.
        v = u"%1 <%2> & \"ç\"\r\n\t %3"_s.arg(QLatin1StringView(field)).arg(next++).arg(u"ã"_s);
    }
};

template <typename T>
T sample(int &counter)
{
    T o;
    Filler fill{counter};
    // The object is passed as both sides so the list writes into it once; the counter carries on,
    // so the next sample's values differ from this one's.
    fields(o, o, std::ref(fill));
    counter = fill.next;
    return o;
}

struct Comparer {
    QString where;
    QStringList *differences;
    template <typename V>
    void operator()(const V &a, const V &b, const char *field)
    {
        // A difference is recorded as its path, such as r0.j1.<element>[0].caption, not thrown, so
        // one run lists every field that failed.
        if (a != b)
            differences->append(where + u'.' + QLatin1StringView(field));
    }
};

template <typename T>
void compareList(const TemplateList<T> &expected, const TemplateList<T> &actual, const QString &where,
                 QStringList &differences)
{
    // With unequal counts the items can't be paired, so one entry stands for the whole list.
    if (expected.Count() != actual.Count()) {
        differences.append(where + u" count"_s);
        return;
    }
    for (int i = 0; i < expected.Count(); ++i) {
        // Copies, because the field lists take non-const references.
        T a = expected.Items(i);
        T b = actual.Items(i);
        fields(a, b, Comparer{where + u'[' + QString::number(i) + u']', &differences});
    }
}

QStringList differences(const TResolucaoList &expected, const TResolucaoList &actual)
{
    QStringList out;
    // Unequal resolution counts end the comparison at once.
    if (expected.Count() != actual.Count())
        return {u"resolution count"_s};
    for (int r = 0; r < expected.Count(); ++r) {
        const TipoResolucao &e = expected.Items(r);
        const TipoResolucao &a = actual.Items(r);
        const QString where = u"r%1"_s.arg(r);
        if (e.largura != a.largura || e.comprimento != a.comprimento)
            out.append(where + u" size"_s);
        // Templates can't be paired when their counts differ, so the rest of this resolution is
        // skipped.
        if (e.templates.Count() != a.templates.Count()) {
            out.append(where + u" template count"_s);
            continue;
        }
        for (int j = 0; j < e.templates.Count(); ++j) {
            TipoJanela se = e.templates.Items(j);
            TipoJanela sa = a.templates.Items(j);
            const QString w = where + u".j%1"_s.arg(j);
            screenFields(se, sa, Comparer{w, &out});
            qsizetype kind = 0;
            // The comma fold walks TemplateObjectArrays left to right while kind counts up, so
            // each list is named by the kind at the same position; the two sequences must keep one
            // order.
            std::apply([&](auto... array) {
                (compareList(se.*array, sa.*array, w + u'.' + ScreenObjectKinds()[kind++].element, out), ...);
            }, TemplateObjectArrays);
        }
    }
    return out;
}

QImage solid(QColor colour, int w = 4, int h = 3)
{
    // ARGB32 is also the format the round-trip test converts read pictures into before comparing.
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

TipoJanela sampleScreen(const QString &nome, int &counter, int objectsOfEachKind)
{
    TipoJanela s;
    // screenFields needs two objects, so the alias passes the same one twice.
    TipoJanela &alias = s;
    Filler fill{counter};
    screenFields(s, alias, std::ref(fill));
    counter = fill.next;
    // Name and background are set after filling, so templates are told apart by chosen names and
    // all use fundo.png.
    s.nome = nome;
    s.imagem = u"fundo.png"_s;
    for (int i = 0; i < objectsOfEachKind; ++i) {
        // One sample per kind on each pass, in TemplateObjectArrays order, each drawing on the
        // shared counter so filled values never repeat within a library.
        ForEachArrayOf(TemplateObjectArrays, s,
                       [&](auto &objects) { objects.Add(sample<RecordOf<decltype(objects)>>(counter)); });
    }
    return s;
}

TipoResolucao resolution(int largura, int comprimento)
{
    TipoResolucao r;
    r.largura = largura;
    r.comprimento = comprimento;
    return r;
}

// Adds a resolution holding the one template given.
void addResolution(TipoTemplate &lib, int largura, int comprimento, TipoJanela screen)
{
    TipoResolucao r = resolution(largura, comprimento);
    r.templates.Add(std::move(screen));
    lib.resolutions.Add(std::move(r));
}

// The same with an empty template of that name.
void addResolution(TipoTemplate &lib, int largura, int comprimento, const QString &nome)
{
    TipoJanela s;
    s.nome = nome;
    addResolution(lib, largura, comprimento, std::move(s));
}

// A library whose current template "Sala" at that resolution has a plain
// background picture of that colour.
void addSalaWithBackground(TipoTemplate &lib, int largura, int comprimento, QColor colour)
{
    TipoJanela s;
    s.nome = u"Sala"_s;
    s.imagem = u"fundo.png"_s;
    // A 4 by 3 picture; only its colour is checked later.
    s.picture = solid(colour);
    addResolution(lib, largura, comprimento, std::move(s));
    // Made current, so a save writes this template's pictures.
    lib.currentScreenName = u"Sala"_s;
}


// Field name -> value as the file writes it, from the test's own field list.
template <typename T>
QMap<QString, QString> fieldValues(T o)
{
    QMap<QString, QString> out;
    // Texts are taken as they are and numbers in decimal, as the file is expected to write them;
    // the key is the field name the attribute tables use.
    fields(o, o, [&out](const auto &v, const auto &, const char *name) {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, QString>)
            out.insert(QLatin1StringView(name), v);
        else
            out.insert(QLatin1StringView(name), QString::number(v));
    });
    return out;
}

// "name=value" of every attribute of the n-th element of that name, in order.
QStringList attributesOf(const QByteArray &document, const QString &tag, int n)
{
    QXmlStreamReader xml(document);
    while (!xml.atEnd()) {
        // The && keeps n from counting elements of other names, so n = 2 returns the third element
        // of that tag anywhere in the document.
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == tag && n-- == 0) {
            QStringList out;
            for (const QXmlStreamAttribute &a : xml.attributes())
                out.append(a.name().toString() + u'=' + a.value().toString());
            return out;
        }
    }
    // With fewer such elements the list is empty, which no expected list matches.
    return {};
}

// Failures are thrown with a message that starts with one of these texts and then names the file
// and the problem.
const QString saveError = u"Não foi possivel gravar o arquivo de Template"_s;
const QString loadError = u"Não foi possivel recuperar o arquivo de Template"_s;

// The message of the exception thrown by call, or empty text when none was.
template <typename Call>
QString errorOf(Call call)
{
    // Only ConversionError is caught, so any other exception leaves the test. A call that returns,
    // even with false, gives empty text.
    try {
        call();
    } catch (const ConversionError &e) {
        return QString::fromStdString(e.what());
    }
    return {};
}

} // namespace

class TestTemplateLibrary : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // A fresh folder before every test keeps one test's files from being seen by the next.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    void roundTripKeepsEveryFieldAndThePictures();
    void writesTheExactDocument();
    void writesEveryAttributeInFormatOrder_data();
    void writesEveryAttributeInFormatOrder();
    void emptyLibraryWritesBareRootAndPictureRoot();
    void pictureRoot_data();
    void pictureRoot();
    void onlyTheCurrentTemplatesPicturesAreWritten();
    void readTemplateOfSameNameDoesNotBlankItsPictures();
    void kindOrderInTheFileDoesNotMatter();
    void missingAttributesReadAsZeroOrEmpty();
    void readReplacesContentAndRenumbers();
    void malformedFileLeavesLibraryAsItWas_data();
    void malformedFileLeavesLibraryAsItWas();
    void deepNestingIsReadWithoutRecursion();
    void unsafeNamesNeverLeaveThePictureFolder_data();
    void unsafeNamesNeverLeaveThePictureFolder();
    void unsafeNameOfAnotherTemplateGetsNoFolder();
    void failedFileWriteIsReported();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // A library on disk whose content must survive a failed read or write.
    QByteArray knownLibrary(const QString &file)
    {
        // One resolution, 240x320, holding an empty template named Antigo.
        TipoTemplate lib;
        addResolution(lib, 240, 320, u"Antigo"_s);
        lib.SaveTemplates(file);
        // The bytes taken now are compared after the failing call to show the file is untouched.
        return zenttest::FileBytes(file);
    }

    std::unique_ptr<QTemporaryDir> m_dir; // a fresh one for every test
};

void TestTemplateLibrary::roundTripKeepsEveryFieldAndThePictures()
{
    TipoTemplate lib;
    // Starting at 1 makes 7 the first negated value.
    int counter = 1;
    TipoResolucao small = resolution(240, 320);
    // Sala holds two of each kind, Vazio none and Cozinha one, so full lists and empty ones are
    // both written.
    small.templates.Add(sampleScreen(u"Sala"_s, counter, 2));
    small.templates.Add(sampleScreen(u"Vazio"_s, counter, 0));
    TipoResolucao large = resolution(480, 800);
    TipoJanela cozinha = sampleScreen(u"Cozinha"_s, counter, 1);
    // Only Cozinha gets pictures; it is made current below, so these are the pictures the save
    // writes.
    cozinha.picture = solid(Qt::blue);
    cozinha.botoes.Items(0).imagem = u"b.png"_s;
    cozinha.botoes.Items(0).picture = solid(Qt::red);
    cozinha.botoesfb.Items(0).imagemon = u"on.png"_s;
    cozinha.botoesfb.Items(0).pictureOn = solid(Qt::green);
    cozinha.botoesfb.Items(0).imagemoff = u"off.png"_s;
    cozinha.botoesfb.Items(0).pictureOff = solid(Qt::yellow);
    cozinha.trackbars.Items(0).thumbimage = u"thumb.png"_s;
    // A 7 by 9 thumb, unlike the 4 by 3 others, shows that sizes are kept.
    cozinha.trackbars.Items(0).thumbPicture = solid(Qt::cyan, 7, 9);
    large.templates.Add(std::move(cozinha));
    lib.resolutions.Add(std::move(small));
    lib.resolutions.Add(std::move(large));
    lib.currentScreenName = u"Cozinha"_s;

    const QString file = path(u"lib.zentt"_s);
    QVERIFY(lib.SaveTemplates(file));

    TipoTemplate back;
    QVERIFY(back.LoadTemplates(file));
    // An empty list means every stored field of every object came back equal.
    QCOMPARE(differences(lib.resolutions, back.resolutions), QStringList());

    // Pictures of the current template, below Images_<base>/<key>/<nome>/.
    const QString folder = path(u"Images_lib/480x800/Cozinha/"_s);
    // Each file name paired with the picture it must hold.
    const struct {
        const char *file;
        QImage picture;
    } stored[] = {
        {"fundo.png", lib.resolutions.Items(1).templates.Items(0).picture},
        {"b.png", lib.resolutions.Items(1).templates.Items(0).botoes.Items(0).picture},
        {"on.png", lib.resolutions.Items(1).templates.Items(0).botoesfb.Items(0).pictureOn},
        {"off.png", lib.resolutions.Items(1).templates.Items(0).botoesfb.Items(0).pictureOff},
        {"thumb.png", lib.resolutions.Items(1).templates.Items(0).trackbars.Items(0).thumbPicture},
    };
    for (const auto &s : stored) {
        const QImage read(folder + QLatin1StringView(s.file), "PNG");
        QVERIFY2(!read.isNull(), s.file);
        // Converted because a PNG can be read back in another format, while solid made ARGB32.
        QCOMPARE(read.convertToFormat(QImage::Format_ARGB32), s.picture);
    }
    // Pictures are not read back.
    QVERIFY(back.resolutions.Items(1).templates.Items(0).picture.isNull());
    QVERIFY(back.resolutions.Items(1).templates.Items(0).botoes.Items(0).picture.isNull());
}

// Written by hand from the format: the declaration, the root, one element per
// resolution, template and object with its position attributes first.
void TestTemplateLibrary::writesTheExactDocument()
{
    TipoTemplate lib;
    TipoResolucao r = resolution(240, 320);
    TipoJanela s;
    s.nome = u"Sala"_s;
    s.imagem = u"fundo.png"_s;
    // A negative colour is written in signed decimal.
    s.cor = -16777201;
    s.menu = 1;
    s.submenu = 2;
    s.seed = 3;
    s.webmonitors.Add(SampleObject<TipoWebMonitor>()
                          .ids(7, 9, 1, u"WebMonitor1"_s)
                          .at(10, 20, 40, 30)
                          .bands(5, 255, 65280, 16711680)
                          .edit([](TipoWebMonitor &wm) { wm.style = 3; })
                          .record());
    // A battery with only its height set shows that every attribute is written, zeros and empty
    // texts included.
    TipoBattery bat;
    bat.height = 44;
    // The < and > in the name must come out as &lt; and &gt;.
    bat.nome = u"B<1>"_s;
    s.batteries.Add(bat);
    r.templates.Add(std::move(s));
    TipoJanela empty;
    empty.nome = u"Vazio"_s;
    r.templates.Add(std::move(empty));
    lib.resolutions.Add(std::move(r));
    // An empty resolution is written as a self-closing element.
    lib.resolutions.Add(resolution(480, 640));

    const QString file = path(u"tiny.zentt"_s);
    QVERIFY(lib.SaveTemplates(file));
    // The battery comes before the web monitor, and positions count from 0 within each parent. Ids
    // 7, 9 and 1 are written as wm_seed, wm_wssed and wm_handle. at(10, 20, 40, 30) gives left 10,
    // top 20, width 40 and height 30, and bands gives sectors 5 and the three colours.
    const QByteArray expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<TEMPLATES>\n"
        " <RESOLUCAO r_indice=\"0\" r_largura=\"240\" r_comprimento=\"320\">\n"
        "  <JANELA jr_indice=\"0\" j_indice=\"0\" j_menu=\"1\" j_submenu=\"2\" j_seed=\"3\" j_nome=\"Sala\""
        " j_imagem=\"fundo.png\" j_cor=\"-16777201\">\n"
        "   <BATTERY bjr_indice=\"0\" bj_indice=\"0\" b_indice=\"0\" b_seed=\"0\" b_wseed=\"0\" b_left=\"0\""
        " b_top=\"0\" b_height=\"44\" b_width=\"0\" b_borderwidth=\"0\" b_poloheight=\"0\" b_edge=\"0\""
        " b_orientation=\"0\" b_interval=\"0\" b_midlevel=\"0\" b_lowlevel=\"0\" b_bordercolor=\"0\""
        " b_greencolor=\"0\" b_greencolorto=\"0\" b_midcolor=\"0\" b_midcolorto=\"0\" b_lowcolor=\"0\""
        " b_lowcolorto=\"0\" b_showlabel=\"0\" b_fontcolor=\"0\" b_fontsize=\"0\" b_fontstyle=\"0\""
        " b_fontname=\"\" b_handle=\"0\" b_nome=\"B&lt;1&gt;\"/>\n"
        "   <WEBMONITOR wmjr_indice=\"0\" wmj_indice=\"0\" wm_indice=\"0\" wm_seed=\"7\" wm_wssed=\"9\""
        " wm_left=\"10\" wm_top=\"20\" wm_height=\"30\" wm_width=\"40\" wm_bandcolor=\"255\""
        " wm_highcolor=\"65280\" wm_lowcolor=\"16711680\" wm_sectors=\"5\" wm_fontcolor=\"0\""
        " wm_fontsize=\"0\" wm_fontname=\"\" wm_fontstyle=\"0\" wm_style=\"3\" wm_handle=\"1\""
        " wm_nome=\"WebMonitor1\"/>\n"
        "  </JANELA>\n"
        "  <JANELA jr_indice=\"0\" j_indice=\"1\" j_menu=\"0\" j_submenu=\"0\" j_seed=\"0\" j_nome=\"Vazio\""
        " j_imagem=\"\" j_cor=\"0\"/>\n"
        " </RESOLUCAO>\n"
        " <RESOLUCAO r_indice=\"1\" r_largura=\"480\" r_comprimento=\"640\"/>\n"
        "</TEMPLATES>\n";
    QCOMPARE(zenttest::FileBytes(file), expected);
}

void TestTemplateLibrary::writesEveryAttributeInFormatOrder_data()
{
    // Attribute, then the field it carries; #r, #j and #i are the positions of
    // the resolution, the template and the object.
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("attributes");
    // BOTAO and BATTERY share the b attribute prefixes, as CLOCK and CAMERA share c, so only the
    // element name tells them apart.
    QTest::newRow("BOTAO") << u"BOTAO"_s
        << u"bjr_indice:#r bj_indice:#j b_indice:#i b_seed:seed b_wseed:wseed b_caption:caption b_imagem:imagem "
           "b_descricao:descricao b_continuo:continuo b_tipo:tipo b_left:left b_top:top b_height:height "
           "b_width:width b_style:style b_layout:layout b_color:color b_fontcolor:fontcolor b_fontsize:fontsize "
           "b_fonttype:fonttype b_handle:handle b_nome:nome"_s;
    QTest::newRow("BOTAOFB") << u"BOTAOFB"_s
        << u"bfbjr_indice:#r bfbj_indice:#j bfb_indice:#i bfb_seed:seed bfb_wseed:wseed bfb_caption:caption "
           "bfb_imagemon:imagemon bfb_imagemoff:imagemoff bfb_textoon:textoon bfb_textoff:textoff "
           "bfb_fbstyle:fbstyle bfb_descricao:descricao bfb_continuo:continuo bfb_tipo:tipo bfb_left:left "
           "bfb_top:top bfb_height:height bfb_width:width bfb_style:style bfb_layout:layout bfb_color:color "
           "bfb_fontcolor:fontcolor bfb_fontsize:fontsize bfb_fonttype:fonttype bfb_handle:handle bfb_nome:nome"_s;
    QTest::newRow("TRACKBAR") << u"TRACKBAR"_s
        << u"tfbjr_indice:#r tfbj_indice:#j tfb_indice:#i tfb_seed:seed tfb_wseed:wseed tfb_descricao:descricao "
           "tfb_left:left tfb_top:top tfb_height:height tfb_width:width tfb_continuo:continuo tfb_tipo:tipo "
           "tfb_FBestilo:fbestilo tfb_orientacao:orientacao tfb_FBColor:fbcolor tfb_ThumbColor:thumbcolor "
           "tfb_BarColor:barcolor tfb_BorderColor:bordercolor tfb_Raio:raio tfb_barwidth:barwidth "
           "tfb_thumbimage:thumbimage tfb_handle:handle tfb_nome:nome"_s;
    QTest::newRow("CLOCK") << u"CLOCK"_s
        << u"cjr_indice:#r cj_indice:#j c_indice:#i c_seed:seed c_wseed:wseed c_left:left c_top:top "
           "c_height:height c_width:width c_fontcolor:fontcolor c_fontsize:fontsize c_fontstyle:fontstyle "
           "c_fontname:fontname c_style:style c_handle:handle c_nome:nome"_s;
    QTest::newRow("BATTERY") << u"BATTERY"_s
        << u"bjr_indice:#r bj_indice:#j b_indice:#i b_seed:seed b_wseed:wseed b_left:left b_top:top "
           "b_height:height b_width:width b_borderwidth:borderwidth b_poloheight:poloheight b_edge:edge "
           "b_orientation:orientation b_interval:interval b_midlevel:midlevel b_lowlevel:lowlevel "
           "b_bordercolor:bordercolor b_greencolor:greencolor b_greencolorto:greencolorto b_midcolor:midcolor "
           "b_midcolorto:midcolorto b_lowcolor:lowcolor b_lowcolorto:lowcolorto b_showlabel:showlabel "
           "b_fontcolor:fontcolor b_fontsize:fontsize b_fontstyle:fontstyle b_fontname:fontname "
           "b_handle:handle b_nome:nome"_s;
    // A camera writes its seed and wseed as c_numeroseed and c_seedjanela.
    QTest::newRow("CAMERA") << u"CAMERA"_s
        << u"cjr_indice:#r cj_indice:#j c_indice:#i c_caption:caption c_imagem:imagem c_left:left c_top:top "
           "c_height:height c_width:width c_intervalo:intervalo c_handle:handle c_numeroseed:seed "
           "c_seedjanela:wseed c_nome:nome"_s;
    QTest::newRow("WEB") << u"WEB"_s
        << u"wjr_indice:#r wj_indice:#j w_indice:#i w_endereco:endereco w_left:left w_top:top w_height:height "
           "w_width:width w_caption:caption w_handle:handle w_numeroseed:seed w_seedjanela:wseed w_nome:nome"_s;
    QTest::newRow("WEBMONITOR") << u"WEBMONITOR"_s
        << u"wmjr_indice:#r wmj_indice:#j wm_indice:#i wm_seed:seed wm_wssed:wseed wm_left:left wm_top:top "
           "wm_height:height wm_width:width wm_bandcolor:bandcolor wm_highcolor:highcolor wm_lowcolor:lowcolor "
           "wm_sectors:sectors wm_fontcolor:fontcolor wm_fontsize:fontsize wm_fontname:fontname "
           "wm_fontstyle:fontstyle wm_style:style wm_handle:handle wm_nome:nome"_s;
}

// Resolution 1, template 3, object 2 of each kind, every field its own value.
void TestTemplateLibrary::writesEveryAttributeInFormatOrder()
{
    QFETCH(QString, tag);
    QFETCH(QString, attributes);
    TipoTemplate lib;
    int counter = 1;
    // A first 1x1 resolution puts the sample at resolution 1.
    lib.resolutions.Add(resolution(1, 1));
    TipoResolucao r = resolution(240, 320);
    // Three empty templates put the sample at position 3; they hold no objects, so every element
    // of a kind in the file is one of the sample's three.
    for (int j = 0; j < 3; ++j)
        r.templates.Add(TipoJanela());
    // Three of each kind, so object 2 is the last one.
    r.templates.Add(sampleScreen(u"S"_s, counter, 3));
    lib.resolutions.Add(std::move(r));
    const QString file = path(u"attrs.zentt"_s);
    QVERIFY(lib.SaveTemplates(file));

    const TipoJanela &s = lib.resolutions.Items(1).templates.Items(3);
    // The kind whose element the template file shares with the project file.
    const ScreenObjectKind *kind = ScreenObjectKindOfElement(tag);
    QVERIFY2(kind, qPrintable(tag));
    QMap<QString, QString> values;
    qsizetype index = 0;
    // Takes object 2 of the array at the kind's index in TemplateObjectArrays order, so the kind's
    // index must follow that order.
    ForEachArrayOf(TemplateObjectArrays, s, [&](const auto &objects) {
        if (index++ == kind->index)
            values = fieldValues(objects.Items(2));
    });
    // Positions as written: resolution 1, template 3, object 2.
    values.insert(u"#r"_s, u"1"_s);
    values.insert(u"#j"_s, u"3"_s);
    values.insert(u"#i"_s, u"2"_s);

    QStringList expected;
    // Each pair is attribute:field; a field the list did not fill fails the row with its name.
    for (const QString &pair : attributes.split(u' ')) {
        const QStringList p = pair.split(u':');
        QVERIFY2(values.contains(p[1]), qPrintable(p[1]));
        expected.append(p[0] + u'=' + values.value(p[1]));
    }
    // Object 2 of this tag is the third such element in the document, since the earlier templates
    // hold none.
    QCOMPARE(attributesOf(zenttest::FileBytes(file), tag, 2), expected);
}

void TestTemplateLibrary::emptyLibraryWritesBareRootAndPictureRoot()
{
    TipoTemplate lib;
    const QString file = path(u"vazio.zentt"_s);
    QVERIFY(lib.SaveTemplates(file));
    // The picture root is made even when there is no template.
    QVERIFY(QFileInfo(path(u"Images_vazio"_s)).isDir());

    TipoTemplate back;
    // A resolution already present must be cleared by the load.
    back.resolutions.Add(resolution(1, 1));
    QVERIFY(back.LoadTemplates(file));
    QCOMPARE(back.resolutions.Count(), 0);
    // An empty root is written self-closing.
    QVERIFY(zenttest::FileBytes(file).contains("<TEMPLATES/>"));
}

void TestTemplateLibrary::pictureRoot_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("root");
    // The root sits beside the file, as Images_ plus the name up to its first dot; a name that
    // starts with a dot uses the text after it, and the extension does not matter.
    QTest::newRow("plain") << u"/t/lib.zentt"_s << u"/t/Images_lib/"_s;
    QTest::newRow("default library") << u"/t/templates.zift"_s << u"/t/Images_templates/"_s;
    QTest::newRow("several dots") << u"/t/a.b.zentt"_s << u"/t/Images_a/"_s;
    QTest::newRow("leading dot") << u"/t/.zentt"_s << u"/t/Images_zentt/"_s;
}

void TestTemplateLibrary::pictureRoot()
{
    QFETCH(QString, file);
    QFETCH(QString, root);
    QCOMPARE(TemplatePictures::PictureRoot(file), root);
}

void TestTemplateLibrary::onlyTheCurrentTemplatesPicturesAreWritten()
{
    TipoTemplate lib;
    TipoResolucao r = resolution(240, 320);
    // Two templates with the same pictures; only the current one's may reach disk.
    for (const QString &nome : {u"Sala"_s, u"Quarto"_s}) {
        TipoJanela s;
        s.nome = nome;
        s.imagem = u"fundo.png"_s;
        s.picture = solid(Qt::red);
        TipoBotaoN b;
        b.imagem = u"b.png"_s;
        b.picture = solid(Qt::green);
        s.botoes.Add(b);
        // A camera's imagem is an address, never a file of the template.
        TipoCamera c;
        c.imagem = u"http://127.0.0.1/cam.jpg"_s;
        c.picture = solid(Qt::blue);
        s.cameras.Add(c);
        r.templates.Add(std::move(s));
    }
    lib.resolutions.Add(std::move(r));
    lib.currentScreenName = u"Quarto"_s;

    QVERIFY(lib.SaveTemplates(path(u"lib.zentt"_s)));
    // Quarto's two pictures alone: Sala's are not written, and neither is the camera's.
    QCOMPARE(zenttest::FilesBelow(path(u"Images_lib"_s)),
             QStringList({u"240x320/Quarto/b.png"_s, u"240x320/Quarto/fundo.png"_s}));
    // Sala still gets its folder, left empty.
    QVERIFY(QFileInfo(path(u"Images_lib/240x320/Sala"_s)).isDir());
}

// A template read from the file holds no picture data; a template of the
// same name captured for another resolution must not blank its pictures.
void TestTemplateLibrary::readTemplateOfSameNameDoesNotBlankItsPictures()
{
    const QString file = path(u"lib.zentt"_s);
    {
        TipoTemplate lib;
        // First session: Sala at 240x320 with a red background, saved with its picture.
        addSalaWithBackground(lib, 240, 320, Qt::red);
        QVERIFY(lib.SaveTemplates(file));
    }
    const QString old = path(u"Images_lib/240x320/Sala/fundo.png"_s);
    const QByteArray before = zenttest::FileBytes(old);
    QVERIFY(!before.isEmpty());

    TipoTemplate lib;
    // Second session: Sala is read back without picture data, then a second Sala at 480x640 with a
    // blue background is added and made current.
    QVERIFY(lib.LoadTemplates(file));
    addSalaWithBackground(lib, 480, 640, Qt::blue);
    QVERIFY(lib.SaveTemplates(file));

    // The old picture stays byte for byte, although the 240x320 template of the current name has
    // no picture to write.
    QCOMPARE(zenttest::FileBytes(old), before);
    QCOMPARE(QImage(path(u"Images_lib/480x640/Sala/fundo.png"_s)).pixelColor(0, 0), QColor(Qt::blue));
}

void TestTemplateLibrary::kindOrderInTheFileDoesNotMatter()
{
    const QString file = path(u"ordem.zentt"_s);
    // Kinds are interleaved and carry no position attributes; the camera's seed comes from
    // c_numeroseed and the clock's from c_seed.
    WriteFile(file, R"(<?xml version="1.0" encoding="UTF-8"?>
<TEMPLATES><RESOLUCAO r_largura="240" r_comprimento="320"><JANELA j_nome="S">
<CAMERA c_nome="Cam1" c_numeroseed="4"/>
<BOTAO b_nome="B1" b_seed="1"/>
<CLOCK c_nome="Clock1" c_seed="2"/>
<BOTAO b_nome="B2" b_seed="3"/>
</JANELA></RESOLUCAO></TEMPLATES>)");
    TipoTemplate lib;
    QVERIFY(lib.LoadTemplates(file));
    const TipoJanela &s = lib.resolutions.Items(0).templates.Items(0);
    QCOMPARE(s.botoes.Count(), 2);
    // Buttons keep their file order within their list, whatever lies between them.
    QCOMPARE(s.botoes.Items(0).nome, u"B1"_s);
    QCOMPARE(s.botoes.Items(1).seed, 3);
    QCOMPARE(s.clocks.Items(0).nome, u"Clock1"_s);
    QCOMPARE(s.clocks.Items(0).seed, 2);
    QCOMPARE(s.cameras.Items(0).seed, 4);
}

void TestTemplateLibrary::missingAttributesReadAsZeroOrEmpty()
{
    const QString file = path(u"falta.zentt"_s);
    // No declaration and no attributes at all: sizes read as 0, texts as empty and numbers as 0.
    WriteFile(file, R"(<TEMPLATES><RESOLUCAO><JANELA><BOTAOFB/></JANELA></RESOLUCAO></TEMPLATES>)");
    TipoTemplate lib;
    QVERIFY(lib.LoadTemplates(file));
    const TipoResolucao &r = lib.resolutions.Items(0);
    QCOMPARE(r.FormatKey(), u"0x0"_s);
    const TipoBotaoFB &b = r.templates.Items(0).botoesfb.Items(0);
    QCOMPARE(b.textoff, QString());
    QCOMPARE(b.fbstyle, 0);
    QCOMPARE(b.color, 0);
}

void TestTemplateLibrary::readReplacesContentAndRenumbers()
{
    const QString file = path(u"num.zentt"_s);
    // The file's r_indice and j_indice are ignored and positions follow document order, so two
    // templates both marked 9 land at 0 and 1; a RESOLUCAO inside the unknown OUTRO is not read.
    WriteFile(file, R"(<TEMPLATES>
<RESOLUCAO r_indice="7" r_largura="320" r_comprimento="240">
<JANELA jr_indice="3" j_indice="9" j_nome="A"/><JANELA j_indice="9" j_nome="B"/></RESOLUCAO>
<OUTRO><RESOLUCAO r_largura="1"/></OUTRO>
<RESOLUCAO r_indice="7" r_largura="800" r_comprimento="480"/>
</TEMPLATES>)");
    TipoTemplate lib;
    // Three resolutions present beforehand must all be replaced, not merged.
    lib.resolutions.Add(resolution(1, 2));
    lib.resolutions.Add(resolution(3, 4));
    lib.resolutions.Add(resolution(5, 6));
    QVERIFY(lib.LoadTemplates(file));
    // Only the two top-level resolutions are read.
    QCOMPARE(lib.resolutions.Count(), 2);
    QCOMPARE(lib.resolutions.Items(0).FormatKey(), u"320x240"_s);
    QCOMPARE(lib.resolutions.Items(1).FormatKey(), u"800x480"_s);
    QCOMPARE(lib.resolutions.Items(0).templates.Items(1).nome, u"B"_s);
}

void TestTemplateLibrary::malformedFileLeavesLibraryAsItWas_data()
{
    QTest::addColumn<QByteArray>("contents"); // empty: no file at all
    QTest::addColumn<QString>("problem");
    // Each row names a word the message must contain: the attribute whose value is not a number,
    // XML for a parse error, TEMPLATES for a wrong root, or aberto when the file can't be opened.
    QTest::newRow("letters in b_tipo")
        << QByteArray(R"(<TEMPLATES><RESOLUCAO r_largura="9"><JANELA><BOTAO b_tipo="abc"/></JANELA></RESOLUCAO></TEMPLATES>)")
        << u"b_tipo"_s;
    QTest::newRow("letters in r_largura")
        << QByteArray(R"(<TEMPLATES><RESOLUCAO r_largura="2x"/></TEMPLATES>)") << u"r_largura"_s;
    QTest::newRow("truncated") << QByteArray(R"(<TEMPLATES><RESOLUCAO r_largura="9"><JANELA j_nome="x">)")
                               << u"XML"_s;
    QTest::newRow("not xml") << QByteArray("\x89PNG\r\n\x1a\n garbage") << u"XML"_s;
    QTest::newRow("no TEMPLATES") << QByteArray(R"(<ZENTCOMPILER><MENUS/></ZENTCOMPILER>)") << u"TEMPLATES"_s;
    QTest::newRow("no file") << QByteArray() << u"aberto"_s;
    // Each entity repeats the one before it 16 times over five levels, so f would expand to 16 to
    // the fifth, over a million, copies of a's text; the read must fail as XML instead.
    QTest::newRow("entity expansion")
        << QByteArray(R"(<?xml version="1.0"?><!DOCTYPE t [
<!ENTITY a "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa">
<!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">
<!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;">
<!ENTITY d "&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;">
<!ENTITY e "&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;">
<!ENTITY f "&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;">
]><TEMPLATES><RESOLUCAO><JANELA j_nome="&f;"/></RESOLUCAO></TEMPLATES>)")
        << u"XML"_s;
}

void TestTemplateLibrary::malformedFileLeavesLibraryAsItWas()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, problem);
    const QString file = path(u"ruim.zentt"_s);
    // Removal makes the no file row find nothing.
    QFile::remove(file);
    if (!contents.isEmpty())
        WriteFile(file, contents);

    TipoTemplate lib;
    // Sala must still be there, alone, after the failed read.
    addResolution(lib, 240, 320, u"Sala"_s);

    // The call itself must throw; a false return would give empty text and fail the checks below.
    const QString message = errorOf([&] { lib.LoadTemplates(file); });
    QVERIFY2(message.startsWith(loadError), qPrintable(message));
    QVERIFY2(message.contains(file), qPrintable(message));
    QVERIFY2(message.contains(problem), qPrintable(message));
    QCOMPARE(lib.resolutions.Count(), 1);
    QCOMPARE(lib.resolutions.Items(0).templates.Items(0).nome, u"Sala"_s);
}

void TestTemplateLibrary::deepNestingIsReadWithoutRecursion()
{
    // 200000 nested unknown elements inside one template; the read must get past them all and
    // still take the template's name.
    const int depth = 200000;
    QByteArray doc = "<TEMPLATES><RESOLUCAO r_largura=\"1\" r_comprimento=\"2\"><JANELA j_nome=\"S\">";
    doc += QByteArray("<X>").repeated(depth) + QByteArray("</X>").repeated(depth);
    doc += "</JANELA></RESOLUCAO></TEMPLATES>";
    const QString file = path(u"fundo.zentt"_s);
    WriteFile(file, doc);
    TipoTemplate lib;
    QVERIFY(lib.LoadTemplates(file));
    QCOMPARE(lib.resolutions.Items(0).templates.Items(0).nome, u"S"_s);
}

void TestTemplateLibrary::unsafeNamesNeverLeaveThePictureFolder_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("picture");
    // Template or picture names that climb, are absolute, use a backslash or drive, name a
    // subfolder, or are the parent itself.
    QTest::newRow("parent template") << u".."_s << u"x.png"_s;
    QTest::newRow("template climbs") << u"../../fora"_s << u"x.png"_s;
    QTest::newRow("absolute template") << u"/tmp/zent-abs"_s << u"x.png"_s;
    QTest::newRow("backslash template") << u"..\\fora"_s << u"x.png"_s;
    QTest::newRow("drive template") << u"C:fora"_s << u"x.png"_s;
    QTest::newRow("picture climbs") << u"Sala"_s << u"../../../fora.png"_s;
    QTest::newRow("picture in subfolder") << u"Sala"_s << u"sub/x.png"_s;
    QTest::newRow("absolute picture") << u"Sala"_s << u"/tmp/zent-abs.png"_s;
    QTest::newRow("picture is parent") << u"Sala"_s << u".."_s;
}

// The current template's pictures are written below its own folder or not
// at all: the whole write fails and the old library file stays whole.
void TestTemplateLibrary::unsafeNamesNeverLeaveThePictureFolder()
{
    QFETCH(QString, nome);
    QFETCH(QString, picture);
    QTemporaryDir dir;
    // The library sits one folder below dir, so a name that climbs one level still lands where the
    // checks below look.
    const QString library = dir.filePath(u"lib/lib.zentt"_s);
    QVERIFY(QDir().mkpath(dir.filePath(u"lib"_s)));
    const QByteArray old = knownLibrary(library);
    const QStringList before = zenttest::FilesBelow(dir.path());

    TipoTemplate lib;
    TipoJanela s;
    s.nome = nome;
    TipoBotaoN b;
    b.imagem = picture;
    b.picture = solid(Qt::red);
    s.botoes.Add(b);
    addResolution(lib, 240, 320, std::move(s));
    // Made current, so the save tries to write this template's picture.
    lib.currentScreenName = nome;

    const QString message = errorOf([&] { lib.SaveTemplates(library); });
    QVERIFY2(message.startsWith(saveError), qPrintable(message));
    // The old library is intact, and no file was added or removed anywhere below dir.
    QCOMPARE(zenttest::FileBytes(library), old);
    QCOMPARE(zenttest::FilesBelow(dir.path()), before);
    // Not even an empty folder was made beside lib.
    const QStringList folders = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QCOMPARE(folders, QStringList{u"lib"_s});
    // Absolute names must not have reached /tmp.
    QVERIFY(!QFileInfo::exists(u"/tmp/zent-abs"_s));
    QVERIFY(!QFileInfo::exists(u"/tmp/zent-abs.png"_s));
}

void TestTemplateLibrary::unsafeNameOfAnotherTemplateGetsNoFolder()
{
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.filePath(u"lib"_s)));
    TipoTemplate lib;
    // A template that is not current, with a climbing name: the save succeeds, makes no folder for
    // it and keeps its name in the file.
    addResolution(lib, 240, 320, u"../../fora"_s);
    QVERIFY(lib.SaveTemplates(dir.filePath(u"lib/lib.zentt"_s)));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{u"lib"_s});
    // The resolution's folder exists but is empty.
    QCOMPARE(QDir(dir.filePath(u"lib/Images_lib/240x320"_s)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList());

    TipoTemplate back;
    QVERIFY(back.LoadTemplates(dir.filePath(u"lib/lib.zentt"_s)));
    QCOMPARE(back.resolutions.Items(0).templates.Items(0).nome, u"../../fora"_s);
}

// A target that cannot take the file is a failure, not a quiet success.
void TestTemplateLibrary::failedFileWriteIsReported()
{
    const QString target = path(u"pasta.zentt"_s);
    // A folder sits where the file should go.
    QVERIFY(QDir().mkpath(target));
    TipoTemplate lib;
    lib.resolutions.Add(resolution(240, 320));
    const QString message = errorOf([&] { lib.SaveTemplates(target); });
    QVERIFY2(message.startsWith(saveError), qPrintable(message));
    QVERIFY(message.contains(target));
    // The folder is left in place.
    QVERIFY(QFileInfo(target).isDir());
}

ZENT_TEST_MAIN_CORE(TestTemplateLibrary)
#include "tst_templatelibrary.moc"

/*
 * Checks how a project screen is captured into a template and turned back into a screen. The tests
 * cover which device sizes a resolution key fits, which template names are proposed and allowed,
 * and what a capture keeps of an object's look and drops of its bindings. They also cover how
 * templates are filed by resolution, and how a template's pictures are copied into a project's
 * picture folder under fresh names. Each test builds its screen with the sample builders, calls
 * one static TemplateCapture function and compares the result field by field. Tests that touch
 * files work in their own temporary folder, so no test sees another's files.
 */
#include "PixelChecks.h"
#include "SampleProjectBuilder.h"
#include "ZentTest.h"

#include "editors/TemplateCapture.h"
#include "editors/TemplateFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// The pictures the screens show.
void writePng(const QString &path)
{
    // Every picture is the same 12 by 12 blue square, so a copy can be recognised by its size
    // alone.
    zenttest::WritePng(path, QSize(12, 12), Qt::blue);
}

// A template's folder in dir holding the pictures of its screen.
QString templateFolder(const QTemporaryDir &dir)
{
    // The trailing slash lets callers append a bare file name, as the loop below does.
    const QString from = dir.filePath(u"template/"_s);
    QDir().mkpath(from);
    // Only these three exist, so a sample that names falta.png or off.png points at a missing file
    // on purpose.
    for (const QString &name : {u"fundo.png"_s, u"b.png"_s, u"on.png"_s})
        writePng(from + name);
    return from;
}

TJanelas sampleScreen()
{
    // Screen Sala with index 7; ids() takes seed, wseed, handle and name, so every object here has
    // wseed 7 and handles 0 to 6. Botao2 names a missing picture, the camera's picture is an
    // address and the signal monitor carries a font, each to show what a capture drops.
    return SampleScreen(u"Sala"_s, 7)
        .colour(0x123456)
        .image(u"fundo.png"_s)
        .seed(9)
        .add(SampleButton().at(10, 20, 60, 30).ids(3, 7, 0, u"Botao1"_s).image(u"b.png"_s).binding({5, 6, 7, u"M"_s, u"d"_s, 1, 102, 2}))
        .add(SampleButton().at(10, 60, 60, 30).ids(4, 7, 1, u"Botao2"_s).image(u"falta.png"_s))
        .add(SampleSlider().at(0, 100, 100, 20).ids(5, 7, 2, u"Track1"_s))
        .add(SampleClock().at(0, 130, 80, 20).ids(6, 7, 3, u"Clock1"_s))
        .add(SampleCamera().at(0, 160, 80, 60).ids(8, 7, 4, u"Camera1"_s).image(u"http://127.0.0.1/cam.jpg"_s))
        .add(SampleSignalMonitor().at(100, 160, 40, 40).ids(2, 7, 5, u"Sinal1"_s).font(u"Arial"_s, 9, 0x00FF00))
        .add(SampleButton().at(0, 0, 15, 40).ids(1, 7, 6, u"Pequeno"_s))
        .screen();
}

} // namespace

class TestTemplateCapture : public QObject {
    Q_OBJECT
private slots:
    void resolutionCompatibility_data()
    {
        // A key fits when the screen is at least as wide and as tall as its first two parts:
        // 240x320 on a 240x300 screen fails on height, and 480x800 on a 240x800 screen fails on
        // width.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("fits");
        QTest::newRow("same size") << u"240x320"_s << QSize(240, 320) << true;
        QTest::newRow("larger screen") << u"240x320"_s << QSize(480, 800) << true;
        QTest::newRow("shorter screen") << u"240x320"_s << QSize(240, 300) << false;
        QTest::newRow("narrower screen") << u"480x800"_s << QSize(240, 800) << false;
        // Anything after the second x is not compared.
        QTest::newRow("third part ignored") << u"240x320x9"_s << QSize(240, 320) << true;
        // A key without a positive width and height, without an x, or empty never fits any screen.
        QTest::newRow("no width") << u"x320"_s << QSize(240, 320) << false;
        QTest::newRow("zero height") << u"240x0"_s << QSize(240, 320) << false;
        QTest::newRow("no x") << u"240320"_s << QSize(480, 800) << false;
        QTest::newRow("empty") << QString() << QSize(240, 320) << false;
    }
    void resolutionCompatibility()
    {
        QFETCH(QString, key);
        QFETCH(QSize, screen);
        QFETCH(bool, fits);
        QCOMPARE(TemplateCapture::IsResolutionCompatible(key, screen), fits);
    }

    void naming_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("proposed");
        // The count is padded to three digits and grows past them: 12 gives T012, 1234 gives
        // T1234.
        QTest::newRow("first") << 0 << u"Principal"_s << u"Sala"_s << u"T000_Principal_Sala"_s;
        QTest::newRow("twelfth") << 12 << u"Casa"_s << u"Quarto"_s << u"T012_Casa_Quarto"_s;
        QTest::newRow("four digits") << 1234 << u"M"_s << u"S"_s << u"T1234_M_S"_s;
    }
    void naming()
    {
        QFETCH(int, count);
        QFETCH(QString, menu);
        QFETCH(QString, screen);
        QFETCH(QString, proposed);
        QCOMPARE(TemplateCapture::ProposedTemplateName(count, menu, screen), proposed);
    }

    // A name becomes the folder of the template's pictures: one that could
    // not be made, or would lead out of the picture folder, is refused with
    // the reason, and a capture under it makes nothing.
    void templateNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("problem");
        // Messages are compared word for word, so any change to TemplateNameProblem's texts breaks
        // these rows.
        const QString separators = u"O nome do template não pode conter \\, / ou : nem caracteres de controle!"_s;
        const QString tooLong = u"O nome do template não pode ter mais de 80 caracteres!"_s;
        QTest::newRow("plain") << u"T000_Principal_Sala"_s << QString();
        // The limit counts characters, not bytes: 80 letters of three UTF-8 bytes each, 240 bytes,
        // still pass, while 81 plain letters fail.
        QTest::newRow("80 accented letters") << QString(80, u'ç') << QString();
        QTest::newRow("80 letters of 3 bytes") << QString(80, QChar(0x6F22)) << QString();
        QTest::newRow("empty") << QString() << u"O nome do template não pode ser nulo!"_s;
        QTest::newRow("dot") << u"."_s << u"O nome do template não pode ser \".\" nem \"..\"!"_s;
        QTest::newRow("parent") << u".."_s << u"O nome do template não pode ser \".\" nem \"..\"!"_s;
        QTest::newRow("slash") << u"a/b"_s << separators;
        QTest::newRow("backslash") << u"a\\b"_s << separators;
        QTest::newRow("drive") << u"c:sala"_s << separators;
        // A control character such as a tab gets the same message as the separators.
        QTest::newRow("tab") << u"sala\tnova"_s << separators;
        QTest::newRow("81 letters") << QString(81, u'x') << tooLong;
        QTest::newRow("10000 letters") << QString(10000, u'x') << tooLong;
    }
    void templateNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, problem);
        QCOMPARE(TemplateCapture::TemplateNameProblem(name), problem);
        // The preset name shows whether a refused capture left the target untouched.
        TipoJanela captured;
        captured.nome = u"antes"_s;
        QString error;
        // Each name goes through a real capture too, which must fail with the same message.
        const bool ok = TemplateCapture::CaptureScreen(SampleScreen(u"Sala"_s, 7).screen(), name, QString(), &captured,
                                                       &error);
        QCOMPARE(ok, problem.isEmpty());
        QCOMPARE(error, problem);
        // A refused capture keeps the old name; an accepted one takes the new.
        QCOMPARE(captured.nome, ok ? name : u"antes"_s);
    }

    // The key is the device size, whatever the zoom shows.
    void resolutionKeyIsTheDeviceSize()
    {
        QCOMPARE(TemplateCapture::ResolutionKey(QSize(240, 320)), u"240x320"_s);
        QCOMPARE(TemplateCapture::ResolutionKey(QSize(480, 800)), u"480x800"_s);
    }

    void captureKeepsTheLookAndItsPictures()
    {
        QTemporaryDir dir;
        // Only the first button's picture exists; fundo.png and falta.png are missing on purpose.
        writePng(dir.filePath(u"b.png"_s));
        TipoJanela t;
        QString error;
        QVERIFY(TemplateCapture::CaptureScreen(sampleScreen(), u"Modelo"_s, dir.path(), &t, &error));
        QCOMPARE(t.nome, u"Modelo"_s);
        QCOMPARE(t.cor, TColor(0x123456));
        // A missing background keeps its name and brings no picture.
        QCOMPARE(t.imagem, u"fundo.png"_s);
        QVERIFY(t.picture.isNull());
        // Three buttons: Botao1, Botao2 and Pequeno; the other objects land in lists of their own
        // kind.
        QCOMPARE(t.botoes.Count(), 3);
        QCOMPARE(t.botoes.Items(0).imagem, u"b.png"_s);
        QVERIFY(!t.botoes.Items(0).picture.isNull());
        // The binding's 102 reappears as the captured button's tipo.
        QCOMPARE(t.botoes.Items(0).tipo, 102);
        // Unlike the background, a button whose picture is missing loses the name as well.
        QCOMPARE(t.botoes.Items(1).imagem, QString()); // its file is missing
        QCOMPARE(t.cameras.Items(0).imagem, u"http://127.0.0.1/cam.jpg"_s);
        // A camera's address is kept as text but never loaded as a picture.
        QVERIFY(t.cameras.Items(0).picture.isNull());
        QCOMPARE(t.cameras.Items(0).caption, QString());
        // The signal monitor's Arial 9 font is dropped: size 0 and empty name.
        QCOMPARE(t.webmonitors.Items(0).fontsize, 0);
        QCOMPARE(t.webmonitors.Items(0).fontname, QString());
    }

    // However small a screen keeps an object, its template keeps it too,
    // at its device size.
    void everyObjectIsCaptured_data()
    {
        QTest::addColumn<QSize>("device");
        // Thin in either direction, square, or zero: each must come through unchanged at offset 3,
        // 4.
        QTest::newRow("15 x 40") << QSize(15, 40);
        QTest::newRow("40 x 8") << QSize(40, 8);
        QTest::newRow("16 x 16") << QSize(16, 16);
        QTest::newRow("nothing to see") << QSize(0, 0);
    }
    void everyObjectIsCaptured()
    {
        QFETCH(QSize, device);
        const TJanelas screen =
            SampleScreen(u"S"_s, 1).add(SampleButton().at(3, 4, device.width(), device.height())).screen();
        TipoJanela t;
        // An empty picture folder and a null error pointer are both accepted.
        QVERIFY(TemplateCapture::CaptureScreen(screen, u"T"_s, {}, &t, nullptr));
        QCOMPARE(t.botoes.Count(), 1);
        const TipoBotaoN &b = t.botoes.Items(0);
        QCOMPARE(QRect(b.left, b.top, b.width, b.height), QRect(QPoint(3, 4), device));
    }

    void filingReplacesInPlaceOrAppends()
    {
        TipoTemplate library;
        TipoJanela a;
        a.nome = u"A"_s;
        TipoJanela b;
        b.nome = u"B"_s;
        // FileTemplate returns the template's position within its resolution: A first at 0, B
        // appended at 1.
        QCOMPARE(TemplateCapture::FileTemplate(library, QSize(240, 320), a), 0);
        QCOMPARE(TemplateCapture::FileTemplate(library, QSize(240, 320), b), 1);
        a.cor = 5;
        // Filing A again under the same name replaces it in place, still at 0, without a new
        // resolution.
        QCOMPARE(TemplateCapture::FileTemplate(library, QSize(240, 320), a), 0);
        QCOMPARE(library.resolutions.Count(), 1);
        QCOMPARE(library.resolutions.Items(0).templates.Items(0).cor, TColor(5));
        // A new device size gets its own resolution, appended, with A first in it at 0.
        QCOMPARE(TemplateCapture::FileTemplate(library, QSize(480, 800), a), 0);
        QCOMPARE(library.resolutions.Count(), 2);
        QCOMPARE(library.resolutions.Items(1).FormatKey(), u"480x800"_s);
        // The last template filed becomes the current one.
        QCOMPARE(library.currentScreenName, u"A"_s);
        // HasTemplate looks only within the given resolution, and B was filed for 240x320 alone.
        QVERIFY(TemplateCapture::HasTemplate(library, QSize(240, 320), u"B"_s));
        QVERIFY(!TemplateCapture::HasTemplate(library, QSize(480, 800), u"B"_s));
    }

    // Ids run over buttons, feedback buttons, sliders, clocks, batteries and
    // signal gauges; cameras keep theirs; no binding survives.
    void conversionNumbersTheObjects()
    {
        TipoJanela t;
        // Captured from sampleScreen: three buttons, one slider, one clock, one camera and one
        // signal monitor.
        QVERIFY(TemplateCapture::CaptureScreen(sampleScreen(), u"Modelo"_s, {}, &t, nullptr));
        TJanelas owner = SampleScreen(u"Quarto"_s, 40).seed(12).screen();
        owner.menu = 2;
        // The owner screen gives name, index and menu; the template gives colour and objects.
        const TJanelas s = TemplateCapture::TemplateToScreen(t, owner, 40);
        QCOMPARE(s.nome, u"Quarto"_s);
        QCOMPARE(s.indice, 40);
        QCOMPARE(s.menu, 2);
        QCOMPARE(s.cor, TColor(0x123456));
        QCOMPARE(s.botoes.size(), 3);
        // Numbering starts at 0 on the buttons, then the slider takes 3, the clock 4 and the
        // signal gauge 5; the template has no feedback buttons or batteries, so no numbers go to
        // them.
        QCOMPARE(s.botoes[0].numeroseed, 0);
        QCOMPARE(s.botoes[1].numeroseed, 1);
        QCOMPARE(s.botoes[2].numeroseed, 2);
        QCOMPARE(s.trackbars[0].seed, 3);
        QCOMPARE(s.clocks[0].numeroseed, 4);
        QCOMPARE(s.signals_[0].seed, 5);
        // Every button belongs to screen 40 and has each binding field reset to -1 or empty.
        for (const TBotoes &b : s.botoes) {
            QCOMPARE(b.seedjanela, 40);
            QCOMPARE(b.funcao, -1);
            QCOMPARE(b.subfuncao, -1);
            QCOMPARE(b.pntcena, -1);
            QVERIFY(b.acoes.isEmpty());
            QVERIFY(b.modulo.isEmpty());
        }
        QCOMPARE(s.trackbars[0].janela, 40);
        // The camera keeps the seed 8 and wseed 7 it had on Sala, outside that numbering.
        QCOMPARE(s.cameras[0].numeroseed, 8);
        QCOMPARE(s.cameras[0].seedjanela, 7);
        // The next free id must pass both the camera's kept 8 and the owner's seed 12.
        QVERIFY(TemplateCapture::NextObjectId(s) > 8);
        QVERIFY(TemplateCapture::NextObjectId(s) >= 12);
    }

    void picturesCopiedUnderNewNames()
    {
        QTemporaryDir dir;
        const QString from = templateFolder(dir);
        const QString to = dir.filePath(u"Images/"_s);
        QDir().mkpath(to);
        writePng(to + u"T_1_2_0.png"_s); // taken: the background goes to 1
        // One background, a button with a real picture, one with a missing picture, a feedback
        // button whose on picture exists and off does not, and a button whose name climbs out of
        // the folder.
        TJanelas s = SampleScreen(u"S"_s, 1)
                         .image(u"fundo.png"_s)
                         .add(SampleButton().image(u"b.png"_s))
                         .add(SampleButton().image(u"falta.png"_s))
                         .add(SampleFeedbackButton().states(u"on"_s, u"off"_s, u"on.png"_s, u"off.png"_s))
                         .add(SampleButton().image(u"../fora.png"_s))
                         .screen();
        // fora.png really exists one level above the template folder, so only the name check keeps
        // it from being copied.
        writePng(dir.filePath(u"fora.png"_s));
        // Button and feedback pictures take numbers from this seed, which is passed by reference
        // and left one past the last number used.
        int seed = 20;
        QVERIFY(TemplateCapture::CopyTemplateImages(s, from, to, 1, 2, seed, nullptr));
        // The background is numbered apart from the seed and skips the taken T_1_2_0.png.
        QCOMPARE(s.imagem, u"T_1_2_1.png"_s);
        QCOMPARE(s.botoes[0].imagem, u"B_1_2_20.png"_s);
        // A missing picture keeps its name and uses no number.
        QCOMPARE(s.botoes[1].imagem, u"falta.png"_s);
        QCOMPARE(s.botoesfb[0].imagemon, u"F_1_2_21.png"_s);
        QCOMPARE(s.botoesfb[0].imagemoff, u"off.png"_s);
        // A name that leads out of the template's folder is not followed.
        QCOMPARE(s.botoes[2].imagem, u"../fora.png"_s);
        // Two copies took 20 and 21, so the seed ends at 22.
        QCOMPARE(seed, 22);
        for (const QString &name : {u"T_1_2_1.png"_s, u"B_1_2_20.png"_s, u"F_1_2_21.png"_s})
            QVERIFY2(QFile::exists(to + name), qPrintable(name));
    }

    // The copies take names nothing has: a file of the folder (another
    // screen's, an older version's or a backup's), a link, a name the
    // project holds whose file is missing. What has such a name stays as it
    // was; the seed goes on past it.
    void copiesNeverReplaceAnything()
    {
        QTemporaryDir dir;
        const QString from = templateFolder(dir);
        const QString to = dir.filePath(u"Images/"_s);
        QDir().mkpath(to);
        // A file outside Images/ that a link inside will point at; writing through the link would
        // change it.
        const QString outside = dir.filePath(u"fora.png"_s);
        QFile user(outside);
        QVERIFY(user.open(QIODevice::WriteOnly) && user.write("the user's own file") > 0);
        user.close();
        // B_1_2_20.png already exists with other content, so the button must skip to 21.
        QFile other(to + u"B_1_2_20.png"_s);
        QVERIFY(other.open(QIODevice::WriteOnly) && other.write("another screen's picture") > 0);
        other.close();
        // F_1_2_22.png is a link, and a name held by a link counts as taken just as a file's does.
        QVERIFY(QFile::link(outside, to + u"F_1_2_22.png"_s));
        TJanelas s = SampleScreen(u"S"_s, 1)
                         .image(u"fundo.png"_s)
                         .add(SampleButton().image(u"b.png"_s))
                         .add(SampleFeedbackButton().states(u"on"_s, u"off"_s, u"on.png"_s, u"off.png"_s))
                         .screen();
        int seed = 20;
        // The last argument lists names the project holds; t_1_2_0.PNG differs from T_1_2_0.png
        // only in case, yet it still blocks that name.
        QVERIFY(TemplateCapture::CopyTemplateImages(s, from, to, 1, 2, seed, nullptr, {u"t_1_2_0.PNG"_s}));
        QCOMPARE(s.imagem, u"T_1_2_1.png"_s);
        // 20 is taken by a file, so the button gets 21; 22 is taken by the link, so the feedback
        // button gets 23, and the seed ends at 24.
        QCOMPARE(s.botoes[0].imagem, u"B_1_2_21.png"_s);
        QCOMPARE(s.botoesfb[0].imagemon, u"F_1_2_23.png"_s);
        QCOMPARE(seed, 24);
        // The name held only by the project gets no file.
        QVERIFY(!QFile::exists(to + u"T_1_2_0.png"_s));
        QFile kept(to + u"B_1_2_20.png"_s);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("another screen's picture"));
        QVERIFY(user.open(QIODevice::ReadOnly));
        QCOMPARE(user.readAll(), QByteArray("the user's own file"));
        // The link still points at the user's file.
        QCOMPARE(QFileInfo(to + u"F_1_2_22.png"_s).symLinkTarget(), outside);
        // Each copy is a real 12 by 12 picture, not the text of a file that was skipped.
        for (const QString &name : {u"T_1_2_1.png"_s, u"B_1_2_21.png"_s, u"F_1_2_23.png"_s})
            QCOMPARE(QImage(to + name).size(), QSize(12, 12));
    }
};

ZENT_TEST_MAIN_CORE(TestTemplateCapture)
#include "tst_templatecapture.moc"

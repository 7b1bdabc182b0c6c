/*
 * Qt Test cases for TScreenCodec, which puts a screen record from a menu model onto a designer
 * stage as controls, and then stores those controls back, snapshots them, or decodes pictures for
 * them. FullScreen builds a record with one object of each kind. MenusWith places that record as
 * the edited screen of a one-menu list, and Expected gives what a load followed by a store must
 * leave behind. Each case builds an Editor: its images folder and zoom are set before LoadScreen,
 * and SaveScreen writes back through the menu and screen indexes held in its ScreenEditState. The
 * decoded-picture cache in ControlRecordContext outlives any one Editor, so the cache cases clear
 * it or restore its budget.
 */
#include "SampleProjectBuilder.h"
#include "ZentTest.h"
#include "HandMadePng.h"

#include "controls/ControlRecordContext.h"
#include "controls/widgets/BatteryMonitor.h"
#include "controls/widgets/FeedBackTrackBar.h"
#include "controls/widgets/KivWebBrowserPanel.h"
#include "controls/widgets/NImage.h"
#include "controls/widgets/PNGButton.h"
#include "controls/widgets/PNGFeedBack.h"
#include "controls/widgets/SimpleClock.h"
#include "controls/widgets/WebMonitor.h"
#include "core/model/ModelHelpers.h"
#include "core/model/ScreenObjectKinds.h"
#include "designer/widgets/DsnStage.h"
#include "editors/widgets/ScreenCodec.h"

#include <QDateTime>
#include <QFile>
#include <QScopeGuard>
#include <QImage>
#include <QTemporaryDir>

namespace {

// A record of every kind, each field away from its default. Order indexes
// are a permutation of 0..7 that differs from the creation order.
TJanelas FullScreen()
{
    // One action record, reused: the button lists it twice and the feedback button and slider once
    // each, so the round trip also shows that duplicate actions survive in order.
    const TFuncoes action{.funcao = 3, .subfuncao = 4, .pntcena = 12, .modulo = QStringLiteral("Dimmer 1"),
                          .descricao = QStringLiteral("Liga luz"), .continuo = 1, .tipo = 201, .acao = 2};
    // Objects are created in the order of the add calls, while the third arguments of ids (5, 0,
    // 3, 7, 1, 6, 2, 4) form the permutation that drawingOrderIsRestored expects as the drawing
    // order.
    return SampleScreen(QStringLiteral("Sala"))
        .colour(0x00336699)
        .image(QStringLiteral("fundo.png"))
        .add(SampleButton()
                 // scene: the description is the record's own
                 .binding({.funcao = 7, .subfuncao = 8, .pntcena = 33, .modulo = QStringLiteral("Cena mod"),
                           .descricao = QStringLiteral("Cena da noite"), .continuo = 1, .tipo = 105, .acao = 1})
                 .ids(41, 5, 5, QStringLiteral("Qualquer"))
                 .at(101, 37, 83, 51)
                 .look(1, 3, 0x0011AA22)
                 .image(QStringLiteral("botao.png"))
                 .caption(QStringLiteral("Ligar ção"))
                 .font(QStringLiteral("Tahoma"), 11, 0x000000FF)
                 .actions({action, action}))
        .add(SampleFeedbackButton()
                 .binding({.pntcena = 9, .modulo = QStringLiteral("Rele 2"),
                           .descricao = QStringLiteral("Grupo | Item"), .continuo = 1, .tipo = 99})
                 .channel(99, 2)
                 .states(QStringLiteral("Aceso"), QStringLiteral("Apagado"), QStringLiteral("on.png"),
                         QStringLiteral("off.png"))
                 .ids(42, 5, 0)
                 .at(13, 155, 99, 47)
                 .look(1, 4, 0x00445566)
                 .caption(QStringLiteral("Luz"))
                 .font(QStringLiteral("Verdana"), 13, 0x00010203)
                 .actions({action})
                 .edit([](TBotoesFB &f) {
                     // fbstyle and monitoramento are set here so that the Expected record, which
                     // copies FullScreen, keeps them through the store.
                     f.fbstyle = 1;
                     // This equals the binding's description, which is the text the store writes
                     // into monitoramento, so the comparison in roundTrip holds.
                     f.monitoramento = QStringLiteral("Grupo | Item");
                 }))
        .add(SampleSlider()
                 .binding({.pntcena = 17, .modulo = QStringLiteral("Dimmer 1"),
                           .descricao = QStringLiteral("Grupo | Nivel"), .tipo = 99})
                 .channel(99, 3)
                 .ids(43, 5, 3)
                 .at(201, 21, 61, 181)
                 .bar(11, 0x00101010, 0x00202020, 0x00303030, 0x00404040, 9)
                 .actions({action})
                 .edit([](TTrackBars &t) {
                     // thumb.png is one of the files initTestCase writes into the images folder;
                     // an unreadable thumb would be cleared on load, as
                     // picturesAreReadOnlyFromInsideTheImagesFolder shows.
                     t.thumbimage = QStringLiteral("thumb.png");
                     t.monitoramento = QStringLiteral("Grupo | Nivel");
                 }))
        .add(SampleCamera()
                 .ids(44, 5, 7)
                 .at(7, 211, 119, 77)
                 .image(QStringLiteral("http://127.0.0.1:8081/cam.jpg"))
                 .edit([](TCamera &c) { c.intervalo = 1500; }))
        .add(SampleWeb().caption(QStringLiteral("Página")).ids(45, 5, 1).at(131, 231, 97, 63).edit([](TWeb &w) {
            // The address is kept as plain text; the codec is never asked to fetch it.
            w.endereco = QStringLiteral("http://127.0.0.1/");
        }))
        .add(SampleClock()
                 .ids(46, 5, 6)
                 .at(3, 5, 91, 35)
                 .font(QStringLiteral("Courier New"), 15, 0x00ABCDEF, 3)
                 .edit([](TClocks &k) { k.style = 2; }))
        .add(SampleBattery()
                 .ids(47, 5, 2)
                 .at(181, 291, 53, 41)
                 .font(QStringLiteral("Arial Black"), 9, 8, 5)
                 .cell(3, 5, 7)
                 .levelColours(1, 2, 3, 4, 5, 6, 7)
                 .levels(40, 15, 60000, 2))
        .add(SampleSignalMonitor().ids(48, 5, 4).at(95, 297, 41, 33).bands(5, 0x00111111, 0x00222222, 0x00333333).edit(
            [](TWebSignalMonitor &g) { g.style = 2; }));
}

// Menu "Principal": "Tela 1", then the screen under test as the edited one.
TMenu_Geral MenusWith(const TJanelas &screen)
{
    // The number, exclude state and unreferenced mark set here differ from what a store writes, so
    // roundTrip and fieldsThatAreWrittenAnew can show that these fields are written anew.
    TJanelas edited = SampleScreen(screen).number(2).exclude(3).unreferenced();
    // indice and the stage size are not rewritten by the store, which is why Expected repeats
    // these same three values.
    edited.indice = 5;
    edited.stageheight = 320;
    edited.stagewidth = 240;
    // The result holds one menu: janelas[0] is "Tela 1" with number 4, and janelas[1] is the
    // edited screen that Editor::load reads.
    return SampleProjectBuilder()
        .menu(QStringLiteral("Principal"))
        .screen(SampleScreen(QStringLiteral("Tela 1"), 4))
        .screen(edited)
        .menus();
}

// What a load and a store make of FullScreen at any zoom.
TJanelas Expected()
{
    // Starts from FullScreen and overrides only what the load and store change or what MenusWith
    // set.
    TJanelas s = FullScreen();
    // menu and submenu take the Editor's MenuIndex 0 and ScreenIndex 1, and seed takes its
    // NextObjectId of 60.
    s.menu = 0;
    s.submenu = 1;
    s.indice = 5;
    s.seed = 60;
    s.numero = 2;
    s.stageheight = 320;
    s.stagewidth = 240;
    // Store: exclude state and unreferenced mark are written anew.
    // Every object's box and its own lengths (font sizes, the slider's
    // radius and bar, the battery's border, pole and edge) are stored as
    // they were read, whatever the zoom, and the object takes the name the
    // store gives it (one object of each kind, in the order of the kinds).
    const QStringList names{QStringLiteral("Botao_0"), QStringLiteral("BotaoFB_0"), QStringLiteral("FBTrack_0"),
                            QStringLiteral("Camera_0"), QStringLiteral("Web_0"), QStringLiteral("clock_0"),
                            QStringLiteral("battery_0"), QStringLiteral("Sinal_0")};
    // named advances once for each record visited, so this only works if ForEachScreenObject walks
    // the kinds in the same order as the names list and each kind holds one record.
    qsizetype named = 0;
    ForEachScreenObject(s, [&](auto &record) { RecordName(record) = names.at(named++); });
    return s;
}

// Writes a solid red ARGB32 PNG. A failed QVERIFY here returns only from this helper, but the
// failure is still recorded for the running case.
void WritePng(const QString &path, QSize size)
{
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(path, "PNG"));
}

} // namespace

// Each slot builds its own Editor, so no stage, codec or state is shared between cases. Only the
// files in m_dir and the decoded-picture cache carry over from one case to the next.
class TestScreenCodec : public QObject {
    Q_OBJECT

private:
    // The temporary folder and every picture written into it are removed when the test object is
    // destroyed.
    QTemporaryDir m_dir;
    // Ends with a slash, so picture names can be appended to it directly.
    QString m_images;

    // Members are initialised in declaration order, so stage exists before codec is built on it.
    // The stage is a child of window, so window deletes it after codec and state are gone.
    struct Editor {
        QWidget window;
        TDsnStage *stage;
        TScreenCodec codec;
        ScreenEditState state;
        explicit Editor(const QString &images, double zoom = 1.0)
            : stage(new TDsnStage(&window)), codec(stage, &window)
        {
            // A fixed stage size keeps the geometry checks independent of the platform's default
            // widget size.
            stage->resize(480, 640);
            // Both settings come before any load, because LoadScreen decodes pictures and scales
            // lengths as it builds the controls.
            codec.SetImagesFolder(images);
            codec.SetZoomFactor(zoom);
            // These indexes point SaveScreen back at menus[0].janelas[1], the record that load
            // reads.
            state.MenuIndex = 0;
            state.ScreenIndex = 1;
            state.ScreenId = 5;
            // This becomes the stored screen's seed: 60 in Expected and in the snapshot.
            state.NextObjectId = 60;
        }
        // The edited screen of MenusWith on the stage.
        void load(TMenu_Geral &menus) { codec.LoadScreen(state, menus[0].janelas[1], &menus); }
        template <class T>
        QList<T *> all() const
        {
            // findChildren searches recursively and returns widgets in child order, which the
            // cases rely on when they take value(0).
            return stage->findChildren<T *>();
        }
    };

private slots:
    // The fixtures are five 40x20 pictures inside Images/, one outside it for the path-escape
    // rows, and broken.png, whose bytes are not an image.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_images = m_dir.filePath(QStringLiteral("Images/"));
        QVERIFY(QDir().mkpath(m_images));
        for (const char *name : {"fundo.png", "botao.png", "on.png", "off.png", "thumb.png"})
            WritePng(m_images + QLatin1String(name), QSize(40, 20));
        WritePng(m_dir.filePath(QStringLiteral("outside.png")), QSize(40, 20));
        QFile broken(m_images + QStringLiteral("broken.png"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // A file with a .png name that no decoder accepts, used by the "not a picture" row.
        broken.write("this is not a picture at all");
    }

    // Zoom rescales only what the file keeps as colour: a grey picture with
    // alpha decodes to colour samples, yet stays as it is.
    void zoomGoesByTheFileColourType_data()
    {
        // grey selects which hand-written file is used; shown is the size expected at zoom 2.0.
        // The colour row expects a rescaled size, and the grey row expects the file's own size.
        QTest::addColumn<bool>("grey");
        QTest::addColumn<QSize>("shown");
        QTest::newRow("colour with alpha") << false << QSize(8, 8);
        QTest::newRow("grey with alpha") << true << QSize(4, 4);
    }

    void zoomGoesByTheFileColourType()
    {
        QFETCH(bool, grey);
        QFETCH(QSize, shown);
        const QString name = grey ? QStringLiteral("cinza.png") : QStringLiteral("cores.png");
        QFile file(m_images + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The bytes are written as given, so the file's colour type is set by the zenttest helpers
        // and not by an encoder choosing its own.
        file.write(grey ? zenttest::GreyAlphaPng()
                        : zenttest::HandMadePng(6, QByteArray("\x10\x20\x30\xff\x40\x50\x60\x80"
                                                              "\x70\x80\x90\x00\xa0\xb0\xc0\xff", 16)));
        // Closing flushes the bytes before LoadPicture opens the file.
        file.close();
        Editor editor(m_images, 2.0);
        const QImage picture = editor.codec.LoadPicture(name);
        // Both pictures keep their alpha channel; only their size depends on the colour type.
        QVERIFY(picture.hasAlphaChannel());
        QCOMPARE(picture.size(), shown);
    }

    // Pictures decoded for one load serve the next ones while their files
    // keep their bytes; a file changed in any way is decoded again.
    void decodedPicturesOutliveTheLoad_data()
    {
        // Each row changes the file or the lookup in one way and says whether the second load may
        // return the same decoded image.
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("kept");
        QTest::newRow("unchanged") << "" << true;
        QTest::newRow("touched, same bytes") << "touch" << true;
        QTest::newRow("same size, other bytes") << "recolour" << false;
        QTest::newRow("other size") << "resize" << false;
        QTest::newRow("removed") << "remove" << false;
        QTest::newRow("other zoom") << "zoom" << false;
        QTest::newRow("forgotten") << "forget" << false;
    }
    void decodedPicturesOutliveTheLoad()
    {
        QFETCH(QString, change);
        QFETCH(bool, kept);
        // Each row gets its own file, e.g. "touched, same bytes" gives kept_touched,samebytes.png,
        // so cache entries from earlier rows cannot match this one.
        const QString name = QStringLiteral("kept_%1.png").arg(QTest::currentDataTag()).remove(QLatin1Char(' '));
        // A failing QVERIFY inside this lambda returns from the lambda only.
        auto write = [&](QSize size, QColor colour) {
            QImage picture(size, QImage::Format_ARGB32);
            picture.fill(colour);
            QVERIFY(picture.save(m_images + name, "PNG"));
        };
        write({30, 20}, Qt::red);
        // The Editor is a temporary destroyed at the end of this statement, so any match on the
        // second load has to come from the shared cache.
        const QImage first = Editor(m_images).codec.LoadPicture(name);
        QVERIFY(!first.isNull());
        double zoom = 1.0;
        if (change == QLatin1String("touch")) {
            QFile file(m_images + name);
            QVERIFY(file.open(QIODevice::ReadWrite));
            // Only the modification time moves, by 60 seconds; the row still expects the cached
            // image, so a newer time with the same bytes does not force a new decode.
            QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
        } else if (change == QLatin1String("recolour")) {
            // Same dimensions and a different fill: the change is only in the pixel data.
            write({30, 20}, Qt::blue);
        } else if (change == QLatin1String("resize")) {
            write({31, 20}, Qt::red);
        } else if (change == QLatin1String("remove")) {
            QVERIFY(QFile::remove(m_images + name));
        } else if (change == QLatin1String("zoom")) {
            // The file is untouched, yet a different zoom is expected to decode again rather than
            // reuse the zoom 1.0 image.
            zoom = 2.0;
        } else if (change == QLatin1String("forget")) {
            // Clearing the whole cache makes even an unchanged file decode again.
            ControlRecordContext::forgetDecodedPictures();
        }
        const QImage second = Editor(m_images, zoom).codec.LoadPicture(name);
        // QImage copies that share data have the same cacheKey, so equal keys mean the cached
        // image was handed out again.
        QCOMPARE(second.cacheKey() == first.cacheKey(), kept);
        if (change == QLatin1String("recolour"))
            QCOMPARE(second.pixelColor(0, 0), QColor(Qt::blue));
        if (change == QLatin1String("remove"))
            QVERIFY(second.isNull());
    }

    // Beyond their budget the least recently used pictures go; one larger
    // than the whole budget is never kept.
    void decodedPicturesStayWithinTheirBudget()
    {
        // Starts empty, so entries from earlier cases do not count against the small budget.
        ControlRecordContext::forgetDecodedPictures();
        ControlRecordContext::setDecodedPictureBudget(qint64(100) * 1024);
        // The guard sets the budget back to 32 MiB even when a QCOMPARE below returns early.
        const auto restore = qScopeGuard([] { ControlRecordContext::setDecodedPictureBudget(qint64(32) << 20); });
        // 40 KiB decoded each: two fit, a third pushes out the oldest.
        for (const char *name : {"orcado_a.png", "orcado_b.png", "orcado_c.png"})
            WritePng(m_images + QLatin1String(name), QSize(128, 80));
        // 256x160 at 4 bytes a pixel is 160 KiB, more than the whole 100 KiB budget.
        WritePng(m_images + QStringLiteral("orcado_grande.png"), QSize(256, 160));
        Editor editor(m_images);
        // Each call loads through the codec and returns the key of the image it got.
        auto key = [&](const char *name) { return editor.codec.LoadPicture(QLatin1String(name)).cacheKey(); };
        const qint64 a = key("orcado_a.png");
        const qint64 b = key("orcado_b.png");
        // Asking for a again makes it the most recently used, so b becomes the oldest. With c, the
        // total would be 120 KiB, and b is dropped to get back to 80 KiB.
        QCOMPARE(key("orcado_a.png"), a);
        (void)key("orcado_c.png");
        QCOMPARE(key("orcado_a.png"), a);
        QVERIFY(key("orcado_b.png") != b);
        // Two loads of the oversized picture never share a key, because it is decoded each time
        // and never kept.
        QVERIFY(key("orcado_grande.png") != key("orcado_grande.png"));
    }

    void roundTrip_data()
    {
        // Zooms below 1 make the stage lengths fractions of the stored ones, which the store has
        // to undo.
        QTest::addColumn<double>("zoom");
        QTest::newRow("1.0") << 1.0;
        QTest::newRow("0.75") << 0.75;
        QTest::newRow("0.5") << 0.5;
    }

    void roundTrip()
    {
        QFETCH(double, zoom);
        TMenu_Geral menus = MenusWith(FullScreen());
        Editor editor(m_images, zoom);
        editor.load(menus);
        // One entry per control, eight in all, since FullScreen holds one object of each kind.
        QCOMPARE(editor.state.OrderList.size(), 8);
        // SaveScreen returns true when the state's menu and screen indexes name an existing
        // record.
        QVERIFY(editor.codec.SaveScreen(editor.state, menus));

        const TJanelas stored = menus[0].janelas[1];
        const TJanelas expected = Expected();
        // Comparing kind by kind first makes a failure point at the kind that differs before the
        // whole-record comparison.
        QCOMPARE(stored.botoes.size(), 1);
        QCOMPARE(stored.botoes.value(0), expected.botoes.value(0));
        QCOMPARE(stored.botoesfb.value(0), expected.botoesfb.value(0));
        QCOMPARE(stored.trackbars.value(0), expected.trackbars.value(0));
        QCOMPARE(stored.cameras.value(0), expected.cameras.value(0));
        QCOMPARE(stored.webs.value(0), expected.webs.value(0));
        QCOMPARE(stored.clocks.value(0), expected.clocks.value(0));
        QCOMPARE(stored.batteries.value(0), expected.batteries.value(0));
        QCOMPARE(stored.signals_.value(0), expected.signals_.value(0));
        QCOMPARE(stored, expected);
        // After a store, the codec's StoredCopy holds exactly what it wrote into the model.
        QCOMPARE(editor.state.StoredCopy, expected);
        // The store writes only the screen at the state's indexes; the other screen keeps its
        // name.
        QCOMPARE(menus[0].janelas[0].nome, QStringLiteral("Tela 1"));
    }

    void loadSetsControlsAndScalesLengths()
    {
        TMenu_Geral menus = MenusWith(FullScreen());
        Editor editor(m_images, 0.5);
        editor.load(menus);

        QCOMPARE(editor.stage->Color(), TColor(0x00336699));
        QCOMPARE(editor.stage->ImageNome(), QStringLiteral("fundo.png"));
        // The 40x20 background is decoded at half size.
        QCOMPARE(editor.stage->ImageNormal().size(), QSize(20, 10));
        QCOMPARE(editor.stage->Menu(), &menus);

        TPNGButton *button = editor.all<TPNGButton>().value(0);
        // Width 83*.5=41.5 -> 42 and height 51*.5=25.5 -> 26: at every exact half the result is
        // the even integer.
        QVERIFY(button);
        QCOMPARE(button->geometry(), QRect(50, 18, 42, 26)); // 101*.5=50.5 -> 50, 37*.5=18.5 -> 18
        QCOMPARE(button->FontSize(), 6);                     // 5.5 -> 6
        QCOMPARE(button->ImageNormal().size(), QSize(20, 10));
        // The tooltip uses the name the load gave the control, not the record's "Qualquer".
        QCOMPARE(button->toolTip(), QStringLiteral("Botao: Botao_0"));
        QVERIFY(button->ShowHint());
        QVERIFY(button->ShowOrder());

        TFeedBackTrackBar *slider = editor.all<TFeedBackTrackBar>().value(0);
        QVERIFY(slider);
        QCOMPARE(slider->ThumbImage(), QStringLiteral("thumb.png"));
        QCOMPARE(slider->ThumbPNGImage().size(), QSize(20, 10));
        // On the stage the slider's timer has an interval but is not running.
        QCOMPARE(slider->TimerInterval(), 2000u);
        QVERIFY(!slider->TimerEnabled());
        QCOMPARE(slider->Hint(), QStringLiteral("TrackBar: FBTrack_0"));
        // The slider carries its hint text, but showing it is off, unlike the button.
        QVERIFY(!slider->ShowHint());

        TSimpleClock *clock = editor.all<TSimpleClock>().value(0);
        // The clock's font style 3 from FullScreen loads as bold plus italic.
        QCOMPARE(clock->FontStyle(), TFontStyles(TFontStyle::fsBold) | TFontStyle::fsItalic);
        QCOMPARE(clock->toolTip(), QString());
        TBatteryMonitor *battery = editor.all<TBatteryMonitor>().value(0);
        QCOMPARE(battery->Porcentagem(), 50);
        // The battery loads with a percentage of 50 and its monitoring off.
        QVERIFY(!battery->MonitorEnable());
        QCOMPARE(editor.all<TNImage>().value(0)->Imagem(), QStringLiteral("http://127.0.0.1:8081/cam.jpg"));
        // The camera keeps its picture address but is not downloading from it.
        QVERIFY(!editor.all<TNImage>().value(0)->Downloading());
    }

    // A length read from the file comes back as it was, however the zoom
    // rounds it on the stage; one moved there is the shown one converted.
    void zoomRoundingOfTheStoredLength_data()
    {
        // Worked rows: at 0.33, 10 shows as 3.3 -> 3, and a move to 4 stores 4/0.33 = 12.1 -> 12.
        // At 0.5, 101 shows as 50.5 -> 50 (ties to even), and 51 stores as 102. Zero or negative
        // zoom acts as 1.
        QTest::addColumn<double>("zoom");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("movedStored");
        QTest::newRow("0.33 of 100") << 0.33 << 100 << 33 << 103;
        QTest::newRow("0.33 of 10") << 0.33 << 10 << 3 << 12;
        QTest::newRow("0.5 tie to even") << 0.5 << 101 << 50 << 102;
        QTest::newRow("1.0 as is") << 1.0 << 101 << 101 << 102;
        QTest::newRow("zero zoom as 1") << 0.0 << 77 << 77 << 78;
        QTest::newRow("negative zoom as 1") << -0.5 << 77 << 77 << 78;
    }

    void zoomRoundingOfTheStoredLength()
    {
        QFETCH(double, zoom);
        QFETCH(int, stored);
        QFETCH(int, shown);
        QFETCH(int, movedStored);
        // Only the left edge varies; the other lengths (0, 200, 200) stay the same at every zoom
        // row.
        TMenu_Geral menus = MenusWith(SampleScreen().add(SampleButton().at(stored, 0, 200, 200)));
        Editor editor(m_images, zoom);
        editor.load(menus);
        TPNGButton *button = editor.all<TPNGButton>().value(0);
        QCOMPARE(button->Left(), shown);
        QVERIFY(editor.codec.SaveScreen(editor.state, menus));
        // An unmoved control stores its length as read, not the shown value divided back: 3/0.33
        // would give 9, not 10.
        QCOMPARE(menus[0].janelas[1].botoes.value(0).left, stored);
        // Moving the control by one shown pixel makes the store convert the new shown value.
        button->SetLeft(shown + 1);
        QVERIFY(editor.codec.SaveScreen(editor.state, menus));
        QCOMPARE(menus[0].janelas[1].botoes.value(0).left, movedStored);
        // A second trip changes nothing more.
        Editor again(m_images, zoom);
        again.load(menus);
        QVERIFY(again.codec.SaveScreen(again.state, menus));
        QCOMPARE(menus[0].janelas[1].botoes.value(0).left, movedStored);
    }

    // Files may hold controls the editor shows at 15 pixels or less (made
    // elsewhere, or stored at a higher zoom): they load as they always did,
    // and the store and the undo snapshot keep them as the stage shows them.
    void smallControlsAreStoredAsShown_data()
    {
        // Each row gives the signal monitor's stored size and the size it shows at that zoom, down
        // to 10x10 and 0x0.
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QSize>("stored");
        QTest::addColumn<QSize>("shown");
        QTest::newRow("16 x 16") << 1.0 << QSize(16, 16) << QSize(16, 16);
        QTest::newRow("15 wide") << 1.0 << QSize(15, 40) << QSize(15, 40);
        QTest::newRow("15 high") << 1.0 << QSize(40, 15) << QSize(40, 15);
        QTest::newRow("nothing either way") << 1.0 << QSize(0, 0) << QSize(0, 0);
        QTest::newRow("30 shown as 15") << 0.5 << QSize(30, 40) << QSize(15, 20);
        QTest::newRow("40 shown as 10") << 0.25 << QSize(40, 40) << QSize(10, 10);
    }

    void smallControlsAreStoredAsShown()
    {
        QFETCH(double, zoom);
        QFETCH(QSize, stored);
        QFETCH(QSize, shown);
        // A camera sits beside the small monitor, and both are counted after the snapshot and the
        // store, so the small control is not dropped alongside a normal one.
        TMenu_Geral menus =
            MenusWith(SampleScreen()
                          .add(SampleCamera().at(0, 0, 100, 100).edit([](TCamera &c) { c.intervalo = 1000; }))
                          .add(SampleSignalMonitor().at(8, 12, stored.width(), stored.height())));
        Editor editor(m_images, zoom);
        editor.load(menus);
        QCOMPARE(editor.all<TWebMonitor>().size(), 1);
        // The shown size is the stored one times the zoom, e.g. 30x40 at 0.5 is 15x20.
        QCOMPARE(editor.all<TWebMonitor>().value(0)->size(), shown);

        TJanelas snapshot;
        // The undo snapshot keeps the stored size, not the shown one.
        editor.codec.SnapshotScreen(editor.state, snapshot, menus);
        QCOMPARE(snapshot.cameras.size(), 1);
        QCOMPARE(snapshot.signals_.size(), 1);
        QCOMPARE(QSize(snapshot.signals_[0].width, snapshot.signals_[0].height), stored);
        QVERIFY(editor.codec.SaveScreen(editor.state, menus));
        const TJanelas &record = menus[0].janelas[1];
        QCOMPARE(record.cameras.size(), 1);
        QCOMPARE(record.signals_.size(), 1);
        // The store keeps both the position and the stored size of the small control.
        QCOMPARE(QRect(record.signals_[0].left, record.signals_[0].top, record.signals_[0].width,
                       record.signals_[0].height),
                 QRect(QPoint(8, 12), stored));
    }

    // OrderList follows the order indexes, not the creation order in FullScreen.
    void drawingOrderIsRestored()
    {
        TMenu_Geral menus = MenusWith(FullScreen());
        Editor editor(m_images);
        editor.load(menus);

        QStringList byOrder;
        for (const TScreenControl *control : editor.state.OrderList)
            byOrder << control->objectName();
        const QStringList expected = {"BotaoFB_0", "Web_0", "battery_0", "FBTrack_0",
                                      "Sinal_0",   "Botao_0", "clock_0",  "Camera_0"};
        QCOMPARE(byOrder, expected);
        // Stacking follows: the highest order index is on top.
        QStringList stacking;
        // A parent's children() lists widgets from bottom to top, so this list is the stacking
        // order.
        for (const QObject *child : editor.stage->children()) {
            if (qobject_cast<const TScreenControl *>(child))
                stacking << child->objectName();
        }
        QCOMPARE(stacking, expected);
    }

    void equalOrderIndexesKeepTheCreationOrder()
    {
        // The button and the feedback button share order index 1, and the clock has index 0.
        TMenu_Geral menus = MenusWith(SampleScreen()
                                          .add(SampleButton().at(0, 0, 40, 40).ids(0, 0, 1))
                                          .add(SampleFeedbackButton().at(0, 0, 40, 40).ids(0, 0, 1))
                                          .add(SampleClock().at(0, 0, 40, 40).ids(0, 0, 0)));
        Editor editor(m_images);
        editor.load(menus);
        QStringList byOrder;
        for (const TScreenControl *control : editor.state.OrderList)
            byOrder << control->objectName();
        // The button was created before the feedback button, and that is the order the tie keeps.
        QCOMPARE(byOrder, QStringList({"Botao_0", "BotaoFB_0", "clock_0"}));
        QVERIFY(editor.codec.SaveScreen(editor.state, menus));
        // The store numbers handles 0, 1, 2 by position in the order list.
        QCOMPARE(menus[0].janelas[1].botoes[0].handle, 0);
        QCOMPARE(menus[0].janelas[1].botoesfb[0].handle, 1);
        QCOMPARE(menus[0].janelas[1].clocks[0].handle, 2);
    }

    void controlsMissingFromTheOrderListAreStoredOnTop()
    {
        TMenu_Geral menus = MenusWith(SampleScreen().add(SampleButton().at(0, 0, 40, 40)));
        Editor editor(m_images);
        editor.load(menus);
        // Created after the load, so this button is on the stage but not in OrderList.
        auto *stray = new TPNGButton(editor.stage);
        stray->setObjectName(QStringLiteral("Botao_9"));
        stray->resize(40, 40);
        QVERIFY(editor.codec.SaveScreen(editor.state, menus));
        const TGBotoes &buttons = menus[0].janelas[1].botoes;
        // The stray control is stored after the listed one, taking the next handle, 1.
        QCOMPARE(buttons.size(), 2);
        QCOMPARE(buttons[0].handle, 0);
        QCOMPARE(buttons[1].handle, 1);
    }

    void namesNumberFromTheStoredCopySkippingThoseInUse()
    {
        // All three records carry the same stored name, so the load has to give each a fresh one.
        const SampleButton b =
            SampleButton().at(0, 0, 40, 40).edit([](TBotoes &r) { r.nome = QStringLiteral("Botao_7"); });
        TMenu_Geral menus = MenusWith(SampleScreen().add(b).add(b).add(b));
        Editor editor(m_images);
        // The clashing widget belongs to the window, not the stage, and is added before the load;
        // the name check therefore covers the whole window.
        auto *taken = new QWidget(&editor.window);
        taken->setObjectName(QStringLiteral("botao_1"));
        editor.load(menus);
        QStringList names;
        for (const TPNGButton *button : editor.all<TPNGButton>())
            names << button->objectName();
        // Component names compare without regard to case.
        QCOMPARE(names, QStringList({"Botao_0", "Botao_2", "Botao_3"}));

        QVERIFY(editor.codec.SaveScreen(editor.state, menus));
        // With Botao_0, botao_1, Botao_2 and Botao_3 taken, Botao_4 is the first free name, given
        // here the count of three stored buttons.
        QCOMPARE(editor.codec.NewComponentName(ScreenObjectKindOfRecord<TBotoes>().prefix,
                                               editor.state.StoredCopy.botoes.size()),
                 QStringLiteral("Botao_4"));
        const TBotoes extra = SampleButton().at(0, 0, 40, 40);
        // Creating from a record gets the same next free name, which shows the store's record name
        // is not used.
        QCOMPARE(editor.codec.CreateFromRecord(extra, editor.state.StoredCopy, menus)->objectName(),
                 QStringLiteral("Botao_4"));
        // No clock exists, so the first clock name ends in 0.
        QCOMPARE(editor.codec.CreateFromRecord(TClocks{}, editor.state.StoredCopy)->objectName(),
                 QStringLiteral("clock_0"));
    }

    void screenCommandShowsTheCurrentLabelOfItsTarget_data()
    {
        QTest::addColumn<int>("acao");
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("description");
        // acao 0 points at a screen by number: number 4 is "Tela 1" in menu "Principal", so the
        // label is built from both names.
        QTest::newRow("screen") << 0 << 4 << QStringLiteral("Principal | Tela 1");
        // No screen has number 99, so the description comes back empty.
        QTest::newRow("screen gone") << 0 << 99 << QString();
        // A target of -1 keeps the stored description, as does a scene command (acao 1).
        QTest::newRow("screen unset") << 0 << -1 << QStringLiteral("antigo");
        QTest::newRow("scene") << 1 << 4 << QStringLiteral("antigo");
    }

    void screenCommandShowsTheCurrentLabelOfItsTarget()
    {
        QFETCH(int, acao);
        QFETCH(int, target);
        QFETCH(QString, description);
        const SampleBinding binding{.pntcena = target, .descricao = QStringLiteral("antigo"), .acao = acao};
        TMenu_Geral menus = MenusWith(SampleScreen().add(SampleButton().at(0, 0, 40, 40).binding(binding)));
        Editor editor(m_images);
        editor.load(menus);
        QCOMPARE(editor.all<TPNGButton>().value(0)->Descricao(), description);
    }

    void picturesAreReadOnlyFromInsideTheImagesFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("inside") << QStringLiteral("botao.png") << true;
        QTest::newRow("parent folder") << QStringLiteral("../outside.png") << false;
        QTest::newRow("backslash") << QStringLiteral("..\\outside.png") << false;
        // An absolute path outside the images folder is refused like a relative escape.
        QTest::newRow("absolute") << m_dir.filePath(QStringLiteral("outside.png")) << false;
        QTest::newRow("missing") << QStringLiteral("nada.png") << false;
        QTest::newRow("not a picture") << QStringLiteral("broken.png") << false;
    }

    void picturesAreReadOnlyFromInsideTheImagesFolder()
    {
        QFETCH(QString, name);
        QFETCH(bool, loaded);
        // One name is used for the background, two buttons and the slider thumb, so every reader
        // of pictures is covered.
        const SampleButton b = SampleButton().at(0, 0, 40, 40).image(name);
        TMenu_Geral menus = MenusWith(
            SampleScreen().image(name).add(b).add(b).add(
                SampleSlider().at(0, 0, 60, 200).edit([&name](TTrackBars &t) { t.thumbimage = name; })));
        Editor editor(m_images);
        editor.load(menus);

        // The load goes on past a picture it cannot read.
        QCOMPARE(editor.all<TPNGButton>().size(), 2);
        QCOMPARE(editor.all<TFeedBackTrackBar>().size(), 1);
        TPNGButton *button = editor.all<TPNGButton>().value(0);
        QCOMPARE(!button->ImageNormal().isNull(), loaded);
        QCOMPARE(!editor.stage->ImageNormal().isNull(), loaded);
        // Picture names are kept even when their picture cannot be read; only the slider thumb is
        // cleared.
        QCOMPARE(button->ImagemP(), name);
        QCOMPARE(editor.stage->ImageNome(), name);
        TFeedBackTrackBar *slider = editor.all<TFeedBackTrackBar>().value(0);
        QCOMPARE(slider->ThumbImage(), loaded ? name : QString());

        QVERIFY(editor.codec.SaveScreen(editor.state, menus));
        // The stored record keeps the button's picture name and the thumb name that the load left.
        QCOMPARE(menus[0].janelas[1].botoes[0].imagem, name);
        QCOMPARE(menus[0].janelas[1].trackbars[0].thumbimage, loaded ? name : QString());
    }

    // Three buttons name one picture that no other case writes.
    void aPictureIsReadOncePerLoad()
    {
        const QString name = QStringLiteral("partilhada.png");
        WritePng(m_images + name, QSize(40, 20));
        const SampleButton b = SampleButton().at(0, 0, 40, 40).image(name);
        TMenu_Geral menus = MenusWith(SampleScreen().add(b).add(b).add(b));
        Editor first(m_images);
        first.load(menus);
        const QList<TPNGButton *> buttons = first.all<TPNGButton>();
        QCOMPARE(buttons.size(), 3);
        // Read once: the controls share the one picture's data.
        for (const TPNGButton *button : buttons)
            QCOMPARE(button->ImageNormal().cacheKey(), buttons[0]->ImageNormal().cacheKey());

        // A picture changed since is read again by the next load.
        WritePng(m_images + name, QSize(30, 10));
        // A new load after the rewrite sees the 30x10 file, not the 40x20 image decoded before.
        Editor second(m_images);
        second.load(menus);
        QCOMPARE(second.all<TPNGButton>().value(0)->ImageNormal().size(), QSize(30, 10));
    }

    void storeIntoAScreenThatIsNotThereChangesNothing_data()
    {
        QTest::addColumn<int>("menu");
        QTest::addColumn<int>("screen");
        // Each row names a menu or screen that the one-menu list does not hold.
        QTest::newRow("menu past the end") << 1 << 0;
        QTest::newRow("screen past the end") << 0 << 2;
        QTest::newRow("negative") << -1 << 0;
    }

    void storeIntoAScreenThatIsNotThereChangesNothing()
    {
        QFETCH(int, menu);
        QFETCH(int, screen);
        TMenu_Geral menus = MenusWith(FullScreen());
        const TMenu_Geral before = menus;
        Editor editor(m_images);
        editor.load(menus);
        editor.state.MenuIndex = menu;
        editor.state.ScreenIndex = screen;
        // SaveScreen returns false and writes nothing into the model.
        QVERIFY(!editor.codec.SaveScreen(editor.state, menus));
        QCOMPARE(menus, before);
        // StoredCopy stays a default record when no store took place.
        QCOMPARE(editor.state.StoredCopy, TJanelas{});
    }

    void snapshotChangesNeitherModelNorStoredCopy()
    {
        TMenu_Geral menus = MenusWith(FullScreen());
        const TMenu_Geral before = menus;
        Editor editor(m_images);
        editor.load(menus);
        TJanelas snapshot;
        // The snapshot target starts with a label, which the snapshot replaces.
        snapshot.labels = {TLabels{}};
        editor.codec.SnapshotScreen(editor.state, snapshot, menus);
        QCOMPARE(menus, before);
        QCOMPARE(editor.state.StoredCopy, TJanelas{});
        QCOMPARE(snapshot.nome, QStringLiteral("Sala"));
        // The seed comes from the state's NextObjectId, as in a store.
        QCOMPARE(snapshot.seed, 60);
        QCOMPARE(snapshot.labels.size(), 0);

        // Loading the snapshot gives back the same screen.
        Editor replay(m_images);
        // The replay state keeps the Editor defaults, so SaveScreen writes to menus[0].janelas[1].
        replay.codec.LoadScreen(replay.state, snapshot, &menus);
        QVERIFY(replay.codec.SaveScreen(replay.state, menus));
        // The snapshot loads and stores to the same result as a direct round trip.
        QCOMPARE(menus[0].janelas[1], Expected());
    }

    void fieldsThatAreWrittenAnew()
    {
        TJanelas screen =
            SampleScreen()
                .add(SampleFeedbackButton().at(0, 0, 40, 40).edit([](TBotoesFB &f) {
                    f.acao = 5;
                    // A channel binding keeps no free text: its description is stored.
                    f.canal = 3;
                    f.modulo = QStringLiteral("Rele 2");
                    f.monitoramento = QStringLiteral("texto");
                }))
                .add(SampleSlider().at(0, 0, 60, 200).edit([](TTrackBars &t) {
                    // Six slider fields set to 4, all of which the store writes back as 0.
                    t.funcao = t.subfuncao = t.style = t.layout = t.state = t.fbstyle = 4;
                }))
                .add(SampleBattery().at(0, 0, 40, 40).edit([](TBatteryMetter &y) { y.interval = 5000; }))
                .add(SampleSignalMonitor().at(0, 0, 40, 40).font(QStringLiteral("Arial"), 9, 9, 1))
                .add(SampleClock().at(0, 0, 40, 40));
        // Labels in the record do not survive a load and store.
        screen.labels = {TLabels{}};
        TMenu_Geral menus = MenusWith(screen);
        Editor editor(m_images);
        editor.load(menus);
        QVERIFY(editor.codec.SaveScreen(editor.state, menus));
        const TJanelas &stored = menus[0].janelas[1];
        QCOMPARE(stored.botoesfb[0].acao, 0);
        // The channel shows one higher than the record's: canal 3 is stored as "Canal: 4" after
        // the module name.
        QCOMPARE(stored.botoesfb[0].monitoramento, QStringLiteral("Rele 2 | Canal: 4"));
        const TTrackBars &slider = stored.trackbars[0];
        for (int v : {slider.funcao, slider.subfuncao, slider.style, slider.layout, slider.state, slider.fbstyle})
            QCOMPARE(v, 0);
        QCOMPARE(stored.batteries[0].interval, 60000);
        QCOMPARE(stored.signals_[0].fontcolor, 0);
        QCOMPARE(stored.signals_[0].fontsize, 0);
        QCOMPARE(stored.signals_[0].fontstyle, 0);
        QCOMPARE(stored.signals_[0].fontname, QString());
        // An empty font name loads as Arial.
        QCOMPARE(stored.clocks[0].fontname, QStringLiteral("Arial"));
        QCOMPARE(stored.labels.size(), 0);
        // Although MenusWith set exclude 3 and the unreferenced mark, the store writes 0 and
        // false.
        QCOMPARE(stored.exclude, 0);
        QVERIFY(!stored.unreferenced);
    }

    void editorCaption()
    {
        TMenu_Geral menus = MenusWith(FullScreen());
        // With menu index 0 the caption joins the menu name and the screen name; 3 names no menu
        // in this one-menu list, so only the screen name is shown.
        QCOMPARE(ScreenEditorCaption(menus, 0, menus[0].janelas[1]), QStringLiteral("Principal | Sala"));
        QCOMPARE(ScreenEditorCaption(menus, 3, menus[0].janelas[1]), QStringLiteral("Sala"));
    }
};

// Q_OBJECT is used in this source file, so the moc output for it is included below.
ZENT_TEST_MAIN_GUI(TestScreenCodec)
#include "tst_screencodec.moc"

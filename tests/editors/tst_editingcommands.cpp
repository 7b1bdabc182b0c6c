/*
 * Tests the pure helpers behind the editing commands: zoom items and scaling, the automatic zoom
 * choice, alignment of control rectangles, z-order moves, generated picture names and how they
 * avoid clashes, arrow-key offsets, cascade positions and the colour property list. Most tests are
 * data-driven: each *_data slot fills a QTest table, and its partner fetches one row at a time and
 * compares one helper's result against it. The picture-name test writes real files into a
 * temporary folder and then reserves names on a FreeFileNames before asking for new names, so both
 * sources of a clash are exercised.
 */
#include "ZentTest.h"

#include "designer/ColourPropertyNames.h"
#include "editors/EditingCommands.h"
#include "editors/NewPictureNames.h"

#include <QFile>
#include <QTemporaryDir>

using namespace EditingCommands;

// The arithmetic of the editing commands and the zoom, with the numbers the
// commands are known by.
class TestEditingCommands : public QObject {
    Q_OBJECT
private slots:
    void zoomItems_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<double>("factor");
        QTest::addColumn<QString>("caption");
        QTest::newRow("100") << 0 << 1.0 << "Zoom: 100%";
        QTest::newRow("90") << 1 << 0.9 << "Zoom: 90%";
        QTest::newRow("80") << 2 << 0.8 << "Zoom: 80%";
        QTest::newRow("75") << 3 << 0.75 << "Zoom: 75%";
        QTest::newRow("60") << 4 << 0.6 << "Zoom: 60%";
        QTest::newRow("50") << 5 << 0.5 << "Zoom: 50%";
        QTest::newRow("33") << 6 << 0.33 << "Zoom: 33%";
        QTest::newRow("25") << 7 << 0.25 << "Zoom: 25%";
        // Item 8 is past the last item, and the row expects the 100% factor and caption, so an
        // out-of-range item falls back to the first one.
        QTest::newRow("out of range") << 8 << 1.0 << "Zoom: 100%";
    }
    void zoomItems()
    {
        QFETCH(int, item);
        QFETCH(double, factor);
        QFETCH(QString, caption);
        QCOMPARE(ZoomFactorOfItem(item), factor);
        QCOMPARE(ZoomCaption(ZoomFactorOfItem(item)), caption);
        // Only items inside the list have a text; dropping the six-character "Zoom: " prefix from
        // the caption must give the item's text, e.g. "90%".
        if (item < ZoomItemCount())
            QCOMPARE(ZoomItemTexts().at(item), caption.mid(6));
    }

    void scaleToZoom_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<double>("factor");
        QTest::addColumn<int>("scaled");
        // Scaling rounds rather than truncates: 240 × 0.33 = 79.2 gives 79, and 320 × 0.33 = 105.6
        // gives 106.
        QTest::newRow("33% of 240") << 240 << 0.33 << 79;
        QTest::newRow("33% of 320") << 320 << 0.33 << 106;
        QTest::newRow("unchanged at 1") << 241 << 1.0 << 241;
        // Exact halves go to the even neighbour: 5 × 0.5 = 2.5 gives 2, and 7 × 0.5 = 3.5 gives 4.
        QTest::newRow("half to even down") << 5 << 0.5 << 2;
        QTest::newRow("half to even up") << 7 << 0.5 << 4;
        QTest::newRow("75% of 320") << 320 << 0.75 << 240;
    }
    void scaleToZoom()
    {
        QFETCH(int, length);
        QFETCH(double, factor);
        QFETCH(int, scaled);
        QCOMPARE(ScaleToZoom(length, factor), scaled);
    }

    void autoZoom_data()
    {
        QTest::addColumn<int>("deviceHeight");
        QTest::addColumn<int>("monitorHeight");
        QTest::addColumn<int>("item");
        // The choice follows the ratio of device height to monitor height: 600/768 ≈ 0.78 gives
        // item 2, 620/768 ≈ 0.81 gives item 3 and 700/768 ≈ 0.91 gives item 4; a ratio of exactly
        // 0.7 still stays at 100%, and exactly 0.9 still gives 75%.
        QTest::newRow("600 on 768 is 80%") << 600 << 768 << 2;
        QTest::newRow("700 on 768 is 60%") << 700 << 768 << 4;
        QTest::newRow("620 on 768 is 75%") << 620 << 768 << 3;
        QTest::newRow("320 on 768 is 100%") << 320 << 768 << 0;
        QTest::newRow("exactly 0.7 is 100%") << 700 << 1000 << 0;
        QTest::newRow("exactly 0.9 is 75%") << 900 << 1000 << 3;
    }
    void autoZoom()
    {
        QFETCH(int, deviceHeight);
        QFETCH(int, monitorHeight);
        QFETCH(int, item);
        QCOMPARE(AutoZoomItem(deviceHeight, monitorHeight), item);
    }

    void alignment_data()
    {
        QTest::addColumn<QList<QRect>>("before");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QList<QRect>>("after");
        // Right edges 50, 80 and 65.
        const QList<QRect> three = {QRect(30, 10, 20, 10), QRect(40, 50, 40, 30), QRect(5, 100, 60, 20)};
        // Each control is moved so that its right edge, left plus width, meets the largest, 80:
        // width 20 gets left 60, and width 60 gets left 20.
        QTest::newRow("right edges to 80")
            << three << AlignRight << QList<QRect>{QRect(60, 10, 20, 10), QRect(40, 50, 40, 30), QRect(20, 100, 60, 20)};
        QTest::newRow("left edges to the smallest")
            << three << AlignLeft << QList<QRect>{QRect(5, 10, 20, 10), QRect(5, 50, 40, 30), QRect(5, 100, 60, 20)};
        QTest::newRow("tops to the smallest")
            << three << AlignTop << QList<QRect>{QRect(30, 10, 20, 10), QRect(40, 10, 40, 30), QRect(5, 10, 60, 20)};
        // Bottoms are taken as top plus height, 20, 80 and 120; so height 10 gets top 110 and
        // height 30 gets top 90.
        QTest::newRow("bottoms to the largest")
            << three << AlignBottom
            << QList<QRect>{QRect(30, 110, 20, 10), QRect(40, 90, 40, 30), QRect(5, 100, 60, 20)};
        // Spanning 10..30 and 50..90: c = 50; a control of width 21 gets left 40.
        QTest::newRow("horizontal middle")
            << QList<QRect>{QRect(10, 0, 20, 5), QRect(50, 0, 40, 5), QRect(60, 0, 21, 5)} << AlignCentreHorizontal
            << QList<QRect>{QRect(40, 0, 20, 5), QRect(30, 0, 40, 5), QRect(40, 0, 21, 5)};
        // The vertical middle works the same way on tops and bottoms: the span 10..90 centres on
        // 50, so heights 20 and 40 get tops 40 and 30.
        QTest::newRow("vertical middle")
            << QList<QRect>{QRect(0, 10, 5, 20), QRect(0, 50, 5, 40)} << AlignCentreVertical
            << QList<QRect>{QRect(0, 40, 5, 20), QRect(0, 30, 5, 40)};
        // The start values are the area's size and 0: a control beyond the
        // area does not raise the smallest left above the area's width.
        QTest::newRow("left beyond the area")
            << QList<QRect>{QRect(300, 0, 10, 10)} << AlignLeft << QList<QRect>{QRect(240, 0, 10, 10)};
        // Right alignment starts from 0, so a control whose right edge is -30 is moved to end at
        // 0, which gives it left -10.
        QTest::newRow("negative edge below zero")
            << QList<QRect>{QRect(-40, 0, 10, 10)} << AlignRight << QList<QRect>{QRect(-10, 0, 10, 10)};
    }
    void alignment()
    {
        QFETCH(QList<QRect>, before);
        QFETCH(QString, argument);
        QFETCH(QList<QRect>, after);
        QList<QRect> bounds = before;
        // Align edits the list in place and returns true for a known argument; the 240 by 320 area
        // supplies the start values for the smallest edges.
        QVERIFY(Align(bounds, argument, QSize(240, 320)));
        QCOMPARE(bounds, after);
    }

    void unknownAlignmentChangesNothing()
    {
        QList<QRect> bounds = {QRect(1, 2, 3, 4)};
        // An unrecognised argument makes Align return false and leaves every rectangle as it was.
        QVERIFY(!Align(bounds, QStringLiteral("botão a esquerda"), QSize(240, 320)));
        QCOMPARE(bounds, QList<QRect>{QRect(1, 2, 3, 4)});
    }

    void ordering_data()
    {
        QTest::addColumn<bool>("front");
        QTest::addColumn<QList<int>>("selection");
        QTest::addColumn<QList<int>>("order");
        // Front moves the selected items to the end in selection order, so {2, 1} on 0..3 gives 0,
        // 3, 2, 1; back puts them at the start with the last selected first, giving 1, 2, 0, 3.
        QTest::newRow("front, in selection order") << true << QList<int>{2, 1} << QList<int>{0, 3, 2, 1};
        QTest::newRow("back, last selected first") << false << QList<int>{2, 1} << QList<int>{1, 2, 0, 3};
        QTest::newRow("front of the last keeps the order") << true << QList<int>{3} << QList<int>{0, 1, 2, 3};
        // A selected value that is not in the list is skipped: 9 adds nothing, and 0 still moves
        // to the end.
        QTest::newRow("unknown items left out") << true << QList<int>{9, 0} << QList<int>{1, 2, 3, 0};
    }
    void ordering()
    {
        QFETCH(bool, front);
        QFETCH(QList<int>, selection);
        QFETCH(QList<int>, order);
        QList<int> list = {0, 1, 2, 3};
        if (front)
            BringToFront(list, selection);
        else
            SendToBack(list, selection);
        QCOMPARE(list, order);
    }

    void pictureNames_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("seed");
        QTest::addColumn<QString>("name");
        // Button images take prefix B, feedback on and off share F, and the slider thumb takes TB;
        // the name joins the prefix, both numbers and the seed with underscores and ends in
        // ".png".
        QTest::newRow("button") << "ImageNormal" << 40 << "B_12_5_40.png";
        QTest::newRow("button again") << "ImageNormal" << 41 << "B_12_5_41.png";
        QTest::newRow("feedback on") << "ImageOn" << 7 << "F_12_5_7.png";
        QTest::newRow("feedback off") << "ImageOff" << 8 << "F_12_5_8.png";
        QTest::newRow("slider thumb") << "ThumbImage" << 0 << "TB_12_5_0.png";
    }
    void pictureNames()
    {
        QFETCH(QString, word);
        QFETCH(int, seed);
        QFETCH(QString, name);
        QCOMPARE(ControlPictureName(PicturePrefix(PictureWordOf(word)), 12, 5, seed), name);
    }

    // New picture names keep their forms and take the first number free:
    // no file of the folder, in any case, and no name the project holds.
    void newPictureNamesAreFree_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("reserved");
        QTest::addColumn<QString>("background");
        QTest::addColumn<int>("seed");
        QTest::newRow("all free") << QStringList() << QStringList() << "T_12.png" << 40;
        // The folder check ignores case, so t_12_1.PNG counts and the background becomes
        // T_12_2.png; buttons 40 and 41 are taken, so the seed becomes 42.
        QTest::newRow("files of both names")
            << QStringList{"T_12.png", "t_12_1.PNG", "B_12_5_40.png", "B_12_5_41.png"} << QStringList()
            << "T_12_2.png" << 42;
        // Reserved names count as taken too, also regardless of case: T_12.png gives T_12_1.png,
        // and b_12_5_40 together with file 41 gives 42.
        QTest::newRow("names the project holds") << QStringList{"B_12_5_41.png"}
                                                 << QStringList{"T_12.png", "b_12_5_40.png"} << "T_12_1.png" << 42;
        // Files for another screen number, another object number or another prefix do not clash,
        // so both defaults stay.
        QTest::newRow("other screens and objects") << QStringList{"T_1.png", "B_12_6_40.png", "F_12_5_40.png"}
                                                   << QStringList() << "T_12.png" << 40;
    }
    void newPictureNamesAreFree()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, reserved);
        QFETCH(QString, background);
        QFETCH(int, seed);
        // The temporary folder and the files in it are removed when dir goes out of scope at the
        // end of each row.
        QTemporaryDir dir;
        for (const QString &name : files) {
            QFile file(dir.filePath(name));
            // Opening for writing creates an empty file, which is enough because only the names
            // are checked.
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        FreeFileNames names(dir.path());
        for (const QString &name : reserved)
            names.reserve(name);
        QCOMPARE(NewPictureNames::BackgroundPictureName(names, 12), background);
        QCOMPARE(NewPictureNames::ControlPictureSeed(names, PicturePrefix(PictureWord::ImageNormal), 12, 5, 40), seed);
    }

    void otherWordsAreNoPictures()
    {
        // Only the exact words are picture words: SliderImage is not one, and the lowercase
        // "imageon" fails, so the match is case-sensitive.
        QCOMPARE(PictureWordOf(QStringLiteral("SliderImage")), PictureWord::None);
        QCOMPARE(PictureWordOf(QStringLiteral("imageon")), PictureWord::None);
        QCOMPARE(BackgroundPictureName(31), QStringLiteral("T_31.png"));
    }

    void moves_data()
    {
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QPoint>("offset");
        QTest::newRow("up") << "TOUP" << QPoint(0, -1);
        QTest::newRow("down") << "TODOWN" << QPoint(0, 1);
        QTest::newRow("left") << "TOLEFT" << QPoint(-1, 0);
        QTest::newRow("right") << "TORIGHT" << QPoint(1, 0);
        // Direction words are matched exactly; the lowercase "toup" gives a null offset.
        QTest::newRow("other") << "toup" << QPoint();
    }
    void moves()
    {
        QFETCH(QString, direction);
        QFETCH(QPoint, offset);
        QCOMPARE(MoveOffset(direction), offset);
    }

    void cascade()
    {
        // Both rows fit an offset of 4 plus 36 per index on each axis: index 0 gives 274, 154, and
        // index 2 gives 346, 226.
        QCOMPARE(CascadePosition(0, 150, 270), QPoint(274, 154));
        QCOMPARE(CascadePosition(2, 150, 270), QPoint(346, 226));
    }

    void colourWordsInTestOrder()
    {
        // The list holds 16 words in a fixed order, which the checks on its first, third and last
        // entries pin down.
        QCOMPARE(ColourPropertyNames().size(), 16);
        QCOMPARE(ColourPropertyNames().first(), QStringLiteral("Color"));
        QCOMPARE(ColourPropertyNames().at(2), QStringLiteral("ColorBorder"));
        QVERIFY(ColourPropertyNames().contains(QStringLiteral("LowColotTo")));
        QCOMPARE(ColourPropertyNames().last(), QStringLiteral("BandColor"));
    }
};

ZENT_TEST_MAIN_CORE(TestEditingCommands)
#include "tst_editingcommands.moc"

// Mouse input goes through the window system: a press lands on whatever
// widget lies under the point, handles included.
#define QTEST_QPA_MOUSE_HANDLING
#include "ZentTest.h"

#include "DesignFixture.h"

#include "designer/widgets/DsnHandle.h"
#include "designer/widgets/DsnList.h"
#include "designer/widgets/DsnSelect.h"
#include "designer/widgets/DsnShape.h"

namespace {

QList<TSmallRect *> handlesOn(const QWidget *parent)
{
    // Only direct children of the given widget, so handles created on another parent are not
    // counted.
    return parent->findChildren<TSmallRect *>(Qt::FindDirectChildrenOnly);
}

TSmallRect *handleAt(const QWidget *parent, THandlePlace place)
{
    // Returns the first handle at that place, or null when there is none.
    for (TSmallRect *handle : handlesOn(parent)) {
        if (handle->Place() == place)
            return handle;
    }
    return nullptr;
}

QImage rendered(QWidget *stage)
{
    // Converted to RGB32 so that pixels compare directly against opaque colour values.
    return stage->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

constexpr QRgb markGrey = 0xFF808080;

// Counts the selection list's updates.
class UpdateCounter : public TReceiveTargets {
public:
    // Only Update is counted; the other operations are accepted and ignored.
    int updates = 0;
    void ItemDeath(int) override {}
    void Add(QWidget *) override {}
    void Clear() override {}
    void Delete(int) override {}
    void Update() override { ++updates; }
};

} // namespace

// Needed for THandlePlace to be used as a test data column and with QFETCH.
Q_DECLARE_METATYPE(THandlePlace)

class TestHandles : public QObject {
    Q_OBJECT
private slots:
    void oneSelectedControlHasEightHandles()
    {
        DesignFixture f;
        TPNGButton *big = f.button(QStringLiteral("big"), QRect(80, 80, 80, 64));
        f.reg->SetActive(true);
        QTest::mouseClick(f.stage, Qt::LeftButton, {}, QPoint(120, 100));
        QCOMPARE(f.selection(), QStringList{"big"});
        const QList<TSmallRect *> handles = handlesOn(f.stage);
        QCOMPARE(handles.size(), 8);
        // Each handle is 6 x 6. For the control at (80, 80, 80 x 64), a corner handle starts 2 px
        // before the edge at the left and top (78 = 80 - 2) and 4 px before it at the right and
        // bottom (156 = 160 - 4). A middle handle is centred on the edge: 117 = 120 - 3 and 109 =
        // 112 - 3.
        const QMap<THandlePlace, QPoint> expected{
            {THandlePlace::LeftTop, {78, 78}},      {THandlePlace::RightTop, {156, 78}},
            {THandlePlace::LeftBottom, {78, 140}},  {THandlePlace::RightBottom, {156, 140}},
            {THandlePlace::MiddleTop, {117, 78}},   {THandlePlace::MiddleBottom, {117, 140}},
            {THandlePlace::MiddleRight, {156, 109}}, {THandlePlace::MiddleLeft, {78, 109}},
        };
        for (TSmallRect *handle : handles) {
            QCOMPARE(handle->geometry(), QRect(expected.value(handle->Place()), QSize(6, 6)));
            QVERIFY(handle->IsActive());
            QCOMPARE(handle->Color(), TColor(0));
            QVERIFY(handle->isVisible());
            QCOMPARE(handle->Control(), big);
        }
        QCOMPARE(handleAt(f.stage, THandlePlace::LeftTop)->cursor().shape(), Qt::SizeFDiagCursor);
        QCOMPARE(handleAt(f.stage, THandlePlace::RightTop)->cursor().shape(), Qt::SizeBDiagCursor);
        QCOMPARE(handleAt(f.stage, THandlePlace::MiddleTop)->cursor().shape(), Qt::SizeVerCursor);
        QCOMPARE(handleAt(f.stage, THandlePlace::MiddleLeft)->cursor().shape(), Qt::SizeHorCursor);
        const QImage image = rendered(f.stage);
        // (159, 143) lies inside the right-bottom handle, which covers 156 to 161 and 140 to 145,
        // so it is painted black.
        QCOMPARE(image.pixel(159, 143), qRgb(0, 0, 0));
    }

    void multiSelectionShowsGreyMarks()
    {
        DesignFixture f(DesignFixture::RegisterOn);
        QTest::mouseClick(f.stage, Qt::LeftButton, {}, QPoint(30, 20));
        // A shift click adds b2 to the selection instead of replacing it.
        QTest::mouseClick(f.stage, Qt::LeftButton, Qt::ShiftModifier, QPoint(110, 20));
        QCOMPARE(f.selection(), (QStringList{"b1", "b2"}));
        // With more than one control selected, no handle widgets exist; grey marks are painted on
        // the stage instead.
        QVERIFY(handlesOn(f.stage).isEmpty());
        QVERIFY(f.reg->MarksShown());
        const QImage marked = rendered(f.stage);
        // b1 at (10, 10, 40 x 30): a 6 x 6 mark inside each corner.
        for (const QPoint &p : {QPoint(10, 10), QPoint(15, 15), QPoint(44, 10), QPoint(49, 39), QPoint(10, 39),
                                QPoint(100, 10), QPoint(139, 39)})
            QCOMPARE(marked.pixel(p), markGrey);
        // (16, 16) lies just past the 6 x 6 mark at b1's top-left, and (30, 25) is inside b1 away
        // from every corner.
        QVERIFY(marked.pixel(16, 16) != markGrey);
        QVERIFY(marked.pixel(30, 25) != markGrey);

        // Back to one: eight active handles, no marks.
        QTest::mouseClick(f.stage, Qt::LeftButton, Qt::ShiftModifier, QPoint(30, 20));
        QCOMPARE(f.selection(), QStringList{"b2"});
        QCOMPARE(handlesOn(f.stage).size(), 8);
        QVERIFY(handlesOn(f.stage).first()->IsActive());
        QVERIFY(!f.reg->MarksShown());
        QVERIFY(rendered(f.stage).pixel(10, 10) != markGrey);
    }

    void resizeByEachHandle_data()
    {
        QTest::addColumn<THandlePlace>("place");
        QTest::addColumn<QPoint>("drag");
        QTest::addColumn<int>("step");
        QTest::addColumn<QRect>("bounds");
        // The control lies at (80, 80, 80 x 64); the grab point (3, 3) snaps to (0, 0).
        QTest::newRow("right-bottom") << THandlePlace::RightBottom << QPoint(20, 9) << 8 << QRect(80, 80, 96, 72);
        QTest::newRow("left-top") << THandlePlace::LeftTop << QPoint(-17, -9) << 8 << QRect(72, 80, 88, 64);
        QTest::newRow("right-top") << THandlePlace::RightTop << QPoint(16, -16) << 8 << QRect(80, 72, 96, 72);
        QTest::newRow("left-bottom") << THandlePlace::LeftBottom << QPoint(-16, 16) << 8 << QRect(72, 80, 88, 80);
        QTest::newRow("middle-top") << THandlePlace::MiddleTop << QPoint(30, -20) << 8 << QRect(80, 64, 80, 80);
        QTest::newRow("middle-bottom") << THandlePlace::MiddleBottom << QPoint(0, 24) << 8 << QRect(80, 80, 80, 88);
        QTest::newRow("middle-right") << THandlePlace::MiddleRight << QPoint(40, 5) << 8 << QRect(80, 80, 120, 64);
        // Snapping truncates toward zero: -37 becomes -32.
        QTest::newRow("middle-left") << THandlePlace::MiddleLeft << QPoint(-40, 5) << 8 << QRect(48, 80, 112, 64);
        QTest::newRow("left past the right edge flips")
            << THandlePlace::MiddleLeft << QPoint(100, 0) << 8 << QRect(160, 80, 16, 64);
        QTest::newRow("right past the left edge flips")
            << THandlePlace::MiddleRight << QPoint(-100, 0) << 8 << QRect(64, 80, 16, 64);
        QTest::newRow("top onto the bottom edge") << THandlePlace::MiddleTop << QPoint(0, 64) << 8
                                                  << QRect(80, 144, 80, 0);
        // With step 0 the offset is used as it is: (20, 9) gives 100 x 73.
        QTest::newRow("step 0: no snap") << THandlePlace::RightBottom << QPoint(20, 9) << 0 << QRect(80, 80, 100, 73);
        QTest::newRow("negative step: no snap")
            << THandlePlace::LeftTop << QPoint(-17, -9) << -8 << QRect(63, 71, 97, 73);
        // With step 5 the handle-local point (23, 12) truncates to (20, 10), giving 100 x 74.
        QTest::newRow("step 5") << THandlePlace::RightBottom << QPoint(20, 9) << 5 << QRect(80, 80, 100, 74);
    }

    void resizeByEachHandle()
    {
        QFETCH(THandlePlace, place);
        QFETCH(QPoint, drag);
        QFETCH(int, step);
        QFETCH(QRect, bounds);
        DesignFixture f;
        // The rubberband's move steps set the grid that resized edges snap to.
        f.stage->Rubberband().MoveWidth = step;
        f.stage->Rubberband().MoveHeight = step;
        f.reg->SetDsnStage(f.stage);
        TPNGButton *big = f.button(QStringLiteral("big"), QRect(80, 80, 80, 64));
        f.reg->SetActive(true);
        UpdateCounter counter;
        f.reg->AddReceiver(&counter);
        QTest::mouseClick(f.stage, Qt::LeftButton, {}, QPoint(120, 100));
        // Taken after the click, so only updates caused by the resize count.
        const int updatesBefore = counter.updates;

        TSmallRect *handle = handleAt(f.stage, place);
        QVERIFY(handle);
        const QPoint grab(3, 3);
        QTest::mousePress(handle, Qt::LeftButton, {}, grab);
        // A move halfway along, so the drag passes through an intermediate position before the
        // final one.
        QTest::mouseMove(handle, grab + drag / 2);
        QTest::mouseMove(handle, grab + drag);
        // The outline shows the new bounds while the control stays.
        QCOMPARE(f.stage->Overlay()->VisibleOutlines(), QList<QRect>{bounds});
        QCOMPARE(big->geometry(), QRect(80, 80, 80, 64));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, grab + drag);

        // Release applies the outline's bounds to the control.
        QCOMPARE(big->geometry(), bounds);
        QVERIFY(f.stage->Overlay()->VisibleOutlines().isEmpty());
        QVERIFY(counter.updates > updatesBefore); // the inspector's values are read again
        // The handles follow the control.
        QCOMPARE(handleAt(f.stage, THandlePlace::LeftTop)->pos(),
                 HandleTopLeft(THandlePlace::LeftTop, bounds, 6));
        QCOMPARE(handleAt(f.stage, THandlePlace::RightBottom)->pos(),
                 HandleTopLeft(THandlePlace::RightBottom, bounds, 6));
        QCOMPARE(f.selection(), QStringList{"big"});
    }

    // A stage that sets a smallest extent stops a dragged edge that far from
    // the fixed one, on the side it went to; an edge that did not move
    // leaves a control that small as it is.
    void resizeStopsAtTheSmallestExtent_data()
    {
        QTest::addColumn<QRect>("control");
        QTest::addColumn<THandlePlace>("place");
        QTest::addColumn<QPoint>("drag");
        QTest::addColumn<QRect>("bounds");
        // The grab point (3, 3) snaps to (0, 0); steps of 8.
        QTest::newRow("right edge to 8 wide") << QRect(80, 80, 80, 64) << THandlePlace::MiddleRight << QPoint(-77, 0)
                                              << QRect(80, 80, 16, 64);
        QTest::newRow("top onto the bottom edge") << QRect(80, 80, 80, 64) << THandlePlace::MiddleTop
                                                  << QPoint(0, 64) << QRect(80, 128, 80, 16);
        QTest::newRow("left 8 past the right edge") << QRect(80, 80, 80, 64) << THandlePlace::MiddleLeft
                                                    << QPoint(88, 0) << QRect(160, 80, 16, 64);
        QTest::newRow("corner moved sideways only") << QRect(80, 80, 80, 8) << THandlePlace::RightBottom
                                                    << QPoint(19, 0) << QRect(80, 80, 96, 8);
    }

    void resizeStopsAtTheSmallestExtent()
    {
        QFETCH(QRect, control);
        QFETCH(THandlePlace, place);
        QFETCH(QPoint, drag);
        QFETCH(QRect, bounds);
        DesignFixture f;
        f.stage->SetSmallestControlExtent(16);
        TPNGButton *big = f.button(QStringLiteral("big"), control);
        f.reg->SetActive(true);
        f.select({big});
        TSmallRect *handle = handleAt(f.stage, place);
        QVERIFY(handle);
        const QPoint grab(3, 3);
        QTest::mousePress(handle, Qt::LeftButton, {}, grab);
        QTest::mouseMove(handle, grab + drag);
        QCOMPARE(f.stage->Overlay()->VisibleOutlines(), QList<QRect>{bounds});
        QTest::mouseRelease(handle, Qt::LeftButton, {}, grab + drag);
        QCOMPARE(big->geometry(), bounds);
    }

    void resizeStaysInsideTheParent()
    {
        DesignFixture f;
        TPNGButton *big = f.button(QStringLiteral("big"), QRect(300, 200, 80, 64));
        f.reg->SetActive(true);
        QTest::mouseClick(f.stage, Qt::LeftButton, {}, QPoint(320, 220));
        TSmallRect *handle = handleAt(f.stage, THandlePlace::RightBottom);
        QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(3, 3));
        // The handle lies at (376, 260), so the pointer goes from (379, 263) to (405, 305) and is
        // clamped to (399, 299).
        QTest::mouseMove(handle, QPoint(29, 45)); // past the stage, inside the window
        QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(29, 45));
        // The pointer is kept inside the stage (400 x 300): at most (399, 299).
        QCOMPARE(big->geometry(), QRect(300, 200, 96, 96));
    }

    void handlesOfThePlainRegister()
    {
        DesignFixture f;
        f.reg->SetActive(false);
        // A plain TDsnRegister gives four handles per control, and they are inactive and grey,
        // unlike the eight active handles shown through the fixture's register.
        TDsnRegister plain;
        plain.SetDsnStage(f.stage);
        plain.SetActive(true);
        TDsnSelect select;
        select.SetDsnRegister(&plain);
        select.SetActive(true);
        select.SelectComponent(f.b1);
        QCOMPARE(handlesOn(f.stage).size(), 4);
        select.SelectComponents({f.b1, f.b2});
        const QList<TSmallRect *> handles = handlesOn(f.stage);
        // Two controls with four handles each.
        QCOMPARE(handles.size(), 8);
        for (TSmallRect *handle : handles) {
            QVERIFY(!handle->IsActive());
            QCOMPARE(handle->Color(), TColor(8421504));
        }
        // A grey handle does not react.
        TSmallRect *grey = handles.first();
        QWidget *control = grey->Control();
        const QRect before = control->geometry();
        QTest::mousePress(grey, Qt::LeftButton, {}, QPoint(3, 3));
        QTest::mouseMove(grey, QPoint(40, 40));
        QTest::mouseRelease(grey, Qt::LeftButton, {}, QPoint(40, 40));
        QCOMPARE(control->geometry(), before);
        QVERIFY(f.stage->Overlay()->VisibleOutlines().isEmpty());
    }

    void handlesGoWithTheSelection()
    {
        DesignFixture f(DesignFixture::RegisterOn);
        QTest::mouseClick(f.stage, Qt::LeftButton, {}, QPoint(30, 20));
        QCOMPARE(handlesOn(f.stage).size(), 8);
        // Deleting the selected control takes its handles with it.
        delete f.b1;
        QVERIFY(handlesOn(f.stage).isEmpty());
        QTest::mouseClick(f.stage, Qt::LeftButton, {}, QPoint(110, 20));
        QCOMPARE(handlesOn(f.stage).size(), 8);
        f.reg->SetActive(false);
        // Turning the register off removes the handles of the current selection.
        QVERIFY(handlesOn(f.stage).isEmpty());
    }

    void handlesFollowAMove()
    {
        DesignFixture f(DesignFixture::RegisterOn);
        f.holdB1MidDrag();
        QTest::mouseRelease(f.stage, Qt::LeftButton, {}, QPoint(37, 45));
        QCOMPARE(f.b1->pos(), QPoint(26, 34));
        // The left-top handle sits 2 px above and left of the moved control.
        QCOMPARE(handleAt(f.stage, THandlePlace::LeftTop)->pos(), QPoint(24, 32));
    }
};

ZENT_TEST_MAIN_GUI(TestHandles)
#include "tst_handles.moc"

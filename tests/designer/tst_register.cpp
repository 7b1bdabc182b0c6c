// Mouse input goes through the window system, so the stage's own hit-testing
// of the controls on it is what the tests see.
#define QTEST_QPA_MOUSE_HANDLING
#include "ZentTest.h"

#include "DesignFixture.h"

#include "designer/widgets/DsnList.h"
#include "designer/widgets/DsnSelect.h"
#include "designer/widgets/DsnShape.h"

#include <QPaintEvent>

namespace {

// Drags on the stage from one point to another in stage coordinates.
void drag(TDsnStage *stage, QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {})
{
    // Moves through the midpoint and then to the end, so the stage gets a move between press and
    // release before the final position. Modifiers are passed on press and release only.
    QTest::mousePress(stage, Qt::LeftButton, modifiers, from);
    QTest::mouseMove(stage, (from + to) / 2);
    QTest::mouseMove(stage, to);
    QTest::mouseRelease(stage, Qt::LeftButton, modifiers, to);
}

void click(TDsnStage *stage, QPoint at, Qt::KeyboardModifiers modifiers = {})
{
    QTest::mouseClick(stage, Qt::LeftButton, modifiers, at);
}

// A control that stays where it is, whatever it is asked.
class PinnedControl : public TPNGButton {
public:
    using TPNGButton::TPNGButton;

protected:
    // Whenever it is moved off the pin it moves itself back, so a requested move leaves no lasting
    // change. The nested move's event finds pos() equal to the pin, which ends the recursion.
    void moveEvent(QMoveEvent *event) override
    {
        if (m_pinned && pos() != m_pin)
            move(m_pin);
        TPNGButton::moveEvent(event);
    }

public:
    // Call after placing the control; its current position becomes the pin.
    void Pin()
    {
        m_pin = pos();
        m_pinned = true;
    }

private:
    QPoint m_pin;
    bool m_pinned = false;
};

// A palette with one prototype that can be armed.
class FakePalette : public TCustomCmpPlt {
public:
    // SetActive and PressArrow append to calls in order, so tests can check what the register
    // asked of the palette. Arm only stores the widget.
    QWidget prototype;
    QWidget *armed = nullptr;
    QStringList calls;
    void SetActive(bool active) override { calls << (active ? "on" : "off"); }
    QWidget *GetArmed() const override { return armed; }
    void Arm(QWidget *p) override { armed = p; }
    void SetArrow(QAbstractButton *) override {}
    void PressArrow() override { calls << QStringLiteral("arrow"); }
};

// Gathers the regions a widget is asked to paint.
class PaintedRegion : public QObject {
public:
    // The filter returns false, so painting goes on as usual. region only grows, so create the
    // recorder after earlier paints have been flushed.
    explicit PaintedRegion(QWidget *watched) { watched->installEventFilter(this); }
    QRegion region;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
};

// Three passes let queued updates turn into paint events before the tests inspect what was
// painted.
void paintPending()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace

class TestRegister : public QObject {
    Q_OBJECT
private slots:
    void clickSelectsTheControlUnderThePointer()
    {
        DesignFixture f(DesignFixture::RegisterOn);
        // In the fixture, (30, 20) is on b1, (110, 20) on b2 and (20, 110) on b3, while (300, 200)
        // is bare stage.
        click(f.stage, QPoint(30, 20));
        QCOMPARE(f.selection(), QStringList{"b1"});
        // A click asks about the move too; nothing moved, so no after event.
        QCOMPARE(f.log, (QStringList{"select:b1", "before", "move:b1"}));
        QCOMPARE(f.b1->State(), TPNGButton::TButtonState::Normal); // the control saw nothing

        click(f.stage, QPoint(110, 20));
        QCOMPARE(f.selection(), QStringList{"b2"});
    }

    void disabledControlsAreHitToo()
    {
        DesignFixture f;
        // The stage does its own hit-testing, so a disabled control is still selected by a click.
        f.b3->setEnabled(false);
        f.reg->SetActive(true);
        click(f.stage, QPoint(20, 110));
        QCOMPARE(f.selection(), QStringList{"b3"});
    }

    void shiftClickToggles()
    {
        DesignFixture f(DesignFixture::RegisterOn);
        f.clickB1ThenShiftB2();
        QCOMPARE(f.selection(), (QStringList{"b1", "b2"}));
        // Shift-clicking b1 again removes it from the selection, and no drag outline stays visible
        // afterwards.
        click(f.stage, QPoint(30, 20), Qt::ShiftModifier);
        QCOMPARE(f.selection(), QStringList{"b2"});
        QVERIFY(f.stage->Overlay()->VisibleOutlines().isEmpty());
    }

    void plainClickKeepsAMultiSelection()
    {
        DesignFixture f(DesignFixture::RegisterOn);
        f.clickB1ThenShiftB2();
        f.log.clear();
        click(f.stage, QPoint(30, 20));
        QCOMPARE(f.selection(), (QStringList{"b1", "b2"}));
        // A plain click on an already selected control keeps the others, and the move query covers
        // every selected control: b1, then b2.
        QCOMPARE(f.log, (QStringList{"select:b1", "before", "move:b1", "move:b2"}));
    }

    void rubberBand_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QStringList>("selected");
        // Every row starts with b3 selected, and the band replaces that selection. An end exactly
        // on b1's corner (10, 10) selects nothing, while (11, 11) selects it. A Ctrl-drag that
        // starts on b1 draws a band instead of moving b1.
        QTest::newRow("around b1") << QPoint(5, 5) << QPoint(60, 60) << 0 << QStringList{"b1"};
        QTest::newRow("touching edges of all") << QPoint(52, 38) << QPoint(105, 105) << 0
                                               << QStringList{"b1", "b2", "b3"};
        QTest::newRow("upwards and left") << QPoint(150, 60) << QPoint(105, 5) << 0 << QStringList{"b2"};
        QTest::newRow("unsnapped end one pixel in") << QPoint(3, 3) << QPoint(11, 11) << 0
                                                    << QStringList{"b1"};
        QTest::newRow("end on the border line only") << QPoint(3, 3) << QPoint(10, 10) << 0
                                                     << QStringList{};
        QTest::newRow("Ctrl-drag starting on a control") << QPoint(30, 20) << QPoint(120, 30)
                                                         << int(Qt::ControlModifier)
                                                         << QStringList{"b1", "b2"};
    }

    void rubberBand()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(int, modifiers);
        QFETCH(QStringList, selected);
        DesignFixture f(DesignFixture::RegisterOn);
        click(f.stage, QPoint(20, 110)); // something selected before
        drag(f.stage, from, to, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(f.selection(), selected);
        // No band outline remains after the release.
        QVERIFY(f.stage->Overlay()->VisibleOutlines().isEmpty());
    }

    void bandIsDrawnWhileDragging()
    {
        DesignFixture f(DesignFixture::RegisterOn);
        QTest::mousePress(f.stage, Qt::LeftButton, {}, QPoint(5, 5));
        // (5, 5) snaps to (0, 0) and (60, 45) to (56, 40), giving a 56 by 40 band.
        QTest::mouseMove(f.stage, QPoint(60, 45));
        // Start and moving end both snap to 8 x 8.
        QCOMPARE(f.stage->Overlay()->VisibleOutlines(), QList<QRect>{QRect(0, 0, 56, 40)});
        QTest::mouseRelease(f.stage, Qt::LeftButton, {}, QPoint(60, 45));
    }

    void clickOnTheEmptyStageClears()
    {
        DesignFixture f(DesignFixture::RegisterOn);
        click(f.stage, QPoint(30, 20));
        click(f.stage, QPoint(300, 200));
        QVERIFY(f.selection().isEmpty());
    }

    void dragSnapsToTheGrid_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QPoint>("landing");
        // b1 starts at (10, 10); points snap down to multiples of 8.
        QTest::newRow("16, 24") << QPoint(20, 20) << QPoint(37, 45) << QPoint(26, 34);
        // The move is snap(to) minus snap(from): 37 snaps to 32 and 20 to 16, a step of 16 from x
        // 10.
        QTest::newRow("17 pixels from 20 moves 16") << QPoint(20, 20) << QPoint(37, 20) << QPoint(26, 10);
        // 23 snaps to 16 and 40 stays 40, so the same 17 pixels move 24.
        QTest::newRow("17 pixels from 23 moves 24") << QPoint(23, 20) << QPoint(40, 20) << QPoint(34, 10);
        QTest::newRow("within one step moves nothing") << QPoint(17, 17) << QPoint(22, 23) << QPoint(10, 10);
        // 40 stays 40 and 20 snaps to 16, a step of -24 that takes x 10 to -14.
        QTest::newRow("leftwards") << QPoint(40, 30) << QPoint(20, 30) << QPoint(-14, 10);
        // 405 snaps to 400, a step of 384 that would land at 394; the stage limits the landing to
        // 386.
        QTest::newRow("clamped to the stage") << QPoint(20, 20) << QPoint(405, 20) << QPoint(386, 10);
    }

    void dragSnapsToTheGrid()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QPoint, landing);
        DesignFixture f(DesignFixture::RegisterOn);
        drag(f.stage, from, to);
        QCOMPARE(f.b1->pos(), landing);
        // b2 is not selected and must stay where it was.
        QCOMPARE(f.b2->pos(), QPoint(100, 10));
        // The after event is logged only when b1 actually moved.
        QCOMPARE(f.log.contains("after"), landing != QPoint(10, 10));
    }

    void outlineFollowsTheDrag()
    {
        DesignFixture f(DesignFixture::RegisterOn);
        f.holdB1MidDrag();
        // The outline is b1's 40 by 30 rectangle at the snapped landing point, while b1 itself has
        // not moved yet.
        QCOMPARE(f.stage->Overlay()->VisibleOutlines(), QList<QRect>{QRect(26, 34, 40, 30)});
        QCOMPARE(f.b1->pos(), QPoint(10, 10)); // controls move only at the end
        QTest::mouseRelease(f.stage, Qt::LeftButton, {}, QPoint(37, 45));
        QVERIFY(f.stage->Overlay()->VisibleOutlines().isEmpty());
    }

    void aDragRepaintsOnlyWhereTheOutlinesWereAndAre()
    {
        DesignFixture f(DesignFixture::RegisterOn);
        f.holdB1MidDrag();
        // Flushes the paints caused by starting the drag, so the recorders see only the next move.
        paintPending();
        PaintedRegion overlay(f.stage->Overlay());
        PaintedRegion under(f.stage);
        PaintedRegion control(f.b2);
        // (53, 61) snaps to (48, 56); from the grab at (16, 16) that is a step of (32, 40),
        // putting the outline at (42, 50).
        QTest::mouseMove(f.stage, QPoint(53, 61));
        paintPending();
        QCOMPARE(f.stage->Overlay()->VisibleOutlines(), QList<QRect>{QRect(42, 50, 40, 30)});
        // The old outline (26, 34, 40, 30) goes and the new one comes ...
        for (const QPoint &edge : {QPoint(46, 34), QPoint(26, 50), QPoint(62, 50), QPoint(82, 70)})
            QVERIFY2(overlay.region.contains(edge), qPrintable(QStringLiteral("%1,%2").arg(edge.x()).arg(edge.y())));
        // ... the rest of the stage, inside the outlines too, is left alone,
        // and nothing under the overlay is painted again.
        for (const QPoint &still : {QPoint(300, 250), QPoint(120, 20), QPoint(55, 60)})
            QVERIFY2(!overlay.region.contains(still), qPrintable(QStringLiteral("%1,%2").arg(still.x()).arg(still.y())));
        QVERIFY(under.region.isEmpty());
        QVERIFY(control.region.isEmpty());

        QTest::mouseRelease(f.stage, Qt::LeftButton, {}, QPoint(53, 61));
        paintPending();
        QVERIFY(f.stage->Overlay()->VisibleOutlines().isEmpty());
        // The overlay covers the stage only during the drag.
        QVERIFY(!f.stage->Overlay()->CoversStage());
        QVERIFY(!under.region.isEmpty()); // the moved control is shown where it landed
    }

    void theOverlayShowsTheStageAsItIsDuringADrag()
    {
        DesignFixture f(DesignFixture::RegisterOn);
        f.select({f.b1}); // its handles show before the drag as during it
        paintPending();
        // Captured with b1's handles already showing, so during the drag only the outline should
        // differ.
        const QImage before = f.stage->grab().toImage();
        f.holdB1MidDrag();
        paintPending();
        QVERIFY(f.stage->Overlay()->CoversStage());
        const QImage during = f.stage->grab().toImage();
        // Away from the outline the stage looks exactly as before the drag.
        const QRect outline = QRect(26, 34, 40, 30).adjusted(-3, -3, 3, 3);
        // Every third pixel in each direction is compared, skipping the outline grown by 3 pixels
        // on each side.
        for (int y = 0; y < before.height(); y += 3) {
            for (int x = 0; x < before.width(); x += 3) {
                if (!outline.contains(x, y))
                    QVERIFY2(during.pixel(x, y) == before.pixel(x, y), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
        }
        QTest::mouseRelease(f.stage, Qt::LeftButton, {}, QPoint(20, 20));
    }

    void dragMovesTheWholeSelection()
    {
        DesignFixture f(DesignFixture::RegisterOn);
        f.clickB1ThenShiftB2();
        f.log.clear();
        // Grabbing b2 moves the whole selection by one snapped step: 110 to 104 and 126 to 120, 20
        // to 16 and 36 to 32, a step of (16, 16) for each control.
        drag(f.stage, QPoint(110, 20), QPoint(126, 36));
        QCOMPARE(f.b1->pos(), QPoint(26, 26));
        QCOMPARE(f.b2->pos(), QPoint(116, 26));
        // The grabbed control is reported selected first, then every selected control is queried
        // before a single after event.
        QCOMPARE(f.log, (QStringList{"select:b2", "before", "move:b1", "move:b2", "after"}));
    }

    void noSnapWithoutASnapStep_data()
    {
        QTest::addColumn<int>("step");
        QTest::newRow("zero") << 0;
        QTest::newRow("negative") << -8;
    }

    void noSnapWithoutASnapStep()
    {
        QFETCH(int, step);
        DesignFixture f;
        // A step of zero or less turns snapping off, so b1 moves by the raw 13 by 7 from (10, 10)
        // to (23, 17).
        f.stage->Rubberband().MoveWidth = step;
        f.stage->Rubberband().MoveHeight = step;
        // The register is attached after the steps change and only then activated.
        f.reg->SetDsnStage(f.stage);
        f.reg->SetActive(true);
        drag(f.stage, QPoint(20, 20), QPoint(33, 27));
        QCOMPARE(f.b1->pos(), QPoint(23, 17));
    }

    void snapArithmetic_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QSize>("steps");
        QTest::addColumn<QPoint>("snapped");
        // Each axis snaps on its own by dividing toward zero, so -5 gives 0 rather than -8. A step
        // of zero or less leaves that axis unchanged.
        QTest::newRow("8 x 8") << QPoint(13, 30) << QSize(8, 8) << QPoint(8, 24);
        QTest::newRow("truncates toward zero") << QPoint(-5, 3) << QSize(8, 8) << QPoint(0, 0);
        QTest::newRow("no horizontal step") << QPoint(13, 30) << QSize(0, 8) << QPoint(13, 24);
        QTest::newRow("negative steps") << QPoint(13, 30) << QSize(-4, -4) << QPoint(13, 30);
    }

    void snapArithmetic()
    {
        QFETCH(QPoint, point);
        QFETCH(QSize, steps);
        QFETCH(QPoint, snapped);
        QCOMPARE(SnapToSteps(point, steps), snapped);
    }

    void refusedMovesStayPut()
    {
        DesignFixture f(DesignFixture::RegisterOn);
        f.clickB1ThenShiftB2();
        f.stage->OnMoveQuery = [&](QObject *, QWidget *c, bool &canMove) {
            f.log << "move:" + DesignFixture::name(c);
            // b2 refuses while b1 moves 16. One moved control is enough for the after event.
            canMove = c != f.b2;
        };
        f.log.clear();
        drag(f.stage, QPoint(30, 20), QPoint(46, 20));
        QCOMPARE(f.b1->pos(), QPoint(26, 10));
        QCOMPARE(f.b2->pos(), QPoint(100, 10));
        QCOMPARE(f.log, (QStringList{"select:b1", "before", "move:b1", "move:b2", "after"}));

        // This query logs nothing, so only select and before appear. No after event follows
        // because nothing moved.
        f.stage->OnMoveQuery = [](QObject *, QWidget *, bool &canMove) { canMove = false; };
        f.log.clear();
        drag(f.stage, QPoint(30, 20), QPoint(60, 20));
        QCOMPARE(f.b1->pos(), QPoint(26, 10));
        QCOMPARE(f.log, (QStringList{"select:b1", "before"}));
    }

    void afterMoveWhenAnyControlMoved()
    {
        DesignFixture f;
        auto *pinned = new PinnedControl(f.stage);
        pinned->setObjectName(QStringLiteral("pinned"));
        pinned->setGeometry(200, 10, 40, 30);
        pinned->show();
        pinned->Pin();
        f.reg->SetActive(true);
        click(f.stage, QPoint(30, 20));
        // Shift-click adds the pinned control, so the drag asks both controls to move.
        click(f.stage, QPoint(210, 20), Qt::ShiftModifier);
        f.log.clear();
        drag(f.stage, QPoint(30, 20), QPoint(46, 20));
        QCOMPARE(f.b1->pos(), QPoint(26, 10));
        // The pinned control springs back, yet b1's move alone still triggers the after event.
        QCOMPARE(pinned->pos(), QPoint(200, 10));
        QVERIFY(f.log.contains("after"));
    }

    void refusedSelection()
    {
        DesignFixture f;
        f.stage->OnSelectQuery = [&](QObject *, QWidget *c, TSelectAccept &canSelect) {
            if (c == f.b3)
                canSelect &= ~TSelectAccept(TSelectAcceptFlag::saMove);
        };
        f.reg->SetActive(true);
        click(f.stage, QPoint(30, 20));
        click(f.stage, QPoint(20, 110));
        QCOMPARE(f.selection(), QStringList{"b1"});
        // The band from (5, 5) to (300, 200) covers all three controls, but b3 is skipped.
        drag(f.stage, QPoint(5, 5), QPoint(300, 200));
        QCOMPARE(f.selection(), (QStringList{"b1", "b2"}));
        QVERIFY(!f.reg->CanDesign(f.b3));
        QVERIFY(f.reg->CanDesign(f.b1));
    }

    void controlFreedWhileSelected()
    {
        DesignFixture f(DesignFixture::RegisterOn);
        f.clickB1ThenShiftB2();
        // Freeing a selected control drops it at once from both the selection and the target list,
        // and dragging b2 still works.
        delete f.b1;
        QCOMPARE(f.selection(), QStringList{"b2"});
        QCOMPARE(f.reg->TargetList()->GetCount(), 1);
        drag(f.stage, QPoint(110, 20), QPoint(126, 20));
        QCOMPARE(f.b2->pos(), QPoint(116, 10));
    }

    void controlFreedUnderThePointer()
    {
        DesignFixture f(DesignFixture::RegisterOn);
        QTest::mousePress(f.stage, Qt::LeftButton, {}, QPoint(30, 20));
        QTest::mouseMove(f.stage, QPoint(40, 30));
        // b1 is freed mid-drag under the pointer. The release then selects nothing and logs no
        // after event, and later clicks still select.
        delete f.b1;
        QTest::mouseMove(f.stage, QPoint(50, 40));
        QTest::mouseRelease(f.stage, Qt::LeftButton, {}, QPoint(50, 40));
        QVERIFY(f.selection().isEmpty());
        QVERIFY(!f.log.contains("after"));
        click(f.stage, QPoint(110, 20));
        QCOMPARE(f.selection(), QStringList{"b2"});
    }

    void creationDragFromAnArmedPalette()
    {
        DesignFixture f;
        FakePalette palette;
        f.reg->SetDsnPanel(&palette);
        f.reg->SetActive(true);
        // Attaching the palette and activating the register calls SetActive(true) once.
        QCOMPARE(palette.calls, QStringList{"on"});
        palette.Arm(&palette.prototype);

        // With a prototype armed, the press starts a creation drag rather than a band or a move.
        QTest::mousePress(f.stage, Qt::LeftButton, {}, QPoint(205, 205));
        QTest::mouseMove(f.stage, QPoint(190, 250));
        // From the snapped start (200, 200) to the snapped point (184, 248).
        QCOMPARE(f.stage->Overlay()->VisibleOutlines(), QList<QRect>{QRect(200, 200, -16, 48)});
        QTest::mouseRelease(f.stage, Qt::LeftButton, {}, QPoint(190, 250));
        QVERIFY(f.stage->Overlay()->VisibleOutlines().isEmpty());
        // On release the register presses the palette's arrow and arms nothing, so armed is null
        // again. The selection stays empty, and only the stage's select is logged.
        QCOMPARE(palette.calls, (QStringList{"on", "arrow"}));
        QCOMPARE(palette.armed, nullptr);
        QVERIFY(f.selection().isEmpty());
        QCOMPARE(f.log, QStringList{"select:stage"});
    }

    void onlyThePlainRegisterAsksAfterEveryClick()
    {
        DesignFixture f;
        int asked = 0;
        f.stage->OnFreeSelectQuery = [&](QObject *) { ++asked; };
        f.reg->SetActive(true);
        click(f.stage, QPoint(30, 20));
        QCOMPARE(asked, 0);

        // f.reg is switched off first so the plain register can take over the stage.
        f.reg->SetActive(false);
        TDsnRegister plain;
        plain.SetDsnStage(f.stage);
        plain.SetActive(true);
        click(f.stage, QPoint(30, 20));
        // The fixture's register never asks, while the plain register calls OnFreeSelectQuery once
        // for the click.
        QCOMPARE(asked, 1);
        QCOMPARE(plain.Selection(), QList<QWidget *>{f.b1});
    }

    void doubleClickCallsTheEditor()
    {
        DesignFixture f;
        QWidget *edited = nullptr;
        f.stage->OnCoverDblClick = [&](QObject *, QWidget *c) { edited = c; };
        f.reg->SetActive(true);
        // A double click on b2 passes b2 to the editor callback.
        QTest::mouseDClick(f.stage, Qt::LeftButton, {}, QPoint(110, 20));
        QCOMPARE(edited, f.b2);
    }

    void rightClickSelectsButNeverTheStage()
    {
        DesignFixture f(DesignFixture::RegisterOn);
        click(f.stage, QPoint(30, 20));
        // A right click on bare stage keeps the selection, while one on b2 replaces it.
        QTest::mouseClick(f.stage, Qt::RightButton, {}, QPoint(300, 200));
        QCOMPARE(f.selection(), QStringList{"b1"});
        QTest::mouseClick(f.stage, Qt::RightButton, {}, QPoint(110, 20));
        QCOMPARE(f.selection(), QStringList{"b2"});
    }

    void selectMessageMakesTheOnlySelection()
    {
        DesignFixture f(DesignFixture::RegisterOn);
        click(f.stage, QPoint(30, 20));
        // A SelectControl event naming the stage makes the stage the only selection, replacing b1.
        TDsnEvent select(TDsnEventType::SelectControl, f.stage);
        QApplication::sendEvent(f.stage, &select);
        QCOMPARE(f.selection(), QStringList{"stage"});
    }

    void inactiveStageIsAPlainPanel()
    {
        DesignFixture f;
        // Before activation the stage behaves as a plain panel and logs nothing. After an on-off
        // cycle the controls take the mouse again and no agents remain.
        click(f.stage, QPoint(30, 20));
        QVERIFY(f.log.isEmpty());
        f.reg->SetActive(true);
        f.reg->SetActive(false);
        QVERIFY(!f.b1->testAttribute(Qt::WA_TransparentForMouseEvents));
        click(f.stage, QPoint(30, 20));
        QVERIFY(f.log.isEmpty());
        QVERIFY(f.reg->Agents().empty());
    }

    void oneRegisterActiveAtATime()
    {
        DesignFixture first;
        DesignFixture second;
        QPointer<TDsnRegister> active;
        // SwitchActive deactivates the register the pointer holds, activates the new one and
        // stores it in the pointer.
        TDsnRegister::SwitchActive(active, first.reg.get());
        click(first.stage, QPoint(30, 20));
        QCOMPARE(first.selection(), QStringList{"b1"});

        TDsnSelect watcher;
        watcher.SetDsnRegister(first.reg.get());
        QList<TSelectOperation> ops;
        watcher.OnChangeSelected = [&](QObject *, const TSelectedComponents &, TSelectOperation op) {
            ops << op;
        };
        TDsnRegister::SwitchActive(active, second.reg.get());
        QVERIFY(!first.reg->Active());
        QVERIFY(second.reg->Active());
        QCOMPARE(active.data(), second.reg.get());
        QCOMPARE(first.reg->TargetList(), nullptr); // freed without a Clear broadcast
        QVERIFY(first.reg->Agents().empty());
        // The watcher on the first register sees no operation at all during the switch.
        QVERIFY(ops.isEmpty());

        const size_t agents = second.reg->Agents().size();
        second.reg->SetActive(true); // twice in a row: nothing
        QCOMPARE(second.reg->Agents().size(), agents);
    }

    void selectionEventsFromCode()
    {
        DesignFixture f;
        TDsnSelect select;
        select.SetDsnRegister(f.reg.get());
        QList<TSelectOperation> ops;
        int lastCount = -1;
        select.OnChangeSelected = [&](QObject *sender, const TSelectedComponents &targets, TSelectOperation op) {
            QCOMPARE(sender, &select);
            ops << op;
            lastCount = targets.GetCount();
        };
        f.reg->SetActive(true);
        QVERIFY(select.Active());

        QWidget outsider;
        // A widget that is not on the stage is not selected.
        select.SelectComponent(&outsider);
        QVERIFY(f.selection().isEmpty());

        // Replacing the flags with saCreate alone still lets b1 and b2 be selected; b3 keeps its
        // flags as passed.
        f.stage->OnSelectQuery = [&](QObject *, QWidget *c, TSelectAccept &canSelect) {
            if (c != f.b3)
                canSelect = TSelectAcceptFlag::saCreate;
        };
        select.SelectComponents({f.b1, f.b2, f.b3});
        QCOMPARE(f.selection(), (QStringList{"b1", "b2", "b3"}));
        // Selecting a list clears once, then adds each control, ending with three targets.
        QCOMPARE(ops, (QList<TSelectOperation>{TSelectOperation::opClear, TSelectOperation::opAdd,
                                               TSelectOperation::opAdd, TSelectOperation::opAdd}));
        QCOMPARE(lastCount, 3);

        ops.clear();
        delete f.b2;
        // Freeing a selected control reports its death first, then a delete, leaving two targets.
        QCOMPARE(ops, (QList<TSelectOperation>{TSelectOperation::opItemDeath, TSelectOperation::opDelete}));
        QCOMPARE(lastCount, 2);
    }
};

ZENT_TEST_MAIN_GUI(TestRegister)
#include "tst_register.moc"

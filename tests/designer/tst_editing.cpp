// Mouse input goes through the window system, so the stage's own hit-testing
// of the controls on it is what the tests see.
#define QTEST_QPA_MOUSE_HANDLING
#include "ZentTest.h"

#include "DesignFixture.h"
#include "EditingDoubles.h"

#include "controls/widgets/ComponentStream.h"
#include "designer/widgets/DsnHandle.h"
#include "designer/widgets/DsnList.h"
#include "designer/widgets/DsnShape.h"

namespace {

// Logs the creation and deletion events of a fixture's stage.
void logEditing(DesignFixture &f)
{
    // The handlers capture the fixture by reference, so they must not fire after the fixture is
    // gone.
    f.stage->OnBeforeCreate = [&f](QObject *) { f.log << QStringLiteral("beforeCreate"); };
    f.stage->OnAfterCreate = [&f](QObject *) { f.log << QStringLiteral("afterCreate"); };
    f.stage->OnControlCreate = [&f](QObject *, QWidget *c) {
        f.log << "controlCreate:" + DesignFixture::name(c) + ":"
                + QString::number(c->x()) + "," + QString::number(c->y());
    };
    f.stage->OnBeforeDelete = [&f](QObject *) { f.log << QStringLiteral("beforeDelete"); };
    f.stage->OnAfterDelete = [&f](QObject *) { f.log << QStringLiteral("afterDelete"); };
    // Clears the select and move handlers, so none of them can add to the log or answer a query
    // during these tests.
    f.stage->OnSelectQuery = nullptr;
    f.stage->OnMoveQuery = nullptr;
    f.stage->OnBeforeMove = nullptr;
    f.stage->OnAfterMove = nullptr;
}

TPNGButton *child(DesignFixture &f, const QString &name)
{
    // Looks only at direct children of the stage, so controls placed inside a holder are not found
    // here.
    return f.stage->findChild<TPNGButton *>(name, Qt::FindDirectChildrenOnly);
}

// A windowed control that holds others.
class HolderControl : public TScreenControl {
public:
    using TScreenControl::TScreenControl;
    // Being windowed and accepting controls is what makes this a container that new controls and
    // children can sit in.
    bool IsWindowed() const override { return true; }
    bool AcceptsControls() const override { return true; }
    const TPropertyTable &PublishedProperties() const override
    {
        // A function-local static, so every HolderControl returns the same empty table.
        static const TPropertyTable none;
        return none;
    }
};

// Records whether the control it is in was still whole when it went.
class InnerButton : public TPNGButton {
public:
    InnerButton(QWidget *parent, bool *containerWhole) : TPNGButton(parent), m_containerWhole(containerWhole) {}
    // By the time a QWidget base destructor deletes its children, the HolderControl part is
    // already gone and this dynamic_cast yields null. True therefore means this button was deleted
    // before its holder began to be destroyed.
    ~InnerButton() override { *m_containerWhole = dynamic_cast<HolderControl *>(parentWidget()) != nullptr; }

private:
    bool *m_containerWhole;
};

} // namespace

class TestEditing : public QObject {
    Q_OBJECT
private slots:
    void createWithAClick()
    {
        DesignFixture f;
        PrototypePalette palette;
        palette.prototype->SetCaption(QStringLiteral("Botão"));
        palette.prototype->SetColor(0x00336699);
        f.reg->SetDsnPanel(&palette);
        f.reg->SetActive(true);
        logEditing(f);
        palette.Arm(palette.prototype);

        // Straight to the register, so no event is processed on the way.
        f.reg->AgentMouseDown(f.stage, f.stage, TShiftFlag::ssLeft, QPoint(205, 213));
        // The click lands on the grid of 8 at or below the point: (205, 213) gives (200, 208). The
        // control has zero size because there was no drag.
        f.reg->AgentMouseUp(f.stage, QPoint(205, 213), {});
        auto *created = child(f, QStringLiteral("PNGButton1"));
        QVERIFY(created);
        QCOMPARE(created->geometry(), QRect(200, 208, 0, 0));
        QCOMPARE(created->Caption(), QStringLiteral("Botão"));
        QCOMPARE(created->Color(), TColor(0x00336699));
        QCOMPARE(f.selection(), QStringList{"PNGButton1"});
        // The palette is switched on for the creation and back to the arrow afterwards, which also
        // disarms it.
        QCOMPARE(palette.calls, (QStringList{"on", "arrow"}));
        QCOMPARE(palette.armed, nullptr);
        // The new control takes a fresh name, while the prototype it was copied from keeps its
        // own.
        QCOMPARE(palette.prototype->objectName(), QStringLiteral("Dpst_TPNGButton"));
        // The stage hears of the new control once the creation has returned,
        // by then with its name and bounds.
        QCOMPARE(f.log, QStringList{"beforeCreate"});
        // CreatePending stays set until the queued notification runs; processing events delivers
        // controlCreate and afterCreate and clears it.
        QVERIFY(f.stage->CreatePending);
        QCoreApplication::processEvents();
        QCOMPARE(f.log, (QStringList{"beforeCreate", "controlCreate:PNGButton1:200,208", "afterCreate"}));
        QVERIFY(!f.stage->CreatePending);

        // Through the mouse, a click makes the next one.
        palette.Arm(palette.prototype);
        QTest::mouseClick(f.stage, Qt::LeftButton, {}, QPoint(300, 250));
        QCoreApplication::processEvents();
        QVERIFY(child(f, QStringLiteral("PNGButton2")));
        // The second click at (300, 250) snaps to (296, 248), the multiples of 8 below it.
        QCOMPARE(f.log.mid(3), (QStringList{"beforeCreate", "controlCreate:PNGButton2:296,248", "afterCreate"}));
    }

    void createWithADrag_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QRect>("bounds");
        // (205, 205) snaps to (200, 200) and (250, 233) to (248, 232), giving 48 x 32.
        QTest::newRow("down and right") << QPoint(205, 205) << QPoint(250, 233) << QRect(200, 200, 48, 32);
        // The end (190, 150) snaps to (184, 144), above and left of the start (200, 200), so the
        // corners are swapped to give 16 x 56.
        QTest::newRow("up and left") << QPoint(205, 205) << QPoint(190, 150) << QRect(184, 144, 16, 56);
        // Starting on a control that is not windowed creates on the stage.
        QTest::newRow("from a push button") << QPoint(30, 20) << QPoint(70, 50) << QRect(24, 16, 40, 32);
    }

    void createWithADrag()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QRect, bounds);
        DesignFixture f;
        PrototypePalette palette;
        f.reg->SetDsnPanel(&palette);
        f.reg->SetActive(true);
        palette.Arm(palette.prototype);
        QTest::mousePress(f.stage, Qt::LeftButton, {}, from);
        // A move halfway along makes the drag pass through intermediate positions before the final
        // one.
        QTest::mouseMove(f.stage, (from + to) / 2);
        QTest::mouseMove(f.stage, to);
        QTest::mouseRelease(f.stage, Qt::LeftButton, {}, to);
        auto *created = child(f, QStringLiteral("PNGButton1"));
        QVERIFY(created);
        QCOMPARE(created->geometry(), bounds);
        QVERIFY(created->isVisible());
        // The drag outline is removed once the button is released.
        QVERIFY(f.stage->Overlay()->VisibleOutlines().isEmpty());
    }

    void newNamesTakeTheFirstFreeNumber()
    {
        DesignFixture f;
        // Because b3 now holds number 1, the two creations below get 2 and 3.
        f.b3->setObjectName(QStringLiteral("pngbutton1")); // names compare without regard to case
        PrototypePalette palette;
        f.reg->SetDsnPanel(&palette);
        f.reg->SetActive(true);
        palette.Arm(palette.prototype);
        QTest::mouseClick(f.stage, Qt::LeftButton, {}, QPoint(300, 200));
        palette.Arm(palette.prototype);
        QTest::mouseClick(f.stage, Qt::LeftButton, {}, QPoint(300, 250));
        QVERIFY(child(f, QStringLiteral("PNGButton2")));
        QVERIFY(child(f, QStringLiteral("PNGButton3")));
        QCOMPARE(child(f, QStringLiteral("PNGButton3"))->pos(), QPoint(296, 248));
    }

    void refusedCreationDoesNothing()
    {
        DesignFixture f;
        PrototypePalette palette;
        f.reg->SetDsnPanel(&palette);
        f.reg->SetActive(true);
        logEditing(f);
        // The answer allows moving only; this refuses the creation.
        f.stage->OnSelectQuery = [](QObject *, QWidget *, TSelectAccept &canSelect) {
            canSelect = TSelectAcceptFlag::saMove;
        };
        palette.Arm(palette.prototype);
        QTest::mouseClick(f.stage, Qt::LeftButton, {}, QPoint(300, 200));
        QCoreApplication::processEvents();
        QCOMPARE(f.stage->findChildren<TPNGButton *>(Qt::FindDirectChildrenOnly).size(), 3);
        // A refused creation still reports its start, but no control is made, no afterCreate
        // follows and the palette is still disarmed.
        QCOMPARE(f.log, QStringList{"beforeCreate"});
        QCOMPARE(palette.armed, nullptr);
    }

    void deleteAsksAboutEachControlLastFirst()
    {
        DesignFixture f(DesignFixture::RegisterOn);
        logEditing(f);
        f.stage->OnDeleteQuery = [&](QObject *, QWidget *c, bool &canDelete) {
            f.log << "query:" + DesignFixture::name(c);
            // Every control except b2 may be deleted.
            canDelete = c != f.b2;
        };
        QPointer<TPNGButton> b1 = f.b1, b2 = f.b2, b3 = f.b3;
        f.select({f.b1, f.b2, f.b3});
        QTest::keyClick(f.stage, Qt::Key_Delete);
        // The query runs over the selection in reverse, b3 first, and afterDelete follows because
        // something was deleted.
        QCOMPARE(f.log, (QStringList{"beforeDelete", "query:b3", "query:b2", "query:b1", "afterDelete"}));
        QVERIFY(!b1);
        QVERIFY(b2);
        QVERIFY(!b3);
        // The selection is emptied even though the refused b2 survives, and the handler holds no
        // sets afterwards.
        QVERIFY(f.selection().isEmpty());
        QCOMPARE(f.reg->Handler()->SetCount(), 0);
    }

    void deleteReportsWhatWasDeleted_data()
    {
        QTest::addColumn<bool>("queryHandler");
        QTest::addColumn<bool>("refuseAll");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("without a query handler") << false << false
                                                 << QStringList{"beforeDelete", "afterDelete"};
        QTest::newRow("all allowed") << true << false << QStringList{"beforeDelete", "afterDelete"};
        // When every control is refused nothing is deleted, and afterDelete is not reported.
        QTest::newRow("all refused") << true << true << QStringList{"beforeDelete"};
    }

    void deleteReportsWhatWasDeleted()
    {
        QFETCH(bool, queryHandler);
        QFETCH(bool, refuseAll);
        QFETCH(QStringList, events);
        DesignFixture f(DesignFixture::RegisterOn);
        logEditing(f);
        if (queryHandler)
            f.stage->OnDeleteQuery = [refuseAll](QObject *, QWidget *, bool &canDelete) { canDelete = !refuseAll; };
        QPointer<TPNGButton> b1 = f.b1;
        f.select({f.b1});
        f.reg->DeleteSelection();
        QCOMPARE(f.log, events);
        QCOMPARE(b1.isNull(), !refuseAll);
    }

    void deleteWithNothingSelected()
    {
        DesignFixture f(DesignFixture::RegisterOn);
        logEditing(f);
        f.stage->DeleteSelection(); // no selection list yet
        f.select({});
        f.stage->DeleteSelection();
        // Each call reports its start, but with nothing to delete there is no afterDelete.
        QCOMPARE(f.log, (QStringList{"beforeDelete", "beforeDelete"}));
    }

    void deleteNeverFreesTheStage()
    {
        DesignFixture f(DesignFixture::RegisterOn);
        logEditing(f);
        TDsnEvent selectStage(TDsnEventType::SelectControl, f.stage);
        QApplication::sendEvent(f.stage, &selectStage);
        QCOMPARE(f.selection(), QStringList{"stage"});
        QTest::keyClick(f.stage, Qt::Key_Delete);
        // With only the stage selected, the delete starts but frees nothing, and all three buttons
        // remain.
        QCOMPARE(f.log, QStringList{"beforeDelete"});
        QCOMPARE(f.stage->findChildren<TPNGButton *>().size(), 3);
    }

    void innerControlsGoBeforeTheirContainer()
    {
        DesignFixture f;
        auto *holder = new HolderControl(f.stage);
        holder->setGeometry(200, 150, 100, 100);
        holder->show();
        // Starts false so that only the inner button's destructor can set it.
        bool containerWhole = false;
        auto *inner = new InnerButton(holder, &containerWhole);
        inner->setGeometry(10, 10, 20, 20);
        inner->show();
        f.reg->SetActive(true);
        // Both the holder and its own child are selected, so the delete has to remove the child
        // before the holder.
        f.select({holder, inner});
        QPointer<HolderControl> watch(holder);
        f.reg->DeleteSelection();
        QVERIFY(!watch);
        QVERIFY(containerWhole);
    }

    void cutCopiesAndDeletes()
    {
        DesignFixture f;
        MemoryClipboard clipboard;
        f.reg->SetClipboard(&clipboard);
        f.reg->SetActive(true);
        logEditing(f);
        // The handler leaves canDelete as it was, so b1 may be deleted; the handler is there only
        // to record the query.
        f.stage->OnDeleteQuery = [&](QObject *, QWidget *c, bool &) { f.log << "query:" + DesignFixture::name(c); };
        // The click at (30, 20) falls on b1 and selects it.
        QTest::mouseClick(f.stage, Qt::LeftButton, {}, QPoint(30, 20));
        QTest::keyClick(f.stage, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(f.log, (QStringList{"beforeDelete", "query:b1", "afterDelete"}));
        QVERIFY(!child(f, QStringLiteral("b1")));
        QVERIFY(clipboard.HasFormat(QStringLiteral("Dsn_ClipboardFormat")));

        // Pasted back, it keeps its free name.
        f.stage->OnPasteAntes = [&] {
            TDsnEvent selectStage(TDsnEventType::SelectControl, f.stage);
            QApplication::sendEvent(f.stage, &selectStage);
        };
        QTest::keyClick(f.stage, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(child(f, QStringLiteral("b1")));
        // The name b1 is free again after the cut, so the pasted control keeps it, along with its
        // saved bounds.
        QCOMPARE(child(f, QStringLiteral("b1"))->geometry(), QRect(10, 10, 40, 30));
    }

    void cutAndCopyNeedOneParent()
    {
        DesignFixture f;
        MemoryClipboard clipboard;
        f.reg->SetClipboard(&clipboard);
        auto *holder = new HolderControl(f.stage);
        holder->setGeometry(200, 150, 100, 100);
        auto *inner = new TPNGButton(holder);
        f.reg->SetActive(true);
        logEditing(f);
        // b1 sits on the stage and inner sits in the holder, so the selection has two parents.
        f.select({f.b1, inner});
        QVERIFY(!f.reg->CanCopy());
        f.reg->CopyToClipboard();
        f.reg->CutToClipboard();
        // Neither copy nor cut acts: the clipboard gets no format, no delete event is logged and
        // b1 remains.
        QVERIFY(clipboard.formats.isEmpty());
        QVERIFY(f.log.isEmpty());
        QVERIFY(child(f, QStringLiteral("b1")));
    }

    void loadAndSaveOnTheStage()
    {
        DesignFixture f;
        QStringList events;
        f.stage->OnControlLoading = [&](QObject *, QWidget *) { events << QStringLiteral("loading"); };
        f.stage->OnControlLoaded = [&](QObject *, QWidget *c) { events << "loaded:" + c->objectName(); };
        f.b2->SetCaption(QStringLiteral("dois"));
        QByteArray stream;
        f.stage->SaveComponent(stream, f.b1);
        f.stage->SaveComponent(stream, f.b2);
        // A zero byte follows the last saved component in the stream.
        stream.append('\0');
        QVERIFY(f.stage->LoadComponents(stream));
        const QList<TPNGButton *> loaded = f.stage->findChildren<TPNGButton *>(Qt::FindDirectChildrenOnly);
        // Only two direct children remain: the loaded copies replace the three buttons that were
        // on the stage.
        QCOMPARE(loaded.size(), 2);
        QCOMPARE(loaded.at(0)->objectName(), QStringLiteral("b1")); // the originals went first
        QCOMPARE(loaded.at(1)->Caption(), QStringLiteral("dois"));
        // Loading is reported at once for each component, while the loaded events wait for the
        // event loop.
        QCOMPARE(events, (QStringList{"loading", "loading"}));
        QCoreApplication::processEvents();
        QCOMPARE(events, (QStringList{"loading", "loading", "loaded:b1", "loaded:b2"}));

        QString error;
        // The first 20 bytes are not a whole stream, so the load fails and sets an error text.
        QVERIFY(!f.stage->LoadComponents(stream.left(20), &error));
        QVERIFY(!error.isEmpty());
    }
};

ZENT_TEST_MAIN_GUI(TestEditing)
#include "tst_editing.moc"

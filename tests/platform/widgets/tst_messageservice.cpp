/*
 * Tests ThemedMessageService by answering its modal boxes from inside their own event loop.
 * BoxPresser is armed just before a call and fires once the box is up. It records the box's title,
 * button texts, owning window and override cursor, then clicks the named button or closes the box.
 * The tests check the code each button returns, the single button of notify, which window the box
 * belongs to, and the cursor shown over the box during a BusyCursor.
 */
#include "ZentTest.h"

#include "platform/widgets/BusyCursor.h"
#include "platform/widgets/MessageService.h"
#include "platform/widgets/WindowOwnership.h"

#include <QAbstractButton>
#include <QCursor>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

#include <optional>

namespace {

// Once the box is up, notes what it shows and presses the button with `text`.
struct BoxPresser {
    // Text of the button to click; when no button matches, the box is closed with done(0).
    QString press;
    QString title;
    QStringList buttonTexts;
    // Transient parent of the box's window; null when the box has no native window or no parent.
    QWindow *owner = nullptr;
    Qt::CursorShape pointer = Qt::BlankCursor; // the override pointer over the box; Blank: none

    void arm()
    {
        // The zero-delay timer fires only once the box's event loop is running, because ask and
        // notify return only after the box closes.
        QTimer::singleShot(0, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            title = box->windowTitle();
            owner = box->windowHandle() ? box->windowHandle()->transientParent() : nullptr;
            // Set only while an override cursor exists; otherwise pointer keeps whatever it held
            // before.
            if (const QCursor *over = QGuiApplication::overrideCursor())
                pointer = over->shape();
            QAbstractButton *target = nullptr;
            // Every button text is recorded, so the tests can check which buttons the box offered.
            for (QAbstractButton *b : box->buttons()) {
                buttonTexts << b->text();
                if (b->text() == press)
                    target = b;
            }
            if (target)
                target->click();
            else
                box->done(0);
        });
    }
};

} // namespace

class TestMessageService : public QObject {
    Q_OBJECT
private slots:
    void askReturnsCodeOfButton_data();
    void askReturnsCodeOfButton();
    void notifyShowsOneOkButton();
    void boxOpensAboveTheWindowThatAsks_data();
    void boxOpensAboveTheWindowThatAsks();
    void boxOverABusyCommandShowsTheArrow();
};

void TestMessageService::askReturnsCodeOfButton_data()
{
    QTest::addColumn<MessageService::Buttons>("buttons");
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("shownButtons");
    const QStringList three = {QStringLiteral("Sim"), QStringLiteral("Não"),
                               QStringLiteral("Cancelar")};
    const QStringList two = {QStringLiteral("Sim"), QStringLiteral("Não")};
    // The expected codes are 6 for Sim, 7 for Não and 2 for Cancelar, and Não gives 7 in the YesNo
    // set as well.
    QTest::newRow("Sim") << MessageService::Buttons::YesNoCancel << QStringLiteral("Sim") << 6 << three;
    QTest::newRow("Não") << MessageService::Buttons::YesNoCancel << QStringLiteral("Não") << 7 << three;
    QTest::newRow("Cancelar") << MessageService::Buttons::YesNoCancel << QStringLiteral("Cancelar")
                              << 2 << three;
    QTest::newRow("yes/no Não") << MessageService::Buttons::YesNo << QStringLiteral("Não") << 7 << two;
}

void TestMessageService::askReturnsCodeOfButton()
{
    QFETCH(MessageService::Buttons, buttons);
    QFETCH(QString, press);
    QFETCH(int, result);
    QFETCH(QStringList, shownButtons);

    ThemedMessageService service;
    // Only press is given; title and buttonTexts start empty and owner null.
    BoxPresser presser{press, {}, {}};
    presser.arm();
    QCOMPARE(service.ask(QStringLiteral("ZentVantix Screen"), QStringLiteral("Salvar?"), buttons),
             result);
    QCOMPARE(presser.title, QStringLiteral("ZentVantix Screen"));
    // Both lists are sorted, because only which buttons appear is checked, not their order.
    QStringList sorted = presser.buttonTexts;
    sorted.sort();
    shownButtons.sort();
    QCOMPARE(sorted, shownButtons);
}

void TestMessageService::notifyShowsOneOkButton()
{
    ThemedMessageService service;
    BoxPresser presser{QStringLiteral("OK"), {}, {}};
    presser.arm();
    service.notify(QStringLiteral("suiDialog"), QStringLiteral("Pronto"));
    QCOMPARE(presser.title, QStringLiteral("suiDialog"));
    // No sorting is needed here, since exactly one button is expected.
    QCOMPARE(presser.buttonTexts, QStringList{QStringLiteral("OK")});
}

// The service's own window, the active window and the window that names
// itself as asking: the box belongs to the one that asks, else the active
// one, else the service's own.
void TestMessageService::boxOpensAboveTheWindowThatAsks_data()
{
    QTest::addColumn<bool>("activateOther");
    QTest::addColumn<bool>("asking");
    QTest::addColumn<QString>("owner");
    QTest::newRow("nothing active: the service's window") << false << false << QStringLiteral("own");
    QTest::newRow("another window active") << true << false << QStringLiteral("active");
    QTest::newRow("a window asking") << true << true << QStringLiteral("asking");
}

void TestMessageService::boxOpensAboveTheWindowThatAsks()
{
    QFETCH(bool, activateOther);
    QFETCH(bool, asking);
    QFETCH(QString, owner);

    QWidget own;
    own.setWindowTitle(QStringLiteral("own"));
    QWidget active;
    active.setWindowTitle(QStringLiteral("active"));
    QWidget asker;
    asker.setWindowTitle(QStringLiteral("asking"));
    // All three windows are shown and exposed, so each has a native window that can be a transient
    // parent.
    for (QWidget *window : {&own, &active, &asker}) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    if (activateOther) {
        active.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&active));
    } else {
        // Clears the active window so the service must fall back to its own.
        QApplication::setActiveWindow(nullptr);
    }
    ThemedMessageService service(&own);
    BoxPresser presser{QStringLiteral("Sim"), {}, {}};
    presser.arm();
    {
        // The DialogInvoker names asker as the asking window only while this block runs.
        std::optional<DialogInvoker> invoker;
        if (asking)
            invoker.emplace(&asker);
        QCOMPARE(service.ask(QStringLiteral("ZentVantix Screen"), QStringLiteral("Salvar?"),
                             MessageService::Buttons::YesNo),
                 int(MessageService::Yes));
    }
    // The owner is identified by its title, which each window was given to match the row's owner
    // column.
    QVERIFY(presser.owner);
    QCOMPARE(presser.owner->title(), owner);
}

// A long command shows the busy pointer; a box it asks meanwhile is
// answered with the ordinary one, and the busy one comes back after it.
void TestMessageService::boxOverABusyCommandShowsTheArrow()
{
    ThemedMessageService service;
    BoxPresser presser{QStringLiteral("Sim"), {}, {}};
    {
        const BusyCursor busy;
        // BusyCursor sets the wait cursor as an override for its scope.
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        presser.arm();
        QCOMPARE(service.ask(QStringLiteral("ZentVantix Screen"), QStringLiteral("Salvar?"),
                             MessageService::Buttons::YesNo),
                 int(MessageService::Yes));
        // While the box was up the override was the arrow; after it closes, the wait cursor is
        // back.
        QCOMPARE(presser.pointer, Qt::ArrowCursor);
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    // Leaving the BusyCursor scope removes the override entirely.
    QVERIFY(!QGuiApplication::overrideCursor());
    // Without a long command the box changes no pointer.
    presser.pointer = Qt::BlankCursor;
    presser.arm();
    service.notify(QStringLiteral("suiDialog"), QStringLiteral("Pronto"));
    // Still Blank, so no override cursor was set while the box was up.
    QCOMPARE(presser.pointer, Qt::BlankCursor);
}

ZENT_TEST_MAIN_GUI(TestMessageService)
#include "tst_messageservice.moc"

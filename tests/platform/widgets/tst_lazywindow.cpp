/*
 * Tests LazyWindow, which puts off a window's BuildContent until something needs the content.
 * CountingDialog counts its builds and exposes its label through an accessor that calls
 * EnsureContent first. The tests check that polishing, resizing and hiding build nothing, and that
 * each kind of first need builds exactly once. They also check that a window built on show takes
 * the same size as one built beforehand, and that a size given earlier is kept.
 */
#include "ZentTest.h"

#include "platform/widgets/LazyWindow.h"

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <functional>

namespace {

// A dialog whose content is one tall label in a layout; it counts how often
// the content was made.
class CountingDialog : public LazyWindow<QDialog> {
public:
    // Counts calls to BuildContent, so a second build would show up.
    int builds = 0;
    // Null until the build, and null again if the label is deleted.
    QPointer<QLabel> label;

    // Builds first if needed, so callers do not see the null label.
    QLabel *Label() const
    {
        EnsureContent();
        return label;
    }

protected:
    void BuildContent() override
    {
        ++builds;
        // Parented to the dialog, so it is among the children that nothingIsMadeUntilNeeded
        // expects to find empty before a build.
        label = new QLabel(QStringLiteral("conteúdo"), this);
        label->setMinimumSize(300, 200);
        // The layout gives the dialog a size hint from the label's 300 by 200 minimum.
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(label);
    }
};

} // namespace

class TestLazyWindow : public QObject {
    Q_OBJECT
private slots:
    void nothingIsMadeUntilNeeded();
    void theFirstNeedMakesTheContentOnce_data();
    void theFirstNeedMakesTheContentOnce();
    void theFirstShowIsSizedByTheContent();
    void aSizeGivenBeforehandStays();
};

void TestLazyWindow::nothingIsMadeUntilNeeded()
{
    CountingDialog dialog;
    dialog.setWindowTitle(QStringLiteral("janela"));
    dialog.resize(100, 100);
    // Every widget asks to be polished once the event loop runs.
    QCoreApplication::processEvents();
    // A second round handles any events posted by the first.
    QCoreApplication::processEvents();
    QVERIFY(!dialog.ContentBuilt());
    QCOMPARE(dialog.builds, 0);
    // No child widgets at all shows, beyond the flag, that nothing was built.
    QVERIFY(dialog.findChildren<QWidget *>().isEmpty());
    dialog.hide();
    QVERIFY(!dialog.ContentBuilt());
}

using Need = std::function<void(CountingDialog &)>;
Q_DECLARE_METATYPE(Need)

void TestLazyWindow::theFirstNeedMakesTheContentOnce_data()
{
    QTest::addColumn<Need>("need");
    QTest::newRow("show") << Need([](CountingDialog &d) { d.show(); });
    QTest::newRow("open") << Need([](CountingDialog &d) { d.open(); });
    QTest::newRow("setVisible") << Need([](CountingDialog &d) { d.setVisible(true); });
    // grab renders the widget, so it counts as a need even though the dialog is never shown.
    QTest::newRow("grab") << Need([](CountingDialog &d) { (void)d.grab(); });
    QTest::newRow("adjustSize") << Need([](CountingDialog &d) { d.adjustSize(); });
    QTest::newRow("accessor") << Need([](CountingDialog &d) { QVERIFY(d.Label()); });
    QTest::newRow("asked") << Need([](CountingDialog &d) { d.EnsureContent(); });
}

void TestLazyWindow::theFirstNeedMakesTheContentOnce()
{
    QFETCH(Need, need);
    CountingDialog dialog;
    need(dialog);
    QVERIFY(dialog.ContentBuilt());
    QCOMPARE(dialog.builds, 1);
    // The single build has set the label.
    QVERIFY(dialog.label);
    // Later needs find it made.
    dialog.show();
    dialog.hide();
    dialog.show();
    QVERIFY(dialog.Label());
    QCOMPARE(dialog.builds, 1);
    QVERIFY(dialog.label->isVisible());
}

void TestLazyWindow::theFirstShowIsSizedByTheContent()
{
    CountingDialog lazy;
    lazy.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lazy));

    CountingDialog made;
    made.EnsureContent();
    made.show();
    QVERIFY(QTest::qWaitForWindowExposed(&made));

    QVERIFY(lazy.width() >= 300 && lazy.height() >= 200);
    // Built on show or beforehand, both windows must end with the same size and label geometry.
    QCOMPARE(lazy.size(), made.size());
    QCOMPARE(lazy.label->geometry(), made.label->geometry());
}

void TestLazyWindow::aSizeGivenBeforehandStays()
{
    CountingDialog dialog;
    dialog.resize(500, 400);
    dialog.show();
    QVERIFY(dialog.ContentBuilt());
    // The earlier resize wins over the content's size hint.
    QCOMPARE(dialog.size(), QSize(500, 400));
}

ZENT_TEST_MAIN_GUI(TestLazyWindow)
#include "tst_lazywindow.moc"

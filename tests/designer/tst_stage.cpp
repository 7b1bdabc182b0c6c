/*
 * Checks the designer stage on its own: its defaults, the two Grade switches, how Grade and the
 * background picture are painted, which keys reach a bound register and which stage events they
 * raise, and the overlay and mouse covering that an active register sets up. A CountingRegister
 * stands in for the register and only records the clipboard and delete calls it gets. Each test
 * can then compare that record with the events the stage raised. Painting is checked on an
 * offscreen render into a white image.
 */
#include "ZentTest.h"

#include "DesignFixture.h"

#include "designer/widgets/DsnShape.h"

#include <QLabel>

namespace {

// Counts what the stage's keys reach.
class CountingRegister : public TDsnDpRegister {
public:
    using TDsnDpRegister::TDsnDpRegister;
    // Names of the overridden calls in the order they arrived; none of the overrides calls the
    // base, so nothing is really deleted, cut or copied.
    QStringList calls;
    void DeleteSelection() override { calls << QStringLiteral("delete"); }
    void CutToClipboard() override { calls << QStringLiteral("cut"); }
    void CopyToClipboard() override { calls << QStringLiteral("copy"); }
    void PasteFromClipboard() override { calls << QStringLiteral("paste"); }
};

QImage renderedStage(TDsnStage &stage)
{
    QImage image(stage.size(), QImage::Format_ARGB32);
    // Starts white: the render below passes only DrawChildren, without DrawWindowBackground, so a
    // pixel the stage does not paint stays white.
    image.fill(Qt::white);
    stage.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace

class TestStage : public QObject {
    Q_OBJECT
private slots:
    void newStage()
    {
        TDsnStage stage;
        // A new stage has both Grade switches off, spacings of 20 and 10, no background picture
        // and no register bound.
        QVERIFY(!stage.Grade());
        QVERIFY(!stage.Grade2());
        QCOMPARE(stage.GradeTamanho(), 20);
        QCOMPARE(stage.Grade2Tamanho(), 10);
        QCOMPARE(stage.Rubberband().Color, 8421504);
        QCOMPARE(stage.Rubberband().PenWidth, 2);
        QCOMPARE(stage.Rubberband().MoveWidth, 8);
        QCOMPARE(stage.Rubberband().MoveHeight, 8);
        QVERIFY(stage.ImageNormal().isNull());
        QCOMPARE(stage.BoundRegister(), nullptr);
    }

    void gridSwitches()
    {
        TDsnStage stage;
        // Turning Grade on also turns Grade2 on, while turning Grade2 off leaves Grade as it is.
        stage.SetGrade(true);
        QVERIFY(stage.Grade2());
        stage.SetGrade2(false);
        QVERIFY(stage.Grade());
        stage.SetGrade(true); // same value: Grade2 stays off
        QVERIFY(!stage.Grade2());
    }

    void gridAndBackgroundArePainted()
    {
        TDsnStage stage;
        stage.resize(100, 60);
        QImage picture(10, 10, QImage::Format_ARGB32);
        picture.fill(Qt::blue);
        stage.SetImageNormal(picture);
        stage.SetGrade(true);
        // With Grade2 off only the Grade spacing of 20 draws, so lines fall at multiples of 20.
        stage.SetGrade2(false);
        const QImage image = renderedStage(stage);
        // (1,1) and (10,10) are both blue although the picture is only 10 × 10, so the background
        // reaches past the picture's own pixels.
        QCOMPARE(image.pixel(1, 1), qRgb(0, 0, 255));
        QCOMPARE(image.pixel(10, 10), qRgb(0, 0, 255));
        // (40,33) lies on the line at x = 40 and (33,40) on the one at y = 40; (33,33) is on
        // neither, 33 not being a multiple of 20.
        QCOMPARE(image.pixel(40, 33), qRgb(0, 0, 0));
        QCOMPARE(image.pixel(33, 40), qRgb(0, 0, 0));
        QVERIFY(image.pixel(33, 33) != qRgb(0, 0, 0));
    }

    void gridWithoutSpacingDrawsNothing()
    {
        TDsnStage stage;
        stage.resize(50, 50);
        stage.SetGrade(true);
        // A spacing of 0 or below draws no lines, so (20,20) is not black even with Grade on.
        stage.SetGradeTamanho(0);
        stage.SetGrade2Tamanho(-3);
        const QImage image = renderedStage(stage);
        QVERIFY(image.pixel(20, 20) != qRgb(0, 0, 0));
    }

    void keysReachTheRegister()
    {
        TDsnStage stage;
        CountingRegister reg;
        QStringList events;
        // Each handler appends its name, so the list shows which stage events fired and in what
        // order.
        stage.OnCopy = [&] { events << QStringLiteral("OnCopy"); };
        stage.OnPasteAntes = [&] { events << QStringLiteral("OnPasteAntes"); };
        stage.OnPasteDepois = [&] { events << QStringLiteral("OnPasteDepois"); };

        // Without a register the paste and copy events still come.
        QTest::keyClick(&stage, Qt::Key_V, Qt::ControlModifier);
        // Before any register is bound, Ctrl+V still raises OnPasteAntes then OnPasteDepois.
        QCOMPARE(events, (QStringList{"OnPasteAntes", "OnPasteDepois"}));

        // The register gets keys only once it is both bound to this stage and active.
        reg.SetDsnStage(&stage);
        reg.SetActive(true);
        events.clear();
        QTest::keyClick(&stage, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(&stage, Qt::Key_X, Qt::ControlModifier);
        QTest::keyClick(&stage, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(&stage, Qt::Key_Delete);
        QTest::keyClick(&stage, Qt::Key_A);
        // Ctrl+X raises no stage event, and the plain A key reaches neither the events nor the
        // register.
        QCOMPARE(events, (QStringList{"OnCopy", "OnPasteAntes", "OnPasteDepois"}));
        // Each clipboard key and Delete reach the register once, in the order pressed.
        QCOMPARE(reg.calls, (QStringList{"copy", "cut", "paste", "delete"}));
    }

    // A bound register that is switched off gets no key; the stage's own
    // events still come.
    void inactiveRegisterGetsNoKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QStringList>("events");
        // Modifiers go in as int so one column holds both the no-modifier and the Ctrl rows.
        QTest::newRow("Delete") << int(Qt::Key_Delete) << 0 << QStringList{};
        QTest::newRow("Ctrl+C") << int(Qt::Key_C) << int(Qt::ControlModifier) << QStringList{"OnCopy"};
        QTest::newRow("Ctrl+X") << int(Qt::Key_X) << int(Qt::ControlModifier) << QStringList{};
        QTest::newRow("Ctrl+V") << int(Qt::Key_V) << int(Qt::ControlModifier)
                                << QStringList{"OnPasteAntes", "OnPasteDepois"};
    }
    void inactiveRegisterGetsNoKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        TDsnStage stage;
        CountingRegister reg;
        reg.SetDsnStage(&stage);
        // A freshly bound register starts inactive.
        QVERIFY(!reg.Active());
        QStringList events;
        stage.OnCopy = [&] { events << QStringLiteral("OnCopy"); };
        stage.OnPasteAntes = [&] { events << QStringLiteral("OnPasteAntes"); };
        stage.OnPasteDepois = [&] { events << QStringLiteral("OnPasteDepois"); };
        QTest::keyClick(&stage, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTEST(events, "events");
        // Whatever the key, the inactive register records no call.
        QCOMPARE(reg.calls, QStringList{});
    }

    void overlayCoversTheStage()
    {
        TDsnStage stage;
        stage.resize(120, 80);
        // Shown and exposed before the overlay's geometry is read.
        stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stage));
        // The overlay fills the stage and is transparent for the mouse, so clicks pass through it;
        // it follows a later resize too.
        QCOMPARE(stage.Overlay()->geometry(), QRect(0, 0, 120, 80));
        QVERIFY(stage.Overlay()->testAttribute(Qt::WA_TransparentForMouseEvents));
        stage.resize(200, 90);
        QCOMPARE(stage.Overlay()->geometry(), QRect(0, 0, 200, 90));
    }

    void coveringLetsTheStageTakeTheMouse()
    {
        DesignFixture f;
        QLabel *foreign = new QLabel(QStringLiteral("x"), f.stage);
        foreign->show();
        f.reg->SetActive(true);
        // Activating the register makes the designed button and a plain QLabel child transparent
        // for the mouse, so presses reach the stage itself.
        QVERIFY(f.b1->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(foreign->testAttribute(Qt::WA_TransparentForMouseEvents));
        QCOMPARE(f.reg->Agents().size(), size_t(1)); // only the stage is windowed
        // The stage keeps the arrow cursor while designing.
        QCOMPARE(f.stage->cursor().shape(), Qt::ArrowCursor);

        auto *late = new TPNGButton(f.stage);
        // QTRY_VERIFY keeps processing events until it holds, which allows a child made after
        // activation to be covered later.
        QTRY_VERIFY(late->testAttribute(Qt::WA_TransparentForMouseEvents));

        // Deactivating takes the attribute off again, from the early and the late child alike.
        f.reg->SetActive(false);
        QVERIFY(!f.b1->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(!late->testAttribute(Qt::WA_TransparentForMouseEvents));
    }

    void coverQueryCanRefuse()
    {
        DesignFixture f;
        // The handler answers caNoAccept for every widget it is asked about.
        f.stage->OnCoverQuery = [](QObject *, QWidget *, TCoverAccept &canCover) {
            canCover = TCoverAccept::caNoAccept;
        };
        f.reg->SetActive(true);
        // Refused, the register keeps no agents and cannot design b1.
        QVERIFY(f.reg->Agents().empty());
        QVERIFY(!f.reg->CanDesign(f.b1));
    }
};

ZENT_TEST_MAIN_GUI(TestStage)
#include "tst_stage.moc"

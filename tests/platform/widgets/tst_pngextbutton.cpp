/*
 * Tests TPngExtButton and PngExtButtonPlacement. PngExtButtonPlacement is a free function that
 * takes an image position, a picture size, a caption size, a control size and the pressed state,
 * and returns where the picture and caption are drawn. The widget tests cover default property
 * values, clamping of the corner radius, and the disabled picture derived from the enabled one.
 * They also cover state changes driven by mouse press, release and enabling, and the pixels
 * painted for the frame, face, picture and disabled caption. Two helpers build solid test pictures
 * and simulate the mouse entering the button without a real cursor.
 */
#include "ZentTest.h"

#include "platform/widgets/PngExtButton.h"

#include <QEnterEvent>
#include <QSignalSpy>

// Registering TImagePosition as a metatype lets it be used as a QTest data column and read back
// with QFETCH.
Q_DECLARE_METATYPE(TImagePosition)

namespace {

// The picture is solid and ARGB32, so grabbed pixels and alpha values can be compared exactly.
QImage filled(QSize size, QColor color)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// The enter event is delivered straight to the button at (1,1). The tests then see IsMouseOver
// become true and OnMouseEnter emitted.
void hover(TPngExtButton &button)
{
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(&button, &enter);
}

} // namespace

class TestPngExtButton : public QObject {
    Q_OBJECT

private slots:
    void placement_data()
    {
        QTest::addColumn<TImagePosition>("position");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("caption");
        QTest::addColumn<QSize>("control");
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<QPoint>("picturePos");
        QTest::addColumn<QPoint>("captionPos");

        const QSize pic(32, 32);
        const QSize text(20, 13);
        // For the left position the caption sits 37 px right of the picture (32 px picture plus
        // 5), and for the right position the picture sits 25 px right of the caption (20 px
        // caption plus 5). In the above and background positions, picture x=34 and caption x=40
        // are (100-32)/2 and (100-20)/2.
        QTest::newRow("left idle") << ipLeft << pic << text << QSize(100, 40) << false
                                   << QPoint(24, 2) << QPoint(61, 13);
        // Pressing shifts both items by 4 px down in this layout. In the "above" rows it also
        // shifts them 4 px to the right.
        QTest::newRow("left pressed moves down only") << ipLeft << pic << text << QSize(100, 40)
                                                      << true << QPoint(24, 6) << QPoint(61, 17);
        QTest::newRow("above idle") << ipAbove << pic << text << QSize(100, 60) << false
                                    << QPoint(34, 5) << QPoint(40, 41);
        QTest::newRow("above pressed moves right and down")
            << ipAbove << pic << text << QSize(100, 60) << true << QPoint(38, 9) << QPoint(44, 45);
        QTest::newRow("below") << ipBelow << pic << text << QSize(100, 60) << false
                               << QPoint(34, 18) << QPoint(40, 5);
        QTest::newRow("right") << ipRigth << pic << text << QSize(100, 40) << false
                               << QPoint(49, 2) << QPoint(24, 13);
        QTest::newRow("background") << ipBackGround << pic << text << QSize(100, 60) << false
                                    << QPoint(34, 12) << QPoint(40, 23);
        QTest::newRow("no caption") << ipAbove << pic << QSize() << QSize(100, 60) << false
                                    << QPoint(34, 14) << QPoint(50, 46);
        // A 41 px picture in a 24 px button gives (24-41)/2 = -8.5, and the expected value is -8:
        // the half is cut toward zero. With no caption, x=12 is half of 24.
        QTest::newRow("picture larger than button, halves toward zero")
            << ipAbove << QSize(41, 41) << QSize() << QSize(24, 24) << false << QPoint(-8, -8)
            << QPoint(12, 33);
    }

    void placement()
    {
        QFETCH(TImagePosition, position);
        QFETCH(QSize, picture);
        QFETCH(QSize, caption);
        QFETCH(QSize, control);
        QFETCH(bool, pressed);
        QFETCH(QPoint, picturePos);
        QFETCH(QPoint, captionPos);

        const PngExtButtonLayout layout =
            PngExtButtonPlacement(position, picture, caption, control, pressed);
        QCOMPARE(layout.picture, picturePos);
        QCOMPARE(layout.caption, captionPos);
    }

    void defaults()
    {
        // The name given to the constructor becomes the default caption.
        TPngExtButton button(nullptr, QStringLiteral("PngExtButton1"));
        QCOMPARE(button.size(), QSize(24, 24));
        QCOMPARE(button.Caption(), QStringLiteral("PngExtButton1"));
        QCOMPARE(button.ButtonState(), pbsNormal);
        QCOMPARE(button.ImagePosition(), ipAbove);
        // RoundedRaius is the property's spelling in the widget's API.
        QCOMPARE(button.RoundedRaius(), 6);
        QVERIFY(!button.Transparent());
        QVERIFY(!button.Rounded());
        QVERIFY(!button.IsMouseOver());
    }

    void negativeRadiusIsKeptAsZero()
    {
        TPngExtButton button;
        // A negative radius is stored as 0, not as the value given.
        button.SetRoundedRaius(-5);
        QCOMPARE(button.RoundedRaius(), 0);
    }

    void disabledPictureDividesAlphaByThree()
    {
        // Worked numbers: alpha 255/3 = 85 and 100/3 = 33 with integer division, while the colour
        // channels stay as they were (red stays 10) and the enabled picture is kept exactly as
        // given.
        QImage picture(2, 1, QImage::Format_ARGB32);
        picture.setPixel(0, 0, qRgba(10, 20, 30, 255));
        picture.setPixel(1, 0, qRgba(10, 20, 30, 100));
        TPngExtButton button;

        button.SetImageEnable(picture);

        QCOMPARE(qAlpha(button.ImageDisabled().pixel(0, 0)), 85);
        QCOMPARE(qAlpha(button.ImageDisabled().pixel(1, 0)), 33);
        QCOMPARE(qRed(button.ImageDisabled().pixel(0, 0)), 10);
        QCOMPARE(button.ImageEnable(), picture);
    }

    void pressReleaseAndEnabling()
    {
        TPngExtButton button;
        button.resize(40, 40);
        // The spies count Click and OnMouseEnter emissions across the whole sequence below.
        QSignalSpy clicks(&button, &TPngExtButton::Click);
        QSignalSpy entered(&button, &TPngExtButton::OnMouseEnter);

        hover(button);
        QCOMPARE(entered.count(), 1);
        QVERIFY(button.IsMouseOver());

        QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(button.ButtonState(), pbsDown);
        // The release inside the button returns it to pbsNormal and emits Click exactly once.
        QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(button.ButtonState(), pbsNormal);
        QCOMPARE(clicks.count(), 1);

        button.SetImageEnable(filled({4, 4}, Qt::red));
        // Disabling moves the state to pbsDisabled. The disabled picture was derived when
        // SetImageEnable ran, so the opaque red becomes alpha 85.
        button.setEnabled(false);
        QCOMPARE(button.ButtonState(), pbsDisabled);
        QCOMPARE(qAlpha(button.ImageDisabled().pixel(0, 0)), 85);
        hover(button);
        QCOMPARE(entered.count(), 1); // a disabled button ignores the mouse
        // Enabling again puts the state back to pbsNormal.
        button.setEnabled(true);
        QCOMPARE(button.ButtonState(), pbsNormal);
    }

    void paintsFaceAndRaisedFrame()
    {
        TPngExtButton button;
        button.resize(30, 30);
        button.SetCaption(QString());
        // The expected frame puts the bright colour on the left and top edges and the shadow
        // colour on the right and bottom edges, with the face colour in the middle.
        button.SetColor(Qt::white);
        button.SetColorBright(Qt::green);
        button.SetColorShadow(Qt::blue);

        const QImage idle = button.grab().toImage();
        QCOMPARE(idle.pixelColor(15, 15), QColor(Qt::white));
        QCOMPARE(idle.pixelColor(0, 15), QColor(Qt::green));
        QCOMPARE(idle.pixelColor(15, 0), QColor(Qt::green));
        QCOMPARE(idle.pixelColor(29, 15), QColor(Qt::blue));
        QCOMPARE(idle.pixelColor(15, 29), QColor(Qt::blue));

        hover(button);
        // While pressed the face is painted in the palette's Dark colour. Only rgb() is compared,
        // so alpha differences do not count.
        QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(10, 10));
        const QImage pressed = button.grab().toImage();
        QCOMPARE(pressed.pixelColor(15, 15).rgb(), button.palette().color(QPalette::Dark).rgb());
    }

    void paintsThePictureOfTheState()
    {
        TPngExtButton button;
        button.resize(30, 30);
        button.SetCaption(QString());
        button.SetColor(Qt::white);
        button.SetImageEnable(filled({10, 10}, Qt::red));
        // (12,12) falls inside the 10x10 picture and (5,5) falls on the bare face. Hovering swaps
        // the enabled picture for the over picture.
        button.SetImageOver(filled({10, 10}, Qt::blue));

        QCOMPARE(button.grab().toImage().pixelColor(12, 12), QColor(Qt::red));
        QCOMPARE(button.grab().toImage().pixelColor(5, 5), QColor(Qt::white));
        hover(button);
        QCOMPARE(button.grab().toImage().pixelColor(12, 12), QColor(Qt::blue));
    }

    void disabledWithoutPictureWritesAGreyCaption()
    {
        TPngExtButton button;
        button.resize(120, 40);
        button.SetColor(Qt::white);
        button.SetCaption(QStringLiteral("MMMM"));
        QFont font = button.font();
        // A 20 px font without antialiasing makes every caption pixel exactly a palette colour, so
        // exact colour counts are possible.
        font.setPixelSize(20);
        font.setStyleStrategy(QFont::NoAntialias);
        button.setFont(font);
        QPalette palette = button.palette();
        // Disabled Text is red while both WindowText entries are black. Red pixels show that the
        // disabled caption uses the Disabled Text role, and the absence of black shows that
        // WindowText is not used.
        palette.setColor(QPalette::Disabled, QPalette::Text, Qt::red);
        palette.setColor(QPalette::WindowText, Qt::black);
        palette.setColor(QPalette::Disabled, QPalette::WindowText, Qt::black);
        button.setPalette(palette);
        button.setEnabled(false);

        const QImage image = button.grab().toImage();
        int red = 0;
        int other = 0;
        // A 2 px border is skipped so the frame colours along the edges are not counted.
        for (int y = 2; y < image.height() - 2; ++y) {
            for (int x = 2; x < image.width() - 2; ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c == QColor(Qt::red))
                    ++red;
                else if (c != QColor(Qt::white))
                    ++other;
            }
        }
        QVERIFY(red > 20);
        QCOMPARE(other, 0); // no picture, nothing but the grey caption on the face
    }
};

ZENT_TEST_MAIN_GUI(TestPngExtButton)
#include "tst_pngextbutton.moc"

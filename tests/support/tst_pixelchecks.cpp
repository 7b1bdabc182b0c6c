// The shared picture comparison: a step of rounding in a translucent pixel
// is no difference, anything more, or another size, is.

#include "PixelChecks.h"
#include "ZentTest.h"

#include <QPixmap>

namespace {

QImage picture(QRgb fill, QSize size = QSize(6, 4))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(fill);
    return image;
}

// The image is taken by value and QImage detaches on setPixel, so the caller's picture stays as it
// was and only the returned copy has the changed pixel.
QImage withPixel(QImage image, QPoint at, QRgb value)
{
    image.setPixel(at, value);
    return image;
}

// A picture with every alpha and every colour step in it.
QImage ramps()
{
    // Red runs 0..255 along x and, since y*4 reaches 252 over 64 rows, alpha (x + y*4) % 256 takes
    // every value 0..255 in each row; at (10,3) the pixel is rgba(10, 73, 12, 22).
    QImage image(256, 64, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba(x, (x * 7 + y) % 256, (y * 4) % 256, (x + y * 4) % 256));
    return image;
}

QImage programIcon(int size)
{
    // A size with no icon file gives a null image.
    const QImage icon(QStringLiteral(ZENT_ICON_DIR "/zentscreen-%1.png").arg(size));
    return icon;
}

} // namespace

class TestPixelChecks : public QObject {
    Q_OBJECT
private slots:
    void pictureDifference_data()
    {
        QTest::addColumn<QImage>("shown");
        QTest::addColumn<QImage>("expected");
        QTest::addColumn<bool>("same");

        // Rows that should count as the same come first, then rows that should not.
        const QImage grey = picture(qRgba(0x40, 0x52, 0x5d, 0xff));
        const QPoint at(3, 2);
        QTest::newRow("the same picture") << grey << grey << true;
        QTest::newRow("one step in one channel")
            << withPixel(grey, at, qRgba(0x40, 0x53, 0x5d, 0xff)) << grey << true;
        QTest::newRow("one step in alpha") << withPixel(grey, at, qRgba(0x40, 0x52, 0x5d, 0xfe)) << grey << true;
        // Translucent pixels a pixmap gave back rounded the other way.
        const QImage edge = picture(qRgba(0x40, 0x52, 0x5d, 0xee));
        QTest::newRow("translucent, rounded up")
            << withPixel(edge, at, qRgba(0x40, 0x53, 0x5d, 0xee)) << edge << true;
        QTest::newRow("translucent, two channels rounded")
            << picture(qRgba(0x1c, 0x26, 0x2a, 0xcc)) << picture(qRgba(0x1b, 0x25, 0x2a, 0xcc)) << true;
        // With alpha 0 nothing of the colour under it shows, so red against blue is no difference
        // here.
        QTest::newRow("nothing shows of a clear pixel")
            << withPixel(grey, at, qRgba(0xff, 0, 0, 0)) << withPixel(grey, at, qRgba(0, 0, 0xff, 0)) << true;
        // The pixmap round trip can round translucent pixels; converting back to ARGB32 compares
        // it in the expected picture's format.
        QTest::newRow("through a pixmap and back")
            << QPixmap::fromImage(ramps()).toImage().convertToFormat(QImage::Format_ARGB32) << ramps() << true;

        // One step (0x52 to 0x53) passed above; two steps (0x52 to 0x54) is a difference.
        QTest::newRow("two steps in one channel")
            << withPixel(grey, at, qRgba(0x40, 0x54, 0x5d, 0xff)) << grey << false;
        QTest::newRow("two steps in alpha") << withPixel(grey, at, qRgba(0x40, 0x52, 0x5d, 0xfd)) << grey << false;
        QTest::newRow("translucent, three steps")
            << withPixel(edge, at, qRgba(0x40, 0x55, 0x5d, 0xee)) << edge << false;
        QTest::newRow("another colour") << picture(qRgb(0xff, 0, 0)) << picture(qRgb(0, 0, 0xff)) << false;
        // Same colour as the grey fill, only one row shorter: the size alone fails it.
        QTest::newRow("one row fewer") << picture(0xff405253, QSize(6, 3)) << picture(0xff405253) << false;
        QTest::newRow("nothing where a picture is expected") << QImage() << grey << false;
        // The program's icon: a size drawn by scaling another is not that
        // size's own picture, and each size is its own.
        const QImage icon48 = programIcon(48);
        // Without this file every icon row would compare null pictures and prove nothing.
        QVERIFY(!icon48.isNull());
        QTest::newRow("icon, the same size") << programIcon(48) << icon48 << true;
        QTest::newRow("icon, scaled from another size")
            << programIcon(64).scaled(48, 48, Qt::IgnoreAspectRatio, Qt::SmoothTransformation) << icon48 << false;
        QTest::newRow("icon, another size") << programIcon(32) << icon48 << false;
    }

    void pictureDifference()
    {
        QFETCH(QImage, shown);
        QFETCH(QImage, expected);
        QFETCH(bool, same);
        const QString difference = zenttest::PictureDifference(shown, expected);
        // The returned text explains a failing row.
        QVERIFY2(difference.isEmpty() == same, qPrintable(difference));
        // Either way round.
        QCOMPARE(zenttest::PictureDifference(expected, shown).isEmpty(), same);
    }

    // For an opaque pixel the premultiplied value equals the plain colour, so the message shows
    // #ff40605d.
    void differenceNamesThePixel()
    {
        const QImage grey = picture(qRgb(0x40, 0x52, 0x5d));
        QCOMPARE(zenttest::PictureDifference(withPixel(grey, {5, 1}, qRgb(0x40, 0x60, 0x5d)), grey),
                 QStringLiteral("at (5,1) premultiplied #ff40605d where #ff40525d is expected"));
        // A size mismatch is reported as width x height of each picture.
        QCOMPARE(zenttest::PictureDifference(picture(0, QSize(2, 3)), grey),
                 QStringLiteral("2x3 picture where 6x4 is expected"));
    }
};

// QPixmap needs a GUI application, so this uses the GUI entry point.
ZENT_TEST_MAIN_GUI(TestPixelChecks)
#include "tst_pixelchecks.moc"

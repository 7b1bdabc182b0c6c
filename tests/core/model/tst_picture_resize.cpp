/*
 * Checks ResizePNG, which rescales a picture in place by a factor, and the PNG colour type helpers
 * that go with it. fromPlanes and plane convert between per-channel integer grids and a QImage, so
 * expected results are small tables worked out by hand. The slots cover colour pictures with and
 * without alpha, shrinking, very small results, inputs that must come back unchanged, and PNG
 * files whose recorded colour type decides whether they are rescaled.
 */
#include "ZentTest.h"
#include "HandMadePng.h"
#include "PixelChecks.h"

#include "core/model/PictureResize.h"
#include "core/model/PngColorType.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <cmath>
#include <limits>

namespace {

using Plane = QList<QList<int>>;

// Width comes from the first row and height from the row count, so all four planes must share one
// shape. An empty alpha plane means fully opaque.
QImage fromPlanes(const Plane &r, const Plane &g, const Plane &b, const Plane &a, QImage::Format format)
{
    QImage image(int(r.at(0).size()), int(r.size()), format);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba(r[y][x], g[y][x], b[y][x], a.isEmpty() ? 255 : a[y][x]));
    }
    return image;
}

// The sample function, for example qRed, picks one channel from each pixel in row order.
Plane plane(const QImage &image, int (*sample)(QRgb))
{
    Plane out;
    for (int y = 0; y < image.height(); ++y) {
        QList<int> row;
        for (int x = 0; x < image.width(); ++x)
            row.append(sample(image.pixel(x, y)));
        out.append(row);
    }
    return out;
}

// A 3 x 2 picture doubled. Targets sit at source positions x / 3 and y / 4;
// the expected samples are the exact bilinear values rounded with halves to
// even (8.5 -> 8, 1.5 -> 2, 110.5 -> 110, 79.5 -> 80), worked out by hand.
const Plane SourceR = {{0, 60, 120}, {40, 100, 200}};
const Plane SourceG = {{1, 8, 3}, {2, 9, 6}};
const Plane SourceB = {{10, 11, 10}, {12, 13, 12}};
const Plane SourceA = {{255, 126, 0}, {0, 64, 239}};

// Worked example for target (4, 1): source x is 4/3 and y is 1/4. Red is 80 on the top row and
// 133.3 on the bottom one, and a quarter of the way down gives 93.3, stored as 93.
const Plane DoubledR = {{0, 20, 40, 60, 80, 100},
                        {10, 30, 50, 70, 93, 117},
                        {20, 40, 60, 80, 107, 133},
                        {30, 50, 70, 90, 120, 150}};
const Plane DoubledG = {{1, 3, 6, 8, 6, 5}, {1, 4, 6, 8, 7, 5}, {2, 4, 6, 8, 7, 6}, {2, 4, 6, 9, 8, 6}};
const Plane DoubledB = {{10, 10, 11, 11, 11, 10},
                        {10, 11, 11, 12, 11, 11},
                        {11, 11, 12, 12, 12, 11},
                        {12, 12, 12, 12, 12, 12}};
const Plane DoubledA = {{255, 212, 169, 126, 84, 42},
                        {191, 164, 137, 110, 94, 77},
                        {128, 117, 106, 95, 103, 111},
                        {64, 69, 74, 80, 113, 146}};

using zenttest::EncodedPicture;

} // namespace

class TestPictureResize : public QObject {
    Q_OBJECT
private slots:
    void colourPictureWithAlpha()
    {
        QImage picture = fromPlanes(SourceR, SourceG, SourceB, SourceA, QImage::Format_ARGB32);
        ResizePNG(picture, 2.0);
        QCOMPARE(picture.size(), QSize(6, 4));
        QVERIFY(picture.hasAlphaChannel());
        QCOMPARE(plane(picture, qRed), DoubledR);
        QCOMPARE(plane(picture, qGreen), DoubledG);
        QCOMPARE(plane(picture, qBlue), DoubledB);
        QCOMPARE(plane(picture, qAlpha), DoubledA);
    }

    // The expected colour planes are the same as with alpha, so colour is interpolated without
    // weighting by alpha, and no alpha channel is added to a format that had none.
    void colourPictureWithoutAlpha_data()
    {
        QTest::addColumn<int>("format");
        QTest::newRow("32-bit") << int(QImage::Format_RGB32);
        QTest::newRow("24-bit") << int(QImage::Format_RGB888);
        QTest::newRow("bgr") << int(QImage::Format_BGR888);
    }

    void colourPictureWithoutAlpha()
    {
        QFETCH(int, format);
        QImage picture = fromPlanes(SourceR, SourceG, SourceB, {}, QImage::Format(format));
        ResizePNG(picture, 2.0);
        QCOMPARE(picture.size(), QSize(6, 4));
        QVERIFY(!picture.hasAlphaChannel());
        QCOMPARE(plane(picture, qRed), DoubledR);
        QCOMPARE(plane(picture, qGreen), DoubledG);
        QCOMPARE(plane(picture, qBlue), DoubledB);
    }

    void halfSize()
    {
        // A uniform fill must stay exactly uniform, with 100 × 50 halved to 50 × 25.
        QImage picture(100, 50, QImage::Format_RGB32);
        picture.fill(qRgb(10, 200, 30));
        ResizePNG(picture, 0.5);
        QCOMPARE(picture.size(), QSize(50, 25));
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x)
                QCOMPARE(picture.pixel(x, y), qRgb(10, 200, 30));
        }
    }

    void tinyResultKeepsSizeAndIsResampled()
    {
        // 3 x 3 by 0.5 would be 2 x 2: the size stays and the picture is
        // resampled to it, targets at source positions 0, 2/3 and 4/3.
        const Plane columns = {{0, 30, 60}, {0, 30, 60}, {0, 30, 60}};
        const Plane rows = {{0, 0, 0}, {30, 30, 30}, {60, 60, 60}};
        QImage picture = fromPlanes(columns, rows, columns, {}, QImage::Format_RGB32);
        ResizePNG(picture, 0.5);
        QCOMPARE(picture.size(), QSize(3, 3));
        // Red runs 0, 30, 60 across, so targets at 0, 2/3 and 4/3 sample 0, 20 and 40. Green does
        // the same down the rows.
        QCOMPARE(plane(picture, qRed), (Plane{{0, 20, 40}, {0, 20, 40}, {0, 20, 40}}));
        QCOMPARE(plane(picture, qGreen), (Plane{{0, 0, 0}, {20, 20, 20}, {40, 40, 40}}));
    }

    // Unlike the 3 × 3 case, a result one pixel wide is accepted here: 4 × 40 by 0.25 becomes 1 ×
    // 10.
    void onlyOneDimensionSmall()
    {
        QImage picture(4, 40, QImage::Format_RGB32);
        picture.fill(Qt::red);
        ResizePNG(picture, 0.25);
        QCOMPARE(picture.size(), QSize(1, 10));
    }

    // Every row must come back with the same pixels and format: palette and grey pictures,
    // one-pixel lines, zero, negative, not-a-number or huge factors, and a null image.
    void picturesLeftAlone_data()
    {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<double>("factor");

        QImage indexed(4, 4, QImage::Format_Indexed8);
        indexed.setColorTable({qRgb(0, 0, 0), qRgb(255, 0, 0)});
        indexed.fill(1);
        indexed.setPixel(1, 1, 0);
        QTest::newRow("palette") << indexed << 2.0;

        QImage grey(4, 4, QImage::Format_Grayscale8);
        grey.fill(Qt::gray);
        QTest::newRow("grey") << grey << 2.0;

        QImage line(1, 8, QImage::Format_ARGB32);
        line.fill(Qt::blue);
        QTest::newRow("one pixel wide") << line << 2.0;
        // Rotating the 1 × 8 line gives an 8 × 1 picture for the one-pixel-high row.
        QTest::newRow("one pixel high") << line.transformed(QTransform().rotate(90)) << 2.0;

        QImage colour(4, 4, QImage::Format_RGB32);
        colour.fill(Qt::green);
        // The odd corner pixel makes the picture non-uniform, so any resampling would show in the
        // comparison.
        colour.setPixel(0, 0, qRgb(1, 2, 3));
        QTest::newRow("zero factor") << colour << 0.0;
        QTest::newRow("negative factor") << colour << -1.0;
        QTest::newRow("no number") << colour << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("too large") << colour << 1e12;
        QTest::newRow("null") << QImage() << 2.0;
    }

    void pngFilesGoByTheirOwnColourType_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("colorType");
        QTest::addColumn<QSize>("rescaled");

        // This file has alpha yet keeps its 4 × 4 size, as do the palette and grey files, while
        // the rgb files come out 8 × 8. The file's colour type decides, not the QImage format.
        QTest::newRow("grey with alpha") << zenttest::GreyAlphaPng()
                                         << int(PngGreyAlpha) << QSize(4, 4);
        QTest::newRow("rgb with alpha")
            << zenttest::HandMadePng(PngRgba, QByteArray("\x10\x20\x30\xff\x40\x50\x60\x80\x70\x80\x90\x00\xa0\xb0\xc0\xff", 16))
            << int(PngRgba) << QSize(8, 8);
        QImage indexed(4, 4, QImage::Format_Indexed8);
        indexed.setColorTable({qRgba(0, 0, 0, 0), qRgba(255, 0, 0, 255)});
        indexed.fill(1);
        indexed.setPixel(1, 1, 0);
        QTest::newRow("palette with transparency") << EncodedPicture(indexed) << int(PngPalette) << QSize(4, 4);
        QImage grey(4, 4, QImage::Format_Grayscale8);
        grey.fill(Qt::gray);
        QTest::newRow("grey") << EncodedPicture(grey) << int(PngGrey) << QSize(4, 4);
        QImage colour(4, 4, QImage::Format_RGB32);
        colour.fill(Qt::green);
        QTest::newRow("rgb") << EncodedPicture(colour) << int(PngRgb) << QSize(8, 8);
    }

    void pngFilesGoByTheirOwnColourType()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, colorType);
        QFETCH(QSize, rescaled);
        QCOMPARE(PngColorType(file), colorType);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.png"));
        QFile out(path);
        // LoadPngPicture reads from a path, so the bytes go into a temporary directory. Closing
        // first puts them on disk before the load.
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file);
        out.close();

        QImage picture;
        QVERIFY(LoadPngPicture(path, &picture));
        QCOMPARE(RecordedPngColorType(picture), colorType);
        const QImage before = picture.copy();
        ResizePNG(picture, 2.0);
        QCOMPARE(picture.size(), rescaled);
        // When the size did not change, the pixels must not change either.
        if (rescaled == before.size())
            QCOMPARE(picture, before);
        // A rescaled picture still knows what its file was.
        QCOMPARE(RecordedPngColorType(picture), colorType);
    }

    void notPngData()
    {
        // Data without the PNG signature gives -1, and so does the signature alone with nothing
        // after it. A missing file makes LoadPngPicture return false.
        QCOMPARE(PngColorType(QByteArray("GIF89a and more bytes than a header has")), -1);
        QCOMPARE(PngColorType(QByteArray("\x89PNG\r\n\x1a\n", 8)), -1);
        QImage picture;
        QVERIFY(!LoadPngPicture(QStringLiteral("/no/such/file.png"), &picture));
    }

    void picturesLeftAlone()
    {
        QFETCH(QImage, picture);
        QFETCH(double, factor);
        // copy() gives a separate image, so the comparison sees the picture as it was before
        // ResizePNG.
        const QImage before = picture.copy();
        ResizePNG(picture, factor);
        QCOMPARE(picture, before);
        QCOMPARE(picture.format(), before.format());
    }
};

ZENT_TEST_MAIN_CORE(TestPictureResize)
#include "tst_picture_resize.moc"

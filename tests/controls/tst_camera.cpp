/*
 * Tests the web-camera picture control, its TWebImage base, and the web-page and browser
 * placeholders. The pure helpers for picture placement and centred text lines are checked alone.
 * The camera is driven through a scripted fetcher whose jobs finish only when Finish is called, so
 * start, tick, stop and address changes can be followed step by step. Real downloads go to a
 * loopback HTTP server to check decoding, content-type and connection errors, and which picture is
 * kept after each failure. Rendered widgets show the box drawn without a picture, the one-time
 * definition text and that the browser refuses the order badge.
 */
#include "ZentTest.h"

#include "PixelChecks.h"
#include "RenderedWidget.h"

#include "LoopbackHttpServer.h"

#include "controls/widgets/ComponentStream.h"
#include "controls/widgets/DrawingOrder.h"
#include "controls/widgets/KivWebBrowserPanel.h"
#include "controls/widgets/NImage.h"
#include "controls/PlaceholderText.h"
#include "controls/SimpleTimer.h"
#include "controls/widgets/ZentWebBrowser.h"
#include "platform/network/WebPictureFetch.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

// Encodes an image filled with one colour in the given format, 8 × 8 unless a size is given.
QByteArray encoded(QColor color, const char *format, QSize size = QSize(8, 8))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return zenttest::EncodedPicture(image, format);
}

// A download that finishes only when the test says so.
class ScriptedJob : public TWebFetchJob {
public:
    using TWebFetchJob::TWebFetchJob;
    // Only records the abort; the job stays alive and can still be finished.
    void Abort() override { aborted = true; }
    // Emits Finished with whatever result is passed: success flag, bytes and error text.
    void Finish(const TWebFetchResult &result) { emit Finished(result); }
    bool aborted = false;
};

class ScriptedFetcher : public TWebFetcher {
public:
    // Records every address asked for and hands out a new scripted job parented to the caller's
    // object, so the camera owns its lifetime.
    TWebFetchJob *Fetch(const QString &address, QObject *parent) override
    {
        addresses << address;
        auto *job = new ScriptedJob(parent);
        jobs << job;
        return job;
    }
    QStringList addresses;
    // A QPointer turns null if the camera deletes a job; the address-change check accepts that in
    // place of an abort.
    QList<QPointer<ScriptedJob>> jobs;
};

// Waits for the end of the camera's download under way.
bool downloaded(TNImage &camera)
{
    // The spies listen from here on. The wait ends at the first of the two signals or after 10
    // seconds, and only a completion counts as success.
    QSignalSpy complete(&camera, &TWebImage::OnDownLoadComplete);
    QSignalSpy error(&camera, &TWebImage::OnDownLoadError);
    return QTest::qWaitFor([&] { return !complete.isEmpty() || !error.isEmpty(); }, 10000) && !complete.isEmpty();
}

} // namespace

class TestCamera : public QObject {
    Q_OBJECT
private slots:
    void placements_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QList<QRect>>("rects");
        const QSize control(50, 40);
        Q_UNUSED(control);
        // For a 50 × 40 control, right and bottom placements use control minus picture: 50 − 10 =
        // 40 and 40 − 8 = 32.
        QTest::newRow("top left") << int(TPicturePosition::bpTopLeft) << QSize(10, 8) << QList<QRect>{{0, 0, 10, 8}};
        QTest::newRow("top right") << int(TPicturePosition::bpTopRight) << QSize(10, 8)
                                   << QList<QRect>{{40, 0, 10, 8}};
        // A picture wider than the control is pinned to the left edge instead of getting a
        // negative x.
        QTest::newRow("top right, wider than the control")
            << int(TPicturePosition::bpTopRight) << QSize(60, 8) << QList<QRect>{{0, 0, 60, 8}};
        QTest::newRow("bottom left") << int(TPicturePosition::bpBottomLeft) << QSize(10, 8)
                                     << QList<QRect>{{0, 32, 10, 8}};
        QTest::newRow("bottom right") << int(TPicturePosition::bpBottomRight) << QSize(10, 8)
                                      << QList<QRect>{{40, 32, 10, 8}};
        // Centring floors halves: (50 − 11) / 2 = 19.5 gives 19 and (40 − 9) / 2 = 15.5 gives 15.
        // (50 − 53) / 2 = −1.5 gives −2, so an oversized picture does go negative.
        QTest::newRow("centre") << int(TPicturePosition::bpCenter) << QSize(11, 9) << QList<QRect>{{19, 15, 11, 9}};
        QTest::newRow("centre, larger than the control")
            << int(TPicturePosition::bpCenter) << QSize(53, 40) << QList<QRect>{{-2, 0, 53, 40}};
        // Tiles cover the whole control, partial tiles included: a 30 × 25 picture needs two
        // columns and two rows for 50 × 40.
        QTest::newRow("tiled") << int(TPicturePosition::bpTiled) << QSize(30, 25)
                               << QList<QRect>{{0, 0, 30, 25}, {30, 0, 30, 25}, {0, 25, 30, 25}, {30, 25, 30, 25}};
        // A zero width produces no tiles at all.
        QTest::newRow("tiled, no width") << int(TPicturePosition::bpTiled) << QSize(0, 25) << QList<QRect>{};
        QTest::newRow("stretched") << int(TPicturePosition::bpStretched) << QSize(10, 8)
                                   << QList<QRect>{{0, 0, 50, 40}};
    }

    void placements()
    {
        QFETCH(int, position);
        QFETCH(QSize, picture);
        QFETCH(QList<QRect>, rects);
        QCOMPARE(PicturePlacements(QSize(50, 40), picture, TPicturePosition(position)), rects);
    }

    void defaultsFromThePaletteAndFromARecord()
    {
        TNImage placed;
        placed.resize(9, 9);
        // InitDefaults grows a 9 × 9 control to 60 × 60, sets a 2000 ms interval and stretched
        // pictures, and leaves the camera stopped.
        placed.InitDefaults();
        QCOMPARE(placed.size(), QSize(60, 60));
        QCOMPARE(placed.Intervalo(), 2000);
        QCOMPARE(placed.PicturePosition(), TPicturePosition::bpStretched);
        QVERIFY(!placed.Running());

        TNImage read;
        read.resize(9, 9);
        read.SetIntervalo(700);
        // InitAfterLoad keeps the size and interval already set.
        read.InitAfterLoad();
        QCOMPARE(read.size(), QSize(9, 9));
        QCOMPARE(read.Intervalo(), 700);
        QCOMPARE(read.PicturePosition(), TPicturePosition::bpStretched);

        TNImage wide;
        wide.resize(9, 50);
        // A 9 × 50 control keeps its size, so the growth to 60 × 60 does not apply to every small
        // control.
        wide.InitDefaults();
        QCOMPARE(wide.size(), QSize(9, 50));
    }

    void startRules_data()
    {
        QTest::addColumn<int>("intervalo");
        QTest::addColumn<int>("timer");
        // Intervals under 200 ms, negatives included, fall back to 2000; from 200 upward they are
        // kept.
        QTest::newRow("below the minimum") << 150 << 2000;
        QTest::newRow("negative") << -5 << 2000;
        QTest::newRow("at the minimum") << 200 << 200;
        QTest::newRow("half a second") << 500 << 500;
    }

    void startRules()
    {
        QFETCH(int, intervalo);
        QFETCH(int, timer);
        auto fetcher = std::make_shared<ScriptedFetcher>();
        TNImage camera;
        camera.SetFetcher(fetcher);
        camera.StoreImagem(QStringLiteral("http://127.0.0.1:1/cam.jpg"));
        camera.SetIntervalo(intervalo);
        QVERIFY(fetcher->addresses.isEmpty()); // stored, not fetched
        QVERIFY(!camera.RefreshTimer());
        camera.StartCamera();
        // StartCamera fetches the stored address at once, copies it into URL, creates an enabled
        // refresh timer and writes the corrected interval back into Intervalo.
        QCOMPARE(fetcher->addresses, QStringList{QStringLiteral("http://127.0.0.1:1/cam.jpg")});
        QCOMPARE(camera.URL(), camera.Imagem());
        QVERIFY(camera.RefreshTimer());
        QCOMPARE(int(camera.RefreshTimer()->Interval()), timer);
        QVERIFY(camera.RefreshTimer()->Enabled());
        QCOMPARE(camera.Intervalo(), timer);
    }

    void ticksRefetchWhileRunning()
    {
        auto fetcher = std::make_shared<ScriptedFetcher>();
        TNImage camera;
        camera.SetFetcher(fetcher);
        camera.StoreImagem(QStringLiteral("http://127.0.0.1:1/a.jpg"));
        camera.StartCamera();
        const TSimpleTimer *timer = camera.RefreshTimer();
        // A tick calls the timer's handler directly with the timer, as the timer would on expiry.
        auto tick = [&] { timer->OnTimer()(const_cast<TSimpleTimer *>(timer)); };

        // The first picture is still coming: a tick waits for it.
        tick();
        // While a download is under way, a tick starts no new fetch; after Finish, the next tick
        // fetches again.
        QCOMPARE(fetcher->addresses.size(), 1);
        fetcher->jobs.last()->Finish({true, encoded(Qt::red, "PNG"), {}});
        tick();
        QCOMPARE(fetcher->addresses.size(), 2);
        // A failed download also frees the camera for the next tick.
        fetcher->jobs.last()->Finish({false, {}, QStringLiteral("Cannot open URL x")});

        // A new address replaces the download under way.
        tick();
        // The third fetch, started by that tick, is replaced: a new address is fetched at once,
        // and the pending job is aborted or deleted.
        camera.SetImagem(QStringLiteral("http://127.0.0.1:1/b.jpg"));
        QCOMPARE(fetcher->addresses.size(), 4);
        QVERIFY(fetcher->jobs.at(2).isNull() || fetcher->jobs.at(2)->aborted);

        camera.StopCamera();
        // After StopCamera, finishing the last job and ticking start nothing more.
        QVERIFY(!timer->Enabled());
        QVERIFY(!camera.Running());
        fetcher->jobs.last()->Finish({false, {}, QString()});
        tick();
        QCOMPARE(fetcher->addresses.size(), 4);

        // Started again, it refreshes again.
        camera.StartCamera();
        // StartCamera reuses the same timer object and enables it again.
        QCOMPARE(camera.RefreshTimer(), timer);
        QVERIFY(timer->Enabled());
    }

    void intervalReachesARunningTimer()
    {
        auto fetcher = std::make_shared<ScriptedFetcher>();
        TNImage camera;
        camera.SetFetcher(fetcher);
        camera.SetIntervalo(900);
        camera.StartCamera();
        // There is no address to fetch, yet the timer exists, and a later interval reaches it
        // directly.
        QVERIFY(fetcher->addresses.isEmpty()); // nothing to fetch yet
        camera.SetIntervalo(1500);
        QCOMPARE(int(camera.RefreshTimer()->Interval()), 1500);
    }

    // Pictures served from this computer: what fails leaves the last picture.
    void picturesOverHttp()
    {
        LoopbackHttpServer server;
        QVERIFY(server.isListening());
        // The served files set up the failure cases: HTML is not an image, and bad.jpg claims an
        // upper-case image type but cannot be decoded.
        server.addFile(QStringLiteral("/cam.png"), encoded(Qt::red, "PNG"), false, "image/png");
        server.addFile(QStringLiteral("/cam.jpg"), encoded(Qt::blue, "JPEG"), false, "image/jpeg");
        server.addFile(QStringLiteral("/page.html"), "<html></html>", false, "text/html");
        server.addFile(QStringLiteral("/bad.jpg"), "not a picture at all", false, "IMAGE/JPEG");

        TNImage camera;
        camera.resize(8, 8);
        QSignalSpy errors(&camera, &TWebImage::OnDownLoadError);
        camera.SetImagem(server.url(QStringLiteral("/cam.png")).toString());
        QVERIFY(downloaded(camera));
        QCOMPARE(camera.WebPicture().Image().pixelColor(2, 2), QColor(Qt::red));
        QCOMPARE(zenttest::RenderedOver(camera).pixelColor(4, 4), QColor(Qt::red));

        // Points the camera at path. It succeeds only if the download fails with one error
        // starting with message and the red picture stays.
        auto keepsRed = [&](const QString &path, const QString &message) {
            errors.clear();
            camera.SetImagem(server.url(path).toString());
            if (downloaded(camera))
                return false;
            return errors.size() == 1 && errors.at(0).at(0).toString().startsWith(message)
                && camera.WebPicture().Image().pixelColor(2, 2) == QColor(Qt::red);
        };
        QVERIFY(keepsRed(QStringLiteral("/missing.png"), QStringLiteral("Cannot open URL http://127.0.0.1:")));
        QVERIFY(keepsRed(QStringLiteral("/page.html"), QStringLiteral("Resource is not of image type : ")));
        QVERIFY(keepsRed(QStringLiteral("/bad.jpg"), QStringLiteral("Could not load image. Invalid format")));

        camera.SetImagem(server.url(QStringLiteral("/cam.jpg")).toString());
        QVERIFY(downloaded(camera));
        // JPEG is lossy, so blue is checked by range, not by exact colour.
        const QColor blue = camera.WebPicture().Image().pixelColor(2, 2);
        QVERIFY(blue.blue() > 200 && blue.red() < 50);
        // Each SetImagem made here costs at least one request.
        QVERIFY(server.requests >= 5);
    }

    void noServerKeepsThePicture()
    {
        LoopbackHttpServer server;
        server.addFile(QStringLiteral("/cam.png"), encoded(Qt::red, "PNG"), false, "image/png");
        const quint16 port = server.serverPort();
        TNImage camera;
        camera.SetImagem(server.url(QStringLiteral("/cam.png")).toString());
        QVERIFY(downloaded(camera));
        // With the server closed, the next address on the same port fails to connect, and the red
        // picture stays.
        server.close();
        QSignalSpy errors(&camera, &TWebImage::OnDownLoadError);
        camera.SetImagem(QStringLiteral("http://127.0.0.1:%1/other.png").arg(port));
        QVERIFY(!downloaded(camera));
        QCOMPARE(errors.size(), 1);
        QCOMPARE(camera.WebPicture().Image().pixelColor(0, 0), QColor(Qt::red));
    }

    void fileAddressesInAnyCase()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("quadro.png"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(encoded(Qt::green, "PNG", QSize(3, 5)));
        file.close();
        // The file scheme is matched in any case. Such addresses are read from disk at once, never
        // through the fetcher.
        for (const QString &prefix : {QStringLiteral("FILE://"), QStringLiteral("file://"), QStringLiteral("File://")}) {
            TWebImage image;
            auto fetcher = std::make_shared<ScriptedFetcher>();
            image.SetFetcher(fetcher);
            image.SetURL(prefix + path);
            QVERIFY(fetcher->addresses.isEmpty());
            QCOMPARE(image.WebPicture().Image().size(), QSize(3, 5));
        }
        TWebImage missing;
        missing.SetURL(QStringLiteral("FILE://") + dir.filePath(QStringLiteral("nada.png")));
        // A missing file leaves the picture empty.
        QVERIFY(missing.WebPicture().Empty());
    }

    void withoutAddressTheCameraBox()
    {
        TNImage camera;
        camera.resize(60, 40);
        const QImage image = zenttest::RenderedOver(camera);
        // Without an address the camera draws a box: black edge, white inside.
        QCOMPARE(image.pixelColor(0, 0), QColor(Qt::black));
        QCOMPARE(image.pixelColor(59, 39), QColor(Qt::black));
        QCOMPARE(image.pixelColor(3, 3), QColor(Qt::white));
        QCOMPARE(image.pixelColor(56, 36), QColor(Qt::white));
    }

    // Set through its property, a camera whose download failed has an address
    // and no picture: it draws nothing.
    void failedFirstFetchDrawsNothing()
    {
        auto fetcher = std::make_shared<ScriptedFetcher>();
        TNImage camera;
        camera.resize(30, 30);
        camera.SetFetcher(fetcher);
        camera.SetImagem(QStringLiteral("http://127.0.0.1:1/cam.jpg"));
        QCOMPARE(fetcher->addresses.size(), 1);
        // The first fetch fails, so there is no picture, and nothing is drawn, not even the box.
        fetcher->jobs.last()->Finish({false, {}, QStringLiteral("Cannot open http connection")});
        const QColor background(10, 200, 10);
        const QImage image = zenttest::RenderedOver(camera, background);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x)
                QCOMPARE(image.pixelColor(x, y), background);
    }

    // A copy read from a stream (a paste) of a camera read from its screen
    // record keeps the address, fetches nothing and shows the box at once,
    // as its original does.
    void cameraReadFromAStreamShowsItsBox()
    {
        TNImage camera;
        camera.resize(60, 40);
        camera.StoreImagem(QStringLiteral("http://127.0.0.1:1/cam.jpg"));
        camera.InitAfterLoad();

        QWidget parent;
        parent.resize(100, 100);
        const TComponentReadResult read =
            ReadComponentList(WriteComponentList({&camera}), &parent, TComponentReadHooks{});
        QVERIFY2(read.Ok(), qPrintable(read.error));
        auto *copy = qobject_cast<TNImage *>(read.components.value(0));
        QVERIFY(copy);
        QCOMPARE(copy->Imagem(), QStringLiteral("http://127.0.0.1:1/cam.jpg"));
        // The copy holds the address in Imagem but has an empty URL and no download, as before
        // StartCamera.
        QCOMPARE(copy->URL(), QString());
        QVERIFY(!copy->Downloading());
        QCOMPARE(copy->size(), QSize(60, 40));
        const QImage image = zenttest::RenderedOver(*copy);
        QCOMPARE(image.pixelColor(0, 0), QColor(Qt::black));
        QCOMPARE(image.pixelColor(59, 39), QColor(Qt::black));
        QCOMPARE(image.pixelColor(3, 3), QColor(Qt::white));
        // Once read, a new address is fetched at once, as on any camera.
        auto fetcher = std::make_shared<ScriptedFetcher>();
        copy->SetFetcher(fetcher);
        copy->SetImagem(QStringLiteral("http://127.0.0.1:1/outra.jpg"));
        QCOMPARE(fetcher->addresses, QStringList{QStringLiteral("http://127.0.0.1:1/outra.jpg")});
    }

    void definitionTextShowsOnce()
    {
        TNImage camera;
        camera.resize(120, 60);
        camera.SetFetcher(std::make_shared<ScriptedFetcher>());
        camera.StoreImagem(QStringLiteral("http://127.0.0.1:1/cam.jpg"));
        camera.InitAfterLoad();
        // After InitAfterLoad with an address, the definition text waits for the first paint.
        QVERIFY(camera.DefinitionTextPending());
        const QImage first = zenttest::RenderedOver(camera);
        QCOMPARE(first.pixelColor(2, 2), QColor(Qt::white));
        // That first paint clears the pending flag, so the text is drawn only once.
        QVERIFY(!camera.DefinitionTextPending());
        // The box with "Câmera" is what stays.
        QCOMPARE(zenttest::RenderedOver(camera).pixelColor(2, 2), QColor(Qt::white));
        // A later render differs from the first, which shows the text is gone.
        QVERIFY(first != zenttest::RenderedOver(camera));
    }

    void centredLines()
    {
        // Offsets floor the half: (50 − 21) / 2 = 14.5 gives 14, and (10 − 13) / 2 = −1.5 gives
        // −2.
        QCOMPARE(CentredOffset(50, 20), 15);
        QCOMPARE(CentredOffset(50, 21), 14);
        QCOMPARE(CentredOffset(10, 13), -2);
        // Each line is centred across 100 pixels: (100 − 60) / 2 = 20, and (100 − 81) / 2 = 9.5
        // floored to 9. The two lines sit at y 15 and y 28.
        const TCentredLines lines = CentredLines(QSize(100, 40), QSize(60, 10), QSize(81, 10));
        QCOMPARE(lines.first, QPoint(20, 15));
        QCOMPARE(lines.second, QPoint(9, 28));
    }

    void webPagePlaceholderLines()
    {
        TKivWebBrowserPanel page;
        QVERIFY(page.IsWindowed());
        QVERIFY(page.AcceptsControls());
        // Without an address the placeholder is one line. With a caption and an address it is the
        // caption line followed by the address.
        QCOMPARE(page.PlaceholderLines(), QStringList{QStringLiteral(" Página Web não definida ")});
        page.SetCaption(QStringLiteral("Portaria"));
        page.SetEndereco(QStringLiteral("http://127.0.0.1/"));
        QCOMPARE(page.PlaceholderLines(),
                 (QStringList{QStringLiteral("Portaria Página Web definida: "), QStringLiteral("http://127.0.0.1/")}));
        page.resize(200, 60);
        page.SetShowOrder(true);
        page.SetOrderIndex(4);
        const QImage image = zenttest::RenderedOver(page);
        QCOMPARE(image.pixelColor(2, 2), QColor(Qt::white));
        QCOMPARE(image.pixelColor(0, 30), QColor(Qt::black));
    }

    void browserHasNoBadge()
    {
        TZentWebBrowser browser;
        browser.resize(80, 40);
        browser.SetOrderIndex(3);
        // The browser ignores show order, both from the shared ApplyShowOrder and from its own
        // setter, and has no order badge.
        ApplyShowOrder({&browser}, true);
        browser.SetShowOrder(true);
        QVERIFY(!browser.ShowOrder());
        QVERIFY(!browser.HasOrderBadge());
        browser.SetEndereco(QStringLiteral("http://127.0.0.1/casa"));
        // Setting Endereco only stores the address; Navigate is what changes LocationURL.
        QVERIFY(browser.LocationURL().isEmpty()); // storing does not navigate
        browser.Navigate(browser.Endereco());
        QCOMPARE(browser.LocationURL(), QStringLiteral("http://127.0.0.1/casa"));
        // No red badge pixel in the top-right corner.
        const QImage image = zenttest::RenderedOver(browser);
        // In the corner where a badge would sit, red may be at most 40 above green.
        for (int y = 0; y < 8; ++y)
            for (int x = 60; x < 80; ++x)
                QVERIFY(image.pixelColor(x, y).red() <= image.pixelColor(x, y).green() + 40);
    }
};

ZENT_TEST_MAIN_GUI(TestCamera)
#include "tst_camera.moc"

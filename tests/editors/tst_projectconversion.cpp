/*
 * Tests converting a project to a new screen size: rescaling object geometry, renaming referenced
 * pictures, resampling PNGs, and the ProjectConversion flow. Every test starts from the sample
 * project built by fixtureProject. Where a test needs pictures, it writes them into a folder from
 * makeProjectFolder inside the one temporary directory the test object owns. Conversion tests call
 * setNewSize first. They then either call prepare, convertPicture for each listed picture and
 * finish, or call writeProject alone. They check the files written and also the files that must
 * stay byte for byte, including what a conversion killed midway leaves for the next one.
 */
#include "ZentTest.h"
#include "KilledAtStep.h"
#include "HandMadePng.h"
#include "PixelChecks.h"
#include "SampleProjectBuilder.h"
#include "TestFiles.h"

#include "core/files/ConvertedProjectWriter.h"
#include "core/files/ProjectFileReader.h"
#include "core/model/PictureResize.h"
#include "core/model/PngColorType.h"
#include "editors/ProjectConversion.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace {

using zenttest::WritePng;

// Every pixel gets the same opaque colour, so a resized copy keeps that colour and only its size
// shows what the resize did.
QImage solid(int width, int height, QImage::Format format = QImage::Format_RGB32)
{
    QImage picture(width, height, format);
    picture.fill(QColor(10, 200, 30));
    return picture;
}

// The sample every conversion test starts from: 240 x 320, one screen with
// an object of each kind, pictures on the screen, the button, the feedback
// button (one of its two files missing) and the slider.
ProjectModel fixtureProject()
{
    // The screen's background picture is the first picture reference the rescale pass lists, ahead
    // of the button's and the slider's.
    TJanelas screen = SampleScreen(u"Tela 1"_s, 0).image(u"T_3.png"_s).colour(0xFFFFFF);
    screen = SampleScreen(screen)
                 .add(SampleButton().at(10, 20, 50, 30).font(u"Arial"_s, 8).image(u"Botao.PNG"_s).ids(1, 0, 0,
                                                                                                      u"Botao1"_s))
                 .add(SampleFeedbackButton().at(11, 21, 41, 31).font(u"Arial"_s, 9).states(u"Liga"_s, u"Desliga"_s,
                                                                                          u"On.png"_s, u"Off.png"_s))
                 .add(SampleSlider().at(12, 22, 100, 20).bar(4, 1, 2, 3, 5, 10).ids(3, 0, 2, u"Barra"_s))
                 .add(SampleClock().at(13, 23, 60, 20).font(u"Arial"_s, 10).ids(7, 0, 3, u"Relogio"_s))
                 .add(SampleBattery().at(14, 24, 30, 60).cell(2, 5, 3).font(u"Arial"_s, 6).ids(8, 0, 4))
                 .add(SampleCamera().at(15, 25, 120, 90).ids(9, 0, 5))
                 .add(SampleWeb().at(16, 26, 200, 100).ids(10, 0, 6))
                 .add(SampleSignalMonitor().at(17, 27, 33, 33).font(u"Arial"_s, 7).ids(11, 0, 7));
    // The slider's thumb picture is set after the screen is built, so Cursor.png becomes a third
    // picture reference on this screen.
    screen.trackbars[0].thumbimage = u"Cursor.png"_s;
    // The builder gives a 240 x 320 project, and the tests' new sizes are divided by these numbers
    // to get the factors, for example 480 / 240 = 2.0.
    ProjectModel model = SampleProjectBuilder::newProject()
                             .name(u"Casa"_s)
                             .screenSize(240, 320)
                             .objectSeed(12)
                             .scene(u"Boa Noite"_s, 1, 40)
                             .sound(u"Campainha"_s, 0, u"campainha.wav"_s, 12)
                             .module(u"AA"_s, u"Dimmer Sala"_s, 203)
                             .commandClass(u"Luzes"_s, {})
                             .monitorGroup(u"Portas"_s, {})
                             .project();
    // The built screen replaces the first screen of the first menu, which is the one every test
    // reads back through menus[0].janelas[0].
    model.menus[0].janelas[0] = screen;
    model.ProjectDescription = u"Casa de praia"_s;
    // These flags are read back after conversion, so the written file must carry them over
    // unchanged.
    model.UseAccelerometer = true;
    model.UseShake = true;
    // The IR and RTC modules are added by hand with one IR setup entry and one empty agenda entry,
    // so the converted file also has to write these lists.
    TCModulosIR ir;
    ir.mac = u"CC"_s;
    ir.nome = u"TV"_s;
    ir.tipo = 903;
    ir.irsetup.append({u"Ligar"_s, 1});
    model.irModules.append(ir);
    TModuloRTC rtc;
    rtc.rtcmac = u"DD"_s;
    rtc.rtcnome = u"Agenda"_s;
    rtc.rtctipo = 801;
    rtc.agenda.append(TAgenda{});
    model.rtcModules.append(rtc);
    return model;
}

} // namespace

// Each slot starts from the fixture, changes one thing and checks the outcome, sharing m_dir for
// every folder it creates. Slots with a _data partner run once per row, and
// oversizedPicturesAreRefused names its folders after the row tag so rows do not collide.
class TestProjectConversion : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // A project folder with the fixture's pictures; not "On.png"
    // ("Off.png" is there but holds too little to be a picture).
    ProjectFolders makeProjectFolder(const QString &name)
    {
        // Each call uses its own subfolder of m_dir, so the pictures one test changes, such as the
        // broken Botao.PNG, do not leak into another test.
        const ProjectFolders folders = ProjectFolders::forProjectFile(m_dir.filePath(name + u"/Casa.zif"_s));
        QDir().mkpath(folders.ImagesFolder);
        WritePng(folders.ImagesFolder + u"T_3.png"_s, solid(24, 32));
        // The button picture is written with an alpha channel, so at least one RGBA picture goes
        // through the full conversion.
        WritePng(folders.ImagesFolder + u"Botao.PNG"_s, solid(10, 6, QImage::Format_ARGB32));
        WritePng(folders.ImagesFolder + u"Cursor.png"_s, solid(1, 1));
        // Exactly 8 bytes sits at the limit that pictureNames checks: a file must hold more than 8
        // bytes before it is renamed and listed, so Off.png stays as it is.
        QFile small(folders.ImagesFolder + u"Off.png"_s);
        small.open(QIODevice::WriteOnly);
        small.write("12345678");
        return folders;
    }

private slots:
    // Every test writes below m_dir, so a temporary directory that could not be made would fail
    // each test for an unrelated reason.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Lengths scale by Floor(value x factor), each on its own axis.
    void rescaleArithmetic_data()
    {
        QTest::addColumn<int>("newWidth");
        QTest::addColumn<int>("newHeight");
        QTest::addColumn<QList<int>>("button");  // left, top, width, height, font size
        QTest::addColumn<QList<int>>("battery"); // left, top, width, heigth, border, pole, edge, font
        QTest::addColumn<int>("sliderBar");
        // At factor 2 every length doubles exactly. The battery's border 2, pole 5 and edge 3
        // become 4, 10 and 6, and the slider bar 10 becomes 20.
        QTest::newRow("twice, kept proportion") << 480 << 640 << QList<int>{20, 40, 100, 60, 16}
                                                << QList<int>{28, 48, 60, 120, 4, 10, 6, 12} << 20;
        // The width factor is 320/240 and the height factor 480/320 = 1.5. Button left 10 gives
        // floor(13.33) = 13 and top 20 gives 30. Font 8 gives floor(10.67) = 10, so the font
        // follows the width factor. The battery pole 5 gives floor(7.5) = 7 and the slider bar
        // gives 10 x 1.5 = 15.
        QTest::newRow("4/3 by 3/2") << 320 << 480 << QList<int>{13, 30, 66, 45, 10}
                                    << QList<int>{18, 36, 40, 90, 2, 7, 4, 8} << 15;
        // Halving shows the truncation: the battery pole 5 becomes floor(2.5) = 2 and the edge 3
        // becomes floor(1.5) = 1.
        QTest::newRow("half") << 120 << 160 << QList<int>{5, 10, 25, 15, 4} << QList<int>{7, 12, 15, 30, 1, 2, 1, 3}
                              << 5;
    }
    void rescaleArithmetic()
    {
        QFETCH(int, newWidth);
        QFETCH(int, newHeight);
        QFETCH(QList<int>, button);
        QFETCH(QList<int>, battery);
        QFETCH(int, sliderBar);
        TMenu_Geral menus = fixtureProject().menus;
        // The pictures folder named here holds none of the fixture's pictures, so this test checks
        // only the arithmetic and not the renaming.
        RescaleProject(menus, newWidth / 240.0, newHeight / 320.0, m_dir.filePath(u"none/"_s));
        const TJanelas &s = menus[0].janelas[0];
        const TBotoes &b = s.botoes[0];
        QCOMPARE((QList<int>{b.left, b.top, b.width, b.height, b.fontsize}), button);
        const TBatteryMetter &g = s.batteries[0];
        QCOMPARE((QList<int>{g.left, g.top, g.width, g.heigth, g.borderwidth, g.poloheight, g.edge, g.fontsize}),
                 battery);
        QCOMPARE(s.trackbars[0].barwidth, sliderBar); // a horizontal bar's thickness goes with the height
    }

    void sliderBarFollowsItsOrientation_data()
    {
        QTest::addColumn<int>("orientacao");
        QTest::addColumn<int>("barwidth");
        // The fixture's bar thickness is 10, and the two factors differ (2.0 wide, 3.0 high), so
        // each row shows which factor applied: 10 x 3 = 30 and 10 x 2 = 20.
        QTest::newRow("horizontal: height factor") << 0 << 30;
        QTest::newRow("vertical: width factor") << 1 << 20;
        // An orientation value that is neither 0 nor 1 leaves the thickness at 10, whatever the
        // factors are.
        QTest::newRow("other: kept") << 5 << 10;
    }
    void sliderBarFollowsItsOrientation()
    {
        QFETCH(int, orientacao);
        QFETCH(int, barwidth);
        TMenu_Geral menus = fixtureProject().menus;
        menus[0].janelas[0].trackbars[0].orientacao = orientacao;
        RescaleProject(menus, 2.0, 3.0, m_dir.filePath(u"none/"_s));
        QCOMPARE(menus[0].janelas[0].trackbars[0].barwidth, barwidth);
    }

    // Only pictures whose file holds more than 8 bytes are renamed and listed,
    // once per reference.
    void pictureNames()
    {
        // The examples show how names are built: T_3.png gives T_3_m.png and a.PNG.png gives
        // a_m.png. A name without a PNG extension, like foto.jpg, keeps its whole text before
        // _m.png is added.
        QCOMPARE(ConvertedPictureName(u"T_3.png"_s), u"T_3_m.png"_s);
        QCOMPARE(ConvertedPictureName(u"a.PNG.png"_s), u"a_m.png"_s);
        QCOMPARE(ConvertedPictureName(u"foto.jpg"_s), u"foto.jpg_m.png"_s);

        const ProjectFolders folders = makeProjectFolder(u"names"_s);
        TMenu_Geral menus = fixtureProject().menus;
        // A second screen that points to the same T_3.png shows that references are not
        // de-duplicated: T_3.png appears twice in the returned list.
        menus[0].janelas.append(SampleScreen(u"Tela 2"_s, 1).image(u"T_3.png"_s));
        // With factors of 1.0 no length changes, so only the picture renaming and listing are
        // under test. The returned list keeps the order in which the screens and objects are
        // visited.
        const QStringList pictures = RescaleProject(menus, 1.0, 1.0, folders.ImagesFolder);
        QCOMPARE(pictures, (QStringList{u"T_3.png"_s, u"Botao.PNG"_s, u"Cursor.png"_s, u"T_3.png"_s}));
        const TJanelas &s = menus[0].janelas[0];
        QCOMPARE(s.imagem, u"T_3_m.png"_s);
        QCOMPARE(s.botoes[0].imagem, u"Botao_m.png"_s);
        QCOMPARE(s.trackbars[0].thumbimage, u"Cursor_m.png"_s);
        // On.png is absent from the folder and Off.png holds only 8 bytes, so neither
        // feedback-button picture is renamed or put into the list.
        QCOMPARE(s.botoesfb[0].imagemon, u"On.png"_s);   // missing
        QCOMPARE(s.botoesfb[0].imagemoff, u"Off.png"_s); // 8 bytes
    }

    // Target (x, y) samples the source at x (old width - 1) / new width, with
    // bilinear weights, each channel rounded.
    void resampleToSize()
    {
        QImage picture(2, 2, QImage::Format_ARGB32);
        picture.setPixel(0, 0, qRgba(0, 0, 0, 255));
        picture.setPixel(1, 0, qRgba(200, 0, 0, 255));
        picture.setPixel(0, 1, qRgba(0, 0, 0, 0));
        picture.setPixel(1, 1, qRgba(200, 0, 0, 0));
        // Going from 2 to 4 pixels wide, target x samples source x / 4. For red, x = 1, 2 and 3
        // give 0.25 x 200 = 50, then 100, then 150.
        ResizePngToSize(picture, 4, 4);
        QCOMPARE(picture.size(), QSize(4, 4));
        const QList<int> reds{qRed(picture.pixel(0, 0)), qRed(picture.pixel(1, 0)), qRed(picture.pixel(2, 0)),
                              qRed(picture.pixel(3, 0))};
        QCOMPARE(reds, (QList<int>{0, 50, 100, 150}));
        // The alpha goes down the first column from 255 to 0. Target y = 1 samples 0.25, giving
        // 255 x 0.75 = 191.25, which rounds to 191. y = 2 gives 127.5, rounded to 128.
        const QList<int> alphas{qAlpha(picture.pixel(0, 0)), qAlpha(picture.pixel(0, 1)),
                                qAlpha(picture.pixel(0, 2)), qAlpha(picture.pixel(0, 3))};
        QCOMPARE(alphas, (QList<int>{255, 191, 128, 64})); // 191.25 and 63.75 rounded
        QImage untouched = solid(3, 3);
        // A target side of zero leaves the picture as it was and does not produce an empty image.
        ResizePngToSize(untouched, 0, 5);
        QCOMPARE(untouched.size(), QSize(3, 3));
    }

    // Every PNG colour type is resized; tiny results keep the picture's size
    // but report the computed one.
    void resizePngFile_data()
    {
        QTest::addColumn<QByteArray>("png");
        QTest::addColumn<double>("widthFactor");
        QTest::addColumn<double>("heightFactor");
        QTest::addColumn<QSize>("reported");
        QTest::addColumn<QSize>("written");
        auto encoded = [](const QImage &picture) { return zenttest::EncodedPicture(picture); };
        // The palette and grey copies, together with the hand-made grey-with-alpha PNG, put each
        // PNG colour type through ResizePngFile.
        QImage palette = solid(4, 4).convertToFormat(QImage::Format_Indexed8);
        QImage grey = solid(4, 4).convertToFormat(QImage::Format_Grayscale8);
        QTest::newRow("grey") << encoded(grey) << 2.0 << 2.0 << QSize(8, 8) << QSize(8, 8);
        QTest::newRow("rgb") << encoded(solid(4, 4)) << 2.0 << 1.5 << QSize(8, 6) << QSize(8, 6);
        QTest::newRow("palette") << encoded(palette) << 2.0 << 2.0 << QSize(8, 8) << QSize(8, 8);
        QTest::newRow("grey with alpha") << zenttest::GreyAlphaPng() << 2.0 << 2.0 << QSize(8, 8) << QSize(8, 8);
        // 4 x 0.75 = 3 exactly, so both sides shrink to 3 pixels.
        QTest::newRow("rgba") << encoded(solid(4, 4, QImage::Format_ARGB32)) << 0.75 << 0.75 << QSize(3, 3)
                              << QSize(3, 3);
        QTest::newRow("100 x 50 halved") << encoded(solid(100, 50)) << 0.5 << 0.5 << QSize(50, 25) << QSize(50, 25);
        // The computed 2 x 2 is reported through the size out-parameter, while the file written
        // keeps the 1 x 1 source size.
        QTest::newRow("1 x 1 at twice") << encoded(solid(1, 1)) << 2.0 << 2.0 << QSize(2, 2) << QSize(1, 1);
    }
    void resizePngFile()
    {
        QFETCH(QByteArray, png);
        QFETCH(double, widthFactor);
        QFETCH(double, heightFactor);
        QFETCH(QSize, reported);
        QFETCH(QSize, written);
        const QString source = m_dir.filePath(u"source.png"_s);
        const QString target = m_dir.filePath(u"target_m.png"_s);
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(png);
        file.close();
        // PngColorType must accept each encoded row, so a failure later points at the resize and
        // not at the test data.
        QVERIFY(PngColorType(png) >= 0);
        QSize size;
        QString error;
        // The error text becomes the failure message, so a refused resize shows its reason in the
        // test log.
        QVERIFY2(ResizePngFile(source, target, widthFactor, heightFactor, &size, &error), qPrintable(error));
        QCOMPARE(size, reported);
        QCOMPARE(QImage(target).size(), written);
    }

    // The fixture converts to exactly the expected file, written once its
    // pictures are there; the project it came from is not touched; the file
    // reads back with the new size, the accelerometer flag, the clocks' ids
    // and the project's command classes, monitoring groups and sounds.
    void convertsTheFixture()
    {
        const ProjectFolders folders = makeProjectFolder(u"fixture"_s);
        const ProjectModel original = fixtureProject();
        const QString projects = m_dir.filePath(u"Projetos"_s);
        ProjectConversion conversion(original, folders);
        QString error;
        // 480 / 240 gives a width factor of exactly 2.0, which later doubles the button's left
        // edge from 10 to 20.
        QVERIFY(conversion.setNewSize(480, 640, &error));
        QCOMPARE(conversion.widthFactor(), 2.0);
        // prepare only fixes the target place, the projects folder plus the name as a folder with
        // a .zif file of the same name; nothing exists there yet.
        QVERIFY2(conversion.prepare(projects, u"Casa Grande"_s, &error), qPrintable(error));
        QCOMPARE(conversion.place().file, projects + u"/Casa Grande/Casa Grande.zif"_s);
        QVERIFY(!QFile::exists(conversion.place().file));

        // The pictures are converted one at a time by index, the way a caller could report
        // progress. The target folder still must not appear until finish.
        for (int i = 0; i < conversion.pictures().size(); ++i)
            QVERIFY(conversion.convertPicture(i, nullptr, nullptr, &error));
        // The new project's folder is there only once it is whole.
        QVERIFY(!QFileInfo::exists(conversion.place().folder));
        QVERIFY2(conversion.finish(&error), qPrintable(error));

        // The converted file is compared byte for byte with a stored reference file, so any change
        // in field order or number formatting shows up here.
        const QByteArray expected = zenttest::FileBytes(QStringLiteral(ZENT_TEST_DATA_DIR) + u"/ConvertedProject.zif"_s);
        QVERIFY(!expected.isEmpty());
        QCOMPARE(zenttest::FileBytes(conversion.place().file), expected);
        // Three pictures are converted: T_3, Botao and Cursor. The two feedback-button pictures
        // never made the list.
        QCOMPARE(conversion.convertedCount(), 3);
        QVERIFY(conversion.failures().isEmpty());
        QCOMPARE(zenttest::FilesBelow(projects + u"/Casa Grande"_s),
                 (QStringList{u"Casa Grande.zif"_s, u"Images/Botao_m.png"_s, u"Images/Cursor_m.png"_s,
                              u"Images/T_3_m.png"_s}));
        // The 24 x 32 source screen picture at factor 2 becomes 48 x 64.
        QCOMPARE(QImage(projects + u"/Casa Grande/Images/T_3_m.png"_s).size(), QSize(48, 64));

        // The source model was passed by const reference, and a fresh fixture must still equal it
        // after the conversion.
        QCOMPARE(fixtureProject(), original); // the source project as it was

        ProjectFileReader reader;
        // The converted file is read back into an empty model, so each value checked below comes
        // from the file and not from the conversion's memory.
        QVERIFY2(reader.read(conversion.place().file, ProjectModel{}), qPrintable(reader.errorString()));
        const ProjectModel back = reader.model();
        QCOMPARE(back.ScreenWidth, 480);
        QCOMPARE(back.ScreenHeight, 640);
        QVERIFY(back.UseAccelerometer);
        QVERIFY(back.UseShake);
        // The clock was built with ids 7 and 0, and those values must survive the write and read.
        QCOMPARE(back.menus[0].janelas[0].clocks[0].numeroseed, 7);
        QCOMPARE(back.menus[0].janelas[0].clocks[0].seedjanela, 0);
        QCOMPARE(back.menus[0].janelas[0].botoes[0].left, 20);
        // The sound's file is not in the project, so it is named as it was.
        QCOMPARE(back.sounds, original.sounds);
        QCOMPARE(back.commandClasses, original.commandClasses);
        QCOMPARE(back.monitorGroups, original.monitorGroups);
    }

    // A picture that cannot be read is counted and listed as a failure.
    void failedPicturesAreListed()
    {
        const ProjectFolders folders = makeProjectFolder(u"broken"_s);
        // Only Botao.PNG is replaced by bytes that no PNG reader accepts, so exactly one of the
        // three listed pictures fails.
        zenttest::WriteFile(folders.ImagesFolder + u"Botao.PNG"_s, "not a picture at all");
        ProjectConversion conversion(fixtureProject(), folders);
        QString error;
        QVERIFY(conversion.setNewSize(480, 640, &error));
        QVERIFY(conversion.prepare(m_dir.filePath(u"Projetos2"_s), u"Quebrado"_s, &error));
        int converted = 0;
        for (int i = 0; i < conversion.pictures().size(); ++i)
            converted += conversion.convertPicture(i, nullptr, nullptr, &error) ? 1 : 0;
        QVERIFY(conversion.finish(&error));
        QCOMPARE(converted, 2);
        QCOMPARE(conversion.convertedCount(), 2);
        QCOMPARE(conversion.failures(), QStringList{u"Botao.PNG"_s});
        // The reason text names the file that failed, so a caller can show it as it is.
        QVERIFY(conversion.failureReasons().value(0).contains(u"Botao.PNG"_s));
    }

    // A picture that would come out larger than the bound on a side is
    // refused from its header, before it is decoded, and listed; one at the
    // bound is resized.
    void oversizedPicturesAreRefused_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<int>("newWidth");
        QTest::addColumn<int>("newHeight");
        QTest::addColumn<QSize>("resized");
        QTest::addColumn<bool>("converted");
        // The factors are 960/240 = 4 and 1280/320 = 4, so 2048 rows become 8192, which is exactly
        // at the bound and still allowed.
        QTest::newRow("at the bound") << QSize(4, 2048) << 960 << 1280 << QSize(16, 8192) << true;
        // One more source row gives 2049 x 4 = 8196, which is over 8192, so the picture is
        // refused.
        QTest::newRow("over the bound") << QSize(4, 2049) << 960 << 1280 << QSize(16, 8196) << false;
        // The factor 1536/240 = 6.4 makes 4000 into 25600 on both sides, far over the bound.
        QTest::newRow("4000 x 4000 at x6.4") << QSize(4000, 4000) << 1536 << 2048 << QSize(25600, 25600) << false;
    }
    void oversizedPicturesAreRefused()
    {
        QFETCH(QSize, picture);
        QFETCH(int, newWidth);
        QFETCH(int, newHeight);
        QFETCH(QSize, resized);
        QFETCH(bool, converted);
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_');
        const ProjectFolders folders = ProjectFolders::forProjectFile(m_dir.filePath(u"big/"_s + tag + u"/Casa.zif"_s));
        QDir().mkpath(folders.ImagesFolder);
        // A one-colour palette picture keeps even the 4000 x 4000 PNG small on disk, and only its
        // header is needed to compute the size.
        QImage big(picture, QImage::Format_Indexed8);
        big.setColorTable({qRgb(10, 200, 30)});
        big.fill(0);
        WritePng(folders.ImagesFolder + u"Grande.png"_s, big);
        // The minimal project has just one picture reference, the screen background, so that
        // picture is at index 0.
        ProjectModel model = SampleProjectBuilder::newProject().screenSize(240, 320).project();
        model.menus[0].janelas[0].imagem = u"Grande.png"_s;
        ProjectConversion conversion(model, folders);
        QString error;
        QVERIFY(conversion.setNewSize(newWidth, newHeight, &error));
        QVERIFY(conversion.prepare(m_dir.filePath(u"BigProjects"_s), tag, &error));
        QSize original;
        QSize computed;
        // The source size and the computed size are filled in even when the picture is refused, so
        // a caller can report both.
        QCOMPARE(conversion.convertPicture(0, &original, &computed, &error), converted);
        QCOMPARE(original, picture);
        QCOMPARE(computed, resized);
        QCOMPARE(QFile::exists(conversion.pictureTarget(0)), converted);
        if (converted) {
            QCOMPARE(QImageReader(conversion.pictureTarget(0)).size(), resized);
            QVERIFY(conversion.failures().isEmpty());
        } else {
            QCOMPARE(conversion.failures(), QStringList{u"Grande.png"_s});
            // The refusal message must name the picture and the bound of 8192, and it becomes the
            // only entry of failureReasons.
            QVERIFY2(error.contains(u"Grande.png"_s) && error.contains(u"8192"_s), qPrintable(error));
            QCOMPARE(conversion.failureReasons(), QStringList{error});
        }
    }

    // Refusals write nothing, inside the projects folder or out of it.
    void refusals_data()
    {
        QTest::addColumn<int>("newWidth");
        QTest::addColumn<int>("newHeight");
        QTest::addColumn<int>("currentWidth");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("notice");
        const QString zero = u"A largura e a altura da tela devem ser maiores que zero, tente novamente."_s;
        QTest::newRow("new width 0") << 0 << 640 << 240 << u"Novo"_s << QString() << zero;
        QTest::newRow("new height 0") << 480 << 0 << 240 << u"Novo"_s << QString() << zero;
        // A current width of 0 would give no usable factor, so it is refused with the same notice
        // as a zero new size.
        QTest::newRow("current width 0") << 480 << 640 << 0 << u"Novo"_s << QString() << zero;
        QTest::newRow("empty name") << 480 << 640 << 240 << u" "_s << QString()
                                    << u"Escreva o nome do projeto e selecione uma configuração base, e tente novamente."_s;
        const QString exists = u"Já existe um projeto com esse nome, tente novamente."_s;
        QTest::newRow("existing project") << 480 << 640 << 240 << u"Existe"_s << QString() << exists;
        // A folder holding the user's files but no project file of that name still counts as
        // taken, as do an empty folder and a plain file.
        QTest::newRow("folder of the user's files") << 480 << 640 << 240 << u"Pasta"_s << QString() << exists;
        QTest::newRow("empty folder") << 480 << 640 << 240 << u"Vazia"_s << QString() << exists;
        QTest::newRow("a file of that name") << 480 << 640 << 240 << u"Arquivo"_s << QString() << exists;
        // A name that matches the pattern of the converter's own working folders is refused, so a
        // project can never be mistaken for leftovers.
        QTest::newRow("a staging folder's name")
            << 480 << 640 << 240 << u".zentscreen-convert-Ab12Cd"_s << QString()
            << u"O nome do projeto \".zentscreen-convert-Ab12Cd\" não pode ser usado. O nome é reservado para as "
               u"pastas de trabalho do conversor."_s;
        QTest::newRow("name climbing out") << 480 << 640 << 240 << u"../escaped"_s << QString()
                                           << u"O nome do projeto \"../escaped\" não pode ser usado. "
                                              u"O nome não pode conter barras (\"/\" ou \"\\\")."_s;
        QTest::newRow("name ..") << 480 << 640 << 240 << u".."_s << QString()
                                 << u"O nome do projeto \"..\" não pode ser usado. "
                                    u"O nome não pode ser \".\" nem \"..\"."_s;
        // A button picture outside the project's images folder makes the whole conversion refuse,
        // instead of copying a file from elsewhere.
        QTest::newRow("picture climbing out") << 480 << 640 << 240 << u"Novo"_s << u"../../fora/pic.png"_s
                                              << u"A imagem \"../../fora/pic.png\" não está na pasta de imagens do "
                                                 u"projeto. O projeto não pode ser convertido."_s;
    }
    void refusals()
    {
        QFETCH(int, newWidth);
        QFETCH(int, newHeight);
        QFETCH(int, currentWidth);
        QFETCH(QString, name);
        QFETCH(QString, picture);
        QFETCH(QString, notice);
        const QString projects = m_dir.filePath(u"Refused/Projetos"_s);
        // The Refused tree is rebuilt for each row, so what one row wrote cannot affect the next
        // row's checks.
        QDir(m_dir.filePath(u"Refused"_s)).removeRecursively();
        QDir().mkpath(projects + u"/Existe"_s);
        QFile existing(projects + u"/Existe/Existe.zif"_s);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();
        // The user's own: no project file in them, or no folder at all.
        zenttest::WriteFile(projects + u"/Pasta/notas.txt"_s, "notas");
        zenttest::WriteFile(projects + u"/Pasta/Images/T_3_m.png"_s, "the user's picture");
        QDir().mkpath(projects + u"/Vazia"_s);
        zenttest::WriteFile(projects + u"/Arquivo"_s, "a file");
        // The names and bytes of everything in the projects folder are taken before the
        // conversion, so the check later covers content and not only names.
        const QMap<QString, QByteArray> projectsBefore = zenttest::ContentBelow(projects);
        ProjectModel model = fixtureProject();
        model.ScreenWidth = currentWidth;
        const ProjectFolders folders = makeProjectFolder(u"Refused/refused"_s);
        if (!picture.isEmpty()) {
            QDir().mkpath(m_dir.filePath(u"Refused/fora"_s));
            WritePng(m_dir.filePath(u"Refused/fora/pic.png"_s), solid(4, 4));
            model.menus[0].janelas[0].botoes[0].imagem = picture;
        }
        const QStringList before = zenttest::FilesBelow(m_dir.filePath(u"Refused"_s));
        ProjectConversion conversion(model, folders);
        QString error;
        bool refused = false;
        // If setNewSize refuses, writeProject is never called, and the notice compared is the one
        // from setNewSize.
        if (conversion.setNewSize(newWidth, newHeight, &error))
            QVERIFY(!conversion.writeProject(projects, name, &error, &refused));
        QCOMPARE(error, notice);
        QCOMPARE(zenttest::FilesBelow(m_dir.filePath(u"Refused"_s)), before);
        QCOMPARE(zenttest::ContentBelow(projects), projectsBefore);
        // The top level of Refused must still hold only what the test made, so no working folder
        // was left beside the projects folder.
        QCOMPARE(QDir(m_dir.filePath(u"Refused"_s)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 picture.isEmpty() ? (QStringList{u"Projetos"_s, u"refused"_s})
                                   : (QStringList{u"fora"_s, u"Projetos"_s, u"refused"_s}));
    }

    // A conversion builds the new project in a folder of its own beside its
    // place, recorded and marked as the program's; what a killed one left
    // there, and only that, goes with the next conversion. Folders of the
    // user's named like it (the exact pattern too), a file or a link of that
    // name (and where it leads) and the projects stay byte for byte.
    void nextConversionRemovesOnlyLeftovers()
    {
        const QString root = m_dir.filePath(u"Leftovers"_s);
        const QString projects = root + u"/Projetos"_s;
        const QString outside = root + u"/fora"_s;
        const QString records = root + u"/appdata/temp"_s;
        QDir(root).removeRecursively();
        zenttest::WriteFile(outside + u"/keep.png"_s, "keep");
        // Every one of these names looks like a working folder without being one, whether its
        // suffix is six characters, shorter, longer, lacks the leading dot, or the name is a file.
        // All must stay unchanged.
        zenttest::WriteFiles(projects, {{u"Casa/Casa.zif"_s, "a project"},
                                        {u".zentscreen-convert-Ab12Cd/notas.txt"_s, "the user's notes"},
                                        {u".zentscreen-convert-Ab12Cd/foto.png"_s, "the user's photo"},
                                        {u".zentscreen-convert-000000/Images/P_m.png"_s, "the user's picture"},
                                        {u".zentscreen-convert-abc/notas.txt"_s, "a shorter name"},
                                        {u".zentscreen-convert-Ab12Cd7/notas.txt"_s, "a longer name"},
                                        {u"zentscreen-convert-Ab12Cd/notas.txt"_s, "no dot"},
                                        {u".zentscreen-convert-Fi1e00"_s, "a file of that name"}});
        // A link with that name must not be removed or followed, so the files it leads to are
        // checked too.
        QVERIFY(QFile::link(outside, projects + u"/.zentscreen-convert-L1nk00"_s));
        const QMap<QString, QByteArray> theirs = zenttest::ContentBelow(projects);
        const QMap<QString, QByteArray> outsideBefore = zenttest::ContentBelow(outside);
        const ProjectFolders folders = makeProjectFolder(u"Leftovers/source"_s);

        // A conversion killed once it had made its folder and its sounds.
        const zenttest::ChildEnd end = zenttest::RunKilledAtStep(5, [&](const std::function<void()> &nextStep) {
            ProjectConversion killed(fixtureProject(), folders);
            killed.setRecordsFolder(records);
            connect(&killed, &ProjectConversion::stepDone, &killed, nextStep);
            QString error;
            return killed.setNewSize(480, 640, &error) && killed.writeProject(projects, u"Nova"_s, &error);
        });
        QCOMPARE(end, zenttest::ChildEnd::Killed);
        QMap<QString, QByteArray> left = zenttest::ContentBelow(projects);
        // More entries than before proves the killed run left something behind for the next
        // conversion to remove.
        QVERIFY(left.size() > theirs.size());

        ProjectConversion conversion(fixtureProject(), folders);
        conversion.setRecordsFolder(records);
        QString error;
        QVERIFY(conversion.setNewSize(480, 640, &error));
        QVERIFY2(conversion.writeProject(projects, u"Nova"_s, &error), qPrintable(error));

        QMap<QString, QByteArray> after = zenttest::ContentBelow(projects);
        QVERIFY(after.contains(u"Nova/Nova.zif"_s));
        // The marker file that tags a working folder as the program's is gone from the finished
        // project.
        QVERIFY(!after.contains(u"Nova/"_s + WorkingFolder::MarkName));
        // Once the new project's entries are dropped, what remains must equal the user's entries
        // from before, so the cleanup removed only the killed run's folder.
        after.removeIf([](const auto &entry) { return entry.key().startsWith(u"Nova"_s); });
        QCOMPARE(after, theirs);
        QCOMPARE(zenttest::ContentBelow(outside), outsideBefore);
        // With the leftover removed and the new project finished, no record of a working folder
        // remains.
        QVERIFY(zenttest::FilesBelow(records).isEmpty());
    }
};

// The test main runs with a GUI application object, so QImage and the PNG image plugins are
// available to the tests.
ZENT_TEST_MAIN_GUI(TestProjectConversion)
#include "tst_projectconversion.moc"

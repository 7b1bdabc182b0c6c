/*
 * Checks what the program shows before any project work: ribbon pictures from the installed icon
 * theme and their placeholders, whole ribbon captions in every colour scheme and at several
 * widths, Portuguese texts with Brazilian dates and numbers, and where windows are placed. Most
 * tests build a fresh ApplicationWindows for one scheme and inspect its main form, its ribbon or
 * one of its peer windows. The placement tests instead call the geometry functions directly with
 * fixed rectangles. The run starts from the C-language environment that main sets up, and
 * initTestCase requires the installed theme before any test runs.
 */
#include "MainWindowFixture.h"
#include "ZentTest.h"
#include "RibbonChecks.h"

#include "app/Application.h"
#include "app/ApplicationWindows.h"
#include "app/Form_Compactar.h"
#include "app/Form_Main.h"
#include "app/Form_Sobre.h"
#include "app/ProgramLook.h"
#include "controls/widgets/SimpleClock.h"
#include "core/scheme/ColorScheme.h"
#include "delivery/forms/Form_Simulando.h"
#include "editors/forms/Form_Pocket.h"
#include "platform/widgets/RibbonAction.h"
#include "platform/widgets/RibbonBar.h"
#include "platform/widgets/FileChooser.h"
#include "platform/widgets/RibbonPictures.h"
#include "platform/widgets/WindowPlacement.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLibraryInfo>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>

#include <utime.h>

namespace {

// The rows of a test run once in each colour scheme.
void inEveryScheme()
{
    // Each row is named after the scheme's list entry and carries its code, so a test fetches it
    // as the int "scheme".
    QTest::addColumn<int>("scheme");
    for (const ColorSchemeEntry &entry : ColorSchemes())
        QTest::addRow("%s", entry.listEntry) << entry.code;
}

} // namespace

// What a new user sees first: pictures, language, where windows open, and a
// ribbon whose captions all show.
class TestFirstLook : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void everyRibbonItemHasAThemePicture();
    void toggleStatesShowTheirOwnPictures();
    void withoutTheThemeThePlaceholdersShow();
    void downToggleLooksUnlikeOneUnderTheMouse_data();
    void downToggleLooksUnlikeOneUnderTheMouse();
    void ribbonCaptionsAreNeverCut_data();
    void ribbonCaptionsAreNeverCut();
    void editorRibbonHasPicturesAndWholeCaptions_data();
    void editorRibbonHasPicturesAndWholeCaptions();
    void aboutBoxShowsThePicture();
    void standardButtonsSpeakPortuguese();
    void datesAndNumbersInBrazilianPortuguese();
    void fileChooserSpeaksPortugueseWithBrazilianDates_data();
    void fileChooserSpeaksPortugueseWithBrazilianDates();
    void progressWindowOpensOverTheMainWindow();
    void simulatorOpensCentred();
    void centredWindowsStayOnTheScreen_data();
    void centredWindowsStayOnTheScreen();
    void centredWindowsKeepClearOfTheRibbon_data();
    void centredWindowsKeepClearOfTheRibbon();
    void onlySettledFramesAreTaken_data();
    void onlySettledFramesAreTaken();
    void plannedFramesStayOnTheScreen();
};

void TestFirstLook::initTestCase()
{
    zenttest::NoProgramSettings();
    // scripts/deps installs the theme; a machine without it shows placeholders.
    QVERIFY(RibbonPictures::useInstalledTheme());
}

void TestFirstLook::everyRibbonItemHasAThemePicture()
{
    ApplicationWindows windows(SchemeBlue);
    TForm1 &form = windows.form1();
    QStringList placeholders;
    for (QAction *action : form.actions()) {
        auto *item = qobject_cast<RibbonAction *>(action);
        // Actions that are not ribbon items, and ribbon items with a negative large image index,
        // have no picture to check.
        if (!item || item->largeImageIndex() < 0)
            continue;
        // A null icon counts as missing, just like the placeholder drawn for that index.
        if (item->icon().isNull() || isPlaceholder(item->icon(), item->largeImageIndex()))
            placeholders << action->objectName();
    }
    // The failure message names every item still showing a placeholder, not just the first one
    // found.
    QVERIFY2(placeholders.isEmpty(), qPrintable(placeholders.join(u", ")));
    // The quick-access bar shares the items; the application button shows the program's icon.
    QCOMPARE(form.Ribbon()->quickAccessItems().size(), 3);
    QVERIFY(!form.Ribbon()->applicationButton()->icon().isNull());
    QVERIFY(!isPlaceholder(form.Ribbon()->applicationButton()->icon(), 0));
    QVERIFY(!RibbonPictures::applicationIcon().isNull());
}

void TestFirstLook::toggleStatesShowTheirOwnPictures()
{
    ApplicationWindows windows(SchemeBlue);
    RibbonAction *debug = windows.form1().RibbonItems().dxBarLargeButtonDebugView;
    RibbonAction *order = windows.form1().RibbonItems().dxBarLargeButtonMostrarOrdem;
    // Each toggle is triggered twice: the first press must change its picture and the second must
    // bring back exactly the starting picture, which also leaves both toggles as the test found
    // them.
    for (RibbonAction *toggle : {debug, order}) {
        const QImage before = toggle->icon().pixmap(32).toImage();
        toggle->trigger();
        const QImage after = toggle->icon().pixmap(32).toImage();
        QVERIFY2(before != after, qPrintable(toggle->objectName()));
        toggle->trigger();
        QCOMPARE(toggle->icon().pixmap(32).toImage(), before);
    }
    // The theme names behind these index pairs must differ, or two pictures meant to look
    // different would load the same icon.
    QVERIFY(RibbonPictures::themeName(26) != RibbonPictures::themeName(32));
    QVERIFY(RibbonPictures::themeName(10) != RibbonPictures::themeName(36));
}

void TestFirstLook::withoutTheThemeThePlaceholdersShow()
{
    // The current theme and search paths are saved and restored before any comparison, because a
    // failing QCOMPARE returns at once and would leave later tests without the theme.
    const QString theme = QIcon::themeName();
    const QStringList paths = QIcon::themeSearchPaths();
    QIcon::setThemeSearchPaths({});
    QIcon::setThemeName(QStringLiteral("no-such-theme"));
    // With no search paths and a theme that does not exist, nothing can be loaded, so these
    // pictures must fall back to the placeholders for their indices.
    const QImage debugUp = RibbonPictures::pixmap(26, 32).toImage();
    const QImage debugDown = RibbonPictures::pixmap(32, 32).toImage();
    QIcon::setThemeSearchPaths(paths);
    QIcon::setThemeName(theme);
    QCOMPARE(debugUp, RibbonPictures::placeholder(26, 32).toImage());
    // Placeholders still differ per index, so the two states of the toggle stay apart even without
    // the theme.
    QVERIFY(debugUp != debugDown);
    // Once the theme is back, the same call must give the theme's picture again and not the
    // placeholder from the load that failed.
    QVERIFY(RibbonPictures::pixmap(26, 32).toImage() != debugUp);
}

void TestFirstLook::downToggleLooksUnlikeOneUnderTheMouse_data()
{
    inEveryScheme();
}

void TestFirstLook::downToggleLooksUnlikeOneUnderTheMouse()
{
    QFETCH(int, scheme);
    ApplicationWindows windows(scheme);
    TForm1 &form = windows.form1();
    form.Timer1()->stop();
    form.show();
    RibbonAction *autoSave = form.RibbonItems().dxBarLargeButtonAutoSave;
    // The auto-save button is looked up in a group of the "Projeto" tab, and making that tab
    // current and processing events lays it out before it is grabbed.
    RibbonTab *tab = form.Ribbon()->tab(QStringLiteral("Projeto"));
    form.Ribbon()->setCurrentTab(tab);
    QCoreApplication::processEvents();
    QToolButton *button = tab->group(QStringLiteral("Propriedades do Sistema"))->buttonFor(autoSave);
    // Sets the checked state and the under-mouse attribute directly, without moving the mouse,
    // then grabs the button as it is drawn in that state.
    const auto look = [button](bool down, bool underMouse) {
        button->setChecked(down);
        button->setAttribute(Qt::WA_UnderMouse, underMouse);
        // The style sheet matches the states again for the new look.
        button->style()->unpolish(button);
        button->style()->polish(button);
        return button->grab().toImage();
    };
    const QImage up = look(false, false);
    const QImage hovered = look(false, true);
    const QImage down = look(true, false);
    // All three looks must differ from one another, because a down toggle drawn like a hovered one
    // would tell the user nothing.
    QVERIFY(up != hovered);
    QVERIFY(down != up);
    QVERIFY(down != hovered);
}

void TestFirstLook::ribbonCaptionsAreNeverCut_data()
{
    QTest::addColumn<int>("scheme");
    QTest::addColumn<int>("width");
    for (const ColorSchemeEntry &entry : ColorSchemes()) {
        // Four screen widths in each scheme, so a row reads, for example, "<scheme>, 800 pixels".
        for (int width : {640, 800, 1024, 1366}) {
            QTest::addRow("%s, %d pixels", entry.listEntry, width) << entry.code << width;
        }
    }
}

void TestFirstLook::ribbonCaptionsAreNeverCut()
{
    QFETCH(int, scheme);
    QFETCH(int, width);
    ApplicationWindows windows(scheme);
    TForm1 &form = windows.form1();
    form.Timer1()->stop();
    // The ribbon alone, as wide as a window on a screen of that width, at
    // the top of a window's layout as the main window holds it: as tall as
    // it asks once its buttons are made in the font and style of the day.
    QWidget window;
    // Zero margins let the ribbon take the window's whole width, which is compared below.
    auto *column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    RibbonBar *ribbon = form.Ribbon();
    // Adding the form's ribbon to this layout reparents it into this window for the rest of the
    // test.
    column->addWidget(ribbon);
    column->addStretch(1);
    // The height of 400 is only room for the ribbon, and the stretch below it keeps the ribbon at
    // the height it asks for.
    window.resize(width, 400);
    window.show();
    // Showing the window and processing events lets the layout size the ribbon before its captions
    // are checked.
    QCoreApplication::processEvents();
    QCOMPARE(ribbon->width(), width);
    // Each problem found is printed on its own line as the failure message.
    const QStringList problems = clippedItems(ribbon);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

void TestFirstLook::editorRibbonHasPicturesAndWholeCaptions_data()
{
    inEveryScheme();
}

void TestFirstLook::editorRibbonHasPicturesAndWholeCaptions()
{
    QFETCH(int, scheme);
    TFormPocket editor(nullptr);
    editor.SetColorScheme(scheme);
    editor.show();
    // The ribbon is found as a child of the editor, and the test ends here if there is none.
    RibbonBar *ribbon = editor.findChild<RibbonBar *>();
    QVERIFY(ribbon);
    // Activating the layout now gives the ribbon its geometry without waiting for events, so its
    // height and captions below are measured as laid out.
    ribbon->layout()->activate();
    const QStringList problems = clippedItems(ribbon);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    // The ribbon is as tall as its groups need.
    QVERIFY2(ribbon->height() >= ribbon->sizeHint().height(),
             qPrintable(QStringLiteral("%1 < %2").arg(ribbon->height()).arg(ribbon->sizeHint().height())));
    const QStringList withoutPictures = itemsWithoutPictures(ribbon);
    QVERIFY2(withoutPictures.isEmpty(), qPrintable(withoutPictures.join(u", ")));
}

void TestFirstLook::aboutBoxShowsThePicture()
{
    ApplicationWindows windows(SchemeBlue);
    windows.form1().Timer1()->stop();
    TFormSobre *about = windows.form1().Peers().FormSobre;
    // Returns the first label that holds a non-null pixmap, or null while no label has one.
    const auto shownPicture = [about]() -> QLabel * {
        for (QLabel *label : about->findChildren<QLabel *>()) {
            if (!label->pixmap().isNull())
                return label;
        }
        return nullptr;
    };
    // Drawn when the box is first seen, not while the program starts.
    QVERIFY(!shownPicture());
    about->show();
    // Waiting for the window to be exposed makes sure the show has been handled before the picture
    // is looked for.
    QVERIFY(QTest::qWaitForWindowExposed(about));
    QLabel *picture = shownPicture();
    QVERIFY(picture);
    // The picture must be at least 64 pixels wide, so a small icon standing in its place does not
    // pass.
    QVERIFY(picture->pixmap().width() >= 64);
    about->close();
}

void TestFirstLook::standardButtonsSpeakPortuguese()
{
    // Installs Qt's own translations from the Qt installation, so the standard button texts come
    // out in Portuguese even though main starts the program in the C language.
    QVERIFY(InstallQtTranslations(*qApp, QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Open);
    QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));
    QCOMPARE(box.button(QDialogButtonBox::Open)->text(), QStringLiteral("Abrir"));
}

void TestFirstLook::datesAndNumbersInBrazilianPortuguese()
{
    // Installing the program's look must make pt_BR the default locale, which ClockText and
    // QLocale() below then follow.
    InstallProgramLook(*qApp);
    QCOMPARE(QLocale().name(), QStringLiteral("pt_BR"));
    // The clock of a screen, never "12 Dec 2026".
    const QDateTime moment(QDate(2026, 12, 12), QTime(14, 5, 9));
    QCOMPARE(ClockText(moment, TDateTimeKind::dkDate), QStringLiteral("12/12/2026"));
    QCOMPARE(ClockText(moment, TDateTimeKind::dkTime), QStringLiteral("14:05:09"));
    // The decimal comma and the lowercase month name both come from the pt_BR locale.
    QCOMPARE(QLocale().toString(1.5, 'f', 2), QStringLiteral("1,50"));
    QCOMPARE(QLocale().monthName(12), QStringLiteral("dezembro"));
}

// The file chooser, the folder chooser included, names a folder's type and
// shows its date in Brazilian Portuguese, on a desktop in the C language.
void TestFirstLook::fileChooserSpeaksPortugueseWithBrazilianDates_data()
{
    QTest::addColumn<bool>("folderChooser");
    QTest::newRow("file chooser") << false;
    QTest::newRow("folder chooser") << true;
}

void TestFirstLook::fileChooserSpeaksPortugueseWithBrazilianDates()
{
    QFETCH(bool, folderChooser);
    // main cleared the locale variables and set LANG to C.UTF-8, so the system locale is C and any
    // Portuguese seen below must come from the program, not from the desktop.
    QCOMPARE(QLocale::system().name(), QStringLiteral("C"));
    InstallProgramLook(*qApp);
    const QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Casa"));
    QVERIFY(QDir().mkpath(folder));
    const QDateTime modified(QDate(2026, 12, 13), QTime(20, 16));
    // The access and modification times are both set to the same moment, so the chooser's date
    // column has a known value to compare against.
    const utimbuf times{modified.toSecsSinceEpoch(), modified.toSecsSinceEpoch()};
    QVERIFY(::utime(QFile::encodeName(folder).constData(), &times) == 0);

    // What the chooser's detailed view shows of the folder's row.
    QString type;
    QString date;
    bool shown = false;
    bool listed = false;
    // A zero timer runs once the chooser's modal dialog has started its own event loop. It reads
    // the dialog and then closes it, which lets chooseFolder or chooseOpenFile return.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        // If no file dialog is the active modal widget, shown stays false and the test fails
        // below.
        if (!dialog)
            return;
        shown = true;
        const QTreeView *view = dialog->findChild<QTreeView *>();
        // Searches for the "Casa" row under the view's root on every call, since rows can appear
        // or move while the folder is being read.
        const auto casa = [view]() -> QModelIndex {
            const QAbstractItemModel *model = view ? view->model() : nullptr;
            if (!model)
                return {};
            for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
                const QModelIndex name = model->index(row, 0, view->rootIndex());
                if (name.data().toString() == QLatin1String("Casa"))
                    return name;
            }
            return {};
        };
        // Columns 2 and 3 of the detailed view hold the type and the modification date. The type
        // is filled in later, so this waits up to ten seconds for it.
        listed = QTest::qWaitFor([&] { return !casa().siblingAtColumn(2).data().toString().isEmpty(); }, 10000);
        type = casa().siblingAtColumn(2).data().toString();
        date = casa().siblingAtColumn(3).data().toString();
        // Rejecting ends the dialog's event loop, so the choose call returns.
        dialog->reject();
    });
    DialogFileChooser chooser;
    FileDialogSetup setup;
    setup.title = QStringLiteral("Abrir");
    setup.initialDir = dir.path();
    if (folderChooser)
        chooser.chooseFolder(setup);
    else
        chooser.chooseOpenFile(setup);
    QVERIFY(shown);
    QVERIFY(listed);
    QCOMPARE(type, QStringLiteral("Pasta"));
    // The date must match the program locale's short format and must begin with the day the folder
    // was stamped with.
    QCOMPARE(date, ProgramLocale().toString(modified, QLocale::ShortFormat));
    QVERIFY2(date.startsWith(QStringLiteral("13/12/2026")), qPrintable(date));
}

void TestFirstLook::progressWindowOpensOverTheMainWindow()
{
    ApplicationWindows windows(SchemeBlue);
    TForm1 &form = windows.form1();
    form.Timer1()->stop();
    // A window that is not maximised keeps the geometry set next, so the two centres can be
    // compared exactly.
    form.setWindowState(Qt::WindowNoState);
    form.setGeometry(100, 80, 600, 450);
    form.show();
    TFormCompactar *zip = form.Peers().FormCompactar;
    zip->show();
    // The progress window's frame must be centred on the main window's frame and lie wholly inside
    // the work area of its screen.
    QCOMPARE(zip->frameGeometry().center(), form.frameGeometry().center());
    QVERIFY(WorkAreaOf(zip).contains(zip->frameGeometry()));
}

void TestFirstLook::simulatorOpensCentred()
{
    ApplicationWindows windows(SchemeBlue);
    TFormSimulando *simulator = windows.form1().Peers().FormSimulando;
    simulator->SetScreenSize(240, 320);
    simulator->show();
    const QRect area = WorkAreaOf(simulator);
    QVERIFY(area.contains(simulator->frameGeometry()));
    // One pixel of difference is allowed on each axis, because halving an odd leftover width or
    // height cannot land exactly on the centre.
    QVERIFY(qAbs(simulator->frameGeometry().center().x() - area.center().x()) <= 1);
    QVERIFY(qAbs(simulator->frameGeometry().center().y() - area.center().y()) <= 1);
    simulator->close();
}

void TestFirstLook::centredWindowsStayOnTheScreen_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("over");
    QTest::addColumn<QRect>("placed");
    // All rows are placed in a 1280 x 1024 work area. For example, 200 x 100 over the owner
    // (100,100,600,400) takes the owner's centre (400,300), so its top-left is (300,250).
    const QRect area(0, 0, 1280, 1024);
    QTest::newRow("centred over the owner") << QSize(200, 100) << QRect(100, 100, 600, 400)
                                            << QRect(300, 250, 200, 100);
    // Centred over this owner, the window would start at x 1050 and end at 1450, past the right
    // edge at 1280, so it moves left to 1280 - 400 = 880. Its y of 200 - 150 = 50 needs no change.
    QTest::newRow("owner at the right edge") << QSize(400, 300) << QRect(1100, 100, 300, 200)
                                             << QRect(880, 50, 400, 300);
    // Centring gives y = -400 - 150 = -550, which is above the top, so y becomes 0. Its x of 250 -
    // 200 = 50 stays.
    QTest::newRow("owner above the top") << QSize(400, 300) << QRect(100, -500, 300, 200)
                                         << QRect(50, 0, 400, 300);
    // A window taller than the area is not shrunk: x = 640 - 150 = 490, and its top is pinned to
    // 0, so it runs past the bottom instead.
    QTest::newRow("taller than the screen") << QSize(300, 1200) << area << QRect(490, 0, 300, 1200);
}

void TestFirstLook::centredWindowsStayOnTheScreen()
{
    QFETCH(QSize, size);
    QFETCH(QRect, over);
    QFETCH(QRect, placed);
    QCOMPARE(CentredWindowRect(size, over, QRect(0, 0, 1280, 1024)), placed);
}

// A window centred on the screen moves below the ribbon when it fits there.
void TestFirstLook::centredWindowsKeepClearOfTheRibbon_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("placed");
    // Centred on the screen, this window's top would be near 150, above the ribbon's bottom at
    // 164. Its 469 pixels fit in the 604 below the ribbon, so it moves down to 164, with x = (1366
    // - 614) / 2 = 376.
    QTest::newRow("fits below the ribbon") << QSize(614, 469) << QRect(376, 164, 614, 469);
    // Centred, its top is (768 - 200) / 2 = 284, already below 164, so it stays where centring
    // puts it.
    QTest::newRow("already below it") << QSize(300, 200) << QRect(533, 284, 300, 200);
    // At 700 pixels it is taller than the 604 below the ribbon, so it keeps the screen-centred top
    // of (768 - 700) / 2 = 34.
    QTest::newRow("too tall for the part below it") << QSize(300, 700) << QRect(533, 34, 300, 700);
}

void TestFirstLook::centredWindowsKeepClearOfTheRibbon()
{
    QFETCH(QSize, size);
    QFETCH(QRect, placed);
    const QRect screen(0, 0, 1366, 768);
    const QRect belowRibbon(0, 164, 1366, 604);
    QCOMPARE(CentredPreferringArea(size, screen, belowRibbon), placed);
}

// A frame read while the window manager still frames the window's old size
// is never taken for its frame: the inspector made anew at 268 x 610 would
// come back at 539 x 1250, grown by its own size.
void TestFirstLook::onlySettledFramesAreTaken_data()
{
    QTest::addColumn<QRect>("client");
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<bool>("settled");
    QTest::addColumn<QMargins>("margins");
    // The margins are the frame minus the client on each side: left 1010 - 1009 = 1, top 309 - 284
    // = 25, right 1279 - 1278 = 1 and bottom 920 - 919 = 1.
    QTest::newRow("title bar and borders") << QRect(1010, 309, 268, 610) << QRect(1009, 284, 270, 636) << true
                                           << QMargins(1, 25, 1, 1);
    QTest::newRow("no frame") << QRect(0, 0, 300, 200) << QRect(0, 0, 300, 200) << true << QMargins();
    // A 1 x 1 frame cannot surround a 268 x 610 client, so no margins are returned.
    QTest::newRow("the old frame around a new client")
        << QRect(1010, 309, 268, 610) << QRect(1009, 284, 1, 1) << false << QMargins();
    // The client has already grown here while the frame is still the old, smaller one, so taking
    // it would give negative margins, such as a right margin of 1279 - 1547.
    QTest::newRow("a frame narrower than the client")
        << QRect(1010, 309, 537, 1220) << QRect(1009, 284, 270, 636) << false << QMargins();
    // Margins of 299 on the right and 275 at the bottom around a 100 x 100 client are refused too,
    // even though the frame does contain the client.
    QTest::newRow("a frame that is most of the window")
        << QRect(1010, 309, 100, 100) << QRect(1009, 284, 400, 400) << false << QMargins();
}

void TestFirstLook::onlySettledFramesAreTaken()
{
    QFETCH(QRect, client);
    QFETCH(QRect, frame);
    QFETCH(bool, settled);
    QFETCH(QMargins, margins);
    // An empty optional means the frame is not settled, and in that case no margins are compared.
    const std::optional<QMargins> read = SettledFrameMargins(client, frame);
    QCOMPARE(read.has_value(), settled);
    if (settled)
        QCOMPARE(*read, margins);
}

// A planned frame is never larger than the work area and lies inside it.
void TestFirstLook::plannedFramesStayOnTheScreen()
{
    const QRect area(0, 0, 1280, 1024);
    // A frame that already fits in the 1280 x 1024 area comes back unchanged.
    QCOMPARE(FrameKeptOnScreen(QRect(1009, 284, 270, 706), area), QRect(1009, 284, 270, 706));
    // This frame is too tall, so its height is cut to 1024 at y 0. Its 539-pixel width moves left
    // to x = 1280 - 539 = 741, so its right edge meets the area's.
    QCOMPARE(FrameKeptOnScreen(QRect(1009, 284, 539, 1250), area), QRect(741, 0, 539, 1024));
    // This frame lies off the left edge and past the bottom, so x becomes 0 and y becomes 1024 -
    // 200 = 824, with its size kept.
    QCOMPARE(FrameKeptOnScreen(QRect(-20, 900, 300, 200), area), QRect(0, 824, 300, 200));
}

// What a new user sees holds whatever the desktop's language: this program
// runs as on a desktop in the C language, English texts and dates.
int main(int argc, char *argv[])
{
    // Stays alive for the whole run, around the QApplication and every test.
    zenttest::IsolatedUserFolders isolated;
    // Every locale variable that could override LANG is removed before QApplication reads the
    // environment, so LANG alone selects the C locale.
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LC_TIME", "LC_NUMERIC", "LC_CTYPE", "LANGUAGE"})
        qunsetenv(name);
    qputenv("LANG", "C.UTF-8");
    QApplication app(argc, argv);
    TestFirstLook tc;
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_first_look.moc"

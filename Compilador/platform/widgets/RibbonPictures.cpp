/*
 * Supplies the ribbon's item pictures by index. Each index maps through themeTable to an
 * icon-theme name, and drawnPixmap uses that theme picture when the current theme resolves it,
 * otherwise a painted placeholder tile. pixmap puts every drawn result in QPixmapCache under a key
 * made of theme name, index and size, so pictures drawn before useInstalledTheme changes the theme
 * are never reused after it. icon and largeIcon wrap closures over pixmap in the deferred icon
 * types, and applicationIcon builds its sizes straight away.
 */
#include "platform/widgets/RibbonPictures.h"

#include "platform/widgets/DeferredIcon.h"

#include <QColor>
#include <QDir>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>
#include <QStandardPaths>

// The generated pictures are drawn from the index: the numbers never move.
static_assert(RibbonPictures::Leave == 43 && RibbonPictures::EditorUndo == 44
              && RibbonPictures::EditorRenumber == 64 && RibbonPictures::SoundAdd == 80);

namespace {

// The theme the program is made with, and a picture of it that tells
// whether it is there.
const QString ProgramTheme = QStringLiteral("breeze");
// The theme counts as present only if QIcon::fromTheme resolves this name; themeAvailable and
// useInstalledTheme both rest on it.
const QString ProbePicture = QStringLiteral("document-save");

// Index -> theme picture. Toggles that switch index per state get two
// different pictures here (Debug, order badges).
const QHash<int, QString> &themeTable()
{
    // Built once, on the first call. An index missing here gives an empty name from value(), so
    // themeIcon returns a null icon and a placeholder is drawn; several indexes share one name.
    static const QHash<int, QString> table{
        {RibbonPictures::NewProject, QStringLiteral("document-new")},
        {RibbonPictures::OpenProject, QStringLiteral("document-open")},
        {RibbonPictures::Save, QStringLiteral("document-save")},
        {RibbonPictures::SaveAs, QStringLiteral("document-save-as")},
        {RibbonPictures::Import, QStringLiteral("document-import")},
        {RibbonPictures::CompileAndSimulate, QStringLiteral("run-build")},
        {RibbonPictures::Zoom, QStringLiteral("zoom-fit-best")},
        {RibbonPictures::ProjectProperties, QStringLiteral("document-properties")},
        {RibbonPictures::AutoSave, QStringLiteral("document-save-all")},
        {RibbonPictures::OrderHidden, QStringLiteral("view-hidden")},
        {RibbonPictures::WindowsMobile, QStringLiteral("smartphone")},
        {RibbonPictures::BlueScheme, QStringLiteral("preferences-desktop-color")},
        {RibbonPictures::BlackScheme, QStringLiteral("preferences-desktop-color")},
        {RibbonPictures::SilverScheme, QStringLiteral("preferences-desktop-color")},
        {RibbonPictures::AppleDevices, QStringLiteral("tablet")},
        {RibbonPictures::Android, QStringLiteral("phone")},
        {RibbonPictures::SoundSettings, QStringLiteral("preferences-desktop-sound")},
        {RibbonPictures::ArrangeWindows, QStringLiteral("window-duplicate")},
        {RibbonPictures::CloseAllWindows, QStringLiteral("window-close")},
        {RibbonPictures::Inspector, QStringLiteral("view-list-details")},
        {RibbonPictures::SortControls, QStringLiteral("view-sort-ascending")},
        {RibbonPictures::ProjectConverter, QStringLiteral("document-export")},
        {RibbonPictures::PredefineFunctions, QStringLiteral("code-function")},
        {RibbonPictures::ProjectFolder, QStringLiteral("folder-open")},
        {RibbonPictures::ProjectsFolder, QStringLiteral("folder-documents")},
        {RibbonPictures::DebugOff, QStringLiteral("debug-step-over")},
        {RibbonPictures::TemplatesFolder, QStringLiteral("folder-templates")},
        {RibbonPictures::PicturesFolder, QStringLiteral("folder-pictures")},
        {RibbonPictures::SoundsFolder, QStringLiteral("folder-sound")},
        {RibbonPictures::RevertBackup, QStringLiteral("document-revert")},
        {RibbonPictures::Compression, QStringLiteral("archive-insert")},
        {RibbonPictures::DebugOn, QStringLiteral("debug-run")},
        {RibbonPictures::ComponentSettings, QStringLiteral("configure")},
        {RibbonPictures::AboutSystem, QStringLiteral("help-about")},
        {RibbonPictures::SystemHelp, QStringLiteral("help-contents")},
        {RibbonPictures::OrderShown, QStringLiteral("format-list-ordered")},
        {RibbonPictures::SystemUpdate, QStringLiteral("system-software-update")},
        {RibbonPictures::Website, QStringLiteral("internet-web-browser")},
        {RibbonPictures::VantixSystem, QStringLiteral("go-home")},
        {RibbonPictures::Downloads, QStringLiteral("folder-download")},
        {RibbonPictures::Tutorials, QStringLiteral("help-hint")},
        {RibbonPictures::Catalogues, QStringLiteral("view-catalog")},
        {RibbonPictures::Leave, QStringLiteral("application-exit")},
        {RibbonPictures::SoundAdd, QStringLiteral("list-add")},
        {RibbonPictures::SoundDelete, QStringLiteral("edit-delete")},
        {RibbonPictures::EditorUndo, QStringLiteral("edit-undo")},
        {RibbonPictures::EditorRedo, QStringLiteral("edit-redo")},
        {RibbonPictures::EditorSelectAll, QStringLiteral("edit-select-all")},
        {RibbonPictures::EditorArrange, QStringLiteral("align-horizontal-center")},
        {RibbonPictures::EditorScreenProperties, QStringLiteral("preferences-desktop-wallpaper")},
        {RibbonPictures::EditorCloseWindow, QStringLiteral("window-close")},
        {RibbonPictures::EditorAlignment, QStringLiteral("align-horizontal-center")},
        {RibbonPictures::EditorHorizontal, QStringLiteral("align-horizontal-left")},
        {RibbonPictures::EditorVertical, QStringLiteral("align-vertical-top")},
        {RibbonPictures::EditorControl, QStringLiteral("object-order-front")},
        {RibbonPictures::EditorBackgroundPicture, QStringLiteral("insert-image")},
        {RibbonPictures::EditorAlignLeft, QStringLiteral("align-horizontal-left")},
        {RibbonPictures::EditorAlignRight, QStringLiteral("align-horizontal-right")},
        {RibbonPictures::EditorAlignHCenter, QStringLiteral("align-horizontal-center")},
        {RibbonPictures::EditorAlignTop, QStringLiteral("align-vertical-top")},
        {RibbonPictures::EditorAlignBottom, QStringLiteral("align-vertical-bottom")},
        {RibbonPictures::EditorAlignVCenter, QStringLiteral("align-vertical-center")},
        {RibbonPictures::EditorBringToFront, QStringLiteral("object-order-front")},
        {RibbonPictures::EditorSendToBack, QStringLiteral("object-order-back")},
        {RibbonPictures::EditorRenumber, QStringLiteral("view-refresh")},
        {RibbonPictures::EditorGrid, QStringLiteral("view-grid")},
        {RibbonPictures::EditorClearPictures, QStringLiteral("edit-clear")},
        {RibbonPictures::EditorClearActions, QStringLiteral("edit-clear-list")},
        {RibbonPictures::EditorChooseBackground, QStringLiteral("insert-image")},
        {RibbonPictures::EditorClearBackground, QStringLiteral("edit-delete")},
        {RibbonPictures::EditorBackgroundColour, QStringLiteral("color-fill")},
        {RibbonPictures::TargetSimulate, QStringLiteral("media-playback-start")},
        {RibbonPictures::TargetWindowsMobile, QStringLiteral("smartphone")},
        {RibbonPictures::TargetApple, QStringLiteral("tablet")},
        {RibbonPictures::TargetAndroid, QStringLiteral("phone")},
    };
    return table;
}

// The colour-scheme pictures carry a swatch of their scheme's shade.
QColor schemeSwatch(int index)
{
    // Only the three scheme indexes give a valid colour; the invalid QColor of every other index
    // tells drawnPixmap to skip the swatch.
    switch (index) {
    case RibbonPictures::BlueScheme:
        return QColor(0xa4, 0xc2, 0xee);
    case RibbonPictures::BlackScheme:
        return QColor(0x69, 0x69, 0x69);
    case RibbonPictures::SilverScheme:
        return QColor(0xae, 0xad, 0xb5);
    default:
        return QColor();
    }
}

QIcon themeIcon(int index)
{
    const QString name = RibbonPictures::themeName(index);
    // An empty name never reaches QIcon::fromTheme.
    if (name.isEmpty())
        return QIcon();
    // Null when the current theme lacks the name; drawnPixmap then paints a placeholder.
    return QIcon::fromTheme(name);
}

// A rounded tile whose colour and glyph both follow the index: neighbouring
// indexes differ in hue, and the glyph cycles through seven shapes.
void paintPicture(QPainter &p, int index, int size)
{
    const qreal s = size;
    // Steps of 47 degrees: index 1 gives hue 47, index 2 gives 94, index 8 gives 376 % 360 = 16.
    const int hue = (index * 47) % 360;
    // Vertical gradient over the full height, from a lighter top (value 250) to a darker bottom
    // (190), in the same hue.
    QLinearGradient fill(0, 0, 0, s);
    fill.setColorAt(0.0, QColor::fromHsv(hue, 120, 250));
    fill.setColorAt(1.0, QColor::fromHsv(hue, 200, 190));
    p.setRenderHint(QPainter::Antialiasing);
    // The outline widens with the picture: at size 32 it is one pixel.
    p.setPen(QPen(QColor::fromHsv(hue, 220, 130), s / 32.0));
    p.setBrush(fill);
    // Inset by 6% on each side, so the rounded outline stays inside the pixmap.
    const QRectF tile(s * 0.06, s * 0.06, s * 0.88, s * 0.88);
    p.drawRoundedRect(tile, s * 0.18, s * 0.18);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 230));
    // Glyph box centred on the tile: 0.28 + 0.44 leaves 0.28 on the far side.
    const QRectF g(s * 0.28, s * 0.28, s * 0.44, s * 0.44);
    // Shape repeats every seven indexes: 0 and 7 are both circles, and 44 % 7 = 2 gives a
    // triangle.
    switch (index % 7) {
    case 0:
        p.drawEllipse(g);
        break;
    case 1:
        p.drawRect(g);
        break;
    case 2: {
        QPainterPath t;
        t.moveTo(g.center().x(), g.top());
        t.lineTo(g.bottomRight());
        t.lineTo(g.bottomLeft());
        t.closeSubpath();
        p.drawPath(t);
        break;
    }
    case 3: {
        QPainterPath d;
        d.moveTo(g.center().x(), g.top());
        d.lineTo(g.right(), g.center().y());
        d.lineTo(g.center().x(), g.bottom());
        d.lineTo(g.left(), g.center().y());
        d.closeSubpath();
        p.drawPath(d);
        break;
    }
    case 4:
        // Bars each a fifth of the box high, spaced by height/2.6: tops at 0, 0.38 and 0.77 of the
        // box, so the last ends at 0.97, inside it.
        for (int i = 0; i < 3; ++i)
            p.drawRect(QRectF(g.left(), g.top() + i * g.height() / 2.6, g.width(),
                              g.height() / 5.0));
        break;
    case 5:
        // A plus: a horizontal and a vertical bar, each a quarter of the box thick, crossing at
        // its centre.
        p.drawRect(QRectF(g.left(), g.center().y() - g.height() / 8, g.width(), g.height() / 4));
        p.drawRect(QRectF(g.center().x() - g.width() / 8, g.top(), g.width() / 4, g.height()));
        break;
    default:
        // The cross is stroked, not filled, so this case needs a wide round-capped pen in the
        // glyph colour.
        p.setPen(QPen(QColor(255, 255, 255, 230), s / 9.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(g.topLeft(), g.bottomRight());
        p.drawLine(g.topRight(), g.bottomLeft());
        break;
    }
}

} // namespace

bool RibbonPictures::themeAvailable()
{
    // True exactly when the current theme resolves the probe picture.
    return !QIcon::fromTheme(ProbePicture).isNull();
}

bool RibbonPictures::useInstalledTheme()
{
    // An already working theme leaves the search paths and theme name untouched.
    if (themeAvailable())
        return true;
    // A bare session (no desktop, or the offscreen platform) names no theme
    // and may not even look in the system's icon folders.
    QStringList paths = QIcon::themeSearchPaths();
    // Every folder named icons under the platform's generic data locations.
    const QStringList iconFolders =
        QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                  QStandardPaths::LocateDirectory);
    // Only folders not yet listed are appended, so the existing order is kept and no folder
    // appears twice.
    for (const QString &folder : iconFolders) {
        if (!paths.contains(folder))
            paths.append(folder);
    }
    QIcon::setThemeSearchPaths(paths);
    // The first search path holding ProgramTheme's index.theme makes it the theme; when none does,
    // the theme name stays as it was.
    for (const QString &path : std::as_const(paths)) {
        if (QDir(path).exists(ProgramTheme + QStringLiteral("/index.theme"))) {
            QIcon::setThemeName(ProgramTheme);
            break;
        }
    }
    // Probed again, so a theme that was found but lacks the probe picture still gives false.
    return themeAvailable();
}

QString RibbonPictures::themeName(int index)
{
    return themeTable().value(index);
}

QPixmap RibbonPictures::placeholder(int index, int size)
{
    // Transparent fill keeps the corners outside the rounded tile clear.
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    paintPicture(p, index, size);
    return pm;
}

QPixmap RibbonPictures::pixmap(int index, int size)
{
    // Every screen editor shows the same items again: each picture is drawn
    // once and then found in Qt's picture cache.
    const QString key =
        QStringLiteral("ZentRibbonPicture/%1/%2/%3").arg(QIcon::themeName()).arg(index).arg(size);
    QPixmap kept;
    // A hit returns the kept pixmap; an evicted entry is drawn again and reinserted.
    if (QPixmapCache::find(key, &kept))
        return kept;
    // Theme picture if any, else placeholder; either way the result is cached.
    QPixmap pm = drawnPixmap(index, size);
    QPixmapCache::insert(key, pm);
    return pm;
}

QPixmap RibbonPictures::drawnPixmap(int index, int size)
{
    // Placeholder on either failure: no theme picture for the index, or one that yields a null
    // pixmap.
    const QIcon themed = themeIcon(index);
    if (themed.isNull())
        return placeholder(index, size);
    // QIcon::pixmap can give less than asked when the theme has no picture that large.
    QPixmap pm = themed.pixmap(size, size);
    if (pm.isNull())
        return placeholder(index, size);
    // Example: 32 asked, 22 given: drawn at (32 - 22) / 2 = 5 on both axes.
    if (pm.size() != QSize(size, size)) {
        // Centred on a canvas of the asked size, so every item lines up.
        QPixmap canvas(size, size);
        canvas.fill(Qt::transparent);
        QPainter p(&canvas);
        p.drawPixmap((size - pm.width()) / 2, (size - pm.height()) / 2, pm);
        pm = canvas;
    }
    // Scheme pictures get a circle in the bottom-right corner. At size 32 its diameter is 14.4, it
    // spans 17.1 to 31.5 on each axis, and its outline is max(1, 32/24) = 1.33 wide.
    const QColor swatch = schemeSwatch(index);
    if (swatch.isValid()) {
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(40, 40, 40), qMax(1.0, size / 24.0)));
        p.setBrush(swatch);
        const qreal d = size * 0.45;
        p.drawEllipse(QRectF(size - d - 0.5, size - d - 0.5, d, d));
    }
    return pm;
}

// The ribbon has dozens of items on tabs and menus not shown yet; drawing
// every picture at start-up made the start several times slower.
QIcon RibbonPictures::icon(int index)
{
    // Three sides, SmallSize, 22 and LargeSize, each produced through pixmap for its side, so they
    // share the cache with every other caller.
    return DeferredSizedIcon({SmallSize, 22, LargeSize}, [index](int side) { return pixmap(index, side); });
}

QIcon RibbonPictures::largeIcon(int index)
{
    // Only the LargeSize picture, through the same cached pixmap.
    return DeferredIcon([index] { return QIcon(pixmap(index, LargeSize)); });
}

QIcon RibbonPictures::applicationIcon()
{
    // A theme picture, when there is one, is used as it stands, with no swatch or canvas.
    const QIcon themed = QIcon::fromTheme(QStringLiteral("preferences-desktop-display"));
    if (!themed.isNull())
        return themed;
    // Index 0 has no theme picture: these are its placeholders, drawn once
    // for every ribbon.
    QIcon icon;
    // Three sizes so that Qt can choose the nearest one wherever the icon is drawn; each is cached
    // like any other picture.
    icon.addPixmap(pixmap(0, SmallSize));
    icon.addPixmap(pixmap(0, LargeSize));
    icon.addPixmap(pixmap(0, 64));
    return icon;
}


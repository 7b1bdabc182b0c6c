/*
 * Stateless helpers for the editor's commands: zoom items and their factors, rounding a length to
 * a zoom, aligning rectangles within an area, picture file names, and move and cascade offsets.
 * The only shared data is the constant factor table, which ZoomItemTexts mirrors index by index,
 * so an item index means the same zoom in both.
 */
#include "editors/EditingCommands.h"

#include <QHash>

#include <cmath>
#include <utility>

namespace EditingCommands {

namespace {

// Ordered as ZoomItemTexts; item 0 is 100%.
constexpr double ZoomFactors[] = {1.0, 0.9, 0.8, 0.75, 0.6, 0.5, 0.33, 0.25};

// The nearest integer, halves to the even neighbour.
int RoundToInt(double value)
{
    // 2.5 gives 2 and 3.5 gives 4; for -0.5 the floor is -1, which is odd, so the result is 0.
    const double whole = std::floor(value);
    const double fraction = value - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0))
        return int(whole) + 1;
    return int(whole);
}

} // namespace

QStringList ZoomItemTexts()
{
    return {QStringLiteral("100%"), QStringLiteral("90%"), QStringLiteral("80%"), QStringLiteral("75%"),
            QStringLiteral("60%"),  QStringLiteral("50%"), QStringLiteral("33%"), QStringLiteral("25%")};
}

int ZoomItemCount()
{
    return int(std::size(ZoomFactors));
}

double ZoomFactorOfItem(int index)
{
    // An index outside the table falls back to 100%.
    if (index < 0 || index >= ZoomItemCount())
        return 1.0;
    return ZoomFactors[index];
}

QString ZoomCaption(double factor)
{
    // Fifteen significant digits: 0.6 x 100 reads 60, not 60.00000000000001.
    return QStringLiteral("Zoom: ") + QString::number(factor * 100.0, 'g', 15) + QLatin1Char('%');
}

int AutoZoomItem(int deviceHeight, int monitorHeight)
{
    // The results are item indices: a 1000-pixel device on a 1080-pixel monitor is above 972 (90%)
    // and gets item 4, which is 60%; a device at 70% of the monitor or less keeps item 0.
    const double h = deviceHeight;
    const double m = monitorHeight;
    if (h > 0.9 * m)
        return 4;
    if (h > 0.8 * m)
        return 3;
    if (h > 0.7 * m)
        return 2;
    return 0;
}

int ScaleToZoom(int length, double factor)
{
    // A factor of exactly 1 returns the length untouched; 25 at 0.33 is 8.25, so 8.
    if (factor == 1.0)
        return length;
    return RoundToInt(length * factor);
}

namespace {

// One axis of an alignment: where a rectangle starts on it, its length
// there, how it moves along it, and the area's length on it.
struct AlignAxis {
    int (QRect::*start)() const;
    int (QRect::*length)() const;
    void (QRect::*moveTo)(int);
    int extent;
};

enum class AlignTo { Start, End, Centre };

} // namespace

bool Align(QList<QRect> &bounds, const QString &argument, QSize area)
{
    const AlignAxis horizontal{&QRect::left, &QRect::width, &QRect::moveLeft, area.width()};
    const AlignAxis vertical{&QRect::top, &QRect::height, &QRect::moveTop, area.height()};
    const QHash<QString, std::pair<const AlignAxis *, AlignTo>> commands{
        {AlignLeft, {&horizontal, AlignTo::Start}},
        {AlignRight, {&horizontal, AlignTo::End}},
        {AlignTop, {&vertical, AlignTo::Start}},
        {AlignBottom, {&vertical, AlignTo::End}},
        {AlignCentreHorizontal, {&horizontal, AlignTo::Centre}},
        {AlignCentreVertical, {&vertical, AlignTo::Centre}},
    };
    // An argument other than the six names returns false and leaves bounds unchanged; an empty
    // list still returns true.
    const auto command = commands.constFind(argument);
    if (command == commands.cend())
        return false;
    const auto [axis, to] = *command;

    // The least start (never beyond the area) and the greatest end.
    int least = axis->extent;
    int most = 0;
    for (const QRect &r : std::as_const(bounds)) {
        least = std::min(least, (r.*axis->start)());
        most = std::max(most, (r.*axis->start)() + (r.*axis->length)());
    }
    // C++ division truncates toward zero, as the command wants.
    const int centre = (least + most) / 2;
    for (QRect &r : bounds) {
        const int length = (r.*axis->length)();
        // End puts each right (bottom) edge on most: a width of 40 with most at 90 starts at 50.
        const int place = to == AlignTo::Start ? least : to == AlignTo::End ? most - length : centre - length / 2;
        (r.*axis->moveTo)(place);
    }
    return true;
}

PictureWord PictureWordOf(const QString &propName)
{
    // Names match exactly and case-sensitively; any other gives None.
    if (propName == QLatin1String("ImageOn"))
        return PictureWord::ImageOn;
    if (propName == QLatin1String("ImageOff"))
        return PictureWord::ImageOff;
    if (propName == QLatin1String("ImageNormal"))
        return PictureWord::ImageNormal;
    if (propName == QLatin1String("ThumbImage"))
        return PictureWord::ThumbImage;
    return PictureWord::None;
}

QString PicturePrefix(PictureWord word)
{
    switch (word) {
    case PictureWord::ImageOn:
    case PictureWord::ImageOff:
        return QStringLiteral("F_");
    case PictureWord::ImageNormal:
        return QStringLiteral("B_");
    case PictureWord::ThumbImage:
        return QStringLiteral("TB_");
    case PictureWord::None:
        break;
    }
    // None has an empty prefix.
    return {};
}

QString ControlPictureName(const QString &prefix, int screenId, int objectId, int seed)
{
    // Prefix "B_", screen 3, object 12 and seed 1 give "B_3_12_1.png".
    return QStringLiteral("%1%2_%3_%4.png").arg(prefix).arg(screenId).arg(objectId).arg(seed);
}

QString BackgroundPictureName(int screenId)
{
    // Screen 7 gives "T_7.png".
    return QStringLiteral("T_%1.png").arg(screenId);
}

QPoint MoveOffset(const QString &direction)
{
    if (direction == QLatin1String("TOUP"))
        return {0, -1};
    if (direction == QLatin1String("TODOWN"))
        return {0, 1};
    if (direction == QLatin1String("TOLEFT"))
        return {-1, 0};
    if (direction == QLatin1String("TORIGHT"))
        return {1, 0};
    // Only the four exact upper-case words move; anything else gives (0, 0).
    return {};
}

QPoint CascadePosition(int index, int ribbonHeight, int menuWindowWidth)
{
    // Each window sits 36 pixels lower and further right than the one before: index 2 with a
    // 100-pixel ribbon and a 200-pixel menu window gives (276, 176).
    return {menuWindowWidth + 4 + 36 * index, ribbonHeight + 4 + 36 * index};
}

} // namespace EditingCommands

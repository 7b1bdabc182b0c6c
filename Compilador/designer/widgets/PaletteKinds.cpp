/*
 * Builds the palette's list of creatable control kinds from the table of screen-object kinds,
 * makes the named prototypes of offered classes, and draws each kind's button picture. A kind is
 * offered only when its paletteSlot is above 0, and that slot fixes its button name, its place and
 * its order. The list is built on the first call to PaletteKinds and kept for later calls.
 */
#include "designer/widgets/PaletteKinds.h"

#include "controls/widgets/ControlFactory.h"
#include "controls/widgets/ScreenControl.h"
#include "core/model/ScreenObjectKinds.h"

#include <QIcon>
#include <QPainter>

#include <algorithm>
#include <memory>

namespace {

constexpr int PictureSize = 32;
// Palette buttons are this far apart; slot 0 of the first row is the arrow.
constexpr int SlotPitch = 41;
constexpr int SlotsPerRow = 6;

// Null both for a class with no kind and for a kind with slot 0 or less, so a prototype is made
// only for what the palette shows.
const ScreenObjectKind *offered(const QByteArray &className)
{
    const ScreenObjectKind *kind = ScreenObjectKindOf(className);
    return kind && kind->paletteSlot > 0 ? kind : nullptr;
}

} // namespace

const QList<TPaletteKind> &PaletteKinds()
{
    // A function-local static, so the list is built once, on the first call.
    static const QList<TPaletteKind> kinds = [] {
        QList<const ScreenObjectKind *> offeredKinds;
        for (const ScreenObjectKind &kind : ScreenObjectKinds()) {
            if (kind.paletteSlot > 0)
                offeredKinds.append(&kind);
        }
        std::sort(offeredKinds.begin(), offeredKinds.end(),
                  [](const ScreenObjectKind *a, const ScreenObjectKind *b) { return a->paletteSlot < b->paletteSlot; });
        QList<TPaletteKind> list;
        for (const ScreenObjectKind *kind : std::as_const(offeredKinds)) {
            const int slot = kind->paletteSlot;
            // The slot fixes the row and column: slot 7, for instance, lands in row 1, column 1,
            // at (41, 41), on button "DsnButton7".
            list.append({QStringLiteral("DsnButton%1").arg(slot),
                         QPoint(slot % SlotsPerRow * SlotPitch, slot / SlotsPerRow * SlotPitch), kind->paletteHint,
                         QByteArray(kind->className)});
        }
        return list;
    }();
    return kinds;
}

QString PrototypeName(const QByteArray &className)
{
    return QStringLiteral("Dpst_") + QString::fromLatin1(className);
}

TScreenControl *MakePalettePrototype(const QByteArray &className, QWidget *deposit)
{
    if (!offered(className))
        return nullptr;
    // The prototype is parented to deposit, which holds it for the palette.
    TScreenControl *prototype = CreateScreenControl(className, deposit);
    if (!prototype)
        return nullptr;
    prototype->setObjectName(PrototypeName(className));
    prototype->ApplyPrototypeSettings();
    return prototype;
}

QPixmap PaletteKindPicture(const QByteArray &className)
{
    // The icon theme's picture of the kind, in the ribbon's style; without
    // the theme, a small rendering of the control itself.
    const ScreenObjectKind *kind = ScreenObjectKindOf(className);
    const QIcon icon = QIcon::fromTheme(kind ? kind->paletteIcon : QString());
    if (!icon.isNull())
        return icon.pixmap(PictureSize, PictureSize);

    QPixmap picture(PictureSize, PictureSize);
    picture.fill(Qt::transparent);
    std::unique_ptr<TScreenControl> sample(CreateScreenControl(className));
    // A class that cannot be created, or has no kind, leaves the picture fully transparent.
    if (!sample || !kind)
        return picture;
    sample->ApplyPrototypeSettings();
    // The two buttons look alike but for their text.
    if (!kind->paletteSampleCaption.isEmpty())
        sample->setProperty("Caption", kind->paletteSampleCaption);
    sample->resize(kind->usualSize);
    const QPixmap rendering = sample->grab();
    // The rendering keeps its aspect and is centred: a 100 x 25 grab scales to 32 x 8 and is drawn
    // at (0, 12).
    const QPixmap scaled = rendering.scaled(PictureSize, PictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&picture);
    painter.drawPixmap((PictureSize - scaled.width()) / 2, (PictureSize - scaled.height()) / 2, scaled);
    return picture;
}

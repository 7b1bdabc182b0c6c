#pragma once

#include <QByteArray>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QString>

class QWidget;
class TScreenControl;

// One kind of screen control the palette offers for creation.
struct TPaletteKind {
    QString buttonName;   // the palette button's component name
    QPoint position;      // its place on the palette
    QString hint;
    QByteArray className; // the class of control it creates
};

// The kinds in the palette's order, from the kinds of screen object.
const QList<TPaletteKind> &PaletteKinds();

// The prototype of a class is named "Dpst_" and the class name.
QString PrototypeName(const QByteArray &className);

// A hidden, fully set-up prototype of the class in deposit, named after it;
// null for a class the palette does not offer.
TScreenControl *MakePalettePrototype(const QByteArray &className, QWidget *deposit);

// The 32 x 32 picture of a kind's button: a small rendering of the control.
QPixmap PaletteKindPicture(const QByteArray &className);

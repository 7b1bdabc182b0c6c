#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <algorithm>

// The arithmetic behind the main window's editing commands and zoom, free of
// widgets so it can be checked on its own: zoom items and captions, the
// automatic zoom, alignment, z-order, picture names, keyboard moves and the
// cascade of the editor windows.
namespace EditingCommands {

// ---- zoom

// The items of the ribbon's zoom list, first to last.
QStringList ZoomItemTexts();
// The factor of a zoom item, 0 to 7; 1.0 for any other index.
double ZoomFactorOfItem(int index);
int ZoomItemCount();
// "Zoom: " followed by the factor times 100 as shortest decimal text and "%".
QString ZoomCaption(double factor);
// The item picked after a project is opened, from the device's screen
// height and the monitor's height: 60 %, 75 %, 80 % or 100 %.
int AutoZoomItem(int deviceHeight, int monitorHeight);
// A length times the factor, nearest integer with halves to even; unchanged
// at factor 1.
int ScaleToZoom(int length, double factor);

// ---- alignment

// Alignment words the editors send with "Organizar".
inline const QString AlignLeft = QStringLiteral("Botão a Esquerda");
inline const QString AlignRight = QStringLiteral("Botão a Direita");
inline const QString AlignTop = QStringLiteral("Botão Acima");
inline const QString AlignBottom = QStringLiteral("Botão Abaixo");
inline const QString AlignCentreHorizontal = QStringLiteral("Mediana Horizontal");
inline const QString AlignCentreVertical = QStringLiteral("Mediana Vertical");

// The new bounds of the selected controls (display pixels) after an
// alignment within area; false, with nothing changed, for a word that is no
// alignment. Only left and top change.
bool Align(QList<QRect> &bounds, const QString &argument, QSize area);

// ---- drawing order

// "BringToFront": each selected item, in selection order, moves to the end
// of the order. "SendToBack": each moves to the start. Items of the
// selection that the order does not hold are left out.
template <class T>
void BringToFront(QList<T> &order, const QList<T> &selection)
{
    for (const T &item : selection) {
        if (order.removeAll(item) > 0)
            order.append(item);
    }
}

template <class T>
void SendToBack(QList<T> &order, const QList<T> &selection)
{
    for (const T &item : selection) {
        if (order.removeAll(item) > 0)
            order.prepend(item);
    }
}

// ---- pictures

enum class PictureWord { None, ImageOn, ImageOff, ImageNormal, ThumbImage };
PictureWord PictureWordOf(const QString &propName);
// "F_" for the feedback button's pictures, "B_" for a push button's, "TB_"
// for a slider's thumb.
QString PicturePrefix(PictureWord word);
// prefix + screen id + "_" + object id + "_" + seed + ".png".
QString ControlPictureName(const QString &prefix, int screenId, int objectId, int seed);
// The background picture given to every screen of a menu: "T_" + the screen
// id of the menu's first screen + ".png".
QString BackgroundPictureName(int screenId);

// ---- colours and moves

// The shift of one keyboard move ("TOUP", "TODOWN", "TOLEFT", "TORIGHT");
// none for any other word.
QPoint MoveOffset(const QString &direction);
// How far a paste lands from what was copied.
constexpr int PasteOffset = 8;

// ---- editor windows

// Where the i-th open editor goes when the editors are cascaded.
QPoint CascadePosition(int index, int ribbonHeight, int menuWindowWidth);

} // namespace EditingCommands

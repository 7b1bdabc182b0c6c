#pragma once

#include "platform/types/TColor.h"

#include <QImage>
#include <QRect>
#include <QSize>

class QPainter;

// A track bar without a window of its own: its range and position, its look
// (a bar with a completed part, and a thumb drawn round or shown as a
// picture), where those lie in a client area, and the position a point
// stands for. The slider control owns one and paints through it.
//
// Along the bar, the minimum lies at the left of a horizontal bar and at the
// bottom of a vertical one; the completed part runs from there to the thumb.

// The two ends of a gradient, in the order it runs.
struct TGradientEnds {
    TColor from = 0xFFFFFF;
    TColor to = 0xFFFFFF;
};

struct TTrackBarLook {
    int thumbSize = 20;          // diameter of the thumb
    int barSize = 10;            // thickness of the bar
    int barOffset = 0;           // bar's distance from the 2-pixel inner margin, across
    TColor thumbBorderColor = 0;
    // Upper half of the thumb, then its lower half (the mirror), top to bottom.
    TGradientEnds thumb;
    TGradientEnds thumbMirror;
    TColor barBorderColor = 0;
    // Gradients run across the bar.
    TGradientEnds bar;
    TGradientEnds completed;
    bool barRounded = true;
    QImage thumbPicture;         // shown instead of the drawn thumb when not empty
};

struct TTrackBarGeometry {
    QRect bar;
    QRect completed;             // empty at the minimum
    QRect thumb;                 // the thumb's circle, thumbSize across
    QPoint thumbCentre;
    bool operator==(const TTrackBarGeometry &) const = default;
};

class TTrackBarSurface {
public:
    // Inner margin of the bar along and across.
    static constexpr int Margin = 2;

    int Minimum() const { return m_minimum; }
    int Maximum() const { return m_maximum; }
    int Position() const { return m_position; }
    // The position moves into a new range.
    void SetMinimum(int minimum);
    void SetMaximum(int maximum);
    // Kept within the range (the maximum first, then the minimum); true when
    // the position changed.
    bool SetPosition(int position);

    bool Vertical() const { return m_vertical; }
    void SetVertical(bool vertical) { m_vertical = vertical; }

    TTrackBarLook &Look() { return m_look; }
    const TTrackBarLook &Look() const { return m_look; }

    TTrackBarGeometry Layout(QSize client) const;
    // The position whose thumb centre lies nearest to point.
    int PositionAt(QPoint point, QSize client) const;
    // Paints bar, completed part and thumb; the background is left as it is.
    void Paint(QPainter &painter, QSize client) const;

private:
    int m_minimum = 0;
    int m_maximum = 10;
    int m_position = 0;
    bool m_vertical = false;
    TTrackBarLook m_look;
};

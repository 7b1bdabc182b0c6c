#pragma once

#include <initializer_list>

class QLayout;
class QVBoxLayout;
class QWidget;

// One part of a window's column: a widget or a layout, and the share of
// the room left over that it takes.
struct ColumnPart {
    ColumnPart(QWidget *widget, int stretch = 0)
        : widget(widget)
        , stretch(stretch)
    {
    }
    ColumnPart(QLayout *layout, int stretch = 0)
        : layout(layout)
        , stretch(stretch)
    {
    }

    QWidget *widget = nullptr;
    QLayout *layout = nullptr;
    int stretch = 0;
};

// A column filling `window` edge to edge with no gap between its parts, for
// windows whose ribbon or banner, body and status line meet.
QVBoxLayout *EdgeToEdgeColumn(QWidget *window);

// The same column holding `parts`, top to bottom.
QVBoxLayout *LayOutColumn(QWidget *window, std::initializer_list<ColumnPart> parts);

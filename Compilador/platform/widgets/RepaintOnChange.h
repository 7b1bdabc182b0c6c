#pragma once

#include <QWidget>

// When a setter's change is painted: when the event loop gets to it, or at
// once.
enum class Repainting { Later, Now };

inline void RepaintWidget(QWidget *widget, Repainting when)
{
    if (when == Repainting::Now)
        widget->repaint();
    else
        widget->update();
}

// The setter pattern of the program's own controls: store the value and
// repaint, but only when it changed. Returns whether it changed.
template <typename T>
bool RepaintOnChange(QWidget *widget, T &field, const T &value, Repainting when = Repainting::Later)
{
    if (field == value)
        return false;
    field = value;
    RepaintWidget(widget, when);
    return true;
}

// The setter pattern of the screen controls: store the value and repaint,
// changed or not.
template <typename T, typename V>
void StoreAndRepaint(QWidget *widget, T &field, const V &value, Repainting when = Repainting::Later)
{
    field = value;
    RepaintWidget(widget, when);
}

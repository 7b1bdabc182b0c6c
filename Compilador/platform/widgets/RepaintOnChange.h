#pragma once

#include <QWidget>

// When a setter's change is painted: when the event loop gets to it, or at
// once.
enum class TRepaint { Later, Now };

inline void Repaint(QWidget *widget, TRepaint when)
{
    if (when == TRepaint::Now)
        widget->repaint();
    else
        widget->update();
}

// The setter pattern of the program's own controls: store the value and
// repaint, but only when it changed. Returns whether it changed.
template <typename T>
bool RepaintOnChange(QWidget *widget, T &field, const T &value, TRepaint when = TRepaint::Later)
{
    if (field == value)
        return false;
    field = value;
    Repaint(widget, when);
    return true;
}

// The setter pattern of the screen controls: store the value and repaint,
// changed or not.
template <typename T, typename V>
void StoreAndRepaint(QWidget *widget, T &field, const V &value, TRepaint when = TRepaint::Later)
{
    field = value;
    Repaint(widget, when);
}

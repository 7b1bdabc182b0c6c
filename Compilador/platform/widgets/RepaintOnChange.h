#pragma once

#include <QWidget>

// The setter pattern of the program's own controls: store the value and
// repaint, but only when it changed. Returns whether it changed.
template <typename T>
bool RepaintOnChange(QWidget *widget, T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    widget->update();
    return true;
}

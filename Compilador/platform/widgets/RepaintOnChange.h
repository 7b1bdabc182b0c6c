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

// The same, painting at once rather than when the event loop gets to it.
template <typename T>
bool RepaintNowOnChange(QWidget *widget, T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    widget->repaint();
    return true;
}

// The setter pattern of the screen controls: store the value and repaint,
// changed or not; later, or at once.
template <typename T, typename V>
void StoreAndUpdate(QWidget *widget, T &field, const V &value)
{
    field = value;
    widget->update();
}

template <typename T, typename V>
void StoreAndRepaintNow(QWidget *widget, T &field, const V &value)
{
    field = value;
    widget->repaint();
}

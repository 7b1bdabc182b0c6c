/*
 * Applies scheme colours by changing a copy of each widget's palette and setting it back; text
 * colours set both the label and the button text roles.
 */
#include "platform/widgets/SchemeColors.h"

#include <QWidget>

void SetPanelColor(QWidget *panel, const QColor &color)
{
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, color);
    panel->setPalette(palette);
    // Without auto-fill the panel's Window colour is not painted behind it.
    panel->setAutoFillBackground(true);
}

void SetTextColor(const QList<QWidget *> &widgets, const QColor &color)
{
    for (QWidget *widget : widgets) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::WindowText, color);
        palette.setColor(QPalette::ButtonText, color);
        widget->setPalette(palette);
    }
}

QColor AccentOnWhite(const QColor &accent)
{
    // Lightness runs from 0 to 255, so only accents above 160 are swapped for black.
    return accent.lightness() > 160 ? QColor(Qt::black) : accent;
}

#include "editors/forms/MenuTreeLook.h"

#include "core/scheme/ColorScheme.h"
#include "platform/widgets/RibbonBar.h"

#include <QLabel>
#include <QWidget>

QColor MenuTreeLabelColor(int code)
{
    const auto look = LookForScheme(code);
    return look ? look->accent : QColor();
}

void ApplyMenuTreeLook(int code, const QList<QWidget *> &panels, const QList<QLabel *> &labels, RibbonBar *ribbon)
{
    const auto look = LookForScheme(code);
    if (!look)
        return;
    for (QWidget *panel : panels) {
        QPalette palette = panel->palette();
        palette.setColor(QPalette::Window, look->background);
        panel->setPalette(palette);
        panel->setAutoFillBackground(true);
        panel->update();
    }
    for (QLabel *label : labels) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, look->accent);
        label->setPalette(palette);
    }
    if (ribbon)
        ribbon->setScheme(look->ribbonScheme);
}

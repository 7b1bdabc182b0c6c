#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

namespace zenttest {

// The background the control tests paint over: a green no control draws by
// itself.
inline const QColor TestBackground(10, 200, 10);

// What a widget and its children paint over a plain background.
inline QImage RenderedOver(QWidget &widget, QColor background = TestBackground)
{
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(background);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace zenttest

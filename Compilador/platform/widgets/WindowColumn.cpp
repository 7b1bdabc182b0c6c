/*
 * Builds vertical layouts with no margins or spacing on a window, and fills one from parts, in
 * order.
 */
#include "platform/widgets/WindowColumn.h"

#include <QVBoxLayout>

QVBoxLayout *EdgeToEdgeColumn(QWidget *window)
{
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

QVBoxLayout *LayOutColumn(QWidget *window, std::initializer_list<ColumnPart> parts)
{
    QVBoxLayout *layout = EdgeToEdgeColumn(window);
    for (const ColumnPart &part : parts) {
        // A part made from a layout has a null widget, so it is added as a layout.
        if (part.widget)
            layout->addWidget(part.widget, part.stretch);
        else
            layout->addLayout(part.layout, part.stretch);
    }
    return layout;
}

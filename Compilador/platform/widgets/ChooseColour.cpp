#include "platform/widgets/ChooseColour.h"

#include "platform/widgets/SystemColors.h"

#include <QColorDialog>

bool ChooseColour(TColor &colour, QWidget *parent)
{
    const QColor chosen = QColorDialog::getColor(ToQColor(colour), parent);
    if (!chosen.isValid())
        return false;
    colour = FromQColor(chosen);
    return true;
}

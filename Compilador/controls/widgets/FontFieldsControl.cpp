/*
 * Builds the text font from the face, size and style fields on top of the widget's own font.
 */
#include "controls/widgets/FontFieldsControl.h"

#include "controls/ControlFont.h"

TFontFieldsControl::TFontFieldsControl(TColor fontColor, QWidget *parent)
    : TScreenControl(parent), m_fontColor(fontColor)
{
}

QFont TFontFieldsControl::TextFont() const
{
    return ControlFont(font(), m_fontType, m_fontSize, m_fontStyle);
}

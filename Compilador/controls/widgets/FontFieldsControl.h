#pragma once

#include "controls/ControlRecordContext.h"
#include "controls/widgets/ScreenControl.h"
#include "platform/types/ControlEnums.h"
#include "platform/widgets/RepaintOnChange.h"
#include "core/model/ModelHelpers.h"
#include "core/model/Types_Zent.h"

#include <QFont>

// A screen control that draws its text with a font of its own properties:
// colour, size, style and face name. Like every setter of these controls,
// each stores a changed value and repaints in every case.
class TFontFieldsControl : public TScreenControl {
    Q_OBJECT
public:
    TColor FontColor() const { return m_fontColor; }
    void SetFontColor(TColor color) { StoreAndRepaint(this, m_fontColor, color); }
    int FontSize() const { return m_fontSize; }
    void SetFontSize(int size) { StoreAndRepaint(this, m_fontSize, size); }
    TFontStyles FontStyle() const { return m_fontStyle; }
    void SetFontStyle(TFontStyles styles) { StoreAndRepaint(this, m_fontStyle, styles); }
    // The style as the bit mask its set property holds.
    int FontStyleBits() const { return int(m_fontStyle.toInt()); }
    void SetFontStyleBits(int bits) { SetFontStyle(TFontStyles::fromInt(bits & 0xF)); }
    QString FontType() const { return m_fontType; }
    void SetFontType(const QString &name) { StoreAndRepaint(this, m_fontType, name); }

    // The font the text is drawn with.
    QFont TextFont() const;

protected:
    // 8 pt "Arial" without style in the given colour.
    explicit TFontFieldsControl(TColor fontColor, QWidget *parent = nullptr);

    // The font fields of a screen record that keeps them: the size in the
    // project's pixels (shown at the zoom), the face name "Arial" when the
    // record names none.
    template <class Record>
    void LoadFontFields(const Record &record, const ControlRecordContext &context)
    {
        SetFontColor(record.fontcolor);
        ShowRecordLength("FontSize", record.fontsize, context);
        SetFontStyle(IntToFontStyles(record.fontstyle));
        SetFontType(ControlRecordContext::fontNameOrDefault(record.fontname));
    }
    template <class Record>
    void StoreFontFields(Record &record, const ControlRecordContext &context) const
    {
        record.fontcolor = FontColor();
        record.fontsize = RecordLength("FontSize", context);
        record.fontstyle = FontStylesToInt(FontStyle());
        record.fontname = FontType();
    }

private:
    TColor m_fontColor;
    int m_fontSize = 8;
    TFontStyles m_fontStyle;
    QString m_fontType = QStringLiteral("Arial");
};

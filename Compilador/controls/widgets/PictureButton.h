#pragma once

#include "controls/ControlRecordContext.h"
#include "controls/FeedbackBinding.h"
#include "controls/widgets/ScreenControl.h"
#include "platform/types/ControlEnums.h"
#include "platform/widgets/RepaintOnChange.h"
#include "core/model/Types_Zent.h"

#include <QImage>

// Text of an action count: "Nenhuma ação", "1 ação definida", "<n> ações definidas".
QString ActionCountText(qsizetype count);

// What the push button and the feedback button share: a picture and a text in
// a box or on a transparent background, the hover and pressed looks, the font
// and colour settings and the pointer handling, and the action list a press
// runs (repeated while a continuous button is held down). A subclass chooses
// the picture and the text to paint.
class TPictureButton : public TScreenControl, public BoundControlFields {
    Q_OBJECT
    Q_PROPERTY(QFont Font READ font WRITE setFont)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(TColor FontColor READ FontColor WRITE SetFontColor)
    Q_PROPERTY(int FontSize READ FontSize WRITE SetFontSize)
    Q_PROPERTY(QString FontType READ FontType WRITE SetFontType)
    Q_PROPERTY(QString Funcoes READ Funcoes WRITE SetFuncoes)
    Q_PROPERTY(TGFuncoes ZentFuncoes READ ZentFuncoes WRITE SetZentFuncoes)
    // Part of the single command's binding: not published, streamed with the
    // control.
    Q_PROPERTY(QString Descricao READ Descricao WRITE SetDescricao)
    Q_PROPERTY(int Continuo READ Continuo WRITE SetContinuo)
    Q_PROPERTY(int PntCena READ PntCena WRITE SetPntCena)

public:
    enum class TButtonState : quint8 { Normal = 0, Pressed = 1, Disabled = 2 };

    explicit TPictureButton(QWidget *parent = nullptr);

    // The rows both button classes publish in the same order: enabled and
    // hint flags, pointer events, colour and font size.
    static TPropertyTable EnabledEventAndColourRows();

    QList<QByteArray> ZoomedLengths() const override { return {"FontSize"}; }
    TGFuncoes PressActions() const override { return m_zentFuncoes; }
    bool RepeatsWhileHeld() const override { return Continuo() == 1; }
    // The action count as text; writing it does nothing.
    QString Funcoes() const { return ActionCountText(m_zentFuncoes.size()); }
    void SetFuncoes(const QString &) {}

    QString Caption() const { return m_caption; }
    void SetCaption(const QString &caption);

    // Colour and font setters invalidate only when the value changes.
    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    TColor FontColor() const { return m_fontColor; }
    void SetFontColor(TColor color);
    int FontSize() const { return m_fontSize; }
    void SetFontSize(int size);
    QString FontType() const { return m_fontType; }
    void SetFontType(const QString &name);
    // The font Paint draws the text with.
    QFont CaptionFont() const;

    TButtonState State() const { return m_state; }
    bool PointerInside() const { return m_pointerInside; }

signals:
    void OnMouseEnter();
    void OnMouseExit();
    void OnClick();
    void OnDblClick();
    void OnMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);
    void OnMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);
    void OnMouseMove(Qt::KeyboardModifiers modifiers, QPoint position);

protected:
    // Reports presses and releases to the runner.
    void ReportPressesTo(ControlRunner &runner);

    // The pressed look: pressed with the pointer inside.
    bool PressedLook() const { return m_state == TButtonState::Pressed && m_pointerInside; }
    // Face, picture, text and order badge; the text in grey while disabled.
    void PaintButton(const QImage &picture, const QString &text, TPNGButtonLayout layout, bool box);
    // Runs when Enabled changes, before the state follows it.
    virtual void EnabledChanging(bool /*enabled*/) {}

    // What the two buttons' records hold alike: the binding and the action
    // list, the bounds and the look.
    template <class Record>
    void LoadButtonRecord(const Record &record, const ControlRecordContext &context)
    {
        LoadBinding(record);
        ShowRecordBounds(record, context);
        SetColor(record.color);
        SetCaption(record.caption);
        SetFontColor(record.fontcolor);
        ShowRecordLength("FontSize", record.fontsize, context);
        SetFontType(ControlRecordContext::fontNameOrDefault(record.fonttype));
    }
    template <class Record>
    void StoreButtonRecord(Record &record, const ControlRecordContext &context) const
    {
        StoreBinding(record);
        StoreRecordBounds(record, context);
        record.color = Color();
        record.caption = Caption();
        record.fontsize = RecordLength("FontSize", context);
        record.fontcolor = FontColor();
        record.fonttype = FontType();
    }
    // The palette prototype's size, colours and font size.
    void ApplyButtonPrototype();
    // The look's setters store the value and paint it at once, changed or not.
    template <class T>
    void StoreAndPaint(T &field, const T &value)
    {
        StoreAndRepaint(this, field, value, Repainting::Now);
    }

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void PressLeft();

    bool m_pointerInside = false;
    // Set when a held drag left the button, so the late leave is not told twice.
    bool m_leftWhileHeld = false;
    QString m_caption;
    TButtonState m_state = TButtonState::Normal;
    TColor m_color = 12895428;
    TColor m_fontColor;
    int m_fontSize = 8;
    QString m_fontType;
};

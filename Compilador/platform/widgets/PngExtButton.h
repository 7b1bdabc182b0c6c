#pragma once

#include "platform/widgets/PngExtButtonCaption.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

enum TButtonState { pbsNormal, pbsDown, pbsDisabled };
enum TImagePosition { ipAbove, ipBelow, ipLeft, ipRigth, ipBackGround };

// Where a picture button puts its picture and its caption.
struct PngExtButtonLayout {
    QPoint picture;
    QPoint caption;
    bool operator==(const PngExtButtonLayout &) const = default;
};

// Places picture and caption in a button of the given size. `captionExtent`
// is the caption's text extent, or an empty size when there is no caption;
// a pressed button moves its contents by 4 pixels.
PngExtButtonLayout PngExtButtonPlacement(TImagePosition position, QSize picture,
                                         QSize captionExtent, QSize control, bool pressed);

// A flat picture button with pictures for its normal, pressed and hovered
// looks (the disabled one is derived), a caption placed around the picture
// and an optional rounded frame.
class TPngExtButton : public QWidget {
    Q_OBJECT
public:
    explicit TPngExtButton(QWidget *parent = nullptr, const QString &name = {});

    TButtonState ButtonState() const { return m_state; }
    bool IsMouseOver() const { return m_mouseOver; }

    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool value);
    bool Rounded() const { return m_rounded; }
    void SetRounded(bool value);
    int RoundedRaius() const { return m_radius; }
    void SetRoundedRaius(int value); // a negative radius is kept as 0

    QColor Color() const { return m_color; }
    void SetColor(const QColor &value);
    QColor ColorBright() const { return m_colorBright; }
    void SetColorBright(const QColor &value);
    QColor ColorShadow() const { return m_colorShadow; }
    void SetColorShadow(const QColor &value);

    TImagePosition ImagePosition() const { return m_imagePosition; }
    void SetImagePosition(TImagePosition value);

    QImage ImageEnable() const { return m_imageEnable; }
    void SetImageEnable(const QImage &value);
    QImage ImageDown() const { return m_imageDown; }
    void SetImageDown(const QImage &value);
    QImage ImageOver() const { return m_imageOver; }
    void SetImageOver(const QImage &value);
    QImage ImageDisabled() const;

    QString Caption() const { return m_caption; }
    void SetCaption(const QString &value);

    QSize sizeHint() const override { return {24, 24}; }

    // What a click on the button does: an enabled button tells it.
    void click();
    // A mouse click completed on the button or its words. A button reached
    // with Tab (its focus policy has Qt::TabFocus, not Qt::ClickFocus) takes
    // the keyboard focus then, so Enter runs it again; a press dragged off
    // and released elsewhere leaves the focus where it was.
    void mouseClicked();
    // The words beside the button that are part of it; null when it has none.
    TPngExtButtonCaption *CaptionLabel() const { return m_captionLabel; }

signals:
    void Click();
    void OnMouseEnter();
    void OnMouseExit();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    // Space and Enter on a button that holds the keyboard focus click it.
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    friend class TPngExtButtonCaption;
    // The pointer came in or went out: an enabled button tells so and shows it.
    void pointerCrossed(bool entered);
    const QImage &pictureToPaint(bool pressed) const;
    void drawFrame(QPainter &painter, bool raised) const;

    TButtonState m_state = pbsNormal;
    bool m_mouseOver = false;
    bool m_transparent = false;
    bool m_rounded = false;
    int m_radius = 6;
    QColor m_color;
    QColor m_colorBright;
    QColor m_colorShadow;
    TImagePosition m_imagePosition = ipAbove;
    QImage m_imageEnable;
    QImage m_imageDown;
    QImage m_imageOver;
    QImage m_imageDisabled;
    QString m_caption;
    QPointer<TPngExtButtonCaption> m_captionLabel;
};

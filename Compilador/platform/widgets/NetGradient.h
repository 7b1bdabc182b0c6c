#pragma once

#include <QColor>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

enum TFillDirection { fdLeftToRight, fdRightToLeft, fdTopToBottom, fdBottomToTop };

// One band of a gradient: the rectangle it fills and its colour.
struct GradientBand {
    QRect rect;
    QColor color;
    bool operator==(const GradientBand &) const = default;
};

// The bands that fill an area of `size` from `begin` to `end` in
// `numberOfColors` steps. Band k covers k*W/N .. (k+1)*W/N (or the same in
// height); the last band lies past the area. Fewer than two colours paint
// the begin colour; no colours at all still fill the area with it.
QList<GradientBand> NetGradientBands(const QColor &begin, const QColor &end,
                                     TFillDirection direction, int numberOfColors, QSize size);

// A banner that fills itself with a colour gradient in bands and writes its
// caption over it.
class TNetGradient : public QWidget {
    Q_OBJECT
public:
    explicit TNetGradient(QWidget *parent = nullptr);

    QColor BeginColor() const { return m_beginColor; }
    void SetBeginColor(const QColor &value);
    QColor EndColor() const { return m_endColor; }
    void SetEndColor(const QColor &value);
    TFillDirection FillDirection() const { return m_direction; }
    void SetFillDirection(TFillDirection value);
    quint8 NumberOfColors() const { return m_numberOfColors; }
    void SetNumberOfColors(quint8 value);
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &value);
    int TextLeft() const { return m_textLeft; }
    void SetTextLeft(int value);
    int TextTop() const { return m_textTop; }
    void SetTextTop(int value);
    // Kept for the window definitions; the banner never resizes itself.
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool value) { m_autoSize = value; }

    QSize sizeHint() const override { return {400, 25}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_beginColor = QColor(0x80, 0x80, 0x80);
    QColor m_endColor;
    TFillDirection m_direction = fdLeftToRight;
    quint8 m_numberOfColors = 255;
    QString m_caption = QStringLiteral("TNetGradient");
    int m_textLeft = 12;
    int m_textTop = 5;
    bool m_autoSize = false;
};

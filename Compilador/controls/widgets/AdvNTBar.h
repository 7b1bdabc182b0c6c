#pragma once

#include "controls/widgets/ScreenControl.h"
#include "platform/types/ControlEnums.h"
#include "core/model/Types_Zent.h"
#include "platform/widgets/RepaintOnChange.h"
#include "platform/widgets/TrackBarSurface.h"

#include <QImage>

// Thickness across a slider that its thumb and its bar need: at least the
// thumb's diameter plus 4, and at least the bar plus 2.
int SliderThickness(int thickness, int raio, int barWidth);
// Offset of the bar across a slider of that thickness, from the track bar's
// inner margin, so that the bar lies in the middle.
int SliderBarOffset(int thickness, int barWidth);

// The look of the slider: its range and position, orientation, bar, completed
// part and thumb, kept in its own properties and pushed into the track bar at
// every paint. Paint also settles the size: a changed orientation swaps width
// and height once, and a slider too thin for its thumb or bar grows.
class TAdvNTBar : public TScreenControl {
    Q_OBJECT
public:
    explicit TAdvNTBar(QWidget *parent = nullptr);

    int Maximo() const { return m_maximo; }
    void SetMaximo(int value);
    int Minimo() const { return m_minimo; }
    void SetMinimo(int value);
    int Posicao() const { return m_posicao; }
    // Kept within Maximo (first) and Minimo.
    void SetPosicao(int value);
    // The track bar's own position: a drag moves it, and Posicao follows it
    // at the next paint.
    int FeedBackRate() const { return m_surface.Position(); }
    void SetFeedBackRate(int value);

    TTrackBarOrientation Orientacao() const { return m_orientacao; }
    void SetOrientacao(TTrackBarOrientation orientation) { StoreAndRepaint(this, m_orientacao, orientation); }
    int BarWidth() const { return m_barWidth; }
    void SetBarWidth(int width) { StoreAndRepaint(this, m_barWidth, width); }
    int Raio() const { return m_raio; }
    void SetRaio(int radius) { StoreAndRepaint(this, m_raio, radius); }
    TColor ColorBar() const { return m_colorBar; }
    void SetColorBar(TColor color) { StoreAndRepaint(this, m_colorBar, color); }
    TColor ColorCompletedBar() const { return m_colorCompletedBar; }
    void SetColorCompletedBar(TColor color) { StoreAndRepaint(this, m_colorCompletedBar, color); }
    TColor ColorThumb() const { return m_colorThumb; }
    void SetColorThumb(TColor color) { StoreAndRepaint(this, m_colorThumb, color); }
    TColor ColorBorder() const { return m_colorBorder; }
    void SetColorBorder(TColor color) { StoreAndRepaint(this, m_colorBorder, color); }

    // File name of the thumb picture in the project's pictures folder.
    QString ThumbImage() const { return m_thumbImage; }
    void SetThumbImage(const QString &fileName) { StoreAndRepaint(this, m_thumbImage, fileName); }
    // The thumb picture, shown in place of the drawn thumb.
    QImage ThumbPNGImage() const { return m_surface.Look().thumbPicture; }
    void SetThumbPNGImage(const QImage &image);
    // Drops the thumb picture and its file name.
    Q_INVOKABLE void ClearThumbImage();

    // Pushes the settings into the track bar and settles size and position,
    // as every paint does first.
    void Settle();
    const TTrackBarSurface &Surface() const { return m_surface; }

signals:
    void OnChange();
    void OnClick();
    void OnDblClick();
    void OnMouseMove(Qt::KeyboardModifiers modifiers, QPoint position);
    void OnEnter();
    void OnExit();
    void OnKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void OnKeyPress(QString text);
    void OnKeyUp(int key, Qt::KeyboardModifiers modifiers);
    void OnContextPopup(QPoint position);
    // Published with the framework's track bar; nothing raises them here.
    void OnDragDrop();
    void OnDragOver();
    void OnEndDock();
    void OnEndDrag();
    void OnStartDock();
    void OnStartDrag();
    void OnDrawTick();
    void OnGetTrackHint();

protected:
    void paintEvent(QPaintEvent *event) override;
    // Drawn over the slider at the end of every paint.
    virtual void PaintOverlay(QPainter &) {}

    // The track bar's own pointer handling: a left press or drag moves the
    // thumb to the pointer.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void MoveThumbTo(QPoint point);
    // A new orientation: width and height change places.
    void swapSides();
    // A slider too thin for its thumb or its bar grows across; one whose
    // lengths the project gave grows in the project's pixels.
    void growAcross(bool vertical);
    // Stores a changed Maximo, Minimo or Posicao, to be pushed into the track
    // bar; true when it changed.
    bool StoreRange(int &field, int value);

    TTrackBarSurface m_surface;
    // Maximo, Minimo or Posicao wait to be pushed into the track bar.
    bool m_rangeChanged = true;
    // Settled once: from then on a new orientation swaps width and height.
    bool m_settled = false;
    bool m_dragging = false;
    int m_maximo = 100;
    int m_minimo = 0;
    TTrackBarOrientation m_orientacao = TTrackBarOrientation::trVertical;
    int m_posicao = 50;
    int m_barWidth = 10;
    int m_raio = 18;
    TColor m_colorBar = 0xFFFFFF;
    TColor m_colorCompletedBar = 0xFE3929;
    TColor m_colorThumb = 0xFE3929;
    TColor m_colorBorder = 0;
    QString m_thumbImage;
};

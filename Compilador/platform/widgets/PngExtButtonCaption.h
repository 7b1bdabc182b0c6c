#pragma once

#include <QLabel>
#include <QPointer>

class TPngExtButton;

// The words beside a picture button, part of the button: a click on them
// clicks it, the pointer over them lights it as over the picture, and the
// button's keyboard focus shows around them (a click on them gives it).
class TPngExtButtonCaption : public QLabel {
    Q_OBJECT
public:
    TPngExtButtonCaption(const QString &text, TPngExtButton *button, QWidget *parent = nullptr);

    TPngExtButton *Button() const { return m_button; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<TPngExtButton> m_button;
};

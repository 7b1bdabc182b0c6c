#pragma once

#include <QLabel>

// A one-line label that shows a text too long for it cut with "…" at its
// end (or where setElideMode says: the middle cuts a path inside its folder
// part, keeping its whole file name, see ElidePath), so that the cut shows; its tool tip then holds the whole
// text, wrapped to lines that fit the screen. text() stays the whole text.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(const QString &text, QWidget *parent = nullptr);

    void setText(const QString &text);
    void setElideMode(Qt::TextElideMode mode);
    Qt::TextElideMode elideMode() const { return m_elideMode; }
    // What the label shows in its present width.
    QString shownText() const;
    bool isCut() const { return shownText() != text(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateToolTip();

    Qt::TextElideMode m_elideMode = Qt::ElideRight;
};

#pragma once

#include <QPushButton>

// A push button whose caption breaks into lines at the spaces when the
// button is narrower than its text, instead of being cut. It asks its
// layout for the height the lines need at the width it gets.
class WrappingPushButton : public QPushButton {
    Q_OBJECT
public:
    explicit WrappingPushButton(const QString &text, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Space the style keeps around the caption, in each direction.
    QSize margins() const;
};

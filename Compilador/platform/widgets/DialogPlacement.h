#pragma once

#include <QMargins>
#include <QObject>
#include <QPointer>

class QWidget;

// Where a dialog opens: centred over the window it belongs to (its parent's
// window, or the window it stays above), kept on the screen, at every
// showing the same place for the same owner. A dialog the code placed
// before showing it keeps that place. While it lives it watches every window
// of the application; made before DialogOwnership, it sees a dialog's show
// once that has given the dialog its owner.
class DialogPlacement : public QObject {
public:
    explicit DialogPlacement(QWidget *mainWindow);
    ~DialogPlacement() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_mainWindow;
    // The frame the window manager gave the last dialog shown before.
    QMargins m_dialogFrame;
};

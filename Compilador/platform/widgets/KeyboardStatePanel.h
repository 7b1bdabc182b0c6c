#pragma once

#include <QWidget>

class QLabel;

// Status-bar panel with the keyboard state: "CAPS", "NUM", "SCRL" shown
// bright while their lock is on, and "INS" or "OVR" for the insert mode.
// The locks are followed from the key presses the program sees, starting
// from off, since the toolkit does not report the lock state itself.
class KeyboardStatePanel : public QWidget {
    Q_OBJECT
public:
    explicit KeyboardStatePanel(QWidget *parent = nullptr);
    ~KeyboardStatePanel() override;

    bool capsLock() const { return m_caps; }
    bool numLock() const { return m_num; }
    bool scrollLock() const { return m_scroll; }
    bool overwrite() const { return m_overwrite; }

    QString capsText() const;
    QString numText() const;
    QString scrollText() const;
    QString insertText() const;

    // Follows one key press.
    void keyPressed(int key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();

    QLabel *m_capsLabel;
    QLabel *m_numLabel;
    QLabel *m_scrollLabel;
    QLabel *m_insertLabel;
    bool m_caps = false;
    bool m_num = false;
    bool m_scroll = false;
    bool m_overwrite = false;
};

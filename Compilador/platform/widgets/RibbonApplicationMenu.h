#pragma once

#include <QFrame>
#include <QList>

class QAction;
class QLabel;
class QListWidget;
class QToolButton;
class QVBoxLayout;
class QHBoxLayout;

// The drop-down of the ribbon's application button: a column of items, an
// extra pane beside it, and one button at the bottom. Choosing anything
// closes the drop-down first.
class RibbonApplicationMenu : public QFrame {
    Q_OBJECT
public:
    explicit RibbonApplicationMenu(QWidget *parent = nullptr);

    void addItem(QAction *action);
    QList<QAction *> items() const { return m_items; }

    void setButton(QAction *action);
    QAction *button() const { return m_button; }

    void setExtraPaneCaption(const QString &caption);
    QString extraPaneCaption() const;
    QListWidget *extraPane() const { return m_extraPane; }

    void popupBelow(QWidget *anchor);

private:
    QToolButton *makeButton(QAction *action);

    QVBoxLayout *m_itemColumn;
    QHBoxLayout *m_buttonRow;
    QLabel *m_extraCaption;
    QListWidget *m_extraPane;
    QList<QAction *> m_items;
    QAction *m_button = nullptr;
};

#pragma once

#include "platform/widgets/LazyWindow.h"

#include <QPixmap>
#include <QWidget>

#include <functional>

class QMenu;
class QToolButton;
class TArrowButton;
class TDsnButton;
class TDsnPanel;
class TScreenControl;

// "Componentes": the floating window that holds the single component
// palette and, on a hidden deposit panel, the prototype of every kind of
// control it offers. The registers that create from the palette link its
// DsnPanel and ArrowButton1.
class TFormComponents : public LazyWindow<QWidget> {
    Q_OBJECT
    Q_PROPERTY(int ColorScheme READ ColorScheme WRITE SetColorScheme)
public:
    static constexpr int WindowWidth = 270;
    static constexpr int WindowHeight = 125;
    static constexpr int ButtonSize = 40;

    // The picture of an added button by index in the program's 32 x 32
    // picture list; the ribbon's pictures unless one is given.
    using PictureSource = std::function<QPixmap(int index)>;

    explicit TFormComponents(QWidget *parent = nullptr);

    int ColorScheme() const { return m_colorScheme; }
    // Stores the code and refreshes the window.
    void SetColorScheme(int code);

    TDsnPanel *DsnPanel() const { return m_panel; }
    TArrowButton *ArrowButton1() const { return m_arrow; }
    QWidget *DsnDpstPanel() const { EnsureContent(); return m_deposit; }
    QMenu *PopupMenu() const { EnsureContent(); return m_popup; }
    // The prototype of a class of control, when the deposit holds one.
    TScreenControl *Prototype(const QByteArray &className) const;

    // Adds a button without prototype to the palette and lays its buttons
    // out again; a negative index leaves it without picture.
    TDsnButton *AddPaletteButton(const QString &hint, int pictureIndex);
    void SetPictureSource(PictureSource source) { m_pictures = std::move(source); }

protected:
    // The prototypes and the menu are made when the window is first shown or
    // the palette first switched on; the panel and its buttons, which the
    // main window links at start, exist from the beginning.
    void BuildContent() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    static constexpr int PanelMargin = 4; // the window's border around the palette

    void BuildPalette();
    // The palette fills the window inside its border.
    void PlacePanel();
    static void StyleButton(QToolButton *button, const QString &hint);

    int m_colorScheme = 0;
    TDsnPanel *m_panel = nullptr;
    TArrowButton *m_arrow = nullptr;
    QWidget *m_deposit = nullptr;
    QMenu *m_popup = nullptr;
    PictureSource m_pictures;
};

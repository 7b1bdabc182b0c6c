#pragma once

#include <QIcon>
#include <QString>

// The ribbon's picture list. Items refer to pictures by index; one table
// gives each index a picture of the installed icon theme (Breeze), so the
// states of a toggle that carry different indexes look different. Without
// the theme every index still gets a generated picture of its own.
class RibbonPictures {
public:
    static constexpr int LargeSize = 32;
    static constexpr int SmallSize = 16;

    // The sound library's own commands.
    enum SoundLibraryPicture { SoundAdd = 80, SoundDelete };

    // Indexes past the main window's list: the screen editor's ribbon and
    // the about box.
    enum ExtraPicture {
        EditorUndo = 44,
        EditorRedo,
        EditorSelectAll,
        EditorArrange,
        EditorScreenProperties,
        EditorCloseWindow,
        EditorAlignment,
        EditorHorizontal,
        EditorVertical,
        EditorControl,
        EditorBackgroundPicture,
        EditorAlignLeft,
        EditorAlignRight,
        EditorAlignHCenter,
        EditorAlignTop,
        EditorAlignBottom,
        EditorAlignVCenter,
        EditorBringToFront,
        EditorSendToBack,
        // 63 is the simulator's picture in the verification window.
        EditorRenumber = 64,
        EditorGrid,
        EditorClearPictures,
        EditorClearActions,
        EditorChooseBackground,
        EditorClearBackground,
        EditorBackgroundColour,
    };

    // Makes the program's icon theme the current one when it is installed
    // and no theme of the desktop provides the pictures. True when themed
    // pictures are available.
    static bool useInstalledTheme();
    static bool themeAvailable();

    // Name of the theme picture of an index; empty for an index without one.
    static QString themeName(int index);

    static QIcon icon(int index);
    // The picture at the large size only, drawn when first shown.
    static QIcon largeIcon(int index);
    static QPixmap pixmap(int index, int size);
    // The generated picture of an index, used when the theme is missing.
    static QPixmap placeholder(int index, int size);
    // The program's own icon, for its windows and the task bar.
    static QIcon applicationIcon();

private:
    static QPixmap drawnPixmap(int index, int size);
};

#pragma once

#include <QIcon>
#include <QString>

// The ribbon's picture list. Items refer to pictures by index, named by the
// enums below; one table gives each index a picture of the installed icon
// theme (Breeze), so the states of a toggle that carry different indexes
// look different. Without the theme every index still gets a generated
// picture of its own, drawn from the index.
class RibbonPictures {
public:
    static constexpr int LargeSize = 32;
    static constexpr int SmallSize = 16;

    // The main window's list, by the command that shows each picture; other
    // windows take the same picture for the same command (save, leave, a
    // folder).
    enum MainPicture {
        NewProject = 1,
        OpenProject,
        Save,
        SaveAs,
        Import,
        CompileAndSimulate,
        Zoom,
        ProjectProperties,
        AutoSave,
        OrderHidden, // "Mostrar Ordem" up
        WindowsMobile,
        BlueScheme,
        BlackScheme,
        SilverScheme,
        AppleDevices,
        Android,
        SoundSettings,
        ArrangeWindows,
        CloseAllWindows,
        Inspector,
        SortControls,
        ProjectConverter,
        PredefineFunctions,
        ProjectFolder,
        ProjectsFolder,
        DebugOff,
        TemplatesFolder,
        PicturesFolder,
        SoundsFolder,
        RevertBackup,
        Compression,
        DebugOn,
        ComponentSettings,
        AboutSystem,
        SystemHelp,
        OrderShown, // "Mostrar Ordem" down
        SystemUpdate,
        Website,
        VantixSystem,
        Downloads,
        Tutorials,
        Catalogues,
        Leave,
    };

    // The sound library's own commands.
    enum SoundLibraryPicture { SoundAdd = 80, SoundDelete };

    // Indexes past the main window's list: the screen editor's ribbon and
    // the about box.
    enum ExtraPicture {
        EditorUndo = Leave + 1,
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

    // The verification window's "Executar" shows the picture of its target,
    // numbered as the target.
    enum TargetPicture { TargetSimulate = 63, TargetWindowsMobile = 95, TargetApple, TargetAndroid };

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

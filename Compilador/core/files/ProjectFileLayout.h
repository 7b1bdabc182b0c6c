#pragma once

#include "core/files/ProjectFileSchema.h"

#include <QList>

// How a project file is laid out: which sections its root holds and in what
// order, the order of the object kinds in a screen and of the attributes of
// some elements. The project file of a save, the one "Salvar Como..."
// writes and a project converted to another screen size differ only in
// this; every reader takes each of them by name.
struct ProjectFileLayout {
    enum Section {
        Scenes,          // "CENAS"
        Commands,        // "COMANDOS"
        Monitors,        // "MONITORAMENTOS"
        ModuleNames,     // "MODULOSNOMES"
        IrModules,       // "MODULOSIR"
        RtcModules,      // "MODULOSRTC"
        Project,         // "PROJETO"
        Menus,           // "MENUS"
        Seeds,           // "SEED"
        Size,            // "SIZE"
        Properties,      // "PROPRIEDADES"
        Sounds,          // "SONS"
        FeedbackModules, // "MODULOS": the module feedback table's names
    };

    QList<Section> sections;
    // The kinds of screen object in the order their elements stand in a
    // screen.
    QList<const ScreenObjectKind *> objects;
    AttributeTable<TMyMenu> menu;
    // Where the menu's count of screens ("menu_child") goes among the menu's
    // attributes; -1 when it is not written.
    int menuChildAt = -1;
    AttributeTable<TJanelas> screen;
    // Each kind's attributes.
    ObjectAttributeTables objectTables;
    template <class Record>
    AttributeTable<Record> &objectTable()
    {
        return std::get<AttributeTable<Record>>(objectTables);
    }
    template <class Record>
    const AttributeTable<Record> &objectTable() const
    {
        return std::get<AttributeTable<Record>>(objectTables);
    }
    // The actions of push buttons and feedback buttons; the slider writes
    // its own order of them (ProjectSchema::TrackBarAction()).
    AttributeTable<TFuncoes> buttonAction;
    // "tfb_thumbimage" after the slider's other attributes, and only when
    // the slider names a thumb picture (it is then not in its table).
    bool sliderThumbLastWhenNamed = false;
    AttributeTable<ProjectModel> project;
    // The serial slots ("SERIALCFG") of the IR modules.
    bool serialSlots = true;

    // What a save writes.
    static const ProjectFileLayout &ordinary();
    // What "Salvar Como..." writes.
    static const ProjectFileLayout &saveAs();
    // What the converter writes.
    static const ProjectFileLayout &converted();
};

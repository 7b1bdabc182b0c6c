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
    enum ObjectKind { Buttons, FeedbackButtons, Sliders, Clocks, Batteries, Cameras, Webs, SignalMonitors };

    QList<Section> sections;
    QList<ObjectKind> objects;
    AttributeTable<TMyMenu> menu;
    // Where the menu's count of screens ("menu_child") goes among the menu's
    // attributes; -1 when it is not written.
    int menuChildAt = -1;
    AttributeTable<TJanelas> screen;
    AttributeTable<TBotoes> button;
    // The actions of push buttons and feedback buttons.
    AttributeTable<TFuncoes> buttonAction;
    AttributeTable<TBotoesFB> feedbackButton;
    AttributeTable<TTrackBars> slider;
    // "tfb_thumbimage" after the slider's other attributes, and only when
    // the slider names a thumb picture (it is then not in slider).
    bool sliderThumbLastWhenNamed = false;
    AttributeTable<TClocks> clock;
    AttributeTable<ProjectModel> project;
    // The serial slots ("SERIALCFG") of the IR modules.
    bool serialSlots = true;

    // What a save writes.
    static const ProjectFileLayout &Ordinary();
    // What "Salvar Como..." writes.
    static const ProjectFileLayout &SaveAs();
    // What the converter writes.
    static const ProjectFileLayout &Converted();
};

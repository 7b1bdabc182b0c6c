#pragma once

#include "core/model/ProjectModel.h"
#include "core/util/GeralCombo.h"

// The pick lists that the action dialogs and binding editors offer, built
// from the project model. Each builder makes its list anew, so nothing of an
// earlier project survives a rebuild. Lists are sorted by their upper-cased
// text; all but the sound list begin with a blank entry (-1, -1), and
// elements with an empty name are never listed.

// index and value: the menu's position.
TGeralComboList BuildMenuPickList(const TMenu_Geral &menus);
// index: the scene's number; value: its seed.
TGeralComboList BuildScenePickList(const TCenas_Geral &scenes);
// index: the sound's position in the library; value: its seed. No blank entry.
TGeralComboList BuildSoundPickList(const TSom_Geral &sounds);
// index: the module's position; value: its type code.
TGeralComboList BuildIndividualModuleList(const TModulosNome_Geral &modules);   // relays, dimmers, schedulers, IR
TGeralComboList BuildAccelerometerModuleList(const TModulosNome_Geral &modules); // relays, dimmers
TGeralComboList BuildFeedbackModuleList(const TModulosNome_Geral &modules);      // feedback-capable ones

struct ProjectPickLists {
    TGeralComboList menus;
    TGeralComboList scenes;
    TGeralComboList sounds;
    TGeralComboList individualModules;
    TGeralComboList accelerometerModules;
    TGeralComboList feedbackModules;
    bool operator==(const ProjectPickLists &) const = default;
};

// All six lists, as after a load or an import.
ProjectPickLists BuildProjectPickLists(const ProjectModel &model);


/*
 * Builds the project's pick lists. Each public builder hands its element list and a lambda to
 * namedEntries, which turns each element into an entry, keeps those with a text and sorts the
 * result. The three module builders go through moduleList, which admits only modules whose type
 * code passes a family test. BuildProjectPickLists runs all six builders on one model, so every
 * call yields new lists.
 */
#include "bindings/PickLists.h"

#include "bindings/AutomationVocabulary.h"

namespace {

TGeralComboList withBlankEntry()
{
    // The entry for no choice, with empty text, index -1 and value -1. namedEntries keeps it
    // because its empty-text test runs only on the items it adds.
    return {TGeralCombo(QString(), -1, -1)};
}

// The list with an entry for each item that entryAt(item, position) gives
// one with a name, sorted by name.
template <typename Items, typename Entry>
TGeralComboList namedEntries(TGeralComboList list, const Items &items, Entry entryAt)
{
    // The position i is passed along so that an entry can carry it, as the menu and module lists
    // do.
    for (int i = 0; i < int(items.size()); ++i) {
        const TGeralCombo entry = entryAt(items[i], i);
        if (!entry.text.isEmpty())
            list.append(entry);
    }
    SortGeralCombos(list);
    return list;
}

template <typename Qualifies>
TGeralComboList moduleList(const TModulosNome_Geral &modules, Qualifies qualifies)
{
    return namedEntries(withBlankEntry(), modules, [&](const TModulosNome &m, int i) {
        // A module outside the family gives a default entry for the empty-text test to drop. A
        // qualifying module carries its position as index and its type code as value.
        return qualifies(m.nometipo) ? TGeralCombo(m.nomenome, i, m.nometipo) : TGeralCombo();
    });
}

} // namespace

TGeralComboList BuildMenuPickList(const TMenu_Geral &menus)
{
    return namedEntries(withBlankEntry(), menus, [](const TMyMenu &m, int i) { return TGeralCombo(m.nome, i, i); });
}

TGeralComboList BuildScenePickList(const TCenas_Geral &scenes)
{
    return namedEntries(withBlankEntry(), scenes,
                        [](const TCenas &s, int) { return TGeralCombo(s.nome, s.numero, s.seed); });
}

TGeralComboList BuildSoundPickList(const TSom_Geral &sounds)
{
    // Starts from an empty list, so the sound list alone has no blank entry.
    return namedEntries({}, sounds, [](const TSom &s, int) { return TGeralCombo(s.nome, s.indice, s.seed); });
}

TGeralComboList BuildIndividualModuleList(const TModulosNome_Geral &modules)
{
    return moduleList(modules, IsIndividualFamily);
}

TGeralComboList BuildAccelerometerModuleList(const TModulosNome_Geral &modules)
{
    return moduleList(modules, IsAccelerometerFamily);
}

TGeralComboList BuildFeedbackModuleList(const TModulosNome_Geral &modules)
{
    return moduleList(modules, IsFeedbackCapable);
}

ProjectPickLists BuildProjectPickLists(const ProjectModel &model)
{
    ProjectPickLists lists;
    lists.menus = BuildMenuPickList(model.menus);
    lists.scenes = BuildScenePickList(model.scenes);
    lists.individualModules = BuildIndividualModuleList(model.modules);
    lists.feedbackModules = BuildFeedbackModuleList(model.modules);
    lists.accelerometerModules = BuildAccelerometerModuleList(model.modules);
    lists.sounds = BuildSoundPickList(model.sounds);
    return lists;
}

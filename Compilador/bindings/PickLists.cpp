#include "bindings/PickLists.h"

#include "bindings/AutomationVocabulary.h"

namespace {

TGeralComboList withBlankEntry()
{
    return {TGeralCombo(QString(), -1, -1)};
}

template <typename Qualifies>
TGeralComboList moduleList(const TModulosNome_Geral &modules, Qualifies qualifies)
{
    TGeralComboList list = withBlankEntry();
    for (int i = 0; i < modules.size(); ++i)
        if (!modules[i].nomenome.isEmpty() && qualifies(modules[i].nometipo))
            list.append(TGeralCombo(modules[i].nomenome, i, modules[i].nometipo));
    SortGeralCombos(list);
    return list;
}

} // namespace

TGeralComboList BuildMenuPickList(const TMenu_Geral &menus)
{
    TGeralComboList list = withBlankEntry();
    for (int i = 0; i < menus.size(); ++i)
        if (!menus[i].nome.isEmpty())
            list.append(TGeralCombo(menus[i].nome, i, i));
    SortGeralCombos(list);
    return list;
}

TGeralComboList BuildScenePickList(const TCenas_Geral &scenes)
{
    TGeralComboList list = withBlankEntry();
    for (const TCenas &s : scenes)
        if (!s.nome.isEmpty())
            list.append(TGeralCombo(s.nome, s.numero, s.seed));
    SortGeralCombos(list);
    return list;
}

TGeralComboList BuildSoundPickList(const TSom_Geral &sounds)
{
    TGeralComboList list;
    for (const TSom &s : sounds)
        if (!s.nome.isEmpty())
            list.append(TGeralCombo(s.nome, s.indice, s.seed));
    SortGeralCombos(list);
    return list;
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

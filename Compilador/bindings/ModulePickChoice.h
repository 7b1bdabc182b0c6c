#pragma once

#include "core/model/Types_Zent.h"
#include "core/util/GeralCombo.h"

#include <QString>

// What the binding and command choices share: the project's modules, the
// module pick list the dialog offers and the entry chosen in it. The chosen
// module's name and type code are fields the caller presets and reads back.
class ModulePickChoice {
public:
    QString moduleName;
    int typeCode = -1;

    const TGeralComboList &moduleEntries() const { return m_modules; }
    int moduleSelection() const { return m_moduleSel; }

protected:
    void setModules(const TModulosNome_Geral &projectModules, const TGeralComboList &pickList);
    // The module family (type code div 100).
    int family() const { return typeCode / 100; }
    // The first entry of the pick list with the given name; -1 for none and
    // for an empty name.
    int findModuleEntry(const QString &name) const;
    // Selects an entry of the pick list and takes its name and type code.
    void takeModule(int entry);
    // The project's module behind the selected entry; null when none.
    const TModulosNome *selectedModule() const;

    TGeralComboList m_modules;
    int m_moduleSel = -1;

private:
    TModulosNome_Geral m_projectModules;
};

/*
 * Keeps the project's modules apart from the dialog's pick list and links the two through each
 * pick entry's index, so the pick list may hold a subset of the modules or put them in another
 * order.
 */
#include "bindings/ModulePickChoice.h"

void ModulePickChoice::setModules(const TModulosNome_Geral &projectModules, const TGeralComboList &pickList)
{
    m_projectModules = projectModules;
    m_modules = pickList;
}

int ModulePickChoice::findModuleEntry(const QString &name) const
{
    if (name.isEmpty())
        return -1;
    for (int i = 0; i < m_modules.size(); ++i) {
        if (m_modules[i].text == name)
            return i;
    }
    return -1;
}

void ModulePickChoice::takeModule(int entry)
{
    // There is no bounds check: every caller passes an entry it has range-checked or got from
    // findModuleEntry.
    m_moduleSel = entry;
    moduleName = m_modules[entry].text;
    typeCode = m_modules[entry].value;
}

const TModulosNome *ModulePickChoice::selectedModule() const
{
    if (m_moduleSel < 0 || m_moduleSel >= m_modules.size())
        return nullptr;
    const int position = m_modules[m_moduleSel].index;
    // A pick entry index outside the project's modules gives null rather than another module.
    if (position < 0 || position >= m_projectModules.size())
        return nullptr;
    return &m_projectModules[position];
}

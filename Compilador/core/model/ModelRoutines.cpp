/*
 * Routines that add records to the model's lists, look records up by id or name, merge IR module
 * settings into modules, and copy the menu tree. Lookups scan in list order and stop at the first
 * match. When nothing matches they give -1, an empty string or an invalid ScreenPosition.
 * Additions return the new element's index, which is always the list's last.
 */
#include "core/model/ModelRoutines.h"

#include "core/model/ScreenObjectKinds.h"

#include <algorithm>

int AppendActionCopy(TGFuncoes &list, const TFuncoes &action)
{
    list.append(action);
    return int(list.size() - 1);
}

int AddScene(TCenas_Geral &scenes, const QString &nome, int numero, int seed)
{
    scenes.append(TCenas{nome, numero, seed});
    return int(scenes.size() - 1);
}

int AddSound(TSom_Geral &sounds, const QString &nome, int indice, const QString &arquivo, int seed)
{
    sounds.append(TSom{nome, indice, arquivo, seed});
    return int(sounds.size() - 1);
}

int SceneNumberById(const TCenas_Geral &scenes, int id)
{
    // Scenes are matched on seed, the id they were added with, not on numero.
    for (const TCenas &s : scenes)
        if (s.seed == id)
            return s.numero;
    return -1;
}

QString SceneNameById(const TCenas_Geral &scenes, int id)
{
    for (const TCenas &s : scenes)
        if (s.seed == id)
            return s.nome;
    return {};
}

QString SoundNameById(const TSom_Geral &sounds, int id)
{
    for (const TSom &s : sounds)
        if (s.seed == id)
            return s.nome;
    return {};
}

// Menus without screens are skipped rather than read past, so a damaged
// model cannot crash the walk.
ScreenPosition FindScreenPosition(const TMenu_Geral &menus, int id)
{
    for (int i = 0; i < menus.size(); ++i) {
        const TJanelas_Geral &screens = menus[i].janelas;
        for (int j = 0; j < screens.size(); ++j)
            if (screens[j].indice == id)
                return {i, j};
    }
    // Both indices stay -1, so isValid is false.
    return {};
}

QString ScreenLabelById(const TMenu_Geral &menus, int id)
{
    const ScreenPosition p = FindScreenPosition(menus, id);
    if (!p.isValid())
        return {};
    // Example: menu "Sala" and screen "TV" give "Sala | TV".
    return menus[p.menu].nome + QStringLiteral(" | ") + menus[p.menu].janelas[p.screen].nome;
}

namespace {

// Whether an item is named name, whatever the case of its ASCII letters.
template <typename Items>
bool nameTaken(const Items &items, const QString &name)
{
    const QString key = AsciiUpper(name);
    return std::any_of(items.cbegin(), items.cend(),
                       [&key](const auto &item) { return AsciiUpper(RecordName(item)) == key; });
}

} // namespace

bool MenuNameExists(const TMenu_Geral &menus, const QString &name)
{
    return nameTaken(menus, name);
}

bool ScreenNameExists(const TJanelas_Geral &screens, const QString &name)
{
    return nameTaken(screens, name);
}

bool MergeIRModule(const TCModulosIR &irModule, TModulosNome_Geral &modules)
{
    for (TModulosNome &m : modules) {
        // Matched on MAC and module family, the code's hundreds: a module of type 1201 takes an IR
        // module of type 1203. Only the first match receives irsetup and serial.
        if (m.nomemac == irModule.mac && m.nometipo / 100 == irModule.tipo / 100) {
            m.irsetup = irModule.irsetup;
            m.serial = irModule.serial;
            return true;
        }
    }
    return false;
}

bool MergeIRModules(const TCModulosIR_Geral &irModules, TModulosNome_Geral &modules)
{
    // Every IR module is merged, but only the last one's outcome is returned; an empty list gives
    // false.
    bool last = false;
    for (const TCModulosIR &ir : irModules)
        last = MergeIRModule(ir, modules);
    return last;
}

void CopyMenuTree(const TMenu_Geral &source, TMenu_Geral &destination)
{
    // The arrays are copy-on-write: the first write to the copy detaches it,
    // so the passes that rewrite it never reach back into the model.
    destination.clear();
    destination.reserve(source.size());
    for (const TMyMenu &menu : source) {
        TMyMenu m = menu;
        // dup is cleared on the menu, on each of its screens, and on every object those screens
        // hold.
        m.dup = false;
        for (TJanelas &s : m.janelas) {
            s.dup = false;
            ForEachScreenObject(s, [](auto &object) { object.dup = false; });
        }
        destination.append(m);
    }
}

void ResizeModuleFeedbackTable(TModulosFeedBackGeral &table, const TModulosNome_Geral &modules)
{
    // resize keeps existing rows with their values and drops rows past the module count; only the
    // names are rewritten.
    table.resize(modules.size());
    for (int i = 0; i < modules.size(); ++i)
        table[i].nome = modules[i].nomenome;
}

TRComando UnsetCommandItem()
{
    TRComando item;
    // Chained assignment sets every numeric field to -1; the texts are left as constructed.
    item.indice = item.cmdtipo = item.tipo = item.funcao = item.subfuncao = item.acao = item.pnt = -1;
    return item;
}

TRMonitor UnsetMonitorItem()
{
    TRMonitor item;
    item.indice = item.tipo = item.ncanal = item.funcao = item.subfuncao = -1;
    return item;
}

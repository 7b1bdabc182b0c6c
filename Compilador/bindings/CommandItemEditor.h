#pragma once

#include "bindings/VariableFunctionObjects.h"
#include "core/model/Types_Zent.h"
#include "core/util/GeralCombo.h"

#include <QString>
#include <QStringList>

// What the kind editors of a command item read from the project: the menus,
// modules and schedules, and the shared pick lists.
struct VariableFunctionContext {
    TMenu_Geral menus;
    TModulosNome_Geral modules;
    TModuloRTC_Geral rtcModules;
    TGeralComboList scenes;
    TGeralComboList sounds;
    TGeralComboList individualModules;
};

// One command item with the editors of its kind: a kind combo, up to three
// combo boxes and a spin edit. The row window shows this state and passes
// every choice through it, so the rules run without widgets.
class CommandItemEditor {
public:
    struct Combo {
        bool exists = false;
        bool visible = false;
        QString prompt;
        int width = 200;
        TGeralComboList entries;
        int selection = -1;
        QStringList texts() const;
    };
    struct Spin {
        bool exists = false;
        bool visible = false;
        int minimum = 0;
        int maximum = 100;
        int value = 0;
    };

    using Context = VariableFunctionContext;

    TComandos item;

    void setContext(const VariableFunctionContext *context) { m_context = context; }

    // Kind combo entries, in the order offered (not sorted).
    static QStringList kindTexts();
    static int kindCodeOf(const QString &text); // -1 for no kind
    int kindSelection() const;                  // position in KindTexts, -1 for none
    bool kindVisible() const;

    // Frees the kind editors and builds those of the item's kind.
    void showKindEditors();
    void showEditors() { showKindEditors(); }
    // The kind combo's text changed; indice is the running counter's value.
    void chooseKind(const QString &text, int indice);
    void nameChanged(const QString &text);

    void chooseFirst(const QString &text);
    void chooseSecond(const QString &text);
    void chooseThird(const QString &text);
    void setSpinValue(int value);

    const Combo &first() const { return m_first; }
    const Combo &second() const { return m_second; }
    const Combo &third() const { return m_third; }
    const Spin &spinEditor() const { return m_spin; }

    // Whether the store may take the item; a blank name is always complete.
    static bool isComplete(const TComandos &item);

    // The action codes of the item editor, blank entry first, sorted.
    static TGeralComboList itemActionEntries(int family);
    // Position of the first entry of that text, -1 when there is none.
    static int findText(const TGeralComboList &list, const QString &text);

private:
    int family() const { return item.tipo < 0 ? -1 : item.tipo / 100; }
    const TModulosNome *module() const;
    void clearEditors();
    void buildModuleCombo();
    void buildIndividualDependents();
    void buildAccelerometerChannels();
    void buildScreens();
    void chooseModule(const QString &text);
    void chooseChannel(const QString &text, bool refillActions);

    const VariableFunctionContext *m_context = nullptr;
    Combo m_first;
    Combo m_second;
    Combo m_third;
    Spin m_spin;
};

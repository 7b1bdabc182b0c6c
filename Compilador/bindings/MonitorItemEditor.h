#pragma once

#include "bindings/CommandItemEditor.h"
#include "bindings/VariableFunctionObjects.h"

// One monitoring item with the editors of its row: the module combo (relays
// and dimmers), the channel combo (the module's twelve channels) and the on
// and off texts, shown for a relay only. The row window shows this state
// and passes every change through it.
class MonitorItemEditor {
public:
    using Context = VariableFunctionContext;
    using Combo = CommandItemEditor::Combo;
    static const QString DefaultOnText;  // "ON"
    static const QString DefaultOffText; // "OFF"

    TMonitoramento item;

    void setContext(const VariableFunctionContext *context) { m_context = context; }

    // Builds the module and channel combos from the item; an empty on or off
    // text becomes "ON" or "OFF", in the item too.
    void showEditors();
    void nameChanged(const QString &text);
    void chooseModule(const QString &text);
    void chooseChannel(const QString &text);
    void setOnText(const QString &text) { item.textoon = text; }
    void setOffText(const QString &text) { item.textooff = text; }

    const Combo &module() const { return m_module; }
    const Combo &channel() const { return m_channel; }
    // The on and off edits are shown for a relay only.
    bool textsVisible() const;

    // A blank name is complete; otherwise a relay or dimmer channel is needed.
    static bool isComplete(const TMonitoramento &item);
    // The texts a relay item shows when none was given.
    static TMonitoramento withDefaultTexts(TMonitoramento item);

private:
    int family() const { return item.tipo < 0 ? -1 : item.tipo / 100; }
    void buildChannels();

    const VariableFunctionContext *m_context = nullptr;
    Combo m_module;
    Combo m_channel;
};

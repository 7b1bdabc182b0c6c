#pragma once

#include "core/model/Types_Zent.h"

#include <QString>
#include <QStringList>

// The picker of a predefined command (kind 99): a command class, then one of
// its items. It remembers the class and item between its caller's presets.
class PredefinedCommandChoice {
public:
    static const QString ClassNotice;
    static const QString ItemNotice;

    void setClasses(const TRClassComando_Geral &classes) { m_classes = classes; }

    // Set by the caller: empty for a new action, else taken from the action.
    QString rememberedClass;
    QString rememberedItem;

    QStringList classNames() const;   // project order
    QStringList itemNames() const;    // of the remembered class
    bool itemsEnabled() const { return classNames().contains(rememberedClass) && !rememberedClass.isEmpty(); }

    // The class combo's text changed; the remembered item stays, so it is
    // accepted when the new class has an item of that name.
    void chooseClass(const QString &text);
    void chooseItem(const QString &text);
    // acao 99, class in modulo, "class | item" in descricao; other fields of
    // the record stay as the caller put them.
    bool confirm(const QString &classText, const QString &itemText, TFuncoes &record, QString *notice) const;

private:
    TRClassComando_Geral m_classes;
};

/*
 * Remembers the class and item of a predefined command and writes them into an action record.
 * chooseClass and chooseItem keep a name only when the current lists hold it, and clear it
 * otherwise. confirm checks both remembered names again before it fills the record.
 */
#include "bindings/PredefinedCommandChoice.h"

#include "bindings/AutomationVocabulary.h"
#include "core/model/ModelRoutines.h"

using namespace Qt::Literals::StringLiterals;

const QString PredefinedCommandChoice::ClassNotice = u"Selecione uma classe de template antes de aplicá-lo!"_s;
const QString PredefinedCommandChoice::ItemNotice = u"Selecione um item de template antes de aplicá-lo!"_s;

QStringList PredefinedCommandChoice::classNames() const
{
    return NamesOf(m_classes);
}

QStringList PredefinedCommandChoice::itemNames() const
{
    // A linear search by name. With duplicate class names the first class's items are used, and an
    // empty or unknown remembered class gives no items.
    for (const TRClassComando &c : m_classes)
        if (c.nome == rememberedClass)
            return NamesOf(c.itens);
    return {};
}

void PredefinedCommandChoice::chooseClass(const QString &text)
{
    // A text that is not among the class names, such as one typed into the combo, clears the class
    // instead of keeping an old one.
    rememberedClass = classNames().contains(text) ? text : QString();
}

void PredefinedCommandChoice::chooseItem(const QString &text)
{
    rememberedItem = itemNames().contains(text) ? text : QString();
}

bool PredefinedCommandChoice::confirm(const QString &classText, const QString &itemText, TFuncoes &record,
                                      QString *notice) const
{
    // The combos' texts may lag behind a class change (the item combo is
    // refilled under it); the remembered names are what the user chose.
    Q_UNUSED(classText);
    Q_UNUSED(itemText);
    QString why;
    // Both names are checked against the current lists, so a class or item that setClasses dropped
    // after it was chosen is refused.
    if (rememberedClass.isEmpty() || !classNames().contains(rememberedClass))
        why = ClassNotice;
    else if (rememberedItem.isEmpty() || !itemNames().contains(rememberedItem))
        why = ItemNotice;
    // notice is written on success too, as an empty text.
    if (notice)
        *notice = why;
    if (!why.isEmpty())
        return false;
    record.acao = ActionPredefined;
    record.modulo = rememberedClass;
    record.descricao = JoinReference(rememberedClass, rememberedItem);
    return true;
}

#include "bindings/PredefinedCommandChoice.h"

#include "bindings/AutomationVocabulary.h"

using namespace Qt::Literals::StringLiterals;

const QString PredefinedCommandChoice::ClassNotice = u"Selecione uma classe de template antes de aplicá-lo!"_s;
const QString PredefinedCommandChoice::ItemNotice = u"Selecione um item de template antes de aplicá-lo!"_s;

QStringList PredefinedCommandChoice::ClassNames() const
{
    QStringList names;
    for (const TRClassComando &c : m_classes)
        names << c.nome;
    return names;
}

QStringList PredefinedCommandChoice::ItemNames() const
{
    QStringList names;
    for (const TRClassComando &c : m_classes)
        if (c.nome == rememberedClass) {
            for (const TRComando &item : c.itens)
                names << item.nome;
            break;
        }
    return names;
}

void PredefinedCommandChoice::ChooseClass(const QString &text)
{
    rememberedClass = ClassNames().contains(text) ? text : QString();
}

void PredefinedCommandChoice::ChooseItem(const QString &text)
{
    rememberedItem = ItemNames().contains(text) ? text : QString();
}

bool PredefinedCommandChoice::Confirm(const QString &classText, const QString &itemText, TFuncoes &record,
                                      QString *notice) const
{
    // The combos' texts may lag behind a class change (the item combo is
    // refilled under it); the remembered names are what the user chose.
    Q_UNUSED(classText);
    Q_UNUSED(itemText);
    QString why;
    if (rememberedClass.isEmpty() || !ClassNames().contains(rememberedClass))
        why = ClassNotice;
    else if (rememberedItem.isEmpty() || !ItemNames().contains(rememberedItem))
        why = ItemNotice;
    if (notice)
        *notice = why;
    if (!why.isEmpty())
        return false;
    record.acao = ActionPredefined;
    record.modulo = rememberedClass;
    record.descricao = JoinReference(rememberedClass, rememberedItem);
    return true;
}

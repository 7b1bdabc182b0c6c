/*
 * Applies the action list rules to a working copy of the actions and the ActionFire flag. The
 * insert check, replace, remove and moves are bounds-checked and leave the list unchanged when
 * they refuse. The screen-link rule is enforced from both sides: mayInsert reads ActionFire, and
 * setActionFire scans the list through hasScreenLink.
 */
#include "bindings/ActionListEditing.h"

#include "bindings/AutomationVocabulary.h"
#include "core/model/ModelRoutines.h"

using namespace Qt::Literals::StringLiterals;

const QString ActionListEditing::ListFullNotice =
    u"Número máximo de ações acionadas pelo botão ja foi alcançado."_s;
const QString ActionListEditing::ScreenLinkWithActionFireNotice =
    u"Não é possível inserir um link para outra tela com a propriedade Action Fire ativada"_s;
const QString ActionListEditing::ActionFireWithScreenLinkNotice =
    u"Não é possivel utilizar a função Action Fire quando existe um link para outra tela na lista de ações."_s;

bool ActionListEditing::isLimitedKind(int kind)
{
    // Any code other than timing and system counts as limited, including 99 and unknown codes.
    return kind != ActionTiming && kind != ActionSystem;
}

bool ActionListEditing::mayInsert(int kind, QString *notice) const
{
    QString why;
    // Refuses only once 16 or more actions are present: with 15 actions the insert passes and the
    // list reaches 16.
    if (isLimitedKind(kind) && Actions.size() > LimitedInsertMaximum)
        why = ListFullNotice;
    else if (kind == ActionScreen && ActionFire == 1)
        why = ScreenLinkWithActionFireNotice;
    // An accepted insert writes an empty notice, so a notice left from an earlier refusal is
    // cleared.
    if (notice)
        *notice = why;
    return why.isEmpty();
}

void ActionListEditing::append(const TFuncoes &action)
{
    // Performs no check of its own; mayInsert is the gate for inserts.
    AppendActionCopy(Actions, action);
}

bool ActionListEditing::replace(int row, const TFuncoes &action)
{
    if (row < 0 || row >= Actions.size())
        return false;
    Actions[row] = action;
    return true;
}

bool ActionListEditing::remove(int row)
{
    if (row < 0 || row >= Actions.size())
        return false;
    Actions.removeAt(row);
    return true;
}

int ActionListEditing::moveUp(int row)
{
    // Row 0 has nothing above it and returns -1 just like an out-of-range row.
    if (row <= 0 || row >= Actions.size())
        return -1;
    Actions.swapItemsAt(row - 1, row);
    return row - 1;
}

int ActionListEditing::moveDown(int row)
{
    // The last row cannot move down; for an empty list size() - 1 is -1, so every row is refused.
    if (row < 0 || row >= Actions.size() - 1)
        return -1;
    Actions.swapItemsAt(row, row + 1);
    return row + 1;
}

bool ActionListEditing::hasScreenLink() const
{
    for (const TFuncoes &action : Actions)
        if (action.acao == ActionScreen)
            return true;
    return false;
}

bool ActionListEditing::setActionFire(bool checked, QString *notice)
{
    if (notice)
        notice->clear();
    if (checked && hasScreenLink()) {
        // Forces the flag to 0 on refusal, so the stored state matches the box unchecking itself.
        ActionFire = 0;
        if (notice)
            *notice = ActionFireWithScreenLinkNotice;
        return false;
    }
    ActionFire = checked ? 1 : 0;
    return true;
}

QString ActionListEditing::referenceItemName(const QString &description)
{
    const int bar = description.indexOf(u'|');
    if (bar < 0)
        return {};
    // Skips the bar and the space that JoinReference puts after it: "Sons | Bell" gives "Bell". A
    // bar in the last position gives an empty name.
    return description.mid(bar + 2);
}

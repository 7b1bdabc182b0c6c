#pragma once

#include "core/model/Types_Zent.h"

#include <QString>

// The rules of a control's action list as the action list window edits it:
// the limit of sixteen, the screen link against Action Fire, and the moves.
// Every operation leaves the list as it was when it refuses.
class ActionListEditing {
public:
    static constexpr int LimitedInsertMaximum = 15; // at most 16 after an insert
    static const QString ListFullNotice;
    static const QString ScreenLinkWithActionFireNotice;
    static const QString ActionFireWithScreenLinkNotice;

    TGFuncoes Actions;
    int ActionFire = 0;

    // The insert entries that obey the limit: scene, screen, individual,
    // accelerometer, sound and variable functions. Delays and system
    // functions are not limited.
    static bool isLimitedKind(int kind);
    // Whether an insert of that kind may open its dialog; the notice says why not.
    bool mayInsert(int kind, QString *notice) const;
    void append(const TFuncoes &action);
    bool replace(int row, const TFuncoes &action);
    bool remove(int row);
    // The new row of the moved action, or -1 when nothing moved.
    int moveUp(int row);
    int moveDown(int row);
    // The Action Fire box was checked or unchecked; false with the notice
    // when a screen link forbids it (the box unchecks itself).
    bool setActionFire(bool checked, QString *notice);
    bool hasScreenLink() const;
    // The text after the first "|" and the character that follows it: the
    // item name of a predefined command's reference.
    static QString referenceItemName(const QString &description);
};

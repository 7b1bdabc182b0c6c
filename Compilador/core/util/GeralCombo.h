#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One entry of a sorted pick list: the shown text and two integers naming
// what it points to (-1 and -1 mark the empty first entry of a list).
struct TGeralCombo {
    QString text;
    int index = 0;
    int value = 0;

    TGeralCombo() = default;
    TGeralCombo(const QString &t, int i, int v) : text(t), index(i), value(v) {}
    bool operator==(const TGeralCombo &) const = default;
};
using TGeralComboList = QList<TGeralCombo>;

// 1 when a's text sorts after b's once ASCII a..z are upper-cased (plain
// code order), 0 when both texts are identical, -1 otherwise.
int CompareGeralCombo(const TGeralCombo &a, const TGeralCombo &b);

// Sorts a pick list by the upper-cased text. Stable, so entries whose texts
// differ only in letter case keep their order.
void SortGeralCombos(TGeralComboList &list);

// The first entry pointing to that value, or to that index; -1 for none.
int FindGeralComboValue(const TGeralComboList &list, int value);
int FindGeralComboIndex(const TGeralComboList &list, int index);

// The entries' texts in list order, as a combo box shows them.
QStringList GeralComboTexts(const TGeralComboList &list);

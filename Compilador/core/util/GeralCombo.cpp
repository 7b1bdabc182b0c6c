#include "core/util/GeralCombo.h"

#include "core/util/TextRoutines.h"

#include <algorithm>

int CompareGeralCombo(const TGeralCombo &a, const TGeralCombo &b)
{
    if (AsciiUpper(a.text) > AsciiUpper(b.text))
        return 1;
    return a.text == b.text ? 0 : -1;
}

void SortGeralCombos(TGeralComboList &list)
{
    // The comparison above is not a strict weak ordering (two texts that differ
    // only in case are each "before" the other); sort on the folded key instead.
    std::stable_sort(list.begin(), list.end(), [](const TGeralCombo &a, const TGeralCombo &b) {
        return AsciiUpper(a.text) < AsciiUpper(b.text);
    });
}

QStringList GeralComboTexts(const TGeralComboList &list)
{
    QStringList texts;
    texts.reserve(list.size());
    for (const TGeralCombo &entry : list)
        texts << entry.text;
    return texts;
}

namespace {

template <typename Field>
int findEntry(const TGeralComboList &list, Field field, int wanted)
{
    const auto at = std::find_if(list.cbegin(), list.cend(),
                                 [&](const TGeralCombo &entry) { return entry.*field == wanted; });
    return at == list.cend() ? -1 : int(at - list.cbegin());
}

} // namespace

int FindGeralComboValue(const TGeralComboList &list, int value)
{
    return findEntry(list, &TGeralCombo::value, value);
}

int FindGeralComboIndex(const TGeralComboList &list, int index)
{
    return findEntry(list, &TGeralCombo::index, index);
}

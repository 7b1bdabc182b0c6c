/*
 * Implements lookup and editing on the in-memory registry tree, matching key and value names
 * without regard to case by a linear scan of each level. Paths are split on backslashes and walked
 * from the invisible top key. createKey and setValue report through *changed whether the tree
 * really changed, which callers use to decide whether to save.
 */
#include "platform/registry/RegistryTree.h"

namespace {

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The key or value of that name, or null.
template <class Named>
Named *findNamed(std::vector<Named> &items, const QString &name)
{
    for (Named &item : items) {
        if (sameName(item.name, name))
            return &item;
    }
    return nullptr;
}

} // namespace

RegistryKey *RegistryKey::findSubkey(const QString &subkeyName)
{
    return findNamed(subkeys, subkeyName);
}

const RegistryKey *RegistryKey::findSubkey(const QString &subkeyName) const
{
    // The const overloads reuse the non-const ones, which do not modify the key.
    return const_cast<RegistryKey *>(this)->findSubkey(subkeyName);
}

RegistryValue *RegistryKey::findValue(const QString &valueName)
{
    return findNamed(values, valueName);
}

const RegistryValue *RegistryKey::findValue(const QString &valueName) const
{
    return const_cast<RegistryKey *>(this)->findValue(valueName);
}

QStringList RegistryTree::splitPath(const QString &keyPath)
{
    // Example: a path of backslash, A, two backslashes, B, backslash splits into just A and B.
    return keyPath.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

bool RegistryTree::isValidName(const QString &name)
{
    return !name.contains(QLatin1Char('\n')) && !name.contains(QLatin1Char('\r'));
}

const RegistryKey *RegistryTree::findKey(const QString &keyPath) const
{
    // A path with no segments yields m_top itself.
    const RegistryKey *key = &m_top;
    for (const QString &segment : splitPath(keyPath)) {
        key = key->findSubkey(segment);
        if (!key)
            return nullptr;
    }
    return key;
}

RegistryKey *RegistryTree::findKey(const QString &keyPath)
{
    return const_cast<RegistryKey *>(std::as_const(*this).findKey(keyPath));
}

bool RegistryTree::keyExists(const QString &keyPath) const
{
    return findKey(keyPath) != nullptr;
}

bool RegistryTree::createKey(const QString &keyPath, bool *changed)
{
    if (changed)
        *changed = false;
    const QStringList segments = splitPath(keyPath);
    // Every segment is checked before any key is added, so a path with a bad name leaves the tree
    // unchanged.
    for (const QString &segment : segments) {
        if (!isValidName(segment))
            return false;
    }
    RegistryKey *key = &m_top;
    for (const QString &segment : segments) {
        RegistryKey *next = key->findSubkey(segment);
        if (!next) {
            // A new key keeps the spelling given in the path; a key that already exists keeps its
            // own.
            key->subkeys.push_back(RegistryKey{segment, {}, {}});
            next = &key->subkeys.back();
            if (changed)
                *changed = true;
        }
        key = next;
    }
    return true;
}

std::optional<QString> RegistryTree::value(const QString &keyPath, const QString &valueName) const
{
    const RegistryKey *key = findKey(keyPath);
    if (!key)
        return std::nullopt;
    const RegistryValue *v = key->findValue(valueName);
    if (!v)
        return std::nullopt;
    return v->data;
}

bool RegistryTree::setValue(const QString &keyPath, const QString &valueName, const QString &data,
                            bool *changed)
{
    if (changed)
        *changed = false;
    RegistryKey *key = findKey(keyPath);
    // Only an existing key takes values; a missing key is not created here.
    if (!key || !isValidName(valueName))
        return false;
    RegistryValue *v = key->findValue(valueName);
    if (!v) {
        key->values.push_back(RegistryValue{valueName, data});
        if (changed)
            *changed = true;
    } else if (v->data != data) {
        v->data = data;
        if (changed)
            *changed = true;
    }
    return true;
}

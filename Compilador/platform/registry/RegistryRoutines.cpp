#include "platform/registry/RegistryRoutines.h"

#include "platform/registry/RegistryFile.h"

#include <functional>

namespace {

QString fullPath(RegistryRoot root, const QString &keyPath)
{
    return RegistryRootName(root) + QLatin1Char('\\') + keyPath;
}

std::optional<RegistryTree> readRegistry()
{
    return RegistryFile().load();
}

// Loads, lets edit change the tree and saves when it did. edit returns false
// on an error; it sets its flag when it changed something.
bool editRegistry(const std::function<bool(RegistryTree &, bool &)> &edit)
{
    const RegistryFile file;
    std::optional<RegistryTree> tree = file.load();
    if (!tree)
        return false;
    bool changed = false;
    if (!edit(*tree, changed))
        return false;
    return !changed || file.save(*tree);
}

} // namespace

QString RegistryRootName(RegistryRoot root)
{
    switch (root) {
    case RegistryRoot::HKEY_CURRENT_USER:
        break;
    }
    return QStringLiteral("HKEY_CURRENT_USER");
}

bool RegistryCreateKey(const QString &keyPath, RegistryRoot root)
{
    return editRegistry([&](RegistryTree &tree, bool &changed) {
        return tree.createKey(fullPath(root, keyPath), &changed);
    });
}

bool RegistryKeyExists(const QString &keyPath, RegistryRoot root)
{
    const std::optional<RegistryTree> tree = readRegistry();
    return tree && tree->keyExists(fullPath(root, keyPath));
}

bool RegistryEnsureKey(const QString &keyPath, RegistryRoot root)
{
    return RegistryKeyExists(keyPath, root) || RegistryCreateKey(keyPath, root);
}

bool RegistryCreateValue(const QString &keyPath, const QString &valueName, RegistryRoot root)
{
    return editRegistry([&](RegistryTree &tree, bool &changed) {
        const QString key = fullPath(root, keyPath);
        if (!tree.keyExists(key))
            return true;
        return tree.setValue(key, valueName, QString(), &changed);
    });
}

bool RegistryWriteIfExists(const QString &keyPath, const QString &valueName, const QString &text,
                           RegistryRoot root)
{
    return editRegistry([&](RegistryTree &tree, bool &changed) {
        const QString key = fullPath(root, keyPath);
        if (!tree.value(key, valueName))
            return true;
        return tree.setValue(key, valueName, text, &changed);
    });
}

QString RegistryReadString(const QString &keyPath, const QString &valueName, RegistryRoot root)
{
    const std::optional<RegistryTree> tree = readRegistry();
    if (!tree)
        return QString();
    return tree->value(fullPath(root, keyPath), valueName).value_or(QString());
}

bool RegistryValueExists(const QString &keyPath, const QString &valueName, RegistryRoot root)
{
    const std::optional<RegistryTree> tree = readRegistry();
    return tree && tree->value(fullPath(root, keyPath), valueName).has_value();
}

bool RegistryValueEmpty(const QString &keyPath, const QString &valueName, RegistryRoot root)
{
    const std::optional<RegistryTree> tree = readRegistry();
    const QString key = fullPath(root, keyPath);
    if (!tree || !tree->keyExists(key))
        return false;
    return tree->value(key, valueName).value_or(QString()).isEmpty();
}

int RegistryValueState(const QString &keyPath, const QString &valueName, RegistryRoot root)
{
    const std::optional<RegistryTree> tree = readRegistry();
    if (!tree)
        return ValueMissing;
    const std::optional<QString> value = tree->value(fullPath(root, keyPath), valueName);
    if (!value)
        return ValueMissing;
    return value->isEmpty() ? ValueEmpty : ValueSet;
}

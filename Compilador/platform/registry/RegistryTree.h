#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// One string value of a key. The name keeps the spelling it was created with.
struct RegistryValue {
    QString name;
    QString data;
    bool operator==(const RegistryValue &) const = default;
};

// One key: its own name, its values and its subkeys. Names of keys and values
// match without regard to letter case, as the Windows registry does.
struct RegistryKey {
    QString name;
    std::vector<RegistryValue> values;
    std::vector<RegistryKey> subkeys;

    RegistryKey *findSubkey(const QString &subkeyName);
    const RegistryKey *findSubkey(const QString &subkeyName) const;
    RegistryValue *findValue(const QString &valueName);
    const RegistryValue *findValue(const QString &valueName) const;
    bool operator==(const RegistryKey &) const = default;
};

// The whole registry in memory. Key paths are full paths with backslashes, the
// root key first ("HKEY_CURRENT_USER\SOFTWARE\Zentavo"); empty segments, as
// left by a leading or trailing backslash, are ignored.
class RegistryTree {
public:
    static QStringList splitPath(const QString &keyPath);
    // Key and value names may not hold line breaks: the text file could not
    // keep them apart.
    static bool isValidName(const QString &name);

    bool keyExists(const QString &keyPath) const;
    // Creates the key and every missing key above it. False when a name is not
    // valid. *changed tells whether anything was added.
    bool createKey(const QString &keyPath, bool *changed = nullptr);

    std::optional<QString> value(const QString &keyPath, const QString &valueName) const;
    // Sets (creating when missing) a value of an existing key. False when the
    // key does not exist or the name is not valid.
    bool setValue(const QString &keyPath, const QString &valueName, const QString &data,
                  bool *changed = nullptr);

    // The invisible top whose subkeys are the root keys.
    const RegistryKey &top() const { return m_top; }
    // Adds a root key made elsewhere, as it is; its name must not be that
    // of a root key already there (the file reader makes the tree so).
    void adoptRootKey(RegistryKey key) { m_top.subkeys.push_back(std::move(key)); }

    bool operator==(const RegistryTree &) const = default;

private:
    const RegistryKey *findKey(const QString &keyPath) const;
    RegistryKey *findKey(const QString &keyPath);

    RegistryKey m_top;
};

#pragma once

#include "platform/registry/RegistryTree.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The registry lives in one text file, one section per key:
//
//   [HKEY_CURRENT_USER\SOFTWARE\Zentavo\ZentScreen\Application]
//   "Color_Scheme"="15647140"
//
// Names and values are quoted, with \\, \", \n and \r escaped; @ stands for
// the key's unnamed value. Every key is written, also keys without values.

// Parses the text of a registry file. Empty (std::nullopt) when the text is
// not a registry file; *error then says where it went wrong.
std::optional<RegistryTree> ParseRegistryText(const QByteArray &text, QString *error = nullptr);
QByteArray RegistryText(const RegistryTree &tree);

class RegistryFile {
public:
    // ZENTSCREEN_REGISTRY when set, else "Zentavo/registry.reg" in the user's
    // configuration folder.
    static QString defaultPath();

    explicit RegistryFile(const QString &path = defaultPath());

    QString path() const { return m_path; }

    // A missing file is an empty registry. Empty (std::nullopt) when the file
    // cannot be read or is not a registry file: callers must then not write,
    // or what the file holds would be lost.
    std::optional<RegistryTree> load(QString *error = nullptr) const;
    // Replaces the file as a whole, so a failed write leaves the old one.
    bool save(const RegistryTree &tree, QString *error = nullptr) const;

private:
    QString m_path;
};

#include "platform/registry/RegistryFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>

namespace {

const char *const Header = "; Zentavo settings: one section per key, every value a string\n";

QString quoted(const QString &text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '"': out += QLatin1String("\\\""); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        default: out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

void writeKey(const RegistryKey &key, const QString &path, QString &out)
{
    out += QLatin1Char('\n');
    out += QLatin1Char('[') + path + QLatin1String("]\n");
    for (const RegistryValue &v : key.values) {
        out += v.name.isEmpty() ? QStringLiteral("@") : quoted(v.name);
        out += QLatin1Char('=') + quoted(v.data) + QLatin1Char('\n');
    }
    for (const RegistryKey &sub : key.subkeys)
        writeKey(sub, path + QLatin1Char('\\') + sub.name, out);
}

// Reads a quoted text starting at pos (which must be the opening quote);
// leaves pos after the closing quote.
std::optional<QString> readQuoted(const QString &line, qsizetype &pos)
{
    if (pos >= line.size() || line.at(pos) != QLatin1Char('"'))
        return std::nullopt;
    QString text;
    for (++pos; pos < line.size(); ++pos) {
        const QChar c = line.at(pos);
        if (c == QLatin1Char('"')) {
            ++pos;
            return text;
        }
        if (c != QLatin1Char('\\')) {
            text += c;
            continue;
        }
        if (++pos >= line.size())
            return std::nullopt;
        switch (line.at(pos).unicode()) {
        case '\\': text += QLatin1Char('\\'); break;
        case '"': text += QLatin1Char('"'); break;
        case 'n': text += QLatin1Char('\n'); break;
        case 'r': text += QLatin1Char('\r'); break;
        default: return std::nullopt;
        }
    }
    return std::nullopt;
}

void skipBlanks(const QString &line, qsizetype &pos)
{
    while (pos < line.size() && (line.at(pos) == QLatin1Char(' ') || line.at(pos) == QLatin1Char('\t')))
        ++pos;
}

bool parseValueLine(const QString &line, QString &name, QString &data)
{
    qsizetype pos = 0;
    if (line.startsWith(QLatin1Char('@'))) {
        name.clear();
        pos = 1;
    } else {
        const std::optional<QString> n = readQuoted(line, pos);
        if (!n)
            return false;
        name = *n;
    }
    skipBlanks(line, pos);
    if (pos >= line.size() || line.at(pos) != QLatin1Char('='))
        return false;
    ++pos;
    skipBlanks(line, pos);
    const std::optional<QString> d = readQuoted(line, pos);
    if (!d)
        return false;
    skipBlanks(line, pos);
    if (pos != line.size())
        return false;
    data = *d;
    return true;
}

} // namespace

std::optional<RegistryTree> ParseRegistryText(const QByteArray &text, QString *error)
{
    auto fail = [error](int lineNo, const char *what) -> std::optional<RegistryTree> {
        if (error)
            *error = QStringLiteral("linha %1: %2").arg(lineNo).arg(QLatin1String(what));
        return std::nullopt;
    };

    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString content = decoder(text);
    if (decoder.hasError())
        return fail(0, "texto não é UTF-8");

    RegistryTree tree;
    QString currentKey;
    bool inKey = false;
    const QStringList lines = content.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int lineNo = int(i + 1);
        QString line = lines.at(i);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (i == 0 && line.startsWith(QChar(0xFEFF)))
            line.remove(0, 1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')))
            continue;
        if (trimmed.startsWith(QLatin1Char('['))) {
            if (!trimmed.endsWith(QLatin1Char(']')))
                return fail(lineNo, "seção sem ']'");
            currentKey = trimmed.mid(1, trimmed.size() - 2);
            if (RegistryTree::splitPath(currentKey).isEmpty() || !tree.createKey(currentKey))
                return fail(lineNo, "chave inválida");
            inKey = true;
            continue;
        }
        if (!inKey)
            return fail(lineNo, "valor fora de uma chave");
        QString name;
        QString data;
        if (!parseValueLine(trimmed, name, data))
            return fail(lineNo, "valor ilegível");
        tree.setValue(currentKey, name, data);
    }
    return tree;
}

QByteArray RegistryText(const RegistryTree &tree)
{
    QString out = QLatin1String(Header);
    for (const RegistryKey &root : tree.top().subkeys)
        writeKey(root, root.name, out);
    return out.toUtf8();
}

QString RegistryFile::defaultPath()
{
    const QString fromEnvironment = qEnvironmentVariable("ZENTSCREEN_REGISTRY");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/Zentavo/registry.reg");
}

RegistryFile::RegistryFile(const QString &path) : m_path(path) {}

std::optional<RegistryTree> RegistryFile::load(QString *error) const
{
    QFile file(m_path);
    if (!file.exists())
        return RegistryTree{};
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    return ParseRegistryText(file.readAll(), error);
}

bool RegistryFile::save(const RegistryTree &tree, QString *error) const
{
    const QFileInfo info(m_path);
    if (!QDir().mkpath(info.absolutePath())) {
        if (error)
            *error = QStringLiteral("não foi possível criar a pasta %1").arg(info.absolutePath());
        return false;
    }
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const QByteArray text = RegistryText(tree);
    if (file.write(text) != text.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

/*
 * Reads and writes the registry tree as UTF-8 text, with one bracketed section per key holding
 * quoted name=value lines. RegistryText writes the header and then every key depth first through
 * writeKey. ParseRegistryText decodes the text, walks it line by line and hands sections and
 * values to TreeBuilder, whose take() yields the RegistryTree. RegistryFile ties both to a path:
 * load treats a missing file as an empty registry, and save writes through QSaveFile, so the old
 * file stays until the new one is complete.
 */
#include "platform/registry/RegistryFile.h"

#include "platform/errors/SystemErrorText.h"

#include <QDir>
#include <QHash>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>

#include <deque>

namespace {

const char *const Header = "; Zentavo settings: one section per key, every value a string\n";

// Adds the outer quotes and escapes the four characters that readQuoted undoes. Example: the text
// a"b comes out as "a\"b".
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

// Every key gets its own section, with or without values, so keys without values survive a round
// trip. Subkeys follow their parent, with the path grown by a backslash and their name.
void writeKey(const RegistryKey &key, const QString &path, QString &out)
{
    out += QLatin1Char('\n');
    out += QLatin1Char('[') + path + QLatin1String("]\n");
    for (const RegistryValue &v : key.values) {
        // An empty name is written as a bare @, while a value really named @ is quoted, so the two
        // stay apart.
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
        // A lone backslash at the end of the line, or one before anything other than a backslash,
        // a quote, n or r, makes the whole line unreadable.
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

// Accepts @ or a quoted name, then =, then quoted data, with blanks or tabs allowed around the =
// and at the end; any other leftover fails. Example: "Color"= "15" gives the name Color and the
// data 15.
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

// Builds the tree while the file is read, finding keys and values by their
// case-folded names in hashes, so reading takes time in proportion to the
// file, however many keys or values one key holds.
class TreeBuilder {
public:
    TreeBuilder() : m_nodes(1) {}

    // The key of that path, made with every key above it when missing; -1
    // when a name is not valid.
    int key(const QString &path)
    {
        // The case-folded lookup merges sections spelled differently, so [Top\Sub] and [TOP\sub]
        // fill one key, kept under the first spelling met.
        int node = 0;
        for (const QString &segment : RegistryTree::splitPath(path)) {
            if (!RegistryTree::isValidName(segment))
                return -1;
            const QString folded = segment.toCaseFolded();
            auto child = m_nodes[size_t(node)].childIndex.constFind(folded);
            if (child == m_nodes[size_t(node)].childIndex.cend()) {
                const int made = int(m_nodes.size());
                m_nodes.push_back(Node{segment, {}, {}, {}, {}});
                m_nodes[size_t(node)].children.push_back(made);
                m_nodes[size_t(node)].childIndex.insert(folded, made);
                node = made;
            } else {
                node = *child;
            }
        }
        // A path with no segments takes no step and returns 0, the top; ParseRegistryText rejects
        // that case before calling.
        return node;
    }

    // Sets a value of a key, keeping the spelling it was first given; a
    // name that is not valid is passed over.
    void setValue(int node, const QString &name, const QString &data)
    {
        // An escaped \n can put a line break into a name; such values are dropped here rather than
        // failing the parse.
        if (!RegistryTree::isValidName(name))
            return;
        Node &key = m_nodes[size_t(node)];
        const QString folded = name.toCaseFolded();
        auto known = key.valueIndex.constFind(folded);
        // For a value name repeated later in the file, the last data read wins but the first
        // spelling stays.
        if (known != key.valueIndex.cend()) {
            key.values[size_t(*known)].data = data;
            return;
        }
        key.valueIndex.insert(folded, int(key.values.size()));
        key.values.push_back(RegistryValue{name, data});
    }

    // Moves names and values out of the nodes while building, so a builder yields a full tree only
    // once.
    RegistryTree take()
    {
        RegistryTree tree;
        for (int root : m_nodes[0].children)
            tree.adoptRootKey(build(root));
        return tree;
    }

private:
    struct Node {
        QString name;
        std::vector<RegistryValue> values;
        QHash<QString, int> valueIndex;
        std::vector<int> children;
        QHash<QString, int> childIndex;
    };

    RegistryKey build(int node)
    {
        Node &n = m_nodes[size_t(node)];
        RegistryKey key{std::move(n.name), std::move(n.values), {}};
        key.subkeys.reserve(n.children.size());
        for (int child : n.children)
            key.subkeys.push_back(build(child));
        return key;
    }

    std::deque<Node> m_nodes; // node 0 is the invisible top
};

} // namespace

std::optional<RegistryTree> ParseRegistryText(const QByteArray &text, QString *error)
{
    // The reasons are UTF-8 text, as this file is; one that concerns the
    // whole text names no line.
    auto fail = [error](int lineNo, const char *what) -> std::optional<RegistryTree> {
        if (error) {
            const QString reason = QString::fromUtf8(what);
            *error = lineNo > 0 ? QStringLiteral("linha %1: %2").arg(lineNo).arg(reason) : reason;
        }
        return std::nullopt;
    };

    // Stateless decoding checks the whole text at once; any byte that is not valid UTF-8 fails it
    // with no line number.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString content = decoder(text);
    if (decoder.hasError())
        return fail(0, "texto não é UTF-8");

    TreeBuilder tree;
    int currentKey = -1;
    const QStringList lines = content.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int lineNo = int(i + 1);
        QString line = lines.at(i);
        // Strips the CR of CRLF line ends, and a byte order mark at the start of the text.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (i == 0 && line.startsWith(QChar(0xFEFF)))
            line.remove(0, 1);
        const QString trimmed = line.trimmed();
        // Blank lines and lines starting with ; are skipped, which also passes over the header
        // that RegistryText writes.
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')))
            continue;
        if (trimmed.startsWith(QLatin1Char('['))) {
            if (!trimmed.endsWith(QLatin1Char(']')))
                return fail(lineNo, "seção sem ']'");
            const QString path = trimmed.mid(1, trimmed.size() - 2);
            // An empty path, such as [] or one made only of backslashes, becomes -1 before any
            // lookup; together with the <= 0 test this keeps the top from taking values.
            currentKey = RegistryTree::splitPath(path).isEmpty() ? -1 : tree.key(path);
            if (currentKey <= 0)
                return fail(lineNo, "chave inválida");
            continue;
        }
        // Value lines before the first section belong to no key and fail.
        if (currentKey < 0)
            return fail(lineNo, "valor fora de uma chave");
        QString name;
        QString data;
        if (!parseValueLine(trimmed, name, data))
            return fail(lineNo, "valor ilegível");
        tree.setValue(currentKey, name, data);
    }
    return tree.take();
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
    // The environment variable wins when it is set and not empty. It is read on every call, so the
    // result follows its current value.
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
    // A missing file is a fresh registry, not an error; only a file that exists but cannot be
    // opened or parsed fails.
    if (!file.exists())
        return RegistryTree{};
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = FileErrorText(file);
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
            *error = FileErrorText(file);
        return false;
    }
    const QByteArray text = RegistryText(tree);
    // A short write or a failed commit leaves the earlier file in place, because QSaveFile drops
    // its temporary file when it is not committed.
    if (file.write(text) != text.size() || !file.commit()) {
        if (error)
            *error = FileErrorText(file);
        return false;
    }
    return true;
}

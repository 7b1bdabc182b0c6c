/*
 * Runs the registry primitives over a RegistryTree kept in the settings file or, when that file
 * could not be read at start-up, in a process-wide memory copy. Each primitive goes through
 * inspectRegistry or editRegistry. Inside a RegistrySession on the same thread, they work on the
 * session's single loaded tree and only mark it changed; outside one, each call loads, acts and
 * saves when something changed. loadRegistry and saveRegistry choose memory or file by comparing
 * the current default path with the one RegistryOpenForRun recorded.
 */
#include "platform/registry/RegistryRoutines.h"

#include "platform/registry/RegistryFile.h"

#include <QMutex>
#include <QMutexLocker>

#include <functional>

struct RegistrySession::State {
    std::optional<RegistryTree> tree; // empty when the file could not be read
    bool changed = false;
};

namespace {

// Per thread, so a session gathers only the calls made on the thread that opened it; null while no
// session is open.
thread_local RegistrySession::State *activeSession = nullptr;

// The settings of a run whose settings file could not be read at start-up.
// They stand in for that file only: another file (another
// ZENTSCREEN_REGISTRY) is read and written as usual.
struct MemoryRegistry {
    // Shared by every thread, hence the mutex around each read and write of these fields.
    QMutex mutex;
    std::optional<RegistryTree> tree;
    QString path;
    QString problem;
};

MemoryRegistry &memoryRegistry()
{
    static MemoryRegistry memory;
    return memory;
}

// The registry as this run sees it; empty when the file cannot be read.
std::optional<RegistryTree> loadRegistry()
{
    const RegistryFile file;
    MemoryRegistry &memory = memoryRegistry();
    {
        const QMutexLocker lock(&memory.mutex);
        // Memory is used only while the default path still names the file that failed; a changed
        // environment variable leads to reading that other file. The tree is returned as a copy.
        if (memory.tree && memory.path == file.path())
            return memory.tree;
    }
    return file.load();
}

bool saveRegistry(const RegistryTree &tree)
{
    const RegistryFile file;
    MemoryRegistry &memory = memoryRegistry();
    {
        const QMutexLocker lock(&memory.mutex);
        if (memory.tree && memory.path == file.path()) {
            memory.tree = tree;
            return true;
        }
    }
    return file.save(tree);
}

QString fullPath(RegistryRoot root, const QString &keyPath)
{
    return RegistryRootName(root) + QLatin1Char('\\') + keyPath;
}

// Calls read with the registry, or with null when the file cannot be read.
template <typename Result>
Result inspectRegistry(const std::function<Result(const RegistryTree *)> &read)
{
    if (activeSession)
        return read(activeSession->tree ? &*activeSession->tree : nullptr);
    const std::optional<RegistryTree> tree = loadRegistry();
    return read(tree ? &*tree : nullptr);
}

// Loads, lets edit change the tree and saves when it did. edit returns false
// on an error; it sets its flag when it changed something.
bool editRegistry(const std::function<bool(RegistryTree &, bool &)> &edit)
{
    if (activeSession) {
        if (!activeSession->tree)
            return false;
        bool changed = false;
        // Inside a session the save waits for commit, and the changed flag gathers across all
        // calls until then.
        const bool ok = edit(*activeSession->tree, changed);
        activeSession->changed = activeSession->changed || changed;
        return ok;
    }
    std::optional<RegistryTree> tree = loadRegistry();
    if (!tree)
        return false;
    bool changed = false;
    if (!edit(*tree, changed))
        return false;
    // Outside a session nothing is written when the file was unreadable, the edit failed or
    // nothing changed.
    return !changed || saveRegistry(*tree);
}

} // namespace

bool RegistryOpenForRun(QString *problem)
{
    const RegistryFile file;
    QString reason;
    const bool readable = file.load(&reason).has_value();
    MemoryRegistry &memory = memoryRegistry();
    const QMutexLocker lock(&memory.mutex);
    if (readable) {
        memory.tree.reset();
        memory.path.clear();
        memory.problem.clear();
        return true;
    }
    // The run starts from an empty tree in memory, tied to the path that failed, and the file
    // itself is left untouched.
    memory.tree = RegistryTree{};
    memory.path = file.path();
    memory.problem = reason;
    if (problem)
        *problem = reason;
    return false;
}

bool RegistryKeptInMemory(QString *path, QString *problem)
{
    MemoryRegistry &memory = memoryRegistry();
    const QMutexLocker lock(&memory.mutex);
    // Reports false once the default path has moved away from the failed file, since that path is
    // then read from disk.
    if (!memory.tree || memory.path != RegistryFile::defaultPath())
        return false;
    if (path)
        *path = memory.path;
    if (problem)
        *problem = memory.problem;
    return true;
}

RegistrySession::RegistrySession()
{
    // A session opened while another lives on this thread keeps m_state empty, so its commit and
    // destructor do nothing.
    if (activeSession)
        return;
    m_state = std::make_unique<State>();
    m_state->tree = loadRegistry();
    activeSession = m_state.get();
}

RegistrySession::~RegistrySession()
{
    if (!m_state)
        return;
    // The result of commit is dropped here; a caller that needs it must call commit itself before
    // the session ends.
    commit();
    activeSession = nullptr;
}

bool RegistrySession::commit()
{
    if (!m_state)
        return true;
    if (!m_state->tree)
        return false;
    if (!m_state->changed)
        return true;
    if (!saveRegistry(*m_state->tree))
        return false;
    // Clearing the flag keeps a later commit, or the destructor, from writing the same tree again.
    m_state->changed = false;
    return true;
}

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
    return inspectRegistry<bool>(
        [&](const RegistryTree *tree) { return tree && tree->keyExists(fullPath(root, keyPath)); });
}

bool RegistryEnsureKey(const QString &keyPath, RegistryRoot root)
{
    // Outside a session this can read the file twice: once to check and once inside
    // RegistryCreateKey.
    return RegistryKeyExists(keyPath, root) || RegistryCreateKey(keyPath, root);
}

bool RegistryCreateValue(const QString &keyPath, const QString &valueName, RegistryRoot root)
{
    return editRegistry([&](RegistryTree &tree, bool &changed) {
        const QString key = fullPath(root, keyPath);
        if (!tree.keyExists(key))
            return true;
        // An existing value that holds text is overwritten with empty text; a missing key changes
        // nothing and still gives true.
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
    return inspectRegistry<QString>([&](const RegistryTree *tree) {
        return tree ? tree->value(fullPath(root, keyPath), valueName).value_or(QString()) : QString();
    });
}

bool RegistryValueExists(const QString &keyPath, const QString &valueName, RegistryRoot root)
{
    return inspectRegistry<bool>([&](const RegistryTree *tree) {
        return tree && tree->value(fullPath(root, keyPath), valueName).has_value();
    });
}

bool RegistryValueEmpty(const QString &keyPath, const QString &valueName, RegistryRoot root)
{
    return inspectRegistry<bool>([&](const RegistryTree *tree) {
        const QString key = fullPath(root, keyPath);
        if (!tree || !tree->keyExists(key))
            return false;
        return tree->value(key, valueName).value_or(QString()).isEmpty();
    });
}

int RegistryValueState(const QString &keyPath, const QString &valueName, RegistryRoot root)
{
    return inspectRegistry<int>([&](const RegistryTree *tree) {
        if (!tree)
            return int(ValueMissing);
        const std::optional<QString> value = tree->value(fullPath(root, keyPath), valueName);
        if (!value)
            return int(ValueMissing);
        return int(value->isEmpty() ? ValueEmpty : ValueSet);
    });
}

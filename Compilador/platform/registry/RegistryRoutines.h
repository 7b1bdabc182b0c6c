#pragma once

#include <QString>

#include <memory>

// Registry primitives beneath the settings store. Each call reads the registry
// file, acts and, when something changed, writes it back; nothing stays open.
// Within a RegistrySession the calls share one reading of the file and one
// writing. Errors (an unreadable or garbled file, a failed write) show only
// in the results; a file that could not be read is never written over.

enum class RegistryRoot { HKEY_CURRENT_USER };

// Where this run's settings live, decided once at start-up, before anything
// reads them: in the settings file when it can be read (a missing one is an
// empty registry); else in memory, starting from an empty registry, so that
// the run gets the defaults a first start makes and every setting works
// until the program ends, while the file stays exactly as it is for the
// user to mend. False in that case, with the reason in *problem.
bool RegistryOpenForRun(QString *problem = nullptr);
// True when this run's settings are kept in memory (the file named by
// *path could not be read, for the reason in *problem).
bool RegistryKeptInMemory(QString *path = nullptr, QString *problem = nullptr);

QString RegistryRootName(RegistryRoot root);

constexpr RegistryRoot DefaultRegistryRoot = RegistryRoot::HKEY_CURRENT_USER;

// Creates the key (and the keys above it) when missing; true unless an error
// was met.
bool RegistryCreateKey(const QString &keyPath, RegistryRoot root = DefaultRegistryRoot);
bool RegistryKeyExists(const QString &keyPath, RegistryRoot root = DefaultRegistryRoot);
// True when the key exists, else the result of RegistryCreateKey.
bool RegistryEnsureKey(const QString &keyPath, RegistryRoot root = DefaultRegistryRoot);
// When the key exists, sets the value to empty text (creating it); true unless
// an error was met, also when the key does not exist.
bool RegistryCreateValue(const QString &keyPath, const QString &valueName,
                         RegistryRoot root = DefaultRegistryRoot);
// Writes the text only when the key and the value exist; true unless an error
// was met, also when nothing was written.
bool RegistryWriteIfExists(const QString &keyPath, const QString &valueName, const QString &text,
                           RegistryRoot root = DefaultRegistryRoot);
// The value's text; empty when the key or the value is missing or on error.
QString RegistryReadString(const QString &keyPath, const QString &valueName,
                           RegistryRoot root = DefaultRegistryRoot);
bool RegistryValueExists(const QString &keyPath, const QString &valueName,
                         RegistryRoot root = DefaultRegistryRoot);
// True when the value reads as empty text (also when it is missing); false
// when the key does not exist.
bool RegistryValueEmpty(const QString &keyPath, const QString &valueName,
                        RegistryRoot root = DefaultRegistryRoot);

enum RegistryValueStates { ValueMissing = -1, ValueEmpty = 0, ValueSet = 1 };
// -1 when the value does not exist (or cannot be read), 0 when it is empty,
// 1 when it holds text.
int RegistryValueState(const QString &keyPath, const QString &valueName,
                       RegistryRoot root = DefaultRegistryRoot);

// One command's worth of registry work: while a session lives, the
// primitives called on its thread read the file once, when the session
// starts, act on that copy, and the changes are written once, by commit()
// or when the session ends. A session opened while another lives on the
// same thread joins it.
class RegistrySession {
public:
    RegistrySession();
    ~RegistrySession();
    RegistrySession(const RegistrySession &) = delete;
    RegistrySession &operator=(const RegistrySession &) = delete;

    // Writes what changed so far. False when the file could not be read at
    // the start or cannot be written (a joined session leaves it to the
    // outer one and says true).
    bool commit();

    struct State;

private:
    std::unique_ptr<State> m_state; // empty when joined to an outer session
};

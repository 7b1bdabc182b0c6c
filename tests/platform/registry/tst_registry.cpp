/*
 * Tests the registry kept in a text file. RegistryTree is a tree of keys and string values whose
 * names match without regard to case. ParseRegistryText and RegistryText convert it to and from
 * text, and RegistryFile loads and saves it at a path. The Registry* primitives work on the file
 * at the default path, which follows the ZENTSCREEN_REGISTRY environment variable. Primitives take
 * key paths below HKEY_CURRENT_USER, while the tree takes full paths. RegistrySession groups
 * primitives over one reading and writes once on commit, and a file that fails to parse is never
 * overwritten.
 */
#include "TestFiles.h"
#include "ZentTest.h"

#include "platform/registry/RegistryFile.h"
#include "platform/registry/RegistryRoutines.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using zenttest::WriteFile;
using zenttest::FileBytes;

namespace {

// The relative form the primitives take; FullAppKey adds the root that RegistryTree paths carry.
const QString AppKey = QStringLiteral("SOFTWARE\\Zentavo\\ZentScreen\\Application");
const QString FullAppKey = QStringLiteral("HKEY_CURRENT_USER\\") + AppKey;

} // namespace

class TestRegistry : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Removing the file first means each test starts from a missing file, which
        // missingFileIsAnEmptyRegistry shows is an empty registry.
        QFile::remove(RegistryFile::defaultPath());
        // The settings in their file, whatever an earlier test started on.
        RegistryOpenForRun();
    }

    void defaultPathFollowsEnvironment()
    {
        // Both checks hold only if ZENTSCREEN_REGISTRY is set to a path with this ending, because
        // the default path is exactly that variable.
        QVERIFY(RegistryFile::defaultPath().endsWith(QLatin1String("/config/Zentavo/registry.reg")));
        QCOMPARE(RegistryFile::defaultPath(), qEnvironmentVariable("ZENTSCREEN_REGISTRY"));
    }

    void roundTripKeepsKeysValuesAndSpelling()
    {
        RegistryTree tree;
        QVERIFY(tree.createKey(FullAppKey));
        // A trailing backslash is accepted, and the keyExists check below finds the same key
        // without it.
        QVERIFY(tree.createKey(QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Zentavo\\ZentScreen\\Icones\\")));
        QVERIFY(tree.setValue(FullAppKey, QStringLiteral("Color_Scheme"), QStringLiteral("15647140")));
        // The value holds backslashes, quotes, LF, CRLF and accented letters, so the round trip
        // exercises each escape that the text checks below expect.
        QVERIFY(tree.setValue(FullAppKey, QStringLiteral("ultimo"),
                              QStringLiteral("C:\\Projetos\\\"casa\"\nlinha 2\r\nação")));
        // An empty name is the key's default value, which the text writes as @.
        QVERIFY(tree.setValue(FullAppKey, QString(), QStringLiteral("padrão")));
        // An empty value must survive the round trip as a value rather than being dropped.
        QVERIFY(tree.setValue(FullAppKey, QStringLiteral("vazio"), QString()));

        const QTemporaryDir dir;
        // The sub folder does not exist yet, so save must create it.
        const RegistryFile file(dir.filePath(QStringLiteral("sub/registry.reg")));
        QVERIFY(file.save(tree));
        const std::optional<RegistryTree> back = file.load();
        QVERIFY(back.has_value());
        // The tree read back must equal the one saved, spelling of names included.
        QVERIFY(*back == tree);
        QVERIFY(back->keyExists(QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Zentavo\\ZentScreen\\Icones")));

        const QByteArray text = FileBytes(file.path());
        // Each key header stands on its own line, followed by one quoted name=value line per
        // value.
        QVERIFY(text.contains("\n[HKEY_CURRENT_USER\\SOFTWARE\\Zentavo\\ZentScreen\\Application]\n"
                              "\"Color_Scheme\"=\"15647140\"\n"));
        // On disk a backslash is doubled, a quote gets a backslash before it, CR and LF become
        // backslash-r and backslash-n, and accented letters stay as UTF-8 bytes.
        QVERIFY(text.contains("\"ultimo\"=\"C:\\\\Projetos\\\\\\\"casa\\\"\\nlinha 2\\r\\nação\"\n"));
        QVERIFY(text.contains("\n@=\"padrão\"\n"));
        QVERIFY(text.contains("\n[HKEY_CURRENT_USER\\SOFTWARE\\Zentavo\\ZentScreen\\Icones]\n"));
    }

    void namesMatchWithoutCaseAndKeepTheirSpelling()
    {
        RegistryTree tree;
        bool changed = false;
        // changed reports whether the call altered the tree. The second createKey names the same
        // path in another case and reports no change.
        QVERIFY(tree.createKey(QStringLiteral("HKEY_CURRENT_USER\\Software\\Zentavo"), &changed));
        QVERIFY(changed);
        QVERIFY(tree.createKey(QStringLiteral("hkey_current_user\\SOFTWARE\\ZENTAVO"), &changed));
        QVERIFY(!changed);
        QVERIFY(tree.keyExists(QStringLiteral("HKEY_CURRENT_USER\\software\\zentavo")));
        // Stored names keep their first spelling, Software, not the later SOFTWARE.
        QCOMPARE(tree.top().subkeys.at(0).subkeys.at(0).name, QStringLiteral("Software"));

        const QString key = QStringLiteral("HKEY_CURRENT_USER\\Software\\Zentavo");
        QVERIFY(tree.setValue(key, QStringLiteral("Color_Scheme"), QStringLiteral("1")));
        // Writing under another case of the name updates the existing value, keeps its first
        // spelling, and reports a change because the data differs.
        QVERIFY(tree.setValue(key, QStringLiteral("COLOR_SCHEME"), QStringLiteral("2"), &changed));
        QVERIFY(changed);
        QCOMPARE(tree.value(key, QStringLiteral("color_scheme")), std::optional<QString>(QStringLiteral("2")));
        QCOMPARE(tree.top().subkeys.at(0).subkeys.at(0).subkeys.at(0).values.at(0).name,
                 QStringLiteral("Color_Scheme"));
        // The same data again gives success with no change, so changed tells a real write from a
        // no-op.
        QVERIFY(tree.setValue(key, QStringLiteral("Color_Scheme"), QStringLiteral("2"), &changed));
        QVERIFY(!changed);
    }

    void valuesNeedAnExistingKeyAndValidNames()
    {
        RegistryTree tree;
        // setValue does not create a missing key; it fails instead.
        QVERIFY(!tree.setValue(FullAppKey, QStringLiteral("x"), QStringLiteral("1")));
        // A line break inside a key name is refused, as a CR inside a value name is further down.
        QVERIFY(!tree.createKey(QStringLiteral("HKEY_CURRENT_USER\\a\nb")));
        QVERIFY(tree.createKey(FullAppKey));
        QVERIFY(!tree.setValue(FullAppKey, QStringLiteral("a\rb"), QStringLiteral("1")));
    }

    void readsHandWrittenFile()
    {
        // The parser accepts a UTF-8 byte order mark, a comment line, CRLF endings, spaces around
        // the equals sign and at line ends, and blank lines. A header with no values still creates
        // its key.
        const QByteArray text = "\xEF\xBB\xBF; comment\r\n"
                                "[HKEY_CURRENT_USER\\SOFTWARE\\Zentavo\\ZentScreen]\r\n"
                                "  \"a\" = \"1\"  \r\n"
                                "\r\n"
                                "[HKEY_CURRENT_USER\\SOFTWARE\\Zentavo\\ZentData\\Application]\r\n";
        const std::optional<RegistryTree> tree = ParseRegistryText(text);
        QVERIFY(tree.has_value());
        QCOMPARE(tree->value(QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Zentavo\\ZentScreen"),
                             QStringLiteral("a")),
                 std::optional<QString>(QStringLiteral("1")));
        QVERIFY(tree->keyExists(QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Zentavo\\ZentData\\Application")));
    }

    // Many keys below one key and many values in one key, some given again
    // in other letter case: they merge as the tree's own calls merge them.
    static QByteArray manyKeysText(int count)
    {
        // Adds count keys, Chave 0 to Chave count-1, each with Valor set to its number. It then
        // appends count values, V0 onward, which land in the last key because no header follows.
        // The final header reopens Chave 7 in another case: it overwrites Valor with sete, keeping
        // its spelling, and adds v5 as a new value there.
        QByteArray text = "; many keys\n";
        for (int i = 0; i < count; ++i)
            text += "[HKEY_CURRENT_USER\\SOFTWARE\\Muitas\\Chave " + QByteArray::number(i) + "]\n\"Valor\"=\""
                    + QByteArray::number(i) + "\"\n";
        for (int i = 0; i < count; ++i)
            text += "\"V" + QByteArray::number(i) + "\"=\"a\"\n";
        return text + "[hkey_current_user\\software\\MUITAS\\chave 7]\n\"VALOR\"=\"sete\"\n\"v5\"=\"b\"\n";
    }

    void largeFileReadsWhole()
    {
        // The last key ends up holding Valor plus V0 to V31999, so it has 32001 values and V5 sits
        // at index 6.
        const int count = 32000;
        const std::optional<RegistryTree> tree = ParseRegistryText(manyKeysText(count));
        QVERIFY(tree.has_value());
        // top holds HKEY_CURRENT_USER, then SOFTWARE, then Muitas, each the only child of the one
        // before.
        const RegistryKey &many = tree->top().subkeys.at(0).subkeys.at(0).subkeys.at(0);
        QCOMPARE(many.name, QStringLiteral("Muitas"));
        QCOMPARE(int(many.subkeys.size()), count);
        // Subkeys keep the order they were first created in, so Chave 7 is at index 7.
        QCOMPARE(many.subkeys.at(7).name, QStringLiteral("Chave 7"));
        QCOMPARE(many.subkeys.at(7).values, (std::vector<RegistryValue>{{QStringLiteral("Valor"), QStringLiteral("sete")},
                                                                       {QStringLiteral("v5"), QStringLiteral("b")}}));
        const RegistryKey &last = many.subkeys.back();
        QCOMPARE(int(last.values.size()), count + 1);
        QCOMPARE(last.values.at(6), (RegistryValue{QStringLiteral("V5"), QStringLiteral("a")}));
        // Writing the parsed tree back to text and parsing that again gives the same tree.
        QVERIFY(*ParseRegistryText(RegistryText(*tree)) == *tree);
    }

    void fileReadsAsTheTreeBuildsIt()
    {
        const int count = 500;
        // Builds with createKey and setValue the same content that manyKeysText writes for 500
        // keys. This shows that parsing merges repeated headers and case variants exactly as the
        // tree's own calls do.
        RegistryTree built;
        const QString path = QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Muitas\\Chave %1");
        for (int i = 0; i < count; ++i) {
            QVERIFY(built.createKey(path.arg(i)));
            QVERIFY(built.setValue(path.arg(i), QStringLiteral("Valor"), QString::number(i)));
        }
        for (int i = 0; i < count; ++i)
            QVERIFY(built.setValue(path.arg(count - 1), QStringLiteral("V%1").arg(i), QStringLiteral("a")));
        // Reopening in another case adds nothing, and path.arg(7) in the first spelling still
        // finds the key.
        QVERIFY(built.createKey(QStringLiteral("hkey_current_user\\software\\MUITAS\\chave 7")));
        QVERIFY(built.setValue(path.arg(7), QStringLiteral("VALOR"), QStringLiteral("sete")));
        QVERIFY(built.setValue(path.arg(7), QStringLiteral("v5"), QStringLiteral("b")));
        const std::optional<RegistryTree> read = ParseRegistryText(manyKeysText(count));
        QVERIFY(read.has_value());
        QVERIFY(*read == built);
    }

    // Each refusal names the line and the fault, in Portuguese with its
    // accents.
    void garbledTextIsRefused_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("reason");
        // Each row pairs bad text with the exact message expected; line numbers count from 1.
        QTest::newRow("section without bracket")
            << QByteArray("[HKEY_CURRENT_USER\\SOFTWARE\n") << QStringLiteral("linha 1: seção sem ']'");
        QTest::newRow("empty section") << QByteArray("[\\]\n") << QStringLiteral("linha 1: chave inválida");
        QTest::newRow("value before any key")
            << QByteArray("\"a\"=\"1\"\n") << QStringLiteral("linha 1: valor fora de uma chave");
        QTest::newRow("unknown escape")
            << QByteArray("[HKEY_CURRENT_USER\\X]\n\"a\"=\"\\q\"\n") << QStringLiteral("linha 2: valor ilegível");
        QTest::newRow("open quote")
            << QByteArray("[HKEY_CURRENT_USER\\X]\n\"a\"=\"1\n") << QStringLiteral("linha 2: valor ilegível");
        // Only quoted string values are read, so a dword form is refused.
        QTest::newRow("number value") << QByteArray("[HKEY_CURRENT_USER\\X]\n\"a\"=dword:00000001\n")
                                      << QStringLiteral("linha 2: valor ilegível");
        QTest::newRow("text after value") << QByteArray("[HKEY_CURRENT_USER\\X]\n\"a\"=\"1\" x\n")
                                          << QStringLiteral("linha 2: valor ilegível");
        // Bytes that are not valid UTF-8 make the whole text refused, and this message carries no
        // line number.
        QTest::newRow("not utf-8") << QByteArray("[HKEY_CURRENT_USER\\X]\n\"a\"=\"\xE7\xE3o\"\n")
                                   << QStringLiteral("texto não é UTF-8");
        // The explicit length of 10 keeps the NUL bytes. The first line is not a header, so it is
        // taken as a value outside any key.
        QTest::newRow("binary")
            << QByteArray("\x00\x01\x02garbage", 10) << QStringLiteral("linha 1: valor fora de uma chave");
    }

    void garbledTextIsRefused()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, reason);
        QString error;
        // On refusal the result is empty and error receives the message.
        QVERIFY(!ParseRegistryText(text, &error).has_value());
        QCOMPARE(error, reason);
    }

    void garbledFileIsNeverWrittenOver()
    {
        // The text parses until the dword line, which makes the whole file unreadable.
        const QByteArray garbled = "[HKEY_CURRENT_USER\\SOFTWARE\\Zentavo\\ZentScreen\\Application]\n"
                                   "\"Color_Scheme\"=\"6908265\"\n"
                                   "\"ultimo\"=dword:1\n";
        WriteFile(RegistryFile::defaultPath(), garbled);

        // Each primitive treats the unreadable file as a failure or as absence.
        // RegistryWriteIfExists returns false here, although on a readable file that lacks the
        // value it returns true.
        QVERIFY(RegistryReadString(AppKey, QStringLiteral("Color_Scheme")).isEmpty());
        QVERIFY(!RegistryKeyExists(AppKey));
        QCOMPARE(RegistryValueState(AppKey, QStringLiteral("Color_Scheme")), int(ValueMissing));
        QVERIFY(!RegistryCreateKey(QStringLiteral("SOFTWARE\\Zentavo\\ZentData")));
        QVERIFY(!RegistryEnsureKey(QStringLiteral("SOFTWARE\\Zentavo\\ZentData")));
        QVERIFY(!RegistryCreateValue(AppKey, QStringLiteral("debug")));
        QVERIFY(!RegistryWriteIfExists(AppKey, QStringLiteral("Color_Scheme"), QStringLiteral("1")));
        // The garbled bytes are left exactly as they were written.
        QCOMPARE(FileBytes(RegistryFile::defaultPath()), garbled);
    }

    // A run that starts on a file it cannot read keeps its settings in
    // memory: every primitive works there, and the file is never touched.
    void unreadableFileAtStartKeepsTheRunInMemory()
    {
        const QByteArray garbled = "[HKEY_CURRENT_USER\\SOFTWARE\\Zentavo\\ZentScreen\\Application]\n"
                                   "\"Color_Scheme\"=\"6908265\"\n"
                                   "[HKEY_CURRENT_USER\\SOFTWARE\n";
        WriteFile(RegistryFile::defaultPath(), garbled);
        QString problem;
        // The file is unreadable when the run starts, so RegistryOpenForRun returns false with the
        // parse message and the run keeps its registry in memory for that path.
        QVERIFY(!RegistryOpenForRun(&problem));
        QCOMPARE(problem, QStringLiteral("linha 3: seção sem ']'"));
        QString path;
        QString told;
        // RegistryKeptInMemory reports the same path and message that RegistryOpenForRun gave.
        QVERIFY(RegistryKeptInMemory(&path, &told));
        QCOMPARE(path, RegistryFile::defaultPath());
        QCOMPARE(told, problem);

        // An empty registry: nothing of the file is taken.
        QVERIFY(!RegistryKeyExists(AppKey));
        // These writes succeed in memory, unlike in garbledFileIsNeverWrittenOver, where the same
        // calls fail because the file went bad after the run started.
        QVERIFY(RegistryCreateKey(AppKey));
        QVERIFY(RegistryCreateValue(AppKey, QStringLiteral("Color_Scheme")));
        QVERIFY(RegistryWriteIfExists(AppKey, QStringLiteral("Color_Scheme"), QStringLiteral("1")));
        {
            // A session commits into the in-memory registry as well.
            RegistrySession session;
            QVERIFY(RegistryCreateValue(AppKey, QStringLiteral("ultimo")));
            QVERIFY(RegistryWriteIfExists(AppKey, QStringLiteral("ultimo"), QStringLiteral("casa.zif")));
            QVERIFY(session.commit());
        }
        QCOMPARE(RegistryReadString(AppKey, QStringLiteral("Color_Scheme")), QStringLiteral("1"));
        QCOMPARE(RegistryReadString(AppKey, QStringLiteral("ultimo")), QStringLiteral("casa.zif"));
        // None of these writes reached the disk.
        QCOMPARE(FileBytes(RegistryFile::defaultPath()), garbled);

        // Another settings file is read and written as ever.
        const QByteArray saved = qgetenv("ZENTSCREEN_REGISTRY");
        const QTemporaryDir dir;
        // In-memory mode holds only for the path that failed at start, so a registry at another
        // path is created on disk as usual.
        qputenv("ZENTSCREEN_REGISTRY", dir.filePath(QStringLiteral("other.reg")).toLocal8Bit());
        const bool otherInMemory = RegistryKeptInMemory();
        const bool otherCreated = RegistryCreateKey(AppKey);
        const bool otherWritten = QFile::exists(dir.filePath(QStringLiteral("other.reg")));
        // The variable is restored before any QVERIFY, since a failing QVERIFY returns at once and
        // would leave it pointing at the temporary folder for later tests.
        qputenv("ZENTSCREEN_REGISTRY", saved);
        QVERIFY(!otherInMemory);
        QVERIFY(otherCreated);
        QVERIFY(otherWritten);

        // The next run on the mended file keeps its settings there again.
        WriteFile(RegistryFile::defaultPath(), QByteArray("[HKEY_CURRENT_USER\\Mended]\n"));
        // Opening again on a file that parses leaves in-memory mode, and AppKey, which existed
        // only in memory, is gone.
        QVERIFY(RegistryOpenForRun(&problem));
        QVERIFY(!RegistryKeptInMemory());
        QVERIFY(RegistryKeyExists(QStringLiteral("Mended")));
        QVERIFY(!RegistryKeyExists(AppKey));
    }

    void unreadableFileIsAnError()
    {
        // A folder where the file should be cannot be read as a file.
        QVERIFY(QDir().mkpath(RegistryFile::defaultPath()));
        // load fails on a folder, and the primitives fail too instead of treating it as a missing
        // file.
        QVERIFY(!RegistryFile().load().has_value());
        QVERIFY(!RegistryCreateKey(AppKey));
        // The folder is removed here because init's QFile::remove cannot remove a directory.
        QVERIFY(QDir(RegistryFile::defaultPath()).removeRecursively());
    }

    void missingFileIsAnEmptyRegistry()
    {
        // A missing file loads as an empty tree, not as an error.
        const std::optional<RegistryTree> tree = RegistryFile().load();
        QVERIFY(tree.has_value());
        QVERIFY(tree->top().subkeys.empty());
        QVERIFY(!RegistryKeyExists(QStringLiteral("SOFTWARE")));
        QVERIFY(RegistryReadString(AppKey, QStringLiteral("x")).isEmpty());
        // Reading or a write that changes nothing leaves no file behind.
        QVERIFY(RegistryWriteIfExists(AppKey, QStringLiteral("x"), QStringLiteral("1")));
        // Creating a value in a missing key changes nothing, so there is nothing to write.
        QVERIFY(RegistryCreateValue(AppKey, QStringLiteral("x")));
        QVERIFY(!QFile::exists(RegistryFile::defaultPath()));
    }

    // Within a session the primitives share one reading: what they change
    // reaches the file only when the session is done, all at once.
    void sessionReadsOnceAndWritesOnce()
    {
        WriteFile(RegistryFile::defaultPath(), QByteArray("[HKEY_CURRENT_USER\\Old]\n"));
        {
            RegistrySession session;
            // Inside the session these changes stay in the tree read at its start until commit.
            QVERIFY(RegistryCreateKey(AppKey));
            QVERIFY(RegistryCreateValue(AppKey, QStringLiteral("x")));
            QVERIFY(RegistryWriteIfExists(AppKey, QStringLiteral("x"), QStringLiteral("1")));
            QCOMPARE(RegistryReadString(AppKey, QStringLiteral("x")), QStringLiteral("1"));
            // Changed on disk meanwhile by someone else: the session goes by
            // what it read.
            WriteFile(RegistryFile::defaultPath(), QByteArray("[HKEY_CURRENT_USER\\Other]\n"));
            // Reads go by the tree the session read, not by what is on disk now.
            QVERIFY(RegistryKeyExists(QStringLiteral("Old")));
            QVERIFY(!RegistryKeyExists(QStringLiteral("Other")));
            {
                RegistrySession inner; // joins the outer one
                QVERIFY(RegistryWriteIfExists(AppKey, QStringLiteral("x"), QStringLiteral("2")));
                // An inner session's commit does not save on its own, so the file still holds what
                // was written to it meanwhile.
                QVERIFY(inner.commit());
            }
            QCOMPARE(FileBytes(RegistryFile::defaultPath()), QByteArray("[HKEY_CURRENT_USER\\Other]\n"));
            // The outer commit replaces the whole file with the session's tree: Old and x=2 are in
            // it, and Other is gone.
            QVERIFY(session.commit());
        }
        const std::optional<RegistryTree> tree = RegistryFile().load();
        QVERIFY(tree.has_value());
        QVERIFY(tree->keyExists(QStringLiteral("HKEY_CURRENT_USER\\Old")));
        QVERIFY(!tree->keyExists(QStringLiteral("HKEY_CURRENT_USER\\Other")));
        QCOMPARE(tree->value(FullAppKey, QStringLiteral("x")), std::optional<QString>(QStringLiteral("2")));

        // A file that cannot be read is not written over by a session.
        const QByteArray garbled("garbled]\n");
        WriteFile(RegistryFile::defaultPath(), garbled);
        {
            RegistrySession session;
            // With the file unreadable, primitives fail inside the session and commit returns
            // false.
            QVERIFY(!RegistryCreateKey(AppKey));
            QVERIFY(RegistryReadString(AppKey, QStringLiteral("x")).isEmpty());
            QVERIFY(!session.commit());
        }
        QCOMPARE(FileBytes(RegistryFile::defaultPath()), garbled);
    }

    void saveReplacesTheWholeFile()
    {
        // The whole tree is written back, so the Old key survives alongside AppKey.
        WriteFile(RegistryFile::defaultPath(), QByteArray("[HKEY_CURRENT_USER\\Old]\n"));
        QVERIFY(RegistryCreateKey(AppKey));
        const std::optional<RegistryTree> tree = RegistryFile().load();
        QVERIFY(tree.has_value());
        QVERIFY(tree->keyExists(QStringLiteral("HKEY_CURRENT_USER\\Old")));
        QVERIFY(tree->keyExists(FullAppKey));
        // Written through a temporary file renamed over the old one: nothing else
        // is left in the folder.
        const QStringList entries = QFileInfo(RegistryFile::defaultPath())
                                        .dir()
                                        .entryList(QDir::Files | QDir::Hidden);
        // Only registry.reg remains, hidden files included.
        QCOMPARE(entries, QStringList{QStringLiteral("registry.reg")});
    }

    void saveThatCannotHappenFails()
    {
        const QTemporaryDir dir;
        // A plain file where a folder should be makes save fail with a non-empty message.
        WriteFile(dir.filePath(QStringLiteral("plain")), "x");
        const RegistryFile file(dir.filePath(QStringLiteral("plain/registry.reg")));
        QString error;
        QVERIFY(!file.save(RegistryTree{}, &error));
        QVERIFY(!error.isEmpty());
    }

    void primitivesFollowTheirRules()
    {
        // A trailing backslash is accepted, parent keys are created along the way, and lookups
        // ignore case.
        QVERIFY(RegistryCreateKey(AppKey + QLatin1Char('\\')));
        QVERIFY(RegistryKeyExists(QStringLiteral("SOFTWARE\\Zentavo")));
        QVERIFY(RegistryKeyExists(QStringLiteral("software\\zentavo\\zentscreen\\application")));
        QVERIFY(RegistryEnsureKey(AppKey));

        const QString name = QStringLiteral("Color_Scheme");
        // RegistryValueState tells missing, empty and set apart. RegistryValueEmpty is true for a
        // missing value in an existing key, and false when the key is missing or the value is set.
        QCOMPARE(RegistryValueState(AppKey, name), int(ValueMissing));
        QVERIFY(!RegistryValueExists(AppKey, name));
        QVERIFY(RegistryValueEmpty(AppKey, name));
        QVERIFY(!RegistryValueEmpty(QStringLiteral("SOFTWARE\\Nada"), name));

        // A value that does not exist is not written.
        QVERIFY(RegistryWriteIfExists(AppKey, name, QStringLiteral("1")));
        QVERIFY(!RegistryValueExists(AppKey, name));
        // A value in a key that does not exist is not created.
        QVERIFY(RegistryCreateValue(QStringLiteral("SOFTWARE\\Nada"), name));
        QVERIFY(!RegistryKeyExists(QStringLiteral("SOFTWARE\\Nada")));

        // Creating the value makes it empty, and only then can RegistryWriteIfExists set it.
        QVERIFY(RegistryCreateValue(AppKey, name));
        QCOMPARE(RegistryValueState(AppKey, name), int(ValueEmpty));
        QVERIFY(RegistryValueExists(AppKey, name));
        QVERIFY(RegistryWriteIfExists(AppKey, name, QStringLiteral("15647140")));
        QCOMPARE(RegistryValueState(AppKey, name), int(ValueSet));
        QCOMPARE(RegistryReadString(AppKey, QStringLiteral("COLOR_SCHEME")), QStringLiteral("15647140"));
        QVERIFY(!RegistryValueEmpty(AppKey, name));
    }

    void unwritableRegistryReportsFailure()
    {
        const QByteArray saved = qgetenv("ZENTSCREEN_REGISTRY");
        const QTemporaryDir dir;
        WriteFile(dir.filePath(QStringLiteral("plain")), "x");
        qputenv("ZENTSCREEN_REGISTRY", dir.filePath(QStringLiteral("plain/registry.reg")).toLocal8Bit());
        // The result is taken before the variable is restored, so a failed check cannot leave it
        // changed.
        const bool created = RegistryCreateKey(AppKey);
        qputenv("ZENTSCREEN_REGISTRY", saved);
        QVERIFY(!created);
    }
};

ZENT_TEST_MAIN_CORE(TestRegistry)
#include "tst_registry.moc"

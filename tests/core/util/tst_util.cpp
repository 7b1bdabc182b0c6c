/*
 * Unit tests for the core utilities: version text, number and flag conversions, substring and
 * suffix routines, XML attribute readers, picker entry ordering and lookup, and the file routines
 * that size, create, delete, move, prune, clear and list files. Each data-driven test has a
 * `_data` slot whose rows feed the slot of the same name through QFETCH. The file tests work in a
 * fresh QTemporaryDir each time, so no state passes between them. The move tests can skip
 * themselves when the system has no second file system, no `chattr`, or no filter for its calls.
 */
#include "FailingRenames.h"
#include "KilledAtStep.h"
#include "LockedEntry.h"
#include "TestFiles.h"
#include "ZentTest.h"

#include "core/util/AppVersion.h"
#include "core/util/Conversions.h"
#include "core/util/FileRoutines.h"
#include "core/util/GeralCombo.h"
#include "core/util/SpecialFolders.h"
#include "core/util/TextRoutines.h"
#include "core/util/XmlAttributes.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <optional>

#include <csignal>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using zenttest::WriteFile;
using zenttest::FileBytes;

namespace {

// Returns the attributes of the first start element in the text, or an empty set when it has none,
// so each attribute reader can be tried on a single literal element.
QXmlStreamAttributes attributesOf(const QString &element)
{
    QXmlStreamReader reader(element);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement)
            return reader.attributes();
    }
    return {};
}

} // namespace

class TestUtil : public QObject {
    Q_OBJECT
private slots:
    // Brazilian Portuguese uses a comma as its decimal separator, so the "system separator" row of
    // realNumbers relies on this default being set before any test runs.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

    // The first argument picks the number of parts: 2 gives four, 1 gives three, and 0 or any
    // other value such as 7 gives two. A true flag appends "Beta" right after the last part, with
    // no separator.
    void versionText_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("beta");
        QTest::addColumn<QString>("expected");
        QTest::newRow("all four") << 2 << false << "2.4.1.35";
        QTest::newRow("two, beta") << 0 << true << "2.4Beta";
        QTest::newRow("three") << 1 << false << "2.4.1";
        QTest::newRow("other mode") << 7 << false << "2.4";
        QTest::newRow("all four, beta") << 2 << true << "2.4.1.35Beta";
    }

    void versionText()
    {
        QFETCH(int, mode);
        QFETCH(bool, beta);
        QFETCH(QString, expected);
        QCOMPARE(FormatVersionText(FileVersion{2, 4, 1, 35}, mode, beta), expected);
    }

    // Mode 2 without beta must match the four build macros joined by dots, so the program's
    // version text comes from them.
    void programVersion()
    {
        QCOMPARE(AppVersionText(2, false), QStringLiteral("%1.%2.%3.%4")
                                               .arg(ZENT_VERSION_MAJOR)
                                               .arg(ZENT_VERSION_MINOR)
                                               .arg(ZENT_VERSION_PATCH)
                                               .arg(ZENT_VERSION_TWEAK));
    }

    void booleans()
    {
        // Any nonzero value counts as true, negative ones included; BoolToInt maps back only to 1
        // or 0.
        QVERIFY(IntToBool(-1));
        QVERIFY(IntToBool(2));
        QVERIFY(!IntToBool(0));
        QCOMPARE(BoolToInt(true), 1);
        QCOMPARE(BoolToInt(false), 0);
    }

    void realNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        // Under the locale set in initTestCase, "1,5" parses as 1.5. The point form, surrounding
        // blanks, a sign and an exponent are accepted as well.
        QTest::newRow("system separator") << "1,5" << 1.5;
        QTest::newRow("point") << "1.5" << 1.5;
        QTest::newRow("blanks") << " 2,25 " << 2.25;
        QTest::newRow("negative") << "-3" << -3.0;
        QTest::newRow("exponent") << "1e3" << 1000.0;
    }

    void realNumbers()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(StrToReal(text), expected);
    }

    // Each row must raise ConversionError with the same message. The empty string, a second
    // separator, a grouped form such as "1.000,5" and "inf" are all refused, not read as zero or
    // infinity.
    void realNumberErrors_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("letters") << "abc";
        QTest::newRow("empty") << "";
        QTest::newRow("two separators") << "1,5,5";
        QTest::newRow("thousands") << "1.000,5";
        QTest::newRow("infinite") << "inf";
    }

    void realNumberErrors()
    {
        QFETCH(QString, text);
        try {
            StrToReal(text);
            QFAIL("no conversion error");
        } catch (const ConversionError &e) {
            QCOMPARE(QString::fromUtf8(e.what()),
                     QStringLiteral("Tipo ou Formato não pode ser convertido para Real"));
        }
    }

    // Positions are 1-based and both ends are included: 2 to 4 of "abcdef" gives "bcd", and 1 to 6
    // gives the whole text. A first position past the last, as in 4 to 3, gives the empty string.
    void copyRange_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<QString>("expected");
        QTest::newRow("middle") << "abcdef" << 2 << 4 << "bcd";
        QTest::newRow("one") << "abcdef" << 3 << 3 << "c";
        QTest::newRow("whole") << "abcdef" << 1 << 6 << "abcdef";
        QTest::newRow("reversed") << "abcdef" << 4 << 3 << "";
    }

    void copyRange()
    {
        QFETCH(QString, text);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QString, expected);
        QCOMPARE(CopyRange(text, first, last), expected);
    }

    // Every separator splits, even at the end, so "a,b," yields three items with an empty last
    // one. Empty text still yields one empty item, never an empty list.
    void splitString_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("two") << "a;b" << ";" << QStringList{"a", "b"};
        QTest::newRow("empty text") << "" << ";" << QStringList{""};
        QTest::newRow("empty middle") << "a,,b" << "," << QStringList{"a", "", "b"};
        QTest::newRow("empty last") << "a,b," << "," << QStringList{"a", "b", ""};
        QTest::newRow("no separator") << "abc" << "," << QStringList{"abc"};
    }

    void splitString()
    {
        QFETCH(QString, text);
        QFETCH(QString, separator);
        QFETCH(QStringList, expected);
        QCOMPARE(SplitString(text, separator.at(0)), expected);
    }

    // A text opened by the first mark runs to the next closing mark, or to the end of the string
    // when none follows, as in "[y" giving "y". In "Templates (*.x)|*.x" the first '*' reaches '|'
    // and gives ".x)", and the second runs to the end and gives ".x". An inner opening mark is not
    // counted, so "[a[b]c]" gives "a[b".
    void extractBetween_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("marks");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("closed") << "x[y]" << "[]" << QStringList{"y"};
        QTest::newRow("not closed") << "[y" << "[]" << QStringList{"y"};
        QTest::newRow("dialog filter") << "Templates (*.x)|*.x" << "*|" << QStringList{".x)", ".x"};
        QTest::newRow("none") << "xyz" << "[]" << QStringList{};
        QTest::newRow("two") << "[a]-[b]" << "[]" << QStringList{"a", "b"};
        QTest::newRow("empty") << "[]" << "[]" << QStringList{""};
        QTest::newRow("nested") << "[a[b]c]" << "[]" << QStringList{"a[b"};
        QTest::newRow("same mark") << "|a|b" << "||" << QStringList{"", ""};
    }

    void extractBetween()
    {
        QFETCH(QString, text);
        QFETCH(QString, marks);
        QFETCH(QStringList, expected);
        QCOMPARE(ExtractBetween(text, marks.at(0), marks.at(1)), expected);
    }

    // EndsWithText ignores ASCII case but does not fold accents, so "ZÃO" does not match ".zão".
    // EnsureSuffix appends only when EndsWithText fails. In every row here, RemoveSuffix returns
    // the stripped text only for an exact-case match ("casa.ziz" gives "casa", "a..ziz" gives
    // "a.") and returns the empty string otherwise.
    void suffixes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<bool>("endsWith");
        QTest::addColumn<QString>("ensured");
        QTest::addColumn<QString>("removed");
        QTest::newRow("other case") << "Casa.ZIZ" << ".ziz" << true << "Casa.ZIZ" << "";
        QTest::newRow("missing") << "casa" << ".zif" << false << "casa.zif" << "";
        QTest::newRow("upper kept") << "casa.ZIF" << ".zif" << true << "casa.ZIF" << "";
        QTest::newRow("exact") << "casa.ziz" << ".ziz" << true << "casa.ziz" << "casa";
        QTest::newRow("double dot") << "a..ziz" << ".ziz" << true << "a..ziz" << "a.";
        QTest::newRow("only the suffix") << ".ziz" << ".ziz" << true << ".ziz" << "";
        QTest::newRow("accent not folded") << "casa.ZÃO" << ".zão" << false << "casa.ZÃO.zão" << "";
        QTest::newRow("shorter text") << "z" << ".ziz" << false << "z.ziz" << "";
    }

    void suffixes()
    {
        QFETCH(QString, text);
        QFETCH(QString, suffix);
        QFETCH(bool, endsWith);
        QFETCH(QString, ensured);
        QFETCH(QString, removed);
        QCOMPARE(EndsWithText(text, suffix), endsWith);
        QCOMPARE(EnsureSuffix(text, suffix), ensured);
        QCOMPARE(RemoveSuffix(text, suffix), removed);
    }

    void xmlAttributes()
    {
        const QXmlStreamAttributes a = attributesOf(QStringLiteral(
            "<E n=\"12\" bad=\"1a\" empty=\"\" t=\"True\" f=\"false\" one=\"1\" zero=\"0\" s=\"ação\" x=\"talvez\"/>"));
        // A missing or empty attribute reads as 0, while text that is not an integer, like "1a",
        // throws.
        QCOMPARE(ReadAttrInt(a, QStringLiteral("n")), 12);
        QCOMPARE(ReadAttrInt(a, QStringLiteral("absent")), 0);
        QCOMPARE(ReadAttrInt(a, QStringLiteral("empty")), 0);
        QVERIFY_THROWS_EXCEPTION(ConversionError, ReadAttrInt(a, QStringLiteral("bad")));
        // Booleans accept "True" and "false" in either case, as well as "1" and "0". A missing
        // attribute reads as false, and any other word throws.
        QVERIFY(ReadAttrBool(a, QStringLiteral("t")));
        QVERIFY(!ReadAttrBool(a, QStringLiteral("f")));
        QVERIFY(ReadAttrBool(a, QStringLiteral("one")));
        QVERIFY(!ReadAttrBool(a, QStringLiteral("zero")));
        QVERIFY(!ReadAttrBool(a, QStringLiteral("absent")));
        QVERIFY_THROWS_EXCEPTION(ConversionError, ReadAttrBool(a, QStringLiteral("x")));
        // The refusal names the text, the kind of value and the attribute.
        const auto refusal = [&](auto read, const char *name) {
            // The lambda returns the message of the ConversionError, or an empty string when the
            // read succeeds, so a read that does not throw fails the comparison below.
            try {
                read(a, QString::fromLatin1(name));
            } catch (const ConversionError &e) {
                return QString::fromUtf8(e.what());
            }
            return QString();
        };
        QCOMPARE(refusal(ReadAttrInt, "bad"), QStringLiteral("'1a' não é um valor inteiro válido (atributo bad)"));
        QCOMPARE(refusal(ReadAttrBool, "x"), QStringLiteral("'talvez' não é um valor booleano válido (atributo x)"));
        // String reads keep non-ASCII text as written, and give an empty string for a missing
        // attribute or an empty attribute set.
        QCOMPARE(ReadAttrString(a, QStringLiteral("s")), QStringLiteral("ação"));
        QVERIFY(ReadAttrString(a, QStringLiteral("absent")).isEmpty());
        QVERIFY(ReadAttrString(QXmlStreamAttributes(), QStringLiteral("s")).isEmpty());
    }

    // Entry text is compared so that "b" sorts after both "A" and "a", and the sort here leaves
    // "b" at position 2.
    void pickerEntries()
    {
        const TGeralCombo b(QStringLiteral("b"), 0, 0);
        const TGeralCombo upper(QStringLiteral("A"), 1, 1);
        const TGeralCombo lower(QStringLiteral("a"), 2, 2);
        QCOMPARE(CompareGeralCombo(b, upper), 1);
        QCOMPARE(CompareGeralCombo(upper, b), -1);
        QCOMPARE(CompareGeralCombo(upper, lower), -1);
        QCOMPARE(CompareGeralCombo(lower, upper), -1);
        QCOMPARE(CompareGeralCombo(lower, lower), 0);
        TGeralComboList list{b, upper, lower};
        SortGeralCombos(list);
        QCOMPARE(list.at(2), b);
        // The first entry pointing to a value or a position.
        list.append(TGeralCombo(QStringLiteral("c"), 1, 7));
        // FindGeralComboValue matches the third constructor argument. 7 is carried only by the
        // appended entry, so the result is 3; 1 is found first at position 0; an absent value
        // gives -1.
        QCOMPARE(FindGeralComboValue(list, 1), 0);
        QCOMPARE(FindGeralComboValue(list, 7), 3);
        QCOMPARE(FindGeralComboValue(list, 5), -1);
        QCOMPARE(FindGeralComboIndex(list, 1), 0);
        QCOMPARE(FindGeralComboIndex(list, 0), 2);
        QCOMPARE(FindGeralComboIndex(list, -1), -1);
    }

    // The result is -1 both for a missing path and for a directory, so -1 never stands for a size.
    // An empty file gives 0.
    void fileSize()
    {
        const QTemporaryDir dir;
        WriteFile(dir.filePath(QStringLiteral("empty")));
        WriteFile(dir.filePath(QStringLiteral("five")), "12345");
        QCOMPARE(FileSizeOf(dir.filePath(QStringLiteral("missing"))), qint64(-1));
        QCOMPARE(FileSizeOf(dir.filePath(QStringLiteral("empty"))), qint64(0));
        QCOMPARE(FileSizeOf(dir.filePath(QStringLiteral("five"))), qint64(5));
        QCOMPARE(FileSizeOf(dir.path()), qint64(-1));
    }

    void directoriesAndDeletion()
    {
        const QTemporaryDir dir;
        // EnsureDirectory succeeds on an existing folder and creates only one missing level. It
        // fails when the parent is missing ("two/levels"), when the path is a file, and for an
        // empty path.
        QVERIFY(EnsureDirectory(dir.path()));
        QVERIFY(EnsureDirectory(dir.filePath(QStringLiteral("one"))));
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("one"))).isDir());
        QVERIFY(!EnsureDirectory(dir.filePath(QStringLiteral("two/levels"))));
        WriteFile(dir.filePath(QStringLiteral("file")));
        QVERIFY(!EnsureDirectory(dir.filePath(QStringLiteral("file"))));
        QVERIFY(!EnsureDirectory(QString()));

        // A missing file counts as deleted and gives true. On a folder the call also returns true
        // but leaves the folder in place.
        QVERIFY(DeleteFileIfExists(dir.filePath(QStringLiteral("missing"))));
        QVERIFY(DeleteFileIfExists(dir.filePath(QStringLiteral("file"))));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("file"))));
        QVERIFY(DeleteFileIfExists(dir.filePath(QStringLiteral("one"))));
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("one"))).isDir());
    }

    void replaceFile()
    {
        const QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("new.zif"));
        const QString target = dir.filePath(QStringLiteral("casa.zif"));
        WriteFile(target, "old");
        // A missing source gives false and leaves the target's bytes untouched.
        QVERIFY(!ReplaceFile(dir.filePath(QStringLiteral("missing")), target));
        QCOMPARE(FileBytes(target), QByteArray("old"));

        WriteFile(source, "new");
        // A successful replace puts the source's bytes at the target and removes the source name.
        QVERIFY(ReplaceFile(source, target));
        QCOMPARE(FileBytes(target), QByteArray("new"));
        QVERIFY(!QFile::exists(source));

        // Onto itself: the file stays.
        QVERIFY(ReplaceFile(target, target));
        QCOMPARE(FileBytes(target), QByteArray("new"));

        // A move that cannot happen keeps both files and says so.
        WriteFile(source, "newer");
        // Both the missing destination folder and the existing folder named as the target must
        // make the call fail, with the source's bytes kept and the folder left as a folder.
        QVERIFY(!ReplaceFile(source, dir.filePath(QStringLiteral("no/such/folder/casa.zif"))));
        QCOMPARE(FileBytes(source), QByteArray("newer"));
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("busy"))));
        QVERIFY(!ReplaceFile(source, dir.filePath(QStringLiteral("busy"))));
        QCOMPARE(FileBytes(source), QByteArray("newer"));
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("busy"))).isDir());
    }

    // A move is a move: the file leaves its old name and takes the new one,
    // or nothing changes and the move says it failed. Only across file
    // systems is the file copied, and no copy outlives the call. The locks
    // are the file system's own (chattr), the other file system /dev/shm.
    void replaceFileMovesOrFails_data()
    {
        QTest::addColumn<bool>("acrossFileSystems");
        QTest::addColumn<QString>("locked"); // "source", "target", "source folder", "target folder", "link" or none
        QTest::addColumn<int>("lock");       // zenttest::LockedEntry::Lock
        QTest::addColumn<bool>("moved");
        const int immutable = int(zenttest::LockedEntry::Lock::Immutable);
        const int appendOnly = int(zenttest::LockedEntry::Lock::AppendOnly);
        // The "link" row makes the source a second hard name of the target, so the two paths are
        // one file, and the move must be refused.
        QTest::newRow("in one folder") << false << QString() << 0 << true;
        QTest::newRow("an immutable source") << false << u"source"_s << immutable << false;
        QTest::newRow("an immutable target") << false << u"target"_s << immutable << false;
        QTest::newRow("an append-only folder") << false << u"source folder"_s << appendOnly << false;
        QTest::newRow("a second name of the target") << false << u"link"_s << 0 << false;
        QTest::newRow("across file systems") << true << QString() << 0 << true;
        QTest::newRow("across file systems, an immutable source") << true << u"source"_s << immutable << false;
        QTest::newRow("across file systems, an append-only source folder")
            << true << u"source folder"_s << appendOnly << false;
    }
    // When acrossFileSystems is set, the target folder lies under /dev/shm, and the test checks
    // that this is a separate device before it relies on the copy path.
    void replaceFileMovesOrFails()
    {
        QFETCH(bool, acrossFileSystems);
        QFETCH(QString, locked);
        QFETCH(int, lock);
        QFETCH(bool, moved);
        const QTemporaryDir here;
        std::optional<QTemporaryDir> elsewhere;
        if (acrossFileSystems) {
            elsewhere.emplace(u"/dev/shm/zent-replace-XXXXXX"_s);
            // Equal st_dev values mean both temporary folders share one file system. The
            // cross-file-system rows would then test nothing new, so they skip instead.
            struct stat a {}, b {};
            if (!elsewhere->isValid() || ::stat(QFile::encodeName(here.path()).constData(), &a) != 0
                || ::stat(QFile::encodeName(elsewhere->path()).constData(), &b) != 0 || a.st_dev == b.st_dev)
                QSKIP("no second file system at /dev/shm");
        }
        const QString sourceFolder = here.filePath(u"from"_s);
        const QString targetFolder = acrossFileSystems ? elsewhere->filePath(u"to"_s) : sourceFolder;
        const QString source = sourceFolder + u"/new.zif"_s;
        const QString target = targetFolder + u"/casa.zif"_s;
        WriteFile(source, "new");
        WriteFile(target, "old");
        // The source file is removed and recreated as a hard link to the target, so it holds "old"
        // and shares the target's inode.
        if (locked == u"link"_s) {
            QVERIFY(QFile::remove(source));
            QVERIFY(::link(QFile::encodeName(target).constData(), QFile::encodeName(source).constData()) == 0);
        }
        const QMap<QString, QString> lockedPaths{{u"source"_s, source},
                                                 {u"target"_s, target},
                                                 {u"source folder"_s, sourceFolder}};
        std::optional<zenttest::LockedEntry> lockOn;
        // An empty or unknown name in the locked column matches no path, so those rows run without
        // a lock.
        if (lockedPaths.contains(locked)) {
            lockOn.emplace(lockedPaths.value(locked), zenttest::LockedEntry::Lock(lock));
            if (!lockOn->locked())
                QSKIP("the file system does not lock entries here (chattr needs the administrator)");
        }
        // The source's bytes are read before the call, so a failed move can be checked to leave
        // them exactly as they were.
        const QByteArray sourceBytes = FileBytes(source);

        const bool replaced = ReplaceFile(source, target);
        // The lock is released right after the call, so the checks below and the removal of the
        // temporary folders are not held back by it.
        lockOn.reset();

        QCOMPARE(replaced, moved);
        // On success, the source name is gone and the target holds "new". On failure, both names
        // keep their bytes.
        QCOMPARE(QFileInfo::exists(source), !moved);
        QCOMPARE(FileBytes(target), moved ? QByteArray("new") : QByteArray("old"));
        if (!moved)
            QCOMPARE(FileBytes(source), sourceBytes);
        // No copy beside either place.
        QCOMPARE(QDir(sourceFolder).entryList(QDir::Files | QDir::Hidden).filter(u".replace-"_s), QStringList());
        QCOMPARE(QDir(targetFolder).entryList(QDir::Files | QDir::Hidden).filter(u".replace-"_s), QStringList());
    }

    // A rename the device refuses with an input/output error (the kernel
    // returns it, in a child process) fails the move: no copy is made
    // instead, and both files stay as they were.
    void replaceFileFailsWhenTheRenameFails()
    {
        const QTemporaryDir dir;
        const QString source = dir.filePath(u"new.zif"_s);
        const QString target = dir.filePath(u"casa.zif"_s);
        WriteFile(source, "new");
        WriteFile(target, "old");
        // The lambda runs in a child process where renames fail with EIO. It reports true only
        // when ReplaceFile fails and leaves errno at EIO, so the result comes from the refused
        // rename itself.
        const zenttest::ChildEnd end = zenttest::RunKilledAtStep(0, [&](const std::function<void()> &) {
            if (!zenttest::FailRenamesWith(EIO))
                ::kill(::getpid(), SIGKILL); // told apart from a failed move: skipped
            return !ReplaceFile(source, target) && errno == EIO;
        });
        if (end == zenttest::ChildEnd::Lost)
            QSKIP("the system takes no filter of its calls here");
        // The parent then checks that the failed rename was not covered by a copy: the bytes are
        // unchanged, and the folder holds only the two original names.
        QCOMPARE(end, zenttest::ChildEnd::Finished);
        QCOMPARE(FileBytes(source), QByteArray("new"));
        QCOMPARE(FileBytes(target), QByteArray("old"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{u"casa.zif"_s, u"new.zif"_s}));
    }

    void pruneEmptyFolders()
    {
        const QTemporaryDir dir;
        const QString root = dir.filePath(QStringLiteral("root"));
        QVERIFY(QDir().mkpath(root + QStringLiteral("/a")));
        WriteFile(root + QStringLiteral("/b/file"));
        QVERIFY(QDir().mkpath(root + QStringLiteral("/c/d")));
        // The tree here holds an empty "a", a file in "b", the empty chain "c/d", and a hidden
        // file in "e/f", so only "a" and "c" can be pruned.
        WriteFile(root + QStringLiteral("/e/f/.hidden"));

        // With false, the call returns the folders it kept because they hold files, each with a
        // trailing slash. The hidden file counts as content, so "e/f/" is listed and stays.
        QCOMPARE(PruneEmptyFolders(root, false),
                 (QStringList{root + QStringLiteral("/b/"), root + QStringLiteral("/e/f/")}));
        QStringList left = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        QCOMPARE(left, (QStringList{QStringLiteral("b"), QStringLiteral("e")}));
        QVERIFY(QFileInfo(root + QStringLiteral("/e/f")).isDir());

        QVERIFY(QDir().mkpath(root + QStringLiteral("/g/h")));
        // With true and a trailing slash on the root, the emptied chain "g/h" goes and the
        // returned list is empty, while the folders holding files stay.
        QVERIFY(PruneEmptyFolders(root + QLatin1Char('/'), true).isEmpty());
        QVERIFY(!QFileInfo::exists(root + QStringLiteral("/g")));
        QVERIFY(QFile::exists(root + QStringLiteral("/b/file")));
        QVERIFY(QFile::exists(root + QStringLiteral("/e/f/.hidden")));

        // A missing root or an empty path gives an empty list without error.
        QVERIFY(PruneEmptyFolders(dir.filePath(QStringLiteral("missing")), false).isEmpty());
        QVERIFY(PruneEmptyFolders(QString(), true).isEmpty());
    }

    // The symbolic link inside root is not followed, so the empty folder it points to outside root
    // survives pruning.
    void pruneKeepsFoldersBehindLinks()
    {
        const QTemporaryDir dir;
        const QString outside = dir.filePath(QStringLiteral("outside/empty"));
        QVERIFY(QDir().mkpath(outside));
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("root"))));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("outside")), dir.filePath(QStringLiteral("root/link"))));
        PruneEmptyFolders(dir.filePath(QStringLiteral("root")), true);
        QVERIFY(QFileInfo(outside).isDir());
    }

    void clearFolderTree()
    {
        const QTemporaryDir dir;
        const QString root = dir.filePath(QStringLiteral("output"));
        WriteFile(root + QStringLiteral("/screen.xml"), "x");
        WriteFile(root + QStringLiteral("/Images/a.png"), "x");
        WriteFile(root + QStringLiteral("/Images/deep/.b.png"), "x");
        QVERIFY(QDir().mkpath(root + QStringLiteral("/Sounds")));
        const QString outsideFile = dir.filePath(QStringLiteral("keep/project.zif"));
        WriteFile(outsideFile, "x");
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("keep")), root + QStringLiteral("/link")));

        // Every file below the root goes, hidden ones and the link included. The folders stay,
        // down to "Images/deep", and the file reached through the link remains.
        ClearFolderTree(root + QLatin1Char('/'));
        QVERIFY(ListFilesRecursive(root).isEmpty());
        QVERIFY(QFileInfo(root + QStringLiteral("/Images/deep")).isDir());
        QVERIFY(QFileInfo(root + QStringLiteral("/Sounds")).isDir());
        QVERIFY(QFile::exists(outsideFile));
    }

    void listFilesRecursive()
    {
        const QTemporaryDir dir;
        const QString root = dir.filePath(QStringLiteral("p"));
        WriteFile(root + QStringLiteral("/b.txt"));
        WriteFile(root + QStringLiteral("/a/x.png"));
        WriteFile(root + QStringLiteral("/a/sub/y.png"));
        WriteFile(root + QStringLiteral("/c.zif"));
        QVERIFY(QDir().mkpath(root + QStringLiteral("/empty")));
        WriteFile(dir.filePath(QStringLiteral("outside/z")));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("outside")), root + QStringLiteral("/d")));

        // The expected list is sorted by full path, so "a/sub/y.png" comes before "a/x.png". The
        // link "d" is listed as an entry and not descended into, and the empty folder adds
        // nothing.
        const QStringList expected{root + QStringLiteral("/a/sub/y.png"), root + QStringLiteral("/a/x.png"),
                                   root + QStringLiteral("/b.txt"), root + QStringLiteral("/c.zif"),
                                   root + QStringLiteral("/d")};
        QCOMPARE(ListFilesRecursive(root), expected);
        // A trailing slash on the root gives the same paths, without a doubled separator.
        QCOMPARE(ListFilesRecursive(root + QLatin1Char('/')), expected);
        QVERIFY(ListFilesRecursive(dir.filePath(QStringLiteral("missing"))).isEmpty());
        QVERIFY(ListFilesRecursive(QString()).isEmpty());
    }

    void specialFolders()
    {
        // Both document folders resolve to $HOME/Documents/ with a trailing slash, the application
        // data folder is $XDG_DATA_HOME plus '/', and an unknown identifier such as 0 gives an
        // empty path.
        const QString documents = qEnvironmentVariable("HOME") + QStringLiteral("/Documents/");
        QCOMPARE(MyDocumentsFolder(), documents);
        QCOMPARE(CommonDocumentsFolder(), documents);
        QCOMPARE(SpecialFolderPath(CsidlCommonDocuments, false), documents);
        QCOMPARE(AppDataFolder(), qEnvironmentVariable("XDG_DATA_HOME") + QLatin1Char('/'));
        QVERIFY(SpecialFolderPath(0, false).isEmpty());

        // The folder is removed first, so the true flag can be seen to recreate it as well as
        // return its path.
        QVERIFY(QDir(documents).removeRecursively());
        QCOMPARE(SpecialFolderPath(CsidlPersonal, true), documents);
        QVERIFY(QFileInfo(documents).isDir());
    }
};

ZENT_TEST_MAIN_CORE(TestUtil)
#include "tst_util.moc"

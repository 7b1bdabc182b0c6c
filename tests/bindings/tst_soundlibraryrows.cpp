/*
 * Checks the sound library's row model and the file helpers that go with it, without any window.
 * The data-driven test turns "name:seed" strings into a project and loads it into SoundLibraryRows
 * with NewRowFile. It then replays scripted steps that name rows by position, and compares the
 * deleted paths and a one-line description of each row. It also checks that no new row reuses a
 * seed. The remaining tests use a temporary folder to check how CopySoundIntoFolder picks a free
 * copy number and leaves its outputs alone on failure, and that DeleteSoundFile removes only what
 * lies inside the Sounds folder.
 */
#include "TestFiles.h"
#include "ZentTest.h"

#include "bindings/PickLists.h"
#include "bindings/SoundLibraryRows.h"
#include "core/util/PathContainment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace {

// Path given to load for new rows; storeKeepsTheBlankRow expects the stored blank row to carry it.
const QString NewRowFile = u"/docs/ZentScreen/Sounds"_s;

// "name:seed:index" per row, the trailing row starred.
QStringList describe(const SoundLibraryRows &rows)
{
    QStringList out;
    // The star marks the row whose id equals trailingId, so a trailing row named B with seed 9 at
    // index 1 reads "*B:9:1", and a blank trailing row with seed 1 reads "*:1:0".
    for (const SoundRow &row : rows.rows())
        out << (row.id == rows.trailingId() ? u"*"_s : QString()) + u"%1:%2:%3"_s.arg(row.nome).arg(row.seed).arg(
                   row.indice);
    return out;
}

// "name:seed" per sound of the project.
TSom_Geral project(const QStringList &sounds)
{
    TSom_Geral out;
    for (const QString &s : sounds) {
        const QStringList parts = s.split(u':');
        // Each sound's index is its position and its path is "/p/Sounds/" plus its name; a missing
        // seed reads as 0, so "B:9" as the second entry becomes name B, index 1, path
        // "/p/Sounds/B", seed 9.
        out.append(TSom{parts.value(0), int(out.size()), u"/p/Sounds/"_s + parts.value(0), parts.value(1).toInt()});
    }
    return out;
}

// Steps by position: "name P text", "add", "copy P n", "mark P", "delete".
QStringList run(SoundLibraryRows &rows, const QStringList &steps)
{
    // Paths returned by each delete step are appended in the order they come, so several deletes
    // add up in one list.
    QStringList deleted;
    for (const QString &step : steps) {
        const QStringList w = step.split(u' ');
        // The position is turned into an id against the rows as they stand before this step, so
        // later steps count positions among the rows left after earlier adds and deletes; steps
        // with no argument get -1 and do not use it.
        const int id = w.size() > 1 ? rows.at(w.at(1).toInt()).id : -1;
        // For "copy P n" the path and the number come from the same n, so "copy 0 2" gives row 0
        // the path built from SoundCopyName(2) and number 2.
        if (w.at(0) == u"name")
            rows.setName(id, w.value(2));
        else if (w.at(0) == u"add")
            rows.addRow();
        else if (w.at(0) == u"copy")
            rows.takeCopy(id, u"/p/Sounds/"_s + SoundCopyName(w.at(2).toInt()), w.at(2).toInt());
        else if (w.at(0) == u"mark")
            rows.setMarked(id, true);
        else if (w.at(0) == u"delete")
            deleted << rows.removeMarked();
    }
    return deleted;
}

// A sound file, unless other bytes are given.
void touch(const QString &path, const QByteArray &bytes = "RIFF")
{
    zenttest::WriteFile(path, bytes);
}

} // namespace

// The sound library's rows without the window: the blank trailing row,
// seeds that never collide and never move, and numbering by position.
class TestSoundLibraryRows : public QObject {
    Q_OBJECT
private slots:
    void rows_data()
    {
        QTest::addColumn<QStringList>("sounds");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("deleted");

        // An empty project still gets a blank trailing row, and its seed is 1 rather than 0.
        QTest::newRow("empty library: one blank trailing row")
            << QStringList{} << QStringList{} << QStringList{u"*:1:0"_s} << QStringList{};
        QTest::newRow("last sound read is the trailing row")
            << QStringList{u"A:5"_s, u"B:9"_s} << QStringList{} << QStringList{u"A:5:0"_s, u"*B:9:1"_s}
            << QStringList{};
        // Only the first edit of the trailing row appends a row; the second edit of the same row
        // adds nothing, and the new trailing row takes seed 2.
        QTest::newRow("typing into the trailing row appends one")
            << QStringList{} << QStringList{u"name 0 P"_s, u"name 0 Po"_s}
            << QStringList{u"Po:1:0"_s, u"*:2:1"_s} << QStringList{};
        QTest::newRow("typing into another row appends none")
            << QStringList{u"A:5"_s, u"B:9"_s} << QStringList{u"name 0 X"_s}
            << QStringList{u"X:5:0"_s, u"*B:9:1"_s} << QStringList{};
        // "add" puts the new row after the trailing row without making it trailing, and its seed
        // is one above the highest: 5 + 1 = 6.
        QTest::newRow("an added row is not the trailing row")
            << QStringList{u"A:5"_s} << QStringList{u"add"_s, u"name 1 N"_s}
            << QStringList{u"*A:5:0"_s, u"N:6:1"_s} << QStringList{};
        // Seeds 0 and the twin 3 come from the project and stay; the added row takes 4, one above
        // the highest seed.
        QTest::newRow("seeds read are kept, zero and twins included")
            << QStringList{u"a:0"_s, u"b:3"_s, u"c:3"_s} << QStringList{u"add"_s}
            << QStringList{u"a:0:0"_s, u"b:3:1"_s, u"*c:3:2"_s, u":4:3"_s} << QStringList{};
        QTest::newRow("a copy takes its free number as seed")
            << QStringList{} << QStringList{u"copy 0 2"_s}
            << QStringList{u"Sound_2.wav:2:0"_s, u"*:3:1"_s} << QStringList{};
        // New rows need a seed above 0, so copy number 0 gives seed 1, and the trailing row then
        // takes 2.
        QTest::newRow("copy number 0 is raised above every seed")
            << QStringList{} << QStringList{u"copy 0 0"_s}
            << QStringList{u"Sound_0.wav:1:0"_s, u"*:2:1"_s} << QStringList{};
        QTest::newRow("copy number held by a sound gets a fresh seed")
            << QStringList{u"A:1"_s} << QStringList{u"add"_s, u"copy 1 1"_s}
            << QStringList{u"*A:1:0"_s, u"Sound_1.wav:2:1"_s} << QStringList{};
        // Once B goes, A becomes the trailing row; B's seed 2 still counts as taken, so copy
        // number 2 becomes seed 3.
        QTest::newRow("copy number of a deleted sound is not reused")
            << QStringList{u"A:1"_s, u"B:2"_s} << QStringList{u"mark 1"_s, u"delete"_s, u"add"_s, u"copy 1 2"_s}
            << QStringList{u"*A:1:0"_s, u"Sound_2.wav:3:1"_s} << QStringList{u"/p/Sounds/B"_s};
        // A row read from the project keeps seed 7 after taking copy number 0, and the next
        // trailing row takes 8.
        QTest::newRow("a sound read keeps its seed when given a copy")
            << QStringList{u"A:7"_s} << QStringList{u"copy 0 0"_s}
            << QStringList{u"Sound_0.wav:7:0"_s, u"*:8:1"_s} << QStringList{};
        // After A and C go, index follows position: B becomes 0, and D, still trailing, becomes 1.
        QTest::newRow("deleting numbers the rest by position")
            << QStringList{u"A:1"_s, u"B:2"_s, u"C:3"_s, u"D:4"_s}
            << QStringList{u"mark 0"_s, u"mark 2"_s, u"delete"_s} << QStringList{u"B:2:0"_s, u"*D:4:1"_s}
            << QStringList{u"/p/Sounds/A"_s, u"/p/Sounds/C"_s};
        // The new trailing row takes seed 2, above deleted A's 1.
        QTest::newRow("deleting every row leaves a blank trailing row")
            << QStringList{u"A:1"_s} << QStringList{u"mark 0"_s, u"delete"_s} << QStringList{u"*:2:0"_s}
            << QStringList{u"/p/Sounds/A"_s};
    }
    void rows()
    {
        QFETCH(QStringList, sounds);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, deleted);
        SoundLibraryRows rows;
        rows.load(project(sounds), NewRowFile);
        // run has to come first, since it changes the rows that describe then reads.
        QCOMPARE(run(rows, steps), deleted);
        QCOMPARE(describe(rows), expected);
        // A new sound's seed is held by no other sound, nor by one deleted.
        QSet<int> seeds;
        // The set starts from every sound read, deleted ones too, so a new row reusing a deleted
        // sound's seed fails here.
        for (const TSom &sound : project(sounds))
            seeds.insert(sound.seed);
        for (const SoundRow &row : rows.rows()) {
            // Rows read from the project may hold 0 or twins, as the seeds case shows, so only
            // rows made since loading are checked.
            if (row.fromProject)
                continue;
            QVERIFY2(!seeds.contains(row.seed) && row.seed > 0, "a new sound shares a seed");
            seeds.insert(row.seed);
        }
    }

    // Every row is stored, the blank trailing one too; the pick list leaves
    // it out; rebuilding makes the last stored row the trailing row again.
    void storeKeepsTheBlankRow()
    {
        SoundLibraryRows rows;
        rows.load({}, NewRowFile);
        run(rows, {u"name 0 Porta"_s});
        // Typing into the only row named it and appended a blank row, so two rows are stored.
        const TSom_Geral stored = rows.store();
        QCOMPARE(stored.size(), 2);
        // The blank row is stored with no name, index 1, the new-row path and seed 2.
        QCOMPARE(stored[1], (TSom{QString(), 1, NewRowFile, 2}));
        // The pick list counts only the named sound.
        QCOMPARE(BuildSoundPickList(stored).size(), 1);
        SoundLibraryRows again;
        again.load(stored, NewRowFile);
        QCOMPARE(describe(again), (QStringList{u"Porta:1:0"_s, u"*:2:1"_s}));
        // Loading the stored list and storing again gives back the same list, so the round trip
        // loses nothing.
        QCOMPARE(again.store(), stored);
    }

    void copyNumbers_data()
    {
        QTest::addColumn<QList<int>>("present");
        QTest::addColumn<int>("expected");
        // The copy takes the lowest number no file in the folder uses: 0 for an empty folder, 1
        // when 0 and 2 exist, 3 when 0 to 2 exist.
        QTest::newRow("empty folder") << QList<int>{} << 0;
        QTest::newRow("0 and 2 present") << QList<int>{0, 2} << 1;
        QTest::newRow("0 to 2 present") << QList<int>{0, 1, 2} << 3;
    }
    void copyNumbers()
    {
        QFETCH(QList<int>, present);
        QFETCH(int, expected);
        QTemporaryDir dir;
        const QString sounds = dir.filePath(u"Sounds/"_s);
        QVERIFY(QDir().mkpath(sounds));
        // Existing copies hold "old" so the checks below can tell they were not overwritten.
        for (int n : present)
            touch(sounds + SoundCopyName(n), "old");
        const QString source = dir.filePath(u"musica.mp3"_s);
        touch(source, "ID3 bytes of an mp3");
        QString copied;
        int number = -1;
        QString error;
        // The chosen number comes back through its pointer, and the error text is shown if the
        // copy fails.
        QVERIFY2(CopySoundIntoFolder(source, sounds, &copied, &number, &error), qPrintable(error));
        QCOMPARE(number, expected);
        QCOMPARE(QFileInfo(copied).fileName(), SoundCopyName(expected));
        QFile copy(copied);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), QByteArray("ID3 bytes of an mp3"));
        for (int n : present) {
            QFile old(sounds + SoundCopyName(n));
            QVERIFY(old.open(QIODevice::ReadOnly));
            QCOMPARE(old.readAll(), QByteArray("old"));
        }
    }

    void copyFailures()
    {
        QTemporaryDir dir;
        const QString source = dir.filePath(u"a.wav"_s);
        touch(source);
        QString copied = u"unchanged"_s;
        QString error;
        // A target folder that does not exist fails with an error text, and a null number pointer
        // is accepted.
        QVERIFY(!CopySoundIntoFolder(source, dir.filePath(u"none/"_s), &copied, nullptr, &error));
        QVERIFY(!error.isEmpty());
        // A failed copy leaves copied as it was.
        QCOMPARE(copied, u"unchanged"_s);
        QVERIFY(!CopySoundIntoFolder(dir.filePath(u"missing.wav"_s), dir.path(), &copied, nullptr, &error));
        // A missing source leaves no copy numbered 0 in the folder.
        QVERIFY(!QFile::exists(dir.filePath(SoundCopyName(0))));
        // An empty folder path fails as well.
        QVERIFY(!CopySoundIntoFolder(source, QString(), &copied, nullptr, &error));
    }

    void onlyInsideTheSoundsFolder_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<bool>("inside");
        QTest::newRow("a copy") << u"Sounds/Sound_1.wav"_s << true;
        QTest::newRow("up and out") << u"Sounds/../outside.wav"_s << false;
        QTest::newRow("the folder itself") << u"Sounds"_s << false;
        QTest::newRow("a folder sharing the prefix") << u"SoundsX/a.wav"_s << false;
        // The link's own path lies inside Sounds but its target does not, and the case expects it
        // to count as outside.
        QTest::newRow("a link inside to a file outside") << u"Sounds/link.wav"_s << false;
    }
    void onlyInsideTheSoundsFolder()
    {
        QFETCH(QString, relative);
        QFETCH(bool, inside);
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath(u"Sounds"_s)));
        QVERIFY(QDir().mkpath(dir.filePath(u"SoundsX"_s)));
        for (const QString &f : {u"Sounds/Sound_1.wav"_s, u"outside.wav"_s, u"SoundsX/a.wav"_s})
            touch(dir.filePath(f));
        // The link points at outside.wav, which sits next to the Sounds folder rather than in it.
        QVERIFY(QFile::link(dir.filePath(u"outside.wav"_s), dir.filePath(u"Sounds/link.wav"_s)));
        const QString path = dir.filePath(relative);
        const QString folder = dir.filePath(u"Sounds/"_s);
        QCOMPARE(IsInsideFolder(path, folder), inside);
        // Read before deleting, since the deletion may remove the file.
        const bool isFile = QFileInfo(path).isFile();
        bool refused = false;
        // DeleteSoundFile returns true in every case here, refused or not; refusal shows only
        // through the flag.
        QVERIFY(DeleteSoundFile(path, folder, &refused));
        // The Sounds folder itself is not inside but is no file, so it is not refused; each file
        // outside is.
        QCOMPARE(refused, !inside && isFile);
        QCOMPARE(QFileInfo::exists(path), !inside);
        // No case, the link included, may remove the file outside the folder.
        QVERIFY(QFileInfo::exists(dir.filePath(u"outside.wav"_s)));
    }
};

ZENT_TEST_MAIN_CORE(TestSoundLibraryRows)
#include "tst_soundlibraryrows.moc"

/*
 * Tests the reading of the resolution presets file and the choice of presets per platform. Each
 * test writes its XML under the one file name the reader expects, in a temporary folder shared by
 * the test functions. The reader turns it into a list of TRsList records of height, width,
 * accelerometer flag, style and os code. The checks cover which elements are read, the defaults
 * for missing attributes, the clamping of out-of-range codes, and the empty list with an error
 * message for files that cannot be read.
 */
#include "ZentTest.h"

#include "core/newproject/ResolutionPresets.h"

#include <QFile>
#include <QTemporaryDir>

class TestResolutionPresets : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Truncates before writing, so each test replaces whatever file an earlier test left under the
    // same name.
    QString writePresets(const QByteArray &content)
    {
        const QString path = m_dir.filePath(ResolutionPresetsFileName());
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(content);
        return path;
    }

private slots:
    void readsEveryResolInsideFormatsInOrder()
    {
        // Only RESOL elements inside a FORMAT are read. The one directly under the root is
        // skipped, an unknown attribute is ignored, and missing attributes read as 0 or false, as
        // the third preset shows.
        const QString path = writePresets(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<RESOLUCOES>\n"
            " <RESOL height=\"1\" width=\"1\"/>\n" // outside any FORMAT
            " <FORMAT>\n"
            "  <RESOL height=\"320\" width=\"240\" accell=\"False\" style=\"0\" os=\"0\"/>\n"
            "  <RESOL height=\"480\" width=\"320\" accell=\"True\" style=\"1\" os=\"3\" extra=\"x\"/>\n"
            " </FORMAT>\n"
            " <FORMAT><RESOL width=\"800\"/></FORMAT>\n"
            "</RESOLUCOES>\n");
        // Starts with text so that the test shows a successful read clears the error rather than
        // leaving it untouched.
        QString error = QStringLiteral("stale");

        const TRsListArray presets = ReadResolutionPresets(path, &error);

        QCOMPARE(error, QString());
        QCOMPARE(presets, TRsListArray({{320, 240, false, 0, 0},
                                        {480, 320, true, 1, 3},
                                        {0, 800, false, 0, 0}}));
    }

    void outOfRangeStyleAndOsAreKeptAsTheLastCode_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("os");
        QTest::addColumn<int>("keptStyle");
        QTest::addColumn<int>("keptOs");
        // Style runs from 0 to 3 and os from 0 to 7. A value above or below its range is kept as
        // the top code: style 9 gives 3, -1 gives 3 and 7, and os 300 gives 7.
        QTest::newRow("top of range") << 2 << 6 << 2 << 6;
        QTest::newRow("style 3") << 3 << 0 << 3 << 0;
        QTest::newRow("style 9, os 7") << 9 << 7 << 3 << 7;
        QTest::newRow("negative") << -1 << -1 << 3 << 7;
        QTest::newRow("large os") << 0 << 300 << 0 << 7;
    }

    void outOfRangeStyleAndOsAreKeptAsTheLastCode()
    {
        QFETCH(int, style);
        QFETCH(int, os);
        QFETCH(int, keptStyle);
        QFETCH(int, keptOs);
        const QString path = writePresets(
            QStringLiteral("<R><FORMAT><RESOL height=\"1\" width=\"2\" style=\"%1\" os=\"%2\"/>"
                           "</FORMAT></R>")
                .arg(style)
                .arg(os)
                .toUtf8());

        const TRsListArray presets = ReadResolutionPresets(path);

        QCOMPARE(presets.size(), 1);
        QCOMPARE(int(presets.first().style), keptStyle);
        QCOMPARE(int(presets.first().os), keptOs);
    }

    void unreadableFilesGiveAnEmptyListAndAMessage_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("not xml") << QByteArray("\x01\x02 garbage \xff");
        QTest::newRow("cut short") << QByteArray("<R><FORMAT><RESOL height=\"1\"/>");
        // An attribute that should be a number but is not makes the whole file unreadable, not
        // just that preset.
        QTest::newRow("not a number") << QByteArray("<R><FORMAT><RESOL height=\"alto\"/></FORMAT></R>");
    }

    void unreadableFilesGiveAnEmptyListAndAMessage()
    {
        QFETCH(QByteArray, content);
        const QString path = writePresets(content);
        QString error;

        const TRsListArray presets = ReadResolutionPresets(path, &error);

        QVERIFY(presets.isEmpty());
        // The message must name the file that could not be read.
        QVERIFY2(error.contains(path), qPrintable(error));
    }

    void missingFileGivesAnEmptyListAndAMessage()
    {
        const QString path = m_dir.filePath(QStringLiteral("nada/r.nrsc"));
        QString error;
        QVERIFY(ReadResolutionPresets(path, &error).isEmpty());
        QVERIFY(error.contains(path));
        QVERIFY(error.contains(QStringLiteral("não existe")));
    }

    void platformsShowTheirOwnPresets()
    {
        TRsListArray presets;
        // One preset per os code from 0 to 7, with heights 100 to 107, so each preset can be told
        // apart by its code.
        for (quint8 os = 0; os <= 7; ++os)
            presets.append({100 + os, 50, false, 0, os});

        auto osOf = [](const TRsListArray &shown) {
            QList<int> codes;
            for (const TRsList &p : shown)
                codes.append(p.os);
            return codes;
        };
        // Each platform gets two os codes: 0 and 1 for Windows Mobile, 2 and 3 for Apple, 4 and 5
        // for Android. Codes 6 and 7 fall under none of these, and the custom platform shows
        // nothing.
        QCOMPARE(osOf(PresetsForPlatform(presets, PlatformWindowsMobile)), QList<int>({0, 1}));
        QCOMPARE(osOf(PresetsForPlatform(presets, PlatformApple)), QList<int>({2, 3}));
        QCOMPARE(osOf(PresetsForPlatform(presets, PlatformAndroid)), QList<int>({4, 5}));
        QVERIFY(PresetsForPlatform(presets, PlatformCustom).isEmpty());
    }

    void shippedPresetsCoverTheThreePlatforms()
    {
        QString error;
        // ZENT_SHIPPED_PRESETS names the presets file that ships with the program; the counts and
        // entries below pin its content.
        const TRsListArray presets = ReadResolutionPresets(QStringLiteral(ZENT_SHIPPED_PRESETS), &error);
        QCOMPARE(error, QString());
        QCOMPARE(PresetsForPlatform(presets, PlatformWindowsMobile).size(), 4);
        QCOMPARE(PresetsForPlatform(presets, PlatformApple).size(), 5);
        QCOMPARE(PresetsForPlatform(presets, PlatformAndroid).size(), 8);
        QVERIFY(presets.contains(TRsList{1334, 750, true, 1, 2}));
        QVERIFY(presets.contains(TRsList{320, 240, false, 0, 0}));
        for (const TRsList &p : presets)
            QVERIFY(p.height >= p.width); // handhelds are designed upright
    }
};

ZENT_TEST_MAIN_CORE(TestResolutionPresets)
#include "tst_resolutionpresets.moc"

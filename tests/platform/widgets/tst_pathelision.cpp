#include "ZentTest.h"

#include "platform/widgets/PathElision.h"

#include <QApplication>
#include <QFontMetrics>

using namespace Qt::StringLiterals;

// Widths are measured from the texts themselves, so every case holds with
// whatever font the machine has.
class TestPathElision : public QObject {
    Q_OBJECT

    const QString m_ellipsis = QString(QChar(0x2026));

private slots:
    void cutKeepsTheFileName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("tail");   // what must stay whole at the end
        QTest::addColumn<QString>("room");   // the width: ellipsis + tail + the width of this text

        QTest::newRow("unix path") << u"/home/ana/Obras/Casa de Praia/Sounds/Sound_1.wav"_s << u"/Sound_1.wav"_s
                                   << u"/home/a"_s;
        QTest::newRow("windows path") << u"C:\\Obras\\Casa\\Sounds\\Sound_1.wav"_s << u"\\Sound_1.wav"_s
                                      << u"C:\\Ob"_s;
        QTest::newRow("backup") << u"/srv/Casa/backup/Casa_20240305_140709.zif"_s << u"/Casa_20240305_140709.zif"_s
                                << u"/s"_s;
        QTest::newRow("only the name has room") << u"/srv/Casa/backup/Casa_20240305_140709.zif"_s
                                                << u"/Casa_20240305_140709.zif"_s << QString();
    }
    void cutKeepsTheFileName()
    {
        QFETCH(QString, path);
        QFETCH(QString, tail);
        QFETCH(QString, room);
        const QFontMetrics metrics(QApplication::font());
        const int width = metrics.horizontalAdvance(m_ellipsis + tail) + metrics.horizontalAdvance(room);

        const QString shown = ElidePath(path, metrics, width);
        QVERIFY2(shown.endsWith(m_ellipsis + tail), qPrintable(shown));
        QVERIFY2(path.startsWith(shown.left(shown.size() - tail.size() - 1)), qPrintable(shown));
        QVERIFY(metrics.horizontalAdvance(shown) <= width);
    }

    void pathThatFitsIsWhole()
    {
        const QString path = u"/srv/Casa/Sounds/Sound_1.wav"_s;
        const QFontMetrics metrics(QApplication::font());
        QCOMPARE(ElidePath(path, metrics, metrics.horizontalAdvance(path)), path);
    }

    // A file name with no room of its own loses the folder and is cut in
    // its middle; a text without a folder is cut in its middle as any text.
    void nameWithoutRoomIsCutInItsMiddle()
    {
        const QString path = u"/srv/Casa/backup/Casa_20240305_140709.zif"_s;
        const QFontMetrics metrics(QApplication::font());
        const int width = metrics.horizontalAdvance(m_ellipsis + u"/Casa_20240305_140709.zif"_s) - 1;
        const QString shown = ElidePath(path, metrics, width);
        QCOMPARE(shown, m_ellipsis + u"/"_s
                            + metrics.elidedText(u"Casa_20240305_140709.zif"_s, Qt::ElideMiddle,
                                                 width - metrics.horizontalAdvance(m_ellipsis + u"/"_s)));
        QVERIFY2(shown.endsWith(u".zif"_s), qPrintable(shown));
        QVERIFY(metrics.horizontalAdvance(shown) <= width);

        const QString text = u"Um nome de som bem comprido.wav"_s;
        const int narrow = metrics.horizontalAdvance(text) / 2;
        QCOMPARE(ElidePath(text, metrics, narrow), metrics.elidedText(text, Qt::ElideMiddle, narrow));
    }
};

ZENT_TEST_MAIN_GUI(TestPathElision)
#include "tst_pathelision.moc"

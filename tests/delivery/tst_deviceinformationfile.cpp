/*
 * Tests DeviceInformationFile by writing each case's bytes to "ZentDevice.ini" in a fresh
 * temporary directory, calling read, then checking errorString and value. Data rows cover what a
 * whole file yields: section and name matching, quoting, line endings and text in UTF-8 or
 * Windows-1252. Other rows cover files read must refuse: a line or the file past its bound, too
 * many names, or bytes that are not text. After every refusal, the test checks that no value at
 * all is left, including values read before the fault.
 */
#include "ZentTest.h"

#include "TestFiles.h"
#include "delivery/DeviceInformationFile.h"

#include <QDir>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

const QString Hklm = u"HKEY_LOCAL_MACHINE"_s;
// Lookup passes the path under the section as part of the key, led by a backslash, so the rows
// below show one key reached through different headers.
const QString ZentDir = u"\\Software\\Zentavo\\zentdir"_s;
const QString Device = u"Dispositivo"_s;
const QByteArray RegistryHeader = "[HKEY_LOCAL_MACHINE\\Software\\Zentavo]";
const QByteArray Registry = RegistryHeader + "\nzentdir=\\Program Files\\ZentData\n";

// "[Dispositivo]" with count names of its own, N0=0 to N<count-1>=<count-1>.
QByteArray manyNames(int count)
{
    QByteArray text = "[Dispositivo]\n";
    for (int i = 0; i < count; ++i)
        text += "N" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\n";
    return text;
}

// Bytes of a file that is no text, none of them NUL.
QByteArray binaryWithoutNul()
{
    // The fixed seed gives the same bytes on every run, and bounded(1, 256) yields 1 to 255, so no
    // byte is NUL.
    QRandomGenerator random(44);
    QByteArray bytes(64 * 1024, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = char(random.bounded(1, 256));
    return bytes;
}

} // namespace

// "ZentDevice.ini" read whole or not at all: what a whole file says, values
// written the Windows way, text in UTF-8 or Windows-1252; a file the reader
// cannot read whole (a line or a file past its bounds, too many names, no
// text) says why and holds no value, so nothing passes for an absent one.
class TestDeviceInformationFile : public QObject {
    Q_OBJECT
private slots:
    void readsWhatAWholeFileSays_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value"); // null: absent
        // The header's "SOFTWARE" and the name "ZentDir" differ in case from Hklm and ZentDir, and
        // spaces around "=" are dropped.
        QTest::newRow("key in the section") << QByteArray("; the handheld\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zentavo]\n"
                                                          "ZentDir = \\Program Files\\ZentData\n")
                                            << Hklm << ZentDir << u"\\Program Files\\ZentData"_s;
        // The key path is split between the header and the name, with a forward slash inside the
        // name, yet the backslash key from ZentDir still finds it.
        QTest::newRow("key path in the name")
            << QByteArray("[HKEY_LOCAL_MACHINE]\r\nSoftware/Zentavo\\zentdir=\\Program Files\\ZentData\r\n") << Hklm
            << ZentDir << u"\\Program Files\\ZentData"_s;
        QTest::newRow("doubled backslashes, quoted")
            << QByteArray("[HKEY_LOCAL_MACHINE\\Software\\Zentavo]\n\"zentdir\"=\"\\\\Program Files\\\\ZentData\"\n")
            << Hklm << ZentDir << u"\\Program Files\\ZentData"_s;
        // Names match without case, so "BATERIA" replaces "Bateria", and the "#" line between them
        // is skipped as a comment.
        QTest::newRow("a name given twice: the last counts")
            << QByteArray("[Dispositivo]\nBateria=10\n# again\nBATERIA=90\n") << Device << u"Bateria"_s << u"90"_s;
        QTest::newRow("lines ended by CR, the last by nothing")
            << QByteArray("[Dispositivo]\rBateria=90\rRede=Sim") << Device << u"Rede"_s << u"Sim"_s;
        QTest::newRow("UTF-8 with a BOM")
            << QByteArray("\xEF\xBB\xBF" + RegistryHeader + "\nzentdir=\\Configurações\n")
                                          << Hklm << ZentDir << u"\\Configurações"_s;
        QTest::newRow("Windows-1252 letters")
            << QByteArray(RegistryHeader + "\nzentdir=\\Configura\xE7\xF5" "es\n") << Hklm << ZentDir
            << u"\\Configurações"_s;
        QTest::newRow("Windows-1252 dash, quotes and euro")
            << QByteArray(RegistryHeader + "\nzentdir=\\Casa \x96 \x93Sala\x94 \x91" "A\x92 \x80\n") << Hklm
            << ZentDir << u"\\Casa – “Sala” ‘A’ €"_s;
        QTest::newRow("a Windows-1252 name, compared without case")
            << QByteArray("[Dispositivo]\nN\xCDVEL=3\n") << Device << u"nível"_s << u"3"_s;
        const QByteArray start = "[Dispositivo]\nBateria=";
        // "Bateria=" is 8 bytes, so a value of MaxLineLength - 8 makes the line exactly
        // MaxLineLength long before its "\n".
        QTest::newRow("a line as long as a line may be")
            << QByteArray(start + QByteArray(DeviceInformationFile::MaxLineLength - 8, '7') + "\n") << Device
            << u"Bateria"_s << QString(DeviceInformationFile::MaxLineLength - 8, u'7');
        // With count equal to MaxValues the last name written is N9999, which fits the 10.000
        // named in the error rows.
        QTest::newRow("as many names as are kept")
            << manyNames(int(DeviceInformationFile::MaxValues)) << Device << u"N9999"_s << u"9999"_s;
        QTest::newRow("a value written empty") << QByteArray("[Dispositivo]\nRede=\n") << Device << u"Rede"_s
                                               << u""_s;
        // Registry has no [Dispositivo] section, so the expected value is a null QString rather
        // than an empty one.
        QTest::newRow("an absent value") << Registry << Device << u"Bateria"_s << QString();
        QTest::newRow("a header followed by a comment")
            << QByteArray("[HKEY_LOCAL_MACHINE\\Software\\Zentavo] ; pasta\nzentdir=\\Outro\n") << Hklm << ZentDir
            << u"\\Outro"_s;
        QTest::newRow("a header followed by a # comment")
            << QByteArray("[Dispositivo]\t# o aparelho\nBateria=90\n") << Device << u"Bateria"_s << u"90"_s;
    }
    void readsWhatAWholeFileSays()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        const QTemporaryDir dir;
        const QString path = dir.filePath(u"ZentDevice.ini"_s);
        zenttest::WriteFile(path, file);

        DeviceInformationFile ini;
        QVERIFY2(ini.read(path), qPrintable(ini.errorString()));
        QCOMPARE(ini.errorString(), QString());
        QCOMPARE(ini.value(section, key), value);
        // QCOMPARE treats a null and an empty QString as equal, so this line is what tells "Rede="
        // (empty) apart from an absent value.
        QCOMPARE(ini.value(section, key).isNull(), value.isNull());
    }

    void aMissingFileTellsNothing()
    {
        const QTemporaryDir dir;
        DeviceInformationFile ini;
        // A missing file counts as a successful read that holds nothing, not as an error.
        QVERIFY(ini.read(dir.filePath(u"ZentDevice.ini"_s)));
        QVERIFY(ini.value(Hklm, ZentDir).isNull());
    }

    void filesNotReadWhole_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("why");
        const QByteArray beyondALine(DeviceInformationFile::MaxLineLength + 1, 'x');
        QTest::newRow("zentdir over a line")
            << QByteArray(Registry + "zentdir=\\" + beyondALine + "\n") << u"a linha 3 passa de 4096 bytes"_s;
        QTest::newRow("a comment over a line before the keys")
            << QByteArray("; " + beyondALine + "\n" + Registry) << u"a linha 1 passa de 4096 bytes"_s;
        QTest::newRow("a header over a line")
            << QByteArray("[" + beyondALine + "]\n" + Registry) << u"a linha 1 passa de 4096 bytes"_s;
        QTest::newRow("a long line ended by CR")
            << QByteArray(Registry + beyondALine + "\r[Dispositivo]\r") << u"a linha 3 passa de 4096 bytes"_s;
        QTest::newRow("a last line over a line, without an end")
            << QByteArray(Registry + beyondALine) << u"a linha 3 passa de 4096 bytes"_s;
        // The expected message quotes the header line that has no closing "]".
        QTest::newRow("a header without its ]")
            << QByteArray("[Dispositivo]\nBateria=1\n[HKEY_LOCAL_MACHINE\\Software\\Zentavo\nzentdir=\\Outro\n")
            << u"a linha 3 (\"[HKEY_LOCAL_MACHINE\\Software\\Zentavo\") não pôde ser lida"_s;
        QTest::newRow("a header followed by more than a comment")
            << QByteArray("[HKEY_LOCAL_MACHINE\\Software\\Zentavo] pasta\nzentdir=\\Outro\n")
            << u"a linha 1 ("_s;
        QTest::newRow("more names than are kept")
            << QByteArray(manyNames(int(DeviceInformationFile::MaxValues) + 1) + Registry)
            << u"ele tem mais de 10.000 valores"_s;
        const QString decodable = u"não pôde ser decodificado"_s;
        const QString text = QString::fromLatin1(Registry);
        // UTF-16 text is expected to fail decoding whether it is little- or big-endian and whether
        // or not it has a BOM.
        QStringEncoder littleEndian(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
        QStringEncoder bigEndian(QStringEncoder::Utf16BE, QStringEncoder::Flag::WriteBom);
        QStringEncoder noBom(QStringEncoder::Utf16LE);
        QTest::newRow("UTF-16 with a BOM") << QByteArray(littleEndian(text)) << decodable;
        QTest::newRow("UTF-16 big-endian with a BOM") << QByteArray(bigEndian(text)) << decodable;
        QTest::newRow("UTF-16 without a BOM") << QByteArray(noBom(text)) << decodable;
        QTest::newRow("binary with NUL") << QByteArray(Registry + QByteArray("\0\x01\x02", 3)) << decodable;
        // Without any NUL, random bytes must still be refused on other grounds.
        QTest::newRow("binary without NUL") << QByteArray(Registry + binaryWithoutNul()) << decodable;
        // This key sits before any header, and its byte is one Windows-1252 leaves undefined, as
        // the row's name says.
        QTest::newRow("a byte Windows-1252 leaves undefined") << QByteArray("zentdir=\\a\x81" "b\n" + Registry)
                                                              << decodable;
        QTest::newRow("a control character") << QByteArray(Registry + "Bateria=\x1B[1m\n") << decodable;
        // The bytes are valid UTF-8, yet the decoded C1 control is refused just as the escape
        // character above is.
        QTest::newRow("a C1 control in UTF-8") << QByteArray(Registry + "Bateria=\xC2\x85\n") << decodable;
    }
    void filesNotReadWhole()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, why);
        const QTemporaryDir dir;
        const QString path = dir.filePath(u"ZentDevice.ini"_s);
        zenttest::WriteFile(path, file);

        DeviceInformationFile ini;
        QVERIFY(!ini.read(path));
        const QString error = ini.errorString();
        // The message must name the file in quotes, using the platform's own separators.
        QVERIFY2(error.contains(u'"' + QDir::toNativeSeparators(path) + u'"'), qPrintable(error));
        QVERIFY2(error.contains(why), qPrintable(error));
        // Nothing read before the fault is kept.
        QVERIFY(ini.value(Hklm, ZentDir).isNull());
        QVERIFY(ini.value(Device, u"N0"_s).isNull());
    }

    // A file is read up to its bound, and one byte more makes it one that
    // cannot be read whole.
    void theFileBound()
    {
        const QTemporaryDir dir;
        const QString path = dir.filePath(u"ZentDevice.ini"_s);
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Each comment line is "; " plus 1021 "x" plus "\n", 1024 bytes, well under the line
            // bound, and 1024 of them make a 1 MiB block.
            const QByteArray comments = QByteArray("; " + QByteArray(1021, 'x') + "\n").repeated(1024);
            const QByteArray last = "[HKEY_LOCAL_MACHINE\\Software\\Zentavo]\nzentdir=\\Program Files\\ZentData\n";
            // left is the room before last, so the file ends exactly at MaxFileBytes with the key
            // as its final lines.
            qint64 left = DeviceInformationFile::MaxFileBytes - last.size();
            while (left >= comments.size()) {
                QCOMPARE(file.write(comments), comments.size());
                left -= comments.size();
            }
            const QByteArray comment = comments.left(1024);
            // 1024-byte comments are written while more than 2048 bytes remain, so the final
            // filler line is at most 2048 bytes and stays within a line.
            for (; left > 2 * comment.size(); left -= comment.size())
                QCOMPARE(file.write(comment), comment.size());
            // "#", left - 2 "x" and "\n" add up to exactly left bytes.
            QCOMPARE(file.write(QByteArray("#" + QByteArray(left - 2, 'x') + "\n")), left);
            QCOMPARE(file.write(last), last.size());
            QCOMPARE(file.size(), DeviceInformationFile::MaxFileBytes);
        }
        DeviceInformationFile ini;
        QVERIFY2(ini.read(path), qPrintable(ini.errorString()));
        QCOMPARE(ini.value(Hklm, ZentDir), u"\\Program Files\\ZentData"_s);

        {
            QFile file(path);
            // Appending one byte makes the file MaxFileBytes + 1, which is just past the bound.
            QVERIFY(file.open(QIODevice::Append));
            QCOMPARE(file.write("\n"), 1);
        }
        QVERIFY(!ini.read(path));
        QVERIFY2(ini.errorString().contains(u"passa de 64 MB"_s), qPrintable(ini.errorString()));
        // The same object read this file whole a moment ago, so a failed read also discards what
        // an earlier successful read held.
        QVERIFY(ini.value(Hklm, ZentDir).isNull());
    }
};

ZENT_TEST_MAIN_CORE(TestDeviceInformationFile)
#include "tst_deviceinformationfile.moc"

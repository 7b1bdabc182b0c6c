#include "ZentTest.h"

#include "platform/errors/XmlErrorText.h"

#include <QXmlStreamReader>

// Why a file is not XML is told in Portuguese, never in the reader's own
// English.
class TestXmlErrorText : public QObject {
    Q_OBJECT
private slots:
    void faultsAreToldInPortuguese_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<QString>("reason");
        QTest::newRow("not XML at all") << QByteArray("PK\x03\x04 binary") << "falta a marca de início de um elemento";
        QTest::newRow("empty") << QByteArray() << "o documento termina antes do fim";
        QTest::newRow("cut short") << QByteArray("<MENUS><MENU>") << "o documento termina antes do fim";
        QTest::newRow("mismatched tags") << QByteArray("<MENUS></MENU>")
                                         << "as marcas de início e de fim de um elemento não correspondem";
        QTest::newRow("two roots") << QByteArray("<A/><B/>") << "há conteúdo depois do fim do documento";
        QTest::newRow("unquoted value") << QByteArray("<A b=1/>") << "era esperado ''' ou '\"', mas veio \"[0-9]\"";
        QTest::newRow("unknown entity") << QByteArray("<A>&foo;</A>") << "a entidade \"foo\" não foi declarada";
        QTest::newRow("attribute twice") << QByteArray("<A b='1' b='2'/>") << "o atributo \"b\" aparece duas vezes";
    }
    void faultsAreToldInPortuguese()
    {
        QFETCH(QByteArray, document);
        QFETCH(QString, reason);
        QXmlStreamReader xml(document);
        while (!xml.atEnd())
            xml.readNext();
        QVERIFY(xml.hasError());
        QCOMPARE(XmlErrorText(xml), reason);
    }

    void noErrorNoText()
    {
        QXmlStreamReader xml(QByteArray("<A/>"));
        while (!xml.atEnd())
            xml.readNext();
        QCOMPARE(XmlErrorText(xml), QString());
    }
};

ZENT_TEST_MAIN_CORE(TestXmlErrorText)
#include "tst_xmlerrortext.moc"

/*
 * Table test for FolderNameProblem. Accepted names, including accents, inner dots and the empty
 * string, must give an empty QString. Each rejected name must give a message containing the listed
 * fragment, so the test pins one keyword of the Portuguese text rather than the whole sentence.
 * The reserved-character rows are generated in a loop, one per character, each expecting the same
 * listing of those characters.
 */
#include "ZentTest.h"

#include "core/util/FolderNameCheck.h"

class TestFolderNameCheck : public QObject {
    Q_OBJECT

private slots:
    void names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("problemMentions"); // empty when the name is accepted

        QTest::newRow("plain") << QStringLiteral("Casa da Praia") << QString();
        QTest::newRow("accents") << QStringLiteral("Apartamento São João") << QString();
        QTest::newRow("dots inside") << QStringLiteral("casa.v2") << QString();
        // The empty name passes here; refusing it is left to the caller.
        QTest::newRow("empty left to caller") << QString() << QString();
        QTest::newRow("slash") << QStringLiteral("casa/praia") << QStringLiteral("barras");
        QTest::newRow("backslash") << QStringLiteral("casa\\praia") << QStringLiteral("barras");
        QTest::newRow("dot") << QStringLiteral(".") << QStringLiteral("\".\"");
        QTest::newRow("dot dot") << QStringLiteral("..") << QStringLiteral("\"..\"");
        QTest::newRow("tab") << QStringLiteral("casa\tpraia") << QStringLiteral("controle");
        QTest::newRow("newline") << QStringLiteral("casa\n") << QStringLiteral("controle");
        for (const char c : {'<', '>', ':', '"', '|', '?', '*'})
            QTest::addRow("reserved %c", c)
                << QStringLiteral("casa") + QLatin1Char(c) << QStringLiteral("< > : \" | ? *");
    }

    void names()
    {
        QFETCH(QString, name);
        QFETCH(QString, problemMentions);
        const QString problem = FolderNameProblem(name);
        if (problemMentions.isEmpty())
            QCOMPARE(problem, QString());
        else
            QVERIFY2(problem.contains(problemMentions), qPrintable(problem));
    }
};

ZENT_TEST_MAIN_CORE(TestFolderNameCheck)
#include "tst_foldernamecheck.moc"

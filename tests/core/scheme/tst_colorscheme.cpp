/*
 * Checks the colour-scheme table and the pusher that hands a scheme code to registered windows.
 * Each table row ties a code to its ribbon name, list entry, list index and picture, to the look
 * LookForScheme gives, and back from list index to code. The pusher tests register receivers by
 * name and callback or by object, call ApplyScheme, then read the shared log, the stored code and
 * each receiver's state. They also show what happens to windows that are off the pusher's list or
 * already destroyed.
 */
#include "ZentTest.h"

#include "core/scheme/ColorScheme.h"
#include "core/scheme/Colorir.h"

#include <memory>

namespace {

// A window of the pusher's list that notes the codes it was given.
class SchemeReceiver : public QObject {
public:
    // The log is owned by the test and only pointed to, so it must outlive every receiver that
    // writes to it.
    SchemeReceiver(QStringList *log, const QString &name) : m_log(log), m_name(name) {}
    // Appends name=code, e.g. TFormMenu given 6908265 logs "TFormMenu=6908265", so the log keeps
    // both which window was called and in what order.
    void SetColorScheme(int code) { m_log->append(m_name + QLatin1Char('=') + QString::number(code)); }

private:
    QStringList *m_log;
    QString m_name;
};

} // namespace

// A class of the list, registered through its own meta-object name.
class TAutoInstaller : public QObject {
    Q_OBJECT
public:
    // -1 means no code has arrived yet.
    int received = -1;
    void SetColorScheme(int code) { received = code; }
};

class TestColorScheme : public QObject {
    Q_OBJECT

private slots:
    // Three rows, one per known scheme: list index runs 0 to 2 and picture 12 to 14 in the same
    // order.
    void table_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("ribbon");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("picture");
        QTest::addColumn<QColor>("shade");
        QTest::addColumn<QColor>("accent");
        QTest::newRow("blue") << 15647140 << "Blue" << "Azul" << 0 << 12 << QColor(0xA4, 0xC1, 0xEE)
                              << QColor(0x00, 0x00, 0x40);
        QTest::newRow("black") << 6908265 << "Black" << "Preto" << 1 << 13
                               << QColor(0x69, 0x69, 0x69) << QColor(0xD8, 0xD8, 0xD8);
        QTest::newRow("silver") << 11906734 << "Silver" << "Prata" << 2 << 14
                                << QColor(0xAE, 0xAE, 0xB5) << QColor(0x40, 0x40, 0x40);
    }

    void table()
    {
        QFETCH(int, code);
        QFETCH(QString, ribbon);
        QFETCH(QString, entry);
        QFETCH(int, index);
        QFETCH(int, picture);
        QFETCH(QColor, shade);
        QFETCH(QColor, accent);

        // A pointer into the table, null for an unknown code, so it is verified before any field
        // is read.
        const ColorSchemeEntry *found = FindColorScheme(code);
        QVERIFY(found);
        QCOMPARE(QString::fromLatin1(found->ribbonScheme), ribbon);
        QCOMPARE(QString::fromLatin1(found->listEntry), entry);
        QCOMPARE(found->listIndex, index);
        QCOMPARE(found->largePicture, picture);
        // Round trip: the entry's list index must lead back to the same code.
        QCOMPARE(ColorSchemeForListIndex(index), std::optional<int>(code));

        const auto look = LookForScheme(code);
        QVERIFY(look.has_value());
        QCOMPARE(look->ribbonScheme, ribbon);
        QCOMPARE(look->background, shade);
        QCOMPARE(look->accent, accent);
    }

    void unknownCodesHaveNoLook()
    {
        QVERIFY(!FindColorScheme(123));
        QVERIFY(!LookForScheme(123).has_value());
        // Index 3 is one past the three rows and -1 one before them; neither gives a code.
        QVERIFY(!ColorSchemeForListIndex(3).has_value());
        QVERIFY(!ColorSchemeForListIndex(-1).has_value());
    }

    void pusherFollowsItsListNotTheRegistrationOrder()
    {
        QStringList log;
        TColorir pusher;
        // Registered in creation order, which differs from the pusher's list.
        const QStringList created{QStringLiteral("TFormMenu"), QStringLiteral("TFormProjeto"),
                                  QStringLiteral("TFormInicial"), QStringLiteral("TFormInsertTela")};
        std::vector<std::unique_ptr<SchemeReceiver>> windows;
        for (const QString &name : created) {
            windows.push_back(std::make_unique<SchemeReceiver>(&log, name));
            SchemeReceiver *w = windows.back().get();
            // The lambda holds only the raw pointer while windows keeps ownership; Register
            // returns true because every name here is on the pusher's list.
            QVERIFY(pusher.Register(name, w, [w](int code) { w->SetColorScheme(code); }));
        }

        pusher.ApplyScheme(SchemeBlack);

        QCOMPARE(pusher.ColorScheme(), SchemeBlack);
        // Calls follow the pusher's own list, TFormInsertTela, TFormInicial, TFormMenu,
        // TFormProjeto, not the order the windows were registered in.
        QCOMPARE(log, QStringList({QStringLiteral("TFormInsertTela=6908265"),
                                   QStringLiteral("TFormInicial=6908265"),
                                   QStringLiteral("TFormMenu=6908265"),
                                   QStringLiteral("TFormProjeto=6908265")}));
    }

    void pusherPassesUnknownCodesUnchanged()
    {
        TAutoInstaller installer;
        TColorir pusher;
        // Registered by object alone, with no name or callback; IsRegistered then finds it under
        // its class name.
        QVERIFY(pusher.Register(&installer));
        QVERIFY(pusher.IsRegistered(QStringLiteral("TAutoInstaller")));

        // 123 matches no table row, yet it still reaches the window and becomes the pusher's
        // current code.
        pusher.ApplyScheme(123);

        QCOMPARE(installer.received, 123);
        QCOMPARE(pusher.ColorScheme(), 123);
    }

    void pusherListHoldsTheTwentyOneWindows()
    {
        const QStringList &order = TColorir::WindowOrder();
        QCOMPARE(order.size(), 21);
        QCOMPARE(order.first(), QStringLiteral("TFormInsertTela"));
        QCOMPARE(order.last(), QStringLiteral("TAutoInstaller"));
        QStringList unique = order;
        // removeDuplicates returns how many it dropped, so 0 means each of the 21 names occurs
        // once.
        QCOMPARE(unique.removeDuplicates(), 0);
    }

    void pusherRefusesWindowsOffItsListAndSkipsDestroyedOnes()
    {
        QStringList log;
        TColorir pusher;
        auto sound = std::make_unique<SchemeReceiver>(&log, QStringLiteral("TFormSons"));
        // TFormSons is not on the list, so Register refuses it and its logging callback is never
        // called.
        QVERIFY(!pusher.Register(QStringLiteral("TFormSons"), sound.get(),
                                 [&log](int) { log.append(QStringLiteral("TFormSons")); }));

        auto menu = std::make_unique<SchemeReceiver>(&log, QStringLiteral("TFormMenu"));
        SchemeReceiver *m = menu.get();
        QVERIFY(pusher.Register(QStringLiteral("TFormMenu"), m,
                                [m](int code) { m->SetColorScheme(code); }));
        // Destroying the receiver drops it from the pusher, so IsRegistered turns false and
        // ApplyScheme calls nothing; the empty log shows that.
        menu.reset();
        QVERIFY(!pusher.IsRegistered(QStringLiteral("TFormMenu")));

        pusher.ApplyScheme(SchemeSilver);
        QVERIFY(log.isEmpty());
    }
};

ZENT_TEST_MAIN_CORE(TestColorScheme)
#include "tst_colorscheme.moc"

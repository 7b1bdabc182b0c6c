/*
 * Tests the helpers that order screen controls by their stored order index. Controls builds test
 * controls from a list of indexes and keeps them both owned and in a TScreenControlList, in the
 * same sequence. The tests then check whether neighbouring indexes differ, renumbering by list
 * position, sorting with CompareOrder, and showing order badges only where a control has one.
 */
#include "ZentTest.h"

#include "controls/widgets/DrawingOrder.h"
#include "controls/widgets/ScreenControl.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

class OrderedControl : public TScreenControl {
public:
    // The badge is on by default; every instance returns one shared, empty property table.
    explicit OrderedControl(bool badge = true) : m_badge(badge) {}
    bool HasOrderBadge() const override { return m_badge; }
    const TPropertyTable &PublishedProperties() const override
    {
        static const TPropertyTable none;
        return none;
    }

private:
    bool m_badge;
};

struct Controls {
    // Owning the controls through unique_ptr keeps each control's address fixed when the vector
    // grows, so the pointers in list stay valid.
    std::vector<std::unique_ptr<OrderedControl>> owned;
    TScreenControlList list;

    explicit Controls(const QList<int> &orders)
    {
        for (int order : orders) {
            owned.push_back(std::make_unique<OrderedControl>());
            owned.back()->SetOrderIndex(order);
            list.append(owned.back().get());
        }
    }
};

} // namespace

class TestDrawingOrder : public QObject {
    Q_OBJECT
private slots:
    void distinctOrder_data()
    {
        QTest::addColumn<QList<int>>("orders");
        QTest::addColumn<bool>("distinct");
        QTest::newRow("0,1,2") << QList<int>{0, 1, 2} << true;
        QTest::newRow("0,0,1") << QList<int>{0, 0, 1} << false;
        QTest::newRow("0,1,1") << QList<int>{0, 1, 1} << false;
        // A list with one control or none does not count as distinct.
        QTest::newRow("one control") << QList<int>{0} << false;
        QTest::newRow("no control") << QList<int>{} << false;
        // Only adjacent indexes are compared; the two 2s are not neighbours, so this row counts as
        // distinct.
        QTest::newRow("only neighbours count") << QList<int>{2, 1, 2} << true;
    }

    void distinctOrder()
    {
        QFETCH(QList<int>, orders);
        QFETCH(bool, distinct);
        Controls c(orders);
        QCOMPARE(HasDistinctOrder(c.list), distinct);
    }

    void renumberFollowsListPosition()
    {
        Controls c({7, 3, 3, -1});
        // Indexes 7, 3, 3, -1 become 0, 1, 2, 3 from list position alone.
        RenumberOrder(c.list);
        for (int i = 0; i < c.list.size(); ++i)
            QCOMPARE(c.list[i]->OrderIndex(), i);
    }

    void sortingRestoresStoredOrder()
    {
        Controls c({2, 0, 1});
        TScreenControlList sorted = c.list;
        std::sort(sorted.begin(), sorted.end(),
                  [](auto *a, auto *b) { return CompareOrder(a, b) < 0; });
        // Indexes 2, 0, 1 sort to the controls at positions 1, 2, 0. CompareOrder gives 0 for a
        // control compared with itself, and 1 when the first index, 2, is above the second, 0.
        QCOMPARE(sorted, (TScreenControlList{c.list[1], c.list[2], c.list[0]}));
        QCOMPARE(CompareOrder(c.list[0], c.list[0]), 0);
        QCOMPARE(CompareOrder(c.list[0], c.list[1]), 1);
    }

    void showOrderSkipsControlsWithoutBadge()
    {
        OrderedControl withBadge;
        OrderedControl withoutBadge(false);
        // Order display is switched on only for the control with a badge, and the false call
        // switches it off again.
        ApplyShowOrder({&withBadge, &withoutBadge}, true);
        QVERIFY(withBadge.ShowOrder());
        QVERIFY(!withoutBadge.ShowOrder());
        ApplyShowOrder({&withBadge}, false);
        QVERIFY(!withBadge.ShowOrder());
    }
};

ZENT_TEST_MAIN_GUI(TestDrawingOrder)
#include "tst_drawingorder.moc"

#pragma once

// Checks one row of a control's property table against what the control
// publishes: its place, its name, the value a new control has (read through
// the Q_PROPERTY) and the declared stream default.

#include "controls/widgets/ScreenControl.h"

#include <QMetaMethod>
#include <QTest>

namespace zenttest {

inline bool HasSignal(const QObject &object, const QByteArray &name)
{
    const QMetaObject *meta = object.metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        if (meta->method(i).methodType() == QMetaMethod::Signal && meta->method(i).name() == name)
            return true;
    }
    return false;
}

inline void AddPropertyColumns()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QVariant>("initial");
    QTest::addColumn<QVariant>("streamDefault");
}

// Adds rows in order; an invalid initial skips the value check.
class TPropertyRowsBuilder {
public:
    void Row(const char *name, QVariant initial = {}, QVariant streamDefault = {})
    {
        QTest::newRow(name) << m_index++ << QByteArray(name) << initial << streamDefault;
    }
    int Count() const { return m_index; }

private:
    int m_index = 0;
};

// Events other than the timer handler are signals of the control; the timer
// handler is a callable the control hands to its light timer.
inline void CheckPropertyRow(const TScreenControl &control, int index, const QByteArray &name,
                             const QVariant &initial, const QVariant &streamDefault)
{
    const TPropertyTable &table = control.PublishedProperties();
    QVERIFY(index < table.size());
    const TPublishedProperty &row = table.at(index);
    QCOMPARE(row.name, name);
    QCOMPARE(row.streamDefault, streamDefault);
    if (row.kind == TTypeKind::tkMethod) {
        QVERIFY2(name == "OnTimer" || HasSignal(control, name), name.constData());
        return;
    }
    if (row.kind == TTypeKind::tkClass && row.typeName != "TFont" && row.typeName != "TPNGObject")
        return; // framework objects with no counterpart here
    QVERIFY2(control.metaObject()->indexOfProperty(name.constData()) >= 0, name.constData());
    if (initial.isValid()) {
        QCOMPARE(control.property(name.constData()), initial);
        QCOMPARE(row.initial, initial);
    }
}

} // namespace zenttest

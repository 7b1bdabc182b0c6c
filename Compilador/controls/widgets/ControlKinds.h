#pragma once

#include "controls/ControlRecordContext.h"
#include "controls/widgets/ScreenControl.h"
#include "core/model/ScreenObjectKinds.h"

#include <QByteArray>
#include <QList>

#include <type_traits>
#include <typeinfo>


// The control classes bound to the kinds of screen object, one row each: how
// to make the control of a kind and how its record and the control turn into
// each other. The names and settings of each kind are in
// core/model/ScreenObjectKinds.
struct ControlKind {
    const ScreenObjectKind *object = nullptr;
    const QMetaObject *meta = nullptr;     // the control on a designed screen
    const QMetaObject *liveMeta = nullptr; // the control the simulator shows (mostly the same)
    // A new control of the kind, or of its live class, in parent.
    TScreenControl *(*create)(QWidget *parent, bool live) = nullptr;
    // The kind's record type, and record `index` of its array in screen.
    const std::type_info *recordType = nullptr;
    const void *(*recordAt)(const TJanelas &screen, qsizetype index) = nullptr;
    // Reads a record of the kind's type into a control made by create (all
    // but name, hint, ids and order).
    void (*load)(TScreenControl *control, const void *record, const ControlRecordContext &context) = nullptr;
    // Appends the control's record, with its ids, name and the given drawing
    // position, to the kind's array in screen; returns its index there.
    int (*store)(const TScreenControl *control, TJanelas &screen, const ControlRecordContext &context,
                 int handle) = nullptr;
};

// The kinds, in the order of ScreenObjectKinds().
const QList<ControlKind> &ControlKinds();
// The kind whose designed control is exactly of the object's class; null for
// any other object.
const ControlKind *ControlKindOf(const QObject *control);
// The kind of a designed or live control class; null for other classes.
const ControlKind *ControlKindOfClass(const QByteArray &className);
// The kind whose records are of the type; null for any other type.
const ControlKind *ControlKindOfRecord(const std::type_info &recordType);

// A row: the designed control class T shows the records of the screen's
// member Records; Live is the class the simulator shows instead. Each class
// reads and writes its record with LoadRecord and StoreRecord.
template <class T, auto Records, class Live = T>
ControlKind MakeControlKind()
{
    ControlKind kind;
    kind.object = ScreenObjectKindOf(T::staticMetaObject.className());
    kind.meta = &T::staticMetaObject;
    kind.liveMeta = &Live::staticMetaObject;
    kind.create = [](QWidget *parent, bool live) -> TScreenControl * {
        if (live)
            return new Live(parent);
        return new T(parent);
    };
    using Record = typename std::remove_cvref_t<decltype(std::declval<TJanelas>().*Records)>::value_type;
    kind.recordType = &typeid(Record);
    kind.recordAt = [](const TJanelas &screen, qsizetype index) -> const void * {
        return &(screen.*Records).at(index);
    };
    kind.load = [](TScreenControl *control, const void *data, const ControlRecordContext &context) {
        const Record &record = *static_cast<const Record *>(data);
        if (control->metaObject() == &Live::staticMetaObject)
            static_cast<Live *>(control)->LoadRecord(record, context);
        else
            static_cast<T *>(control)->LoadRecord(record, context);
    };
    kind.store = [](const TScreenControl *control, TJanelas &screen, const ControlRecordContext &context,
                    int handle) {
        auto &records = screen.*Records;
        Record record;
        SetRecordIds(record, control->ObjectId(), control->ScreenId());
        static_cast<const T *>(control)->StoreRecord(record, context);
        record.handle = handle;
        RecordName(record) = control->objectName();
        records.append(record);
        return int(records.size() - 1);
    };
    return kind;
}

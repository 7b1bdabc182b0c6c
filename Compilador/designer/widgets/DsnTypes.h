#pragma once

#include <QFlags>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QEvent>

#include <functional>

class QWidget;

// Answers of the designer's query events.
enum class TCoverAccept { caAllAccept = 0, caNoAccept = 1, caChildrenAccept = 2 };

enum class TSelectAcceptFlag { saCreate = 0x1, saMove = 0x2 };
Q_DECLARE_FLAGS(TSelectAccept, TSelectAcceptFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TSelectAccept)
constexpr TSelectAccept AllSelectAccept{TSelectAcceptFlag::saCreate, TSelectAcceptFlag::saMove};

enum class TSelectOperation { opAdd = 0, opClear = 1, opDelete = 2, opItemDeath = 3 };

// Shift state handed from the agents to the register.
enum class TShiftFlag {
    ssShift = 0x01,
    ssAlt = 0x02,
    ssCtrl = 0x04,
    ssLeft = 0x08,
    ssRight = 0x10,
    ssMiddle = 0x20,
    ssDouble = 0x40,
};
Q_DECLARE_FLAGS(TShiftState, TShiftFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TShiftState)

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);

// A read-only copy of the selected controls handed to an event handler; made
// just before the call, valid only during it.
class TSelectedComponents {
public:
    explicit TSelectedComponents(QList<QWidget *> items) : m_items(std::move(items)) {}
    int GetCount() const { return int(m_items.size()); }
    QWidget *GetItem(int index) const { return m_items.value(index); }

private:
    QList<QWidget *> m_items;
};

// Designer events. Sender is the stage unless an event says otherwise. A query
// handler answers through its reference parameter, which holds the default
// (allowed) when it is called.
using TNotifyEvent = std::function<void(QObject *sender)>;
using TDeleteQuery = std::function<void(QObject *sender, QWidget *component, bool &canDelete)>;
using TCoverQuery = std::function<void(QObject *sender, QWidget *component, TCoverAccept &canCover)>;
using TSelectQuery = std::function<void(QObject *sender, QWidget *component, TSelectAccept &canSelect)>;
using TMoveQuery = std::function<void(QObject *sender, QWidget *component, bool &canMove)>;
using TControlCreate = std::function<void(QObject *sender, QWidget *component)>;
using TCallCompoEditor = std::function<void(QObject *sender, QWidget *component)>;
using TCallPropEditor = std::function<void(QObject *sender, const TSelectedComponents &targets,
                                           const QString &propName, QString &value)>;
using TOnPaste = std::function<void()>;
using TChangeSelected = std::function<void(QObject *sender, const TSelectedComponents &targets,
                                           TSelectOperation operation)>;

// Designer notifications between its parts, delivered to the widget of a
// control (so its agent sees them first) or to the stage.
enum class TDsnEventType : int {
    ResizeBegin = QEvent::User + 1597,   // a grab handle starts resizing control
    ResizeEnd = QEvent::User + 1598,     // a resize finished; oldBounds before it
    HandlesShown = QEvent::User + 1599,  // a handle set was attached
    SelectControl = QEvent::User + 1601, // make control the only selected one
    RefreshHandles = QEvent::User + 1602 // property values changed: update the selection
};

class TDsnEvent : public QEvent {
public:
    explicit TDsnEvent(TDsnEventType type, QWidget *control = nullptr, QRect oldBounds = QRect())
        : QEvent(QEvent::Type(int(type))), m_control(control), m_oldBounds(oldBounds)
    {
    }
    QWidget *Control() const { return m_control; }
    QRect OldBounds() const { return m_oldBounds; }

private:
    QWidget *m_control;
    QRect m_oldBounds;
};

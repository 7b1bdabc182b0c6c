#pragma once

#include <QFrame>
#include <QObject>
#include <QStringList>

class QAbstractButton;
class TMultiProps;

// What a register needs of the component palette. A register works without
// one; the windows that have a palette link it.
class TCustomCmpPlt : public QFrame {
    Q_OBJECT
public:
    using QFrame::QFrame;

    virtual void SetActive(bool active) = 0;
    // The prototype armed for the next creation, or null.
    virtual QWidget *GetArmed() const = 0;
    virtual void Arm(QWidget *prototype) = 0;
    virtual void SetArrow(QAbstractButton *arrow) = 0;
    virtual void PressArrow() = 0;
};

// What a register needs of the property inspector. A register works without
// one; the windows that have an inspector link it.
class TCustomInspector : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Shows the inspector's window when switched on and frees it when off.
    virtual void SetActive(bool active) = 0;
    // The widget the inspector sends its designer notifications to.
    virtual void SetTargetWindow(QWidget *target) = 0;
    // The property names the inspector may show, with their captions.
    virtual void GetPropLists(QStringList &names, QStringList &captions) const = 0;
    // Names hidden while two or more controls are selected.
    virtual QStringList OutProps() const = 0;

    // The merged-properties receiver of the current selection, linked by the
    // receiver itself and unlinked when it goes away; null when none.
    TMultiProps *PropsReceiver() const { return m_propsReceiver; }
    virtual void SetPropsReceiver(TMultiProps *receiver) { m_propsReceiver = receiver; }
    // The merged properties changed: show them again.
    virtual void Refresh() {}

private:
    TMultiProps *m_propsReceiver = nullptr;
};

#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class MessageService;
class QWidget;

// What the inspector's window asks of the inspector it serves, beyond the
// selection's merged properties: writing values, the "..." button and where
// refusals are told. The window reaches it with qobject_cast and knows
// nothing more of the inspector.
class InspectorWindowHost {
public:
    virtual ~InspectorWindowHost() = default;

    // Writes the text to every selected control (see TDsnInspector::SetValue).
    virtual void SetValue(const QString &propName, const QString &value) = 0;
    // The same for the given controls, which need not be the selection any more.
    virtual void SetValueOn(const QList<QWidget *> &targets, const QString &propName, const QString &value) = 0;
    // Whether a handler takes the "..." button.
    virtual bool HasButtonHandler() const = 0;
    virtual void InvokeBtnClick(const QString &propName, QString &value) = 0;
    // Runs an edit made in the window as one edit of the targets' stage.
    virtual void RunUserEdit(const QList<QWidget *> &targets, const std::function<void()> &edit) = 0;
    virtual MessageService *Messages() const = 0;
};

#define InspectorWindowHost_iid "br.com.zentavo.ZentScreen.InspectorWindowHost"
Q_DECLARE_INTERFACE(InspectorWindowHost, InspectorWindowHost_iid)

#pragma once

#include <QByteArray>
#include <QList>

class QWidget;
class TScreenControl;

// Makes screen controls by class name, as the component stream names them:
// the classes of the kinds in ControlKinds and their live twins.

// A new control of the named class in parent, or null for a class that is not
// a screen control.
TScreenControl *CreateScreenControl(const QByteArray &className, QWidget *parent = nullptr);
bool IsScreenControlClass(const QByteArray &className);
// The class names the factory knows, kind by kind.
QList<QByteArray> ScreenControlClasses();
// The class name a control is streamed under.
QByteArray ScreenControlClassName(const QWidget *control);

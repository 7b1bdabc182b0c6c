/*
 * Turns stream class names into controls through the kind table: a name is looked up by its
 * designed or live class, and the kind's create function makes the control.
 */
#include "controls/widgets/ControlFactory.h"

#include "controls/widgets/ControlKinds.h"
#include "controls/widgets/ScreenControl.h"

#include <QWidget>

TScreenControl *CreateScreenControl(const QByteArray &className, QWidget *parent)
{
    const ControlKind *kind = ControlKindOfClass(className);
    if (!kind)
        return nullptr;
    // The live class is made only when the name is that class and it differs from the designed
    // one. For example, TZentWebBrowser gives the live control, and TKivWebBrowserPanel gives the
    // designed one.
    return kind->create(parent, className == kind->liveMeta->className() && kind->liveMeta != kind->meta);
}

bool IsScreenControlClass(const QByteArray &className)
{
    return ControlKindOfClass(className) != nullptr;
}

QList<QByteArray> ScreenControlClasses()
{
    QList<QByteArray> names;
    for (const ControlKind &kind : ControlKinds()) {
        names.append(kind.meta->className());
        // A live class that is the same as the designed one is listed only once.
        if (kind.liveMeta != kind.meta)
            names.append(kind.liveMeta->className());
    }
    return names;
}

QByteArray ScreenControlClassName(const QWidget *control)
{
    // The name of the most-derived class, or an empty name for null.
    return control ? QByteArray(control->metaObject()->className()) : QByteArray();
}

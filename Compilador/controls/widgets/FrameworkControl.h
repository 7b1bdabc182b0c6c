#pragma once

#include "controls/widgets/FrameworkSettings.h"
#include "controls/widgets/ScreenControl.h"

// A screen control that keeps the framework's settings (place in the parent,
// anchors, dragging, hint) as properties of its own, so that they are read
// and written by name like the rest. Which of them a class publishes, and in
// what order, is up to its property table.
class TFrameworkControl : public TScreenControl, public TFrameworkSettings {
    Q_OBJECT
    Q_PROPERTY(int Align READ Align WRITE SetAlign)
    Q_PROPERTY(int Anchors READ Anchors WRITE SetAnchors)
    Q_PROPERTY(int DragCursor READ DragCursor WRITE SetDragCursor)
    Q_PROPERTY(int DragKind READ DragKind WRITE SetDragKind)
    Q_PROPERTY(int DragMode READ DragMode WRITE SetDragMode)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)

public:
    explicit TFrameworkControl(QWidget *parent = nullptr);
};

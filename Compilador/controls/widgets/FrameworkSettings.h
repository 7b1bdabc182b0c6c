#pragma once

#include "controls/widgets/PropertyRows.h"

#include <QString>

// Settings that the framework's own controls publish (place in the parent,
// anchors, dragging, hint, a label's layout, a track bar's focus and tabbing).
// Every screen control keeps them, so that those its class publishes travel
// with a copy of the control and show in the inspector; they change nothing
// on a designed screen. TScreenControl declares the properties most classes
// publish; a class declares the others it publishes itself.
class TFrameworkSettings {
public:
    int Align() const { return m_align; }
    void SetAlign(int align) { m_align = align; }
    int Anchors() const { return m_anchors; }
    void SetAnchors(int anchors) { m_anchors = anchors; }
    int DragCursor() const { return m_dragCursor; }
    void SetDragCursor(int cursor) { m_dragCursor = cursor; }
    int DragKind() const { return m_dragKind; }
    void SetDragKind(int kind) { m_dragKind = kind; }
    int DragMode() const { return m_dragMode; }
    void SetDragMode(int mode) { m_dragMode = mode; }
    QString Hint() const { return m_hint; }
    void SetHint(const QString &hint) { m_hint = hint; }
    // Named apart from the camera's own AutoSize, which does resize it.
    bool FrameworkAutoSize() const { return m_autoSize; }
    void SetFrameworkAutoSize(bool on) { m_autoSize = on; }
    // A label's settings.
    int Layout() const { return m_layout; }
    void SetLayout(int layout) { m_layout = layout; }
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool on) { m_wordWrap = on; }
    bool ShowAccelChar() const { return m_showAccelChar; }
    void SetShowAccelChar(bool on) { m_showAccelChar = on; }
    // A track bar's settings.
    int HelpContext() const { return m_helpContext; }
    void SetHelpContext(int context) { m_helpContext = context; }
    bool ParentCtl3D() const { return m_parentCtl3D; }
    void SetParentCtl3D(bool on) { m_parentCtl3D = on; }
    int PageSize() const { return m_pageSize; }
    void SetPageSize(int size) { m_pageSize = size; }
    bool ShowFocus() const { return m_showFocus; }
    void SetShowFocus(bool on) { m_showFocus = on; }
    int TabOrder() const { return m_tabOrder; }
    void SetTabOrder(int order) { m_tabOrder = order; }
    bool TabStop() const { return m_tabStop; }
    void SetTabStop(bool on) { m_tabStop = on; }

private:
    int m_align = 0;
    int m_anchors = 0x3; // akLeft, akTop
    int m_dragCursor = -12;
    int m_dragKind = 0;
    int m_dragMode = 0;
    QString m_hint;
    bool m_autoSize = false;
    int m_layout = 0; // tlTop
    bool m_wordWrap = false;
    bool m_showAccelChar = true;
    int m_helpContext = 0;
    bool m_parentCtl3D = true;
    int m_pageSize = 1;
    bool m_showFocus = false;
    int m_tabOrder = -1;
    bool m_tabStop = true;
};

// The table rows of those settings, with the framework's values and declared
// stream defaults.
namespace FrameworkRows {

inline TPublishedProperty IntEnumeration(const char *name, const char *type, int initial,
                                         std::initializer_list<const char *> values)
{
    return {name, TTypeKind::tkEnumeration, type, initial, initial, PropertyRows::ValueNames(values)};
}

inline TPublishedProperty Align()
{
    return IntEnumeration("Align", "TAlign", 0,
                          {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom"});
}
inline TPublishedProperty Anchors()
{
    return {"Anchors", TTypeKind::tkSet, "TAnchors", 0x3, 0x3,
            PropertyRows::ValueNames({"akLeft", "akTop", "akRight", "akBottom"})};
}
inline TPublishedProperty DragCursor() { return PropertyRows::TypedInteger("DragCursor", "TCursor", -12, -12); }
inline TPublishedProperty DragKind() { return IntEnumeration("DragKind", "TDragKind", 0, {"dkDrag", "dkDock"}); }
inline TPublishedProperty DragMode() { return IntEnumeration("DragMode", "TDragMode", 0, {"dmManual", "dmAutomatic"}); }
inline TPublishedProperty Enabled() { return PropertyRows::Boolean("Enabled", true, true); }
inline TPublishedProperty Hint() { return PropertyRows::Text("Hint", "String"); }
inline TPublishedProperty AutoSize() { return PropertyRows::Boolean("AutoSize", false, false); }
inline TPublishedProperty ParentShowHint() { return PropertyRows::Boolean("ParentShowHint", true, true); }
inline TPublishedProperty ShowHint() { return PropertyRows::Boolean("ShowHint", false, false); }
inline TPublishedProperty Visible() { return PropertyRows::Boolean("Visible", true, true); }
inline TPublishedProperty Layout()
{
    return IntEnumeration("Layout", "TTextLayout", 0, {"tlTop", "tlCenter", "tlBottom"});
}
inline TPublishedProperty WordWrap() { return PropertyRows::Boolean("WordWrap", false, false); }
inline TPublishedProperty ShowAccelChar() { return PropertyRows::Boolean("ShowAccelChar", true, true); }

} // namespace FrameworkRows

#include "controls/FeedBackTrackBar.h"

#include "controls/PropertyRows.h"

namespace {

TPublishedProperty enumerationRow(const char *name, const char *type, int initial, QVariant streamDefault,
                                  std::initializer_list<const char *> values)
{
    return {name, TTypeKind::tkEnumeration, type, initial, streamDefault, ValueNames(values)};
}

} // namespace

const TPropertyTable &TFeedBackTrackBar::PropertyTable()
{
    constexpr TColor thumbBlue = 16660777;
    static const TPropertyTable table{
        enumerationRow("Align", "TAlign", 0, 0,
                       {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom"}),
        {"Anchors", TTypeKind::tkSet, "TAnchors", 0x3, 0x3, ValueNames({"akLeft", "akTop", "akRight", "akBottom"})},
        ColorRow("ColorBar", 16777215, 16777215),
        ColorRow("ColorCompletedBar", thumbBlue, thumbBlue),
        ColorRow("ColorThumb", thumbBlue, thumbBlue),
        ColorRow("ColorBorder", 0, 0),
        IntegerRow("BarWidth", "Integer", 10, 10),
        TextRow("ThumbImage", "String"),
        IntegerRow("DragCursor", "TCursor", -12, -12),
        enumerationRow("DragKind", "TDragKind", 0, 0, {"dkDrag", "dkDock"}),
        enumerationRow("DragMode", "TDragMode", 0, 0, {"dmManual", "dmAutomatic"}),
        BooleanRow("Enabled", true, true),
        {"Constraints", TTypeKind::tkClass, "TSizeConstraints", {}, {}, {}},
        IntegerRow("HelpContext", "THelpContext", 0, 0),
        TextRow("Hint", "String"),
        IntegerRow("Maximo", "Integer", 100, 100),
        IntegerRow("Minimo", "Integer", 0, 0),
        // Its setter reads the channel.
        {"Monitoramento", TTypeKind::tkLString, "String", QStringLiteral("Nenhum"), {}, {}, true},
        {"Orientacao", TTypeKind::tkEnumeration, "TTrackBarOrientation",
         QVariant::fromValue(TTrackBarOrientation::trVertical), QVariant::fromValue(TTrackBarOrientation::trVertical),
         ValueNames({"trHorizontal", "trVertical"})},
        BooleanRow("ParentCtl3D", true, true),
        BooleanRow("ParentShowHint", true, true),
        IntegerRow("PageSize", "Integer", 1, 1),
        {"PopupMenu", TTypeKind::tkClass, "TPopupMenu", {}, {}, {}},
        IntegerRow("Posicao", "Integer", 50, 50),
        IntegerRow("Raio", "Integer", 18, 18),
        BooleanRow("ShowHint", false, false),
        BooleanRow("ShowFocus", false, false),
        IntegerRow("TabOrder", "TTabOrder", -1, -1),
        BooleanRow("TabStop", true, true),
        BooleanRow("Visible", true, true),
        IntegerRow("CanalP", "Integer", -1, -1),
        IntegerRow("Continuo", "Integer", 1, 1),
        TextRow("Descricao", "String"),
        IntegerRow("Tipo", "Integer", -1, -1),
        BooleanRow("TimerEnabled", false, false),
        IntegerRow("FeedBackRate", "Integer", 50),
        IntegerRow("TimerInterval", "Cardinal", 2000u, 2000u),
        TextRow("Modulo", "String"),
        IntegerRow("ModuloIdx", "Integer", -1, -1),
        IntegerRow("PntCena", "Integer", -1, -1),
        IntegerRow("Executou", "Integer", 0, 0),
        PictureRow("ThumbPNGImage"),
        EventRow("OnContextPopup", "TContextPopupEvent"),
        EventRow("OnChange", "TNotifyEvent"),
        EventRow("OnClick", "TNotifyEvent"),
        EventRow("OnDblClick", "TNotifyEvent"),
        EventRow("OnDragDrop", "TDragDropEvent"),
        EventRow("OnDragOver", "TDragOverEvent"),
        EventRow("OnEndDock", "TEndDragEvent"),
        EventRow("OnEndDrag", "TEndDragEvent"),
        EventRow("OnEnter", "TNotifyEvent"),
        EventRow("OnExit", "TNotifyEvent"),
        EventRow("OnKeyDown", "TKeyEvent"),
        EventRow("OnKeyPress", "TKeyPressEvent"),
        EventRow("OnKeyUp", "TKeyEvent"),
        EventRow("OnStartDock", "TStartDockEvent"),
        EventRow("OnStartDrag", "TStartDragEvent"),
        EventRow("OnMouseDown", "TMouseEvent"),
        EventRow("OnMouseMove", "TMouseMoveEvent"),
        EventRow("OnMouseUp", "TMouseEvent"),
        EventRow("OnDrawTick", "TDrawTickEvent"),
        EventRow("OnGetTrackHint", "TGetTrackHintEvent"),
        EventRow("OnTimer", "TNotifyEvent"),
    };
    return table;
}

const TPropertyTable &TFeedBackTrackBar::StreamedFields() const
{
    static const TPropertyTable fields{
        ActionListRow("ZentFuncoes"),
    };
    return fields;
}

TFeedBackTrackBar::TFeedBackTrackBar(QWidget *parent) : TFBTrack(parent) {}

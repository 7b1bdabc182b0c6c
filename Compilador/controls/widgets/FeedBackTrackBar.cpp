/*
 * Describes the track bar to the designer and to the screen file. A static table lists the
 * published properties with their type kinds, values and enumeration names, and a second table
 * streams the action list. LoadRecord and StoreRecord move the fields between the control and a
 * TTrackBars record, and the prototype settings give a newly placed slider its size and rate.
 */
#include "controls/widgets/FeedBackTrackBar.h"

#include "core/model/ModelHelpers.h"
#include "controls/widgets/PropertyRows.h"

const TPropertyTable &TFeedBackTrackBar::PropertyTable()
{
    using namespace PropertyRows;
    // One colour value is shared by the filled bar and the thumb.
    constexpr TColor thumbBlue = 16660777;
    // The table is built once on the first call, and every instance shares it.
    static const TPropertyTable table{
        FrameworkRows::Align(),
        FrameworkRows::Anchors(),
        Color("ColorBar", 16777215, 16777215),
        Color("ColorCompletedBar", thumbBlue, thumbBlue),
        Color("ColorThumb", thumbBlue, thumbBlue),
        Color("ColorBorder", 0, 0),
        Integer("BarWidth", 10, 10),
        Text("ThumbImage", "String"),
        FrameworkRows::DragCursor(),
        FrameworkRows::DragKind(),
        FrameworkRows::DragMode(),
        FrameworkRows::Enabled(),
        {"Constraints", TTypeKind::tkClass, "TSizeConstraints", {}, {}, {}},
        TypedInteger("HelpContext", "THelpContext", 0, 0),
        FrameworkRows::Hint(),
        Integer("Maximo", 100, 100),
        Integer("Minimo", 0, 0),
        // Its setter reads the channel.
        {"Monitoramento", TTypeKind::tkLString, "String", QStringLiteral("Nenhum"), {}, {}, true},
        {"Orientacao", TTypeKind::tkEnumeration, "TTrackBarOrientation",
         QVariant::fromValue(TTrackBarOrientation::trVertical), QVariant::fromValue(TTrackBarOrientation::trVertical),
         ValueNames({"trHorizontal", "trVertical"})},
        Boolean("ParentCtl3D", true, true),
        FrameworkRows::ParentShowHint(),
        Integer("PageSize", 1, 1),
        {"PopupMenu", TTypeKind::tkClass, "TPopupMenu", {}, {}, {}},
        Integer("Posicao", 50, 50),
        Integer("Raio", 18, 18),
        FrameworkRows::ShowHint(),
        Boolean("ShowFocus", false, false),
        TypedInteger("TabOrder", "TTabOrder", -1, -1),
        Boolean("TabStop", true, true),
        FrameworkRows::Visible(),
        Integer("CanalP", -1, -1),
        Integer("Continuo", 1, 1),
        Text("Descricao", "String"),
        Integer("Tipo", -1, -1),
        Boolean("TimerEnabled", false, false),
        Integer("FeedBackRate", 50),
        TypedInteger("TimerInterval", "Cardinal", 2000u, 2000u),
        Text("Modulo", "String"),
        Integer("ModuloIdx", -1, -1),
        Integer("PntCena", -1, -1),
        Integer("Executou", 0, 0),
        Picture("ThumbPNGImage"),
        Event("OnContextPopup", "TContextPopupEvent"),
        Event("OnChange", "TNotifyEvent"),
        Event("OnClick", "TNotifyEvent"),
        Event("OnDblClick", "TNotifyEvent"),
        Event("OnDragDrop", "TDragDropEvent"),
        Event("OnDragOver", "TDragOverEvent"),
        Event("OnEndDock", "TEndDragEvent"),
        Event("OnEndDrag", "TEndDragEvent"),
        Event("OnEnter", "TNotifyEvent"),
        Event("OnExit", "TNotifyEvent"),
        Event("OnKeyDown", "TKeyEvent"),
        Event("OnKeyPress", "TKeyPressEvent"),
        Event("OnKeyUp", "TKeyEvent"),
        Event("OnStartDock", "TStartDockEvent"),
        Event("OnStartDrag", "TStartDragEvent"),
        Event("OnMouseDown", "TMouseEvent"),
        Event("OnMouseMove", "TMouseMoveEvent"),
        Event("OnMouseUp", "TMouseEvent"),
        Event("OnDrawTick", "TDrawTickEvent"),
        Event("OnGetTrackHint", "TGetTrackHintEvent"),
        Event("OnTimer", "TNotifyEvent"),
    };
    return table;
}

const TPropertyTable &TFeedBackTrackBar::StreamedFields() const
{
    using namespace PropertyRows;
    // The table holds fields streamed with the control but not published; here that is only the
    // action list.
    static const TPropertyTable fields{
        ActionList("ZentFuncoes"),
    };
    return fields;
}

TFeedBackTrackBar::TFeedBackTrackBar(QWidget *parent) : TFBTrack(parent) {}

void TFeedBackTrackBar::LoadRecord(const TTrackBars &record, const ControlRecordContext &context)
{
    // objectName must already hold the control's name here, or the hint ends in an empty name.
    SetHint(QStringLiteral("TrackBar: ") + objectName());
    LoadBinding(record);
    SetOrientacao(FromStoredCode<TTrackBarOrientation>(record.orientacao));
    // Bounds and the two lengths pass through the context so that they show at the zoom.
    // StoreRecord reads them back with RecordLength.
    ShowRecordBounds(record, context);
    ShowRecordLength("Raio", record.raio, context);
    ShowRecordLength("BarWidth", record.barwidth, context);
    SetColorBar(record.barcolor);
    SetColorThumb(record.thumbcolor);
    SetColorCompletedBar(record.fbcolor);
    SetColorBorder(record.BorderColor);
    // If the picture does not load, ThumbImage and ThumbPNGImage both keep their previous values,
    // so the record's image name is dropped.
    const QImage thumb = context.loadPicture(record.thumbimage);
    if (!thumb.isNull()) {
        SetThumbImage(record.thumbimage);
        SetThumbPNGImage(thumb);
    }
    // Timer settings are not in the record, so each load resets them to 2000 ms and disabled.
    SetTimerInterval(2000);
    SetTimerEnabled(false);
}

void TFeedBackTrackBar::StoreRecord(TTrackBars &record, const ControlRecordContext &context) const
{
    // funcao, subfuncao, style, layout, state and fbstyle stay 0.
    StoreBinding(record);
    StoreRecordBounds(record, context);
    // Orientation is stored as the code that FromStoredCode reads on load.
    record.orientacao = StoredCode(Orientacao());
    record.raio = RecordLength("Raio", context);
    record.barcolor = ColorBar();
    record.thumbcolor = ColorThumb();
    record.fbcolor = ColorCompletedBar();
    record.BorderColor = ColorBorder();
    // This writes whatever ThumbImage holds. After a load whose picture failed, that is not the
    // name the record had.
    record.thumbimage = ThumbImage();
    record.barwidth = RecordLength("BarWidth", context);
}

void TFeedBackTrackBar::ApplyPrototypeSettings()
{
    // A prototype gets a 40 by 9 size and FeedBackRate 10, not the table's 50.
    resize(40, 9);
    SetMonitoramento(QStringLiteral("Nenhum"));
    SetFeedBackRate(10);
}

/*
 * Builds the table of screen object kinds once from per-kind data, binding each row to its array
 * in ScreenObjectArrays and numbering it. It also looks kinds up by control class or by file
 * element, and counts a screen's objects. VisitObjectArray and VisitRecordType pick a kind by
 * counting through the tuple, so each row's index must match its array's place there. Lookups
 * return pointers into the one static list.
 */
#include "core/model/ScreenObjectKinds.h"

using namespace Qt::StringLiterals;

namespace {

using KindData = std::array<ScreenObjectKindData, ScreenObjectKindCount>;

// Binds each row of data to the array at its position in ScreenObjectArrays.
template <std::size_t... I>
QList<ScreenObjectKind> makeRows(const KindData &data, std::index_sequence<I...>)
{
    // The pack expands to one MakeScreenObjectKind call per index, so data[I] gets the accessors
    // of the I-th member pointer; the rows given below must therefore follow the tuple's order
    // exactly.
    QList<ScreenObjectKind> rows{MakeScreenObjectKind<std::get<I>(ScreenObjectArrays)>(data[I])...};
    // MakeScreenObjectKind leaves index at 0, so it is set here from the list position, which
    // equals I.
    for (qsizetype i = 0; i < rows.size(); ++i)
        rows[i].index = i;
    return rows;
}

} // namespace

// The function-local static is built on the first call and lives for the run, so the references
// and pointers the lookups hand out stay valid.
const QList<ScreenObjectKind> &ScreenObjectKinds()
{
    // One row per kind, in the order of ScreenObjectArrays.
    static const QList<ScreenObjectKind> kinds = makeRows(
        KindData{{
            {.className = "TPNGButton", .prefix = u"Botao_"_s, .element = u"BOTAO"_s, .hintLabel = u"Botao: "_s,
             .hintShown = true, .paletteSlot = 1, .paletteHint = u"Inserir Botão"_s,
             .paletteIcon = u"insert-button"_s, .paletteSampleCaption = u"OK"_s, .simulatorRank = 0, .problemKind = 0},
            {.className = "TPNGFeedBack", .prefix = u"BotaoFB_"_s, .element = u"BOTAOFB"_s, .hintLabel = u"Botao: "_s,
             .hintShown = true, .paletteSlot = 3, .paletteHint = u"Inserir Botão de FeedBack"_s,
             .paletteIcon = u"checkbox"_s, .paletteSampleCaption = u"On"_s, .simulatorRank = 3, .problemKind = 1},
            {.className = "TFeedBackTrackBar", .prefix = u"FBTrack_"_s, .element = u"TRACKBAR"_s,
             .hintLabel = u"TrackBar: "_s, .hintShown = false, .paletteSlot = 5, .paletteHint = u"Inserir Slider"_s,
             .paletteIcon = u"view-media-equalizer"_s, .usualSize = {64, 20}, .simulatorRank = 4,
             .problemKind = 2},
            {.className = "TNImage", .prefix = u"Camera_"_s, .element = u"CAMERA"_s, .hintLabel = u"Camera: "_s,
             .hintShown = true, .paletteSlot = 2, .paletteHint = u"Inserir Câmera de Monitoramento"_s,
             .paletteIcon = u"camera-web"_s, .usualSize = {60, 60}, .simulatorRank = 1, .problemKind = 4},
            {.className = "TKivWebBrowserPanel", .prefix = u"Web_"_s, .element = u"WEB"_s, .hintLabel = u"Web: "_s,
             .hintShown = true, .paletteSlot = 4, .paletteHint = u"Inserir Página de Web"_s,
             .paletteIcon = u"text-html"_s, .simulatorRank = 2, .problemKind = 3},
            {.className = "TSimpleClock", .prefix = u"clock_"_s, .element = u"CLOCK"_s, .hintLabel = u"Relógio: "_s,
             .hintShown = false, .paletteSlot = 6, .paletteHint = u"Inserir Relógio"_s, .paletteIcon = u"clock"_s,
             .usualSize = {64, 24}, .simulatorRank = 5, .problemKind = 7},
            {.className = "TBatteryMonitor", .prefix = u"battery_"_s, .element = u"BATTERY"_s,
             .hintLabel = u"Bateria: "_s, .hintShown = false, .paletteSlot = 7,
             .paletteHint = u"Inserir Medidor de Bateria"_s, .paletteIcon = u"battery-100"_s,
             .usualSize = {28, 48}, .simulatorRank = 6, .problemKind = 5},
            {.className = "TWebMonitor", .prefix = u"Sinal_"_s, .element = u"WEBMONITOR"_s, .hintLabel = u"Sinal: "_s,
             .hintShown = true, .paletteSlot = 8, .paletteHint = u"Inserir Monitor de Sinal de Rede"_s,
             .paletteIcon = u"network-wireless"_s, .usualSize = {48, 40}, .simulatorRank = 7,
             .problemKind = 6},
        }},
        std::make_index_sequence<ScreenObjectKindCount>());
    return kinds;
}

const ScreenObjectKind *ScreenObjectKindOf(const QByteArray &className)
{
    // A linear search over the rows; a class name that matches no row gives null.
    for (const ScreenObjectKind &kind : ScreenObjectKinds()) {
        // QByteArray compares with the const char* by content, not by pointer.
        if (className == kind.className)
            return &kind;
    }
    return nullptr;
}

const ScreenObjectKind *ScreenObjectKindOfElement(QStringView element)
{
    for (const ScreenObjectKind &kind : ScreenObjectKinds()) {
        // An exact, case-sensitive comparison; every row has a non-empty element, so an empty text
        // matches none.
        if (element == kind.element)
            return &kind;
    }
    return nullptr;
}

qsizetype ScreenObjectCount(const TJanelas &screen)
{
    qsizetype count = 0;
    // The visitor adds each array's size; labels are not in ScreenObjectArrays, so they are never
    // counted.
    ForEachObjectArray(screen, [&](const auto &records) { count += records.size(); });
    return count;
}

#include "core/model/ScreenObjectKinds.h"

using namespace Qt::StringLiterals;

const QList<ScreenObjectKind> &ScreenObjectKinds()
{
    // One row per kind.
    static const QList<ScreenObjectKind> kinds{
        MakeScreenObjectKind<&TJanelas::botoes>({.className = "TPNGButton", .prefix = u"Botao_"_s,
            .element = u"BOTAO"_s, .hintLabel = u"Botao: "_s, .hintShown = true, .paletteSlot = 1,
            .paletteHint = u"Inserir Botão"_s, .paletteSampleCaption = u"OK"_s, .simulatorRank = 0}),
        MakeScreenObjectKind<&TJanelas::botoesfb>({.className = "TPNGFeedBack", .prefix = u"BotaoFB_"_s,
            .element = u"BOTAOFB"_s, .hintLabel = u"Botao: "_s, .hintShown = true, .paletteSlot = 3,
            .paletteHint = u"Inserir Botão de FeedBack"_s, .paletteSampleCaption = u"On"_s, .simulatorRank = 3}),
        MakeScreenObjectKind<&TJanelas::trackbars>({.className = "TFeedBackTrackBar", .prefix = u"FBTrack_"_s,
            .element = u"TRACKBAR"_s, .hintLabel = u"TrackBar: "_s, .hintShown = false, .paletteSlot = 5,
            .paletteHint = u"Inserir Slider"_s, .paletteSampleSize = {64, 20}, .simulatorRank = 4}),
        MakeScreenObjectKind<&TJanelas::cameras>({.className = "TNImage", .prefix = u"Camera_"_s,
            .element = u"CAMERA"_s, .hintLabel = u"Camera: "_s, .hintShown = true, .paletteSlot = 2,
            .paletteHint = u"Inserir Câmera de Monitoramento"_s, .simulatorRank = 1}),
        MakeScreenObjectKind<&TJanelas::webs>({.className = "TKivWebBrowserPanel", .prefix = u"Web_"_s,
            .element = u"WEB"_s, .hintLabel = u"Web: "_s, .hintShown = true, .paletteSlot = 4,
            .paletteHint = u"Inserir Página de Web"_s, .simulatorRank = 2}),
        MakeScreenObjectKind<&TJanelas::clocks>({.className = "TSimpleClock", .prefix = u"clock_"_s,
            .element = u"CLOCK"_s, .hintLabel = u"Relógio: "_s, .hintShown = false, .paletteSlot = 6,
            .paletteHint = u"Inserir Relógio"_s, .paletteSampleSize = {64, 24}, .simulatorRank = 5}),
        MakeScreenObjectKind<&TJanelas::batteries>({.className = "TBatteryMonitor", .prefix = u"battery_"_s,
            .element = u"BATTERY"_s, .hintLabel = u"Bateria: "_s, .hintShown = false, .paletteSlot = 7,
            .paletteHint = u"Inserir Medidor de Bateria"_s, .paletteSampleSize = {28, 48}, .simulatorRank = 6}),
        MakeScreenObjectKind<&TJanelas::signals_>({.className = "TWebMonitor", .prefix = u"Sinal_"_s,
            .element = u"WEBMONITOR"_s, .hintLabel = u"Sinal: "_s, .hintShown = true, .paletteSlot = 8,
            .paletteHint = u"Inserir Monitor de Sinal de Rede"_s, .paletteSampleSize = {48, 40},
            .simulatorRank = 7}),
    };
    return kinds;
}

const ScreenObjectKind *ScreenObjectKindOf(const QByteArray &className)
{
    for (const ScreenObjectKind &kind : ScreenObjectKinds()) {
        if (className == kind.className)
            return &kind;
    }
    return nullptr;
}

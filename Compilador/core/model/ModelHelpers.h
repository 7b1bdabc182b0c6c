#pragma once

#include "platform/types/ControlEnums.h"
#include "core/model/Types_Zent.h"

#include <QPair>

// Fixed two-way mappings between the controls' enumerated settings and the
// integers the model and the project file keep. An integer outside a mapping
// reads as the setting's fallback.

// 2 and 3 stay, anything else becomes 2; used on reading and on writing.
int NormalizeExcludeState(int state);

int FontStylesToInt(TFontStyles styles);
TFontStyles IntToFontStyles(int value);

int SliderOrientationToInt(TTrackBarOrientation orientation);
TTrackBarOrientation IntToSliderOrientation(int value);

int PNGButtonStyleToInt(TPNGButtonStyle style);
TPNGButtonStyle IntToPNGButtonStyle(int value);

int PNGFeedBackStyleToInt(TPNGFeedBackStyle style);
TPNGFeedBackStyle IntToPNGFeedBackStyle(int value);

int PNGButtonLayoutToInt(TPNGButtonLayout layout);
TPNGButtonLayout IntToPNGButtonLayout(int value);

int PNGFeedBackLayoutToInt(TPNGFeedBackLayout layout);
TPNGFeedBackLayout IntToPNGFeedBackLayout(int value);

// Stored inverted with respect to the enumeration: picture 1, text 0.
int FeedBackToInt(TFeedBack feedBack);
TFeedBack IntToFeedBack(int value);

int DateTimeKindToInt(TDateTimeKind kind);
TDateTimeKind IntToDateTimeKind(int value);

// Shown 2, hidden 3.
int ShowPercToInt(TShowPerc show);
TShowPerc IntToShowPerc(int value);

int ShowSignalToInt(TShowSignal show);
TShowSignal IntToShowSignal(int value);

int BatteryOrientationToInt(TBatteryOrientation orientation);
TBatteryOrientation IntToBatteryOrientation(int value);

int AcaoToInt(TAcao acao);
TAcao IntToAcao(int value);

// Module type codes: family times 100 plus subtype.
QPair<int, int> SplitModelCode(int code);
bool IsFourChannelModel(int code);
// Functions per output of an IR/serial model.
int IrFunctionCount(int code);
// Index of the first scheduler module whose key is exactly the given one; -1
// when none.
int IndexOfRtcModule(const TModuloRTC_Geral &rtcModules, const QString &key);

// A scheduler reference (schedule number 0 to 511 and an on/off switch) kept
// in an action's two bytes: funcao has the number's low seven bits, subfuncao
// the switch in bit 0 and the number's bits 7 and 8 in its bits 6 and 7.
quint8 PackScheduleFunction(int number);
quint8 PackScheduleSubfunction(int number, int switchOn);
int UnpackScheduleIndex(int funcao, int subfuncao);
int UnpackScheduleSwitch(int subfuncao);

// The nearest integer, a half going to the even neighbour.
qint64 RoundToInt(double x);

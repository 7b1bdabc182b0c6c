#pragma once

#include <QtGlobal>

// Enumerated settings of the screen controls. The model and the project file
// keep them as small integers through the mappings of ModelHelpers.h.

enum class TFontStyle : quint8 { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFontStyles)

enum class TTrackBarOrientation { trHorizontal, trVertical };
enum class TPNGButtonStyle { Caixa, Transparente };
enum class TPNGFeedBackStyle { fbCaixa, fbTransparente };
enum class TPNGButtonLayout { Acima, Abaixo, Esquerda, Direita, Fundo };
enum class TPNGFeedBackLayout { fbAcima, fbAbaixo, fbEsquerda, fbDireita, fbFundo };
enum class TFeedBack { fbImagem, fbTexto };
enum class TDateTimeKind { dkDate, dkTime, dkDateTime };
enum class TShowPerc { spShow, spHide };
enum class TShowSignal { sShow, sHide };
enum class TBatteryOrientation { Horizontal, Vertical };
enum class TAcao { Telas, Cena, Individual };

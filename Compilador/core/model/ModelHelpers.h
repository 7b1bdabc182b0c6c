#pragma once

#include "platform/types/ControlEnums.h"
#include "core/model/Types_Zent.h"

#include <QPair>

#include <algorithm>
#include <array>
#include <utility>

// Fixed two-way mappings between the controls' enumerated settings and the
// integers the model and the project file keep. An integer outside a mapping
// reads as the setting's fallback.

// 2 and 3 stay, anything else becomes 2; used on reading and on writing.
int NormalizeExcludeState(int state);

int FontStylesToInt(TFontStyles styles);
TFontStyles IntToFontStyles(int value);

// How an enumerated setting is kept as an integer: each value with its
// integer; the fallback is one of them. An integer outside the list reads
// as the fallback, and a value outside it is kept as the fallback's integer.
template <typename E, std::size_t N>
class StoredCodes {
public:
    constexpr StoredCodes(E fallback, const std::pair<E, int> (&pairs)[N]) : m_fallback(fallback)
    {
        std::copy(pairs, pairs + N, m_pairs.begin());
    }

    constexpr int toInt(E value) const
    {
        const std::pair<E, int> *pair = find(value);
        return pair ? pair->second : find(m_fallback)->second;
    }

    constexpr E fromInt(int code) const
    {
        for (const auto &[setting, stored] : m_pairs) {
            if (stored == code)
                return setting;
        }
        return m_fallback;
    }

private:
    constexpr const std::pair<E, int> *find(E value) const
    {
        for (const std::pair<E, int> &pair : m_pairs) {
            if (pair.first == value)
                return &pair;
        }
        return nullptr;
    }

    E m_fallback;
    std::array<std::pair<E, int>, N> m_pairs{};
};

constexpr auto StoredCodesOf(TTrackBarOrientation)
{
    using enum TTrackBarOrientation;
    return StoredCodes(trVertical, {{trHorizontal, 0}, {trVertical, 1}});
}

constexpr auto StoredCodesOf(TPNGButtonStyle)
{
    using enum TPNGButtonStyle;
    return StoredCodes(Caixa, {{Caixa, 0}, {Transparente, 1}});
}

constexpr auto StoredCodesOf(TPNGFeedBackStyle)
{
    using enum TPNGFeedBackStyle;
    return StoredCodes(fbCaixa, {{fbCaixa, 0}, {fbTransparente, 1}});
}

constexpr auto StoredCodesOf(TPNGButtonLayout)
{
    using enum TPNGButtonLayout;
    return StoredCodes(Acima, {{Acima, 0}, {Abaixo, 1}, {Esquerda, 2}, {Direita, 3}, {Fundo, 4}});
}

constexpr auto StoredCodesOf(TPNGFeedBackLayout)
{
    using enum TPNGFeedBackLayout;
    return StoredCodes(fbAcima, {{fbAcima, 0}, {fbAbaixo, 1}, {fbEsquerda, 2}, {fbDireita, 3}, {fbFundo, 4}});
}

// Stored inverted with respect to the enumeration: picture 1, text 0.
constexpr auto StoredCodesOf(TFeedBack)
{
    using enum TFeedBack;
    return StoredCodes(fbTexto, {{fbImagem, 1}, {fbTexto, 0}});
}

constexpr auto StoredCodesOf(TDateTimeKind)
{
    using enum TDateTimeKind;
    return StoredCodes(dkDateTime, {{dkDate, 0}, {dkTime, 1}, {dkDateTime, 2}});
}

// Shown 2, hidden 3.
constexpr auto StoredCodesOf(TShowPerc)
{
    using enum TShowPerc;
    return StoredCodes(spHide, {{spShow, 2}, {spHide, 3}});
}

constexpr auto StoredCodesOf(TShowSignal)
{
    using enum TShowSignal;
    return StoredCodes(sHide, {{sShow, 2}, {sHide, 3}});
}

constexpr auto StoredCodesOf(TBatteryOrientation)
{
    using enum TBatteryOrientation;
    return StoredCodes(Vertical, {{Horizontal, 0}, {Vertical, 1}});
}

constexpr auto StoredCodesOf(TAcao)
{
    using enum TAcao;
    return StoredCodes(Individual, {{Telas, 0}, {Cena, 1}, {Individual, 2}});
}

// The integer a setting is kept as, and the setting an integer reads as.
template <typename E>
constexpr int StoredCode(E value)
{
    return StoredCodesOf(value).toInt(value);
}

template <typename E>
constexpr E FromStoredCode(int code)
{
    return StoredCodesOf(E{}).fromInt(code);
}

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

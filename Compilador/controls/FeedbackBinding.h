#pragma once

#include "core/model/Types_Zent.h"

#include <QString>

#include <functional>
#include <optional>

// The binding of a feedback button or a slider to one channel of a module,
// and how a channel value becomes what the control shows.

// A channel number that stands for a free monitoring text instead of a channel.
inline constexpr int FreeMonitoringChannel = 99;

// The free monitoring text a control keeps beside its channel binding: read,
// it describes the binding; written, it is kept only for a free-text binding.
class TMonitoringText {
public:
    explicit TMonitoringText(const QString &initial = QString()) : m_text(initial) {}
    // The kept text for a free-text binding; else the module and the channel
    // counted from 1 ("Dimmer 1 | Canal: 3"); else "Nenhum".
    QString Read(int canal, const QString &module) const;
    void Write(int canal, const QString &text);
    QString Stored() const { return m_text; }

private:
    QString m_text;
};

// The binding fields the push button, the feedback button and the slider
// share: the command they stand for (module, function, description, the
// continuous flag, the module type, the scene target) and, for the two that
// show a channel, that channel and its module's row in the feedback table.
// Each control starts from its own values.
struct TControlBinding {
    int funcao = -1;
    int subFuncao = -1;
    int pntCena = -1;
    QString modulo;
    QString descricao;
    int continuo = 0;
    int tipo = 0;
    int canal = -1;
    int moduloIndex = -1;
    TMonitoringText monitoring;

    QString Monitoramento() const { return monitoring.Read(canal, modulo); }
    // Kept only for a free-text binding (channel 99); cleared otherwise.
    void SetMonitoramento(const QString &text) { monitoring.Write(canal, text); }
};

// What a module's channel value (0 to 250 for a dimmer) shows as: the value
// divided by 2.5 and rounded up, so 250 shows 100 and 1 shows 1.
int FeedbackPercent(int value);

// The kind of value a module type code shows: 1 on/off, 2 percent.
inline int FeedbackValueKind(int moduleType) { return moduleType / 100; }

// Reads the value a module last reported for one of its channels; nothing
// when the module or the channel is not in the table. The simulator gives
// the controls a reader over its module feedback table.
using TFeedbackChannelReader = std::function<std::optional<quint8>(int moduleIndex, int channel)>;

// The channel value as a percentage; nothing when the reader has no value or
// fails (nothing it throws leaves here).
std::optional<int> ReadFeedbackPercent(const TFeedbackChannelReader &reader, int moduleIndex, int channel);

// A level of 0 to 100 as a dimmer module takes it (0 to 250), rounded up.
int ModuleLevelOfPercent(int percent);

// Channel `channel` of row `moduleIndex`; nothing for a row or a channel
// outside the table (a missing module, no channel, a free-text binding).
std::optional<quint8> ReadFeedbackTable(const TModulosFeedBackGeral &table, int moduleIndex, int channel);

#pragma once

#include "core/model/Types_Zent.h"

#include <QString>

#include <functional>
#include <optional>
#include <utility>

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

// The binding and the action list as a bound control keeps them, with the
// accessors its properties name. A control publishes or streams the fields it
// has, under these names or under names of its own for the same fields.
class BoundControlFields {
public:
    BoundControlFields() = default;
    explicit BoundControlFields(TControlBinding initial) : m_binding(std::move(initial)) {}

    const TControlBinding &Binding() const { return m_binding; }
    int Funcao() const { return m_binding.funcao; }
    void SetFuncao(int value) { m_binding.funcao = value; }
    int SubFuncao() const { return m_binding.subFuncao; }
    void SetSubFuncao(int value) { m_binding.subFuncao = value; }
    int PntCena() const { return m_binding.pntCena; }
    void SetPntCena(int value) { m_binding.pntCena = value; }
    QString Modulo() const { return m_binding.modulo; }
    void SetModulo(const QString &name) { m_binding.modulo = name; }
    QString Descricao() const { return m_binding.descricao; }
    void SetDescricao(const QString &text) { m_binding.descricao = text; }
    int Continuo() const { return m_binding.continuo; }
    void SetContinuo(int value) { m_binding.continuo = value; }
    int Tipo() const { return m_binding.tipo; }
    void SetTipo(int type) { m_binding.tipo = type; }
    int CanalP() const { return m_binding.canal; }
    void SetCanalP(int channel) { m_binding.canal = channel; }
    int ModuloIdx() const { return m_binding.moduloIndex; }
    void SetModuloIdx(int index) { m_binding.moduloIndex = index; }
    QString Monitoramento() const { return m_binding.Monitoramento(); }
    // Kept only for a free-text binding (CanalP 99); cleared otherwise.
    void SetMonitoramento(const QString &text) { m_binding.SetMonitoramento(text); }

    // The actions the control runs when it is pressed.
    TGFuncoes ZentFuncoes() const { return m_zentFuncoes; }
    void SetZentFuncoes(const TGFuncoes &actions) { m_zentFuncoes = actions; }

    // The binding and the action list in a screen record: the scene, module,
    // description, continuous flag and type, the actions and, in the record
    // of a control that shows a channel, the channel, its module's row and
    // the monitoring text (read after the channel it depends on).
    template <class Record>
    void LoadBinding(const Record &record)
    {
        SetPntCena(record.pntcena);
        SetModulo(record.modulo);
        SetDescricao(record.descricao);
        SetContinuo(record.continuo);
        SetTipo(record.tipo);
        SetZentFuncoes(record.acoes);
        if constexpr (requires { record.canal; }) {
            SetCanalP(record.canal);
            SetModuloIdx(record.moduloidx);
            SetMonitoramento(record.monitoramento);
        }
    }
    template <class Record>
    void StoreBinding(Record &record) const
    {
        record.pntcena = PntCena();
        record.modulo = Modulo();
        record.descricao = Descricao();
        record.continuo = Continuo();
        record.tipo = Tipo();
        record.acoes = ZentFuncoes();
        if constexpr (requires { record.canal; }) {
            record.canal = CanalP();
            record.moduloidx = ModuloIdx();
            record.monitoramento = Monitoramento();
        }
    }

protected:
    TControlBinding m_binding;
    TGFuncoes m_zentFuncoes;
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

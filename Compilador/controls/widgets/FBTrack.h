#pragma once

#include "controls/widgets/AdvNTBar.h"
#include "controls/FeedbackBinding.h"
#include "controls/SimpleTimer.h"
#include "core/model/Types_Zent.h"

#include <memory>

// The slider bound to a module channel: the binding fields, the light timer
// that polls the channel once started, the pause of that polling while the
// pointer holds the slider, the action list and the order badge.
class TFBTrack : public TAdvNTBar {
    Q_OBJECT
public:
    explicit TFBTrack(QWidget *parent = nullptr);
    ~TFBTrack() override;

    // Polling period in ms.
    quint32 TimerInterval() const { return m_timerInterval; }
    void SetTimerInterval(quint32 interval);
    bool TimerEnabled() const { return m_timerEnabled; }
    void SetTimerEnabled(bool enabled);
    // Handler of the polling timer; given to the timer at once when it exists.
    const TSimpleTimer::TNotifyEvent &OnTimer() const { return m_onTimer; }
    void SetOnTimer(TSimpleTimer::TNotifyEvent handler);
    // The polling timer, once StartFeedback made it.
    TSimpleTimer *LightTimer() const { return m_timer.get(); }

    // The binding.
    int CanalP() const { return m_canalP; }
    void SetCanalP(int channel) { m_canalP = channel; }
    int ModuloIdx() const { return m_moduloIdx; }
    void SetModuloIdx(int index) { m_moduloIdx = index; }
    QString Modulo() const { return m_modulo; }
    void SetModulo(const QString &name) { m_modulo = name; }
    QString Descricao() const { return m_descricao; }
    void SetDescricao(const QString &text) { m_descricao = text; }
    int Continuo() const { return m_continuo; }
    void SetContinuo(int value) { m_continuo = value; }
    int Tipo() const { return m_tipo; }
    void SetTipo(int type) { m_tipo = type; }
    int PntCena() const { return m_pntCena; }
    void SetPntCena(int value) { m_pntCena = value; }
    QString Monitoramento() const { return m_monitoring.Read(m_canalP, m_modulo); }
    // Kept only for a free-text binding (CanalP 99); cleared otherwise.
    void SetMonitoramento(const QString &text) { m_monitoring.Write(m_canalP, text); }
    // Number of coming polls that leave the position alone (after the user
    // moved the slider and its value was sent).
    int Executou() const { return m_executou; }
    void SetExecutou(int count) { m_executou = count; }

    TGFuncoes ZentFuncoes() const { return m_zentFuncoes; }
    void SetZentFuncoes(const TGFuncoes &actions) { m_zentFuncoes = actions; }

    // Starts a bound slider (module name and channel set): a light timer with
    // TimerInterval and OnTimer, made once and enabled whatever TimerEnabled
    // says. Repaints in every case.
    Q_INVOKABLE void StartFeedback();

signals:
    void OnMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);
    void OnMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);

protected:
    void PaintOverlay(QPainter &painter) override;
    // Polling pauses while the pointer holds the slider.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::unique_ptr<TSimpleTimer> m_timer;
    TSimpleTimer::TNotifyEvent m_onTimer;
    quint32 m_timerInterval = 2000;
    bool m_timerEnabled = false;
    int m_canalP = -1;
    int m_moduloIdx = -1;
    QString m_modulo;
    QString m_descricao;
    int m_continuo = 1;
    int m_tipo = -1;
    int m_pntCena = -1;
    TMonitoringText m_monitoring{QStringLiteral("Nenhum")};
    int m_executou = 0;
    TGFuncoes m_zentFuncoes;
};

#pragma once

#include "controls/ControlRecordContext.h"
#include "controls/FeedbackBinding.h"
#include "controls/widgets/PictureButton.h"
#include "controls/SimpleTimer.h"
#include "platform/types/ControlEnums.h"
#include "core/model/Types_Zent.h"

#include <QImage>

#include <memory>

// The text a feedback button appends to its caption: with the text mode and a
// started button, the percentage ("40%") for kind 2, " " + the on or off word
// for kind 1; otherwise nothing.
QString FeedbackStateText(TFeedBack mode, int valueKind, int value, const QString &textoOn, const QString &textoOff);

// The screen button that also shows the state of one module channel: an on and
// an off picture, and optionally a state text after its caption. Like the push
// button it carries an action list that the simulator runs when it is pressed.
// It is passive until Ativar starts its polling light timer.
class TPNGFeedBack : public TPictureButton {
    Q_OBJECT
    Q_PROPERTY(QString Monitoramento READ Monitoramento WRITE SetMonitoramento)
    Q_PROPERTY(TPNGFeedBackLayout ButtonLayout READ ButtonLayout WRITE SetButtonLayout)
    Q_PROPERTY(QImage ImageOn READ ImageOn WRITE SetImageOn)
    Q_PROPERTY(QImage ImageOff READ ImageOff WRITE SetImageOff)
    Q_PROPERTY(TPNGFeedBackStyle ButtonStyle READ ButtonStyle WRITE SetButtonStyle)
    Q_PROPERTY(TFeedBack FeedBackMode READ FeedBackMode WRITE SetFeedBackMode)
    Q_PROPERTY(QString TextoOn READ TextoOn WRITE SetTextoOn)
    Q_PROPERTY(QString TextoOff READ TextoOff WRITE SetTextoOff)
    Q_PROPERTY(QString ImagemOnP READ ImagemOnP WRITE SetImagemOnP)
    Q_PROPERTY(QString ImagemOffP READ ImagemOffP WRITE SetImagemOffP)
    Q_PROPERTY(QString ModuloP READ ModuloP WRITE SetModuloP)
    Q_PROPERTY(int ModuloIndex READ ModuloIndex WRITE SetModuloIndex)
    Q_PROPERTY(int CanalP READ CanalP WRITE SetCanalP)
    Q_PROPERTY(int TipoP READ TipoP WRITE SetTipoP)
    Q_PROPERTY(int ValorFeed READ ValorFeed WRITE SetValorFeed)

public:
    explicit TPNGFeedBack(QWidget *parent = nullptr);

    // The kind's screen record: read into the control (all but its name,
    // hint, ids and order, which the screen codec sets) and written back.
    void LoadRecord(const TBotoesFB &record, const ControlRecordContext &context);
    void StoreRecord(TBotoesFB &record, const ControlRecordContext &context) const;
    void ApplyPrototypeSettings() override;

    // Running: bound to its module's row of the feedback table, polling it
    // (Ativar); a press runs the action list, repeated while a continuous
    // button is held down.
    void StartRunning(ControlRunner &runner) override;
    bool ShowsModuleFeedback() const override { return true; }
    // Sets ValorFeed to the channel value as a percentage.
    void PollFeedback(const TFeedbackChannelReader &reader) override;
    ~TPNGFeedBack() override;

    static const TPropertyTable &PropertyTable();
    const TPropertyTable &PublishedProperties() const override { return PropertyTable(); }
    const TPropertyTable &StreamedFields() const override;

    TPNGFeedBackStyle ButtonStyle() const { return m_buttonStyle; }
    void SetButtonStyle(TPNGFeedBackStyle style);
    TPNGFeedBackLayout ButtonLayout() const { return m_buttonLayout; }
    void SetButtonLayout(TPNGFeedBackLayout layout);

    QImage ImageOn() const { return m_imageOn; }
    void SetImageOn(const QImage &image);
    QImage ImageOff() const { return m_imageOff; }
    void SetImageOff(const QImage &image);
    // Drops both pictures and their file names.
    Q_INVOKABLE void ApagaImagem();
    QString ImagemOnP() const { return m_imagemOnP; }
    void SetImagemOnP(const QString &fileName) { m_imagemOnP = fileName; }
    QString ImagemOffP() const { return m_imagemOffP; }
    void SetImagemOffP(const QString &fileName) { m_imagemOffP = fileName; }

    TFeedBack FeedBackMode() const { return m_feedBackMode; }
    void SetFeedBackMode(TFeedBack mode) { m_feedBackMode = mode; }
    QString TextoOn() const { return m_textoOn; }
    void SetTextoOn(const QString &text) { m_textoOn = text; }
    QString TextoOff() const { return m_textoOff; }
    void SetTextoOff(const QString &text) { m_textoOff = text; }

    // The binding's module, its row in the feedback table and its type, under
    // the names this button publishes them by.
    QString ModuloP() const { return Modulo(); }
    void SetModuloP(const QString &name) { SetModulo(name); }
    int ModuloIndex() const { return ModuloIdx(); }
    void SetModuloIndex(int index) { SetModuloIdx(index); }
    int TipoP() const { return Tipo(); }
    void SetTipoP(int type) { SetTipo(type); }

    // The last value shown: 0 off, otherwise on; a percentage for dimmers.
    int ValorFeed() const { return m_valorFeed; }
    // A different value sets the off state for 0 and below and repaints.
    void SetValorFeed(int value);
    bool OffState() const { return m_off; }
    // TipoP div 100 as taken by the last Ativar; -1 before the first.
    int ValueKind() const { return m_valueKind; }

    // Handler of the polling timer; it reaches the timer at the first Ativar.
    const TSimpleTimer::TNotifyEvent &OnTimer() const { return m_onTimer; }
    void SetOnTimer(TSimpleTimer::TNotifyEvent handler) { m_onTimer = std::move(handler); }
    // The polling timer, once Ativar made it.
    TSimpleTimer *LightTimer() const { return m_timer.get(); }

    // Starts a bound button (channel and module index set): a 2000 ms light
    // timer with OnTimer, made once. Every call shows the off state with
    // value 0 and takes the value kind from TipoP.
    Q_INVOKABLE void Ativar();

    // Caption and state text, as Paint draws them.
    QString DisplayText() const;
    // The picture of the state: the off picture in the off state when there
    // is one, else the on picture when it is not empty, else the off picture.
    const QImage &StatePicture() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TPNGFeedBackStyle m_buttonStyle = TPNGFeedBackStyle::fbCaixa;
    TPNGFeedBackLayout m_buttonLayout = TPNGFeedBackLayout::fbAcima;
    QImage m_imageOff;
    QImage m_imageOn;
    TSimpleTimer::TNotifyEvent m_onTimer;
    int m_valorFeed = -1;
    int m_valueKind = -1;
    QString m_textoOn = QStringLiteral("On");
    QString m_textoOff = QStringLiteral("Off");
    TFeedBack m_feedBackMode = TFeedBack::fbTexto;
    std::unique_ptr<TSimpleTimer> m_timer;
    bool m_off = true;
    QString m_imagemOnP;
    QString m_imagemOffP;
};

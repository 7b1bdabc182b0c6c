#pragma once

#include "controls/ControlRecordContext.h"
#include "controls/widgets/FBTrack.h"

// The screen slider: a bar with a round thumb that sets and shows the level of
// one dimmer channel. This class publishes the properties; the look and the
// binding live in its bases. Passive until StartFeedback.
class TFeedBackTrackBar : public TFBTrack {
    Q_OBJECT
    Q_PROPERTY(TColor ColorBar READ ColorBar WRITE SetColorBar)
    Q_PROPERTY(TColor ColorCompletedBar READ ColorCompletedBar WRITE SetColorCompletedBar)
    Q_PROPERTY(TColor ColorThumb READ ColorThumb WRITE SetColorThumb)
    Q_PROPERTY(TColor ColorBorder READ ColorBorder WRITE SetColorBorder)
    Q_PROPERTY(int BarWidth READ BarWidth WRITE SetBarWidth)
    Q_PROPERTY(QString ThumbImage READ ThumbImage WRITE SetThumbImage)
    Q_PROPERTY(int HelpContext READ HelpContext WRITE SetHelpContext)
    Q_PROPERTY(int Maximo READ Maximo WRITE SetMaximo)
    Q_PROPERTY(int Minimo READ Minimo WRITE SetMinimo)
    Q_PROPERTY(QString Monitoramento READ Monitoramento WRITE SetMonitoramento)
    Q_PROPERTY(TTrackBarOrientation Orientacao READ Orientacao WRITE SetOrientacao)
    Q_PROPERTY(bool ParentCtl3D READ ParentCtl3D WRITE SetParentCtl3D)
    Q_PROPERTY(int PageSize READ PageSize WRITE SetPageSize)
    Q_PROPERTY(int Posicao READ Posicao WRITE SetPosicao)
    Q_PROPERTY(int Raio READ Raio WRITE SetRaio)
    Q_PROPERTY(bool ShowFocus READ ShowFocus WRITE SetShowFocus)
    Q_PROPERTY(int TabOrder READ TabOrder WRITE SetTabOrder)
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)
    Q_PROPERTY(int CanalP READ CanalP WRITE SetCanalP)
    Q_PROPERTY(int Continuo READ Continuo WRITE SetContinuo)
    Q_PROPERTY(QString Descricao READ Descricao WRITE SetDescricao)
    Q_PROPERTY(int Tipo READ Tipo WRITE SetTipo)
    Q_PROPERTY(bool TimerEnabled READ TimerEnabled WRITE SetTimerEnabled)
    Q_PROPERTY(int FeedBackRate READ FeedBackRate WRITE SetFeedBackRate)
    Q_PROPERTY(quint32 TimerInterval READ TimerInterval WRITE SetTimerInterval)
    Q_PROPERTY(QString Modulo READ Modulo WRITE SetModulo)
    Q_PROPERTY(int ModuloIdx READ ModuloIdx WRITE SetModuloIdx)
    Q_PROPERTY(int PntCena READ PntCena WRITE SetPntCena)
    Q_PROPERTY(int Executou READ Executou WRITE SetExecutou)
    Q_PROPERTY(QImage ThumbPNGImage READ ThumbPNGImage WRITE SetThumbPNGImage)
    // The action list: not published, streamed with the control.
    Q_PROPERTY(TGFuncoes ZentFuncoes READ ZentFuncoes WRITE SetZentFuncoes)

public:
    explicit TFeedBackTrackBar(QWidget *parent = nullptr);

    // The kind's screen record: read into the control (all but its name,
    // hint, ids and order, which the screen codec sets) and written back.
    void LoadRecord(const TTrackBars &record, const ControlRecordContext &context);
    void StoreRecord(TTrackBars &record, const ControlRecordContext &context) const;
    void ApplyPrototypeSettings() override;
    QList<QByteArray> ZoomedLengths() const override { return {"Raio", "BarWidth"}; }

    static const TPropertyTable &PropertyTable();
    const TPropertyTable &PublishedProperties() const override { return PropertyTable(); }
    const TPropertyTable &StreamedFields() const override;
};

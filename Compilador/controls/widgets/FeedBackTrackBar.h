#pragma once

#include "controls/ControlRecordContext.h"
#include "controls/widgets/FBTrack.h"

// The screen slider: a bar with a round thumb that sets and shows the level of
// one dimmer channel. This class publishes the properties; the look and the
// binding live in its bases. Passive until StartFeedback.
class TFeedBackTrackBar : public TFBTrack {
    Q_OBJECT
    Q_PROPERTY(int Align READ Align WRITE SetAlign)
    Q_PROPERTY(int Anchors READ Anchors WRITE SetAnchors)
    Q_PROPERTY(TColor ColorBar READ ColorBar WRITE SetColorBar)
    Q_PROPERTY(TColor ColorCompletedBar READ ColorCompletedBar WRITE SetColorCompletedBar)
    Q_PROPERTY(TColor ColorThumb READ ColorThumb WRITE SetColorThumb)
    Q_PROPERTY(TColor ColorBorder READ ColorBorder WRITE SetColorBorder)
    Q_PROPERTY(int BarWidth READ BarWidth WRITE SetBarWidth)
    Q_PROPERTY(QString ThumbImage READ ThumbImage WRITE SetThumbImage)
    Q_PROPERTY(int DragCursor READ DragCursor WRITE SetDragCursor)
    Q_PROPERTY(int DragKind READ DragKind WRITE SetDragKind)
    Q_PROPERTY(int DragMode READ DragMode WRITE SetDragMode)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(int HelpContext READ HelpContext WRITE SetHelpContext)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(int Maximo READ Maximo WRITE SetMaximo)
    Q_PROPERTY(int Minimo READ Minimo WRITE SetMinimo)
    Q_PROPERTY(QString Monitoramento READ Monitoramento WRITE SetMonitoramento)
    Q_PROPERTY(TTrackBarOrientation Orientacao READ Orientacao WRITE SetOrientacao)
    Q_PROPERTY(bool ParentCtl3D READ ParentCtl3D WRITE SetParentCtl3D)
    Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE SetParentShowHint)
    Q_PROPERTY(int PageSize READ PageSize WRITE SetPageSize)
    Q_PROPERTY(int Posicao READ Posicao WRITE SetPosicao)
    Q_PROPERTY(int Raio READ Raio WRITE SetRaio)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
    Q_PROPERTY(bool ShowFocus READ ShowFocus WRITE SetShowFocus)
    Q_PROPERTY(int TabOrder READ TabOrder WRITE SetTabOrder)
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)
    Q_PROPERTY(bool Visible READ IsVisibleFlag WRITE setVisible)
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

    static const TPropertyTable &PropertyTable();
    const TPropertyTable &PublishedProperties() const override { return PropertyTable(); }
    const TPropertyTable &StreamedFields() const override;

    // Settings the framework's track bar publishes; kept so that they travel
    // with the slider, with no effect on a designed screen.
    int Align() const { return m_align; }
    void SetAlign(int align) { m_align = align; }
    int Anchors() const { return m_anchors; }
    void SetAnchors(int anchors) { m_anchors = anchors; }
    int DragCursor() const { return m_dragCursor; }
    void SetDragCursor(int cursor) { m_dragCursor = cursor; }
    int DragKind() const { return m_dragKind; }
    void SetDragKind(int kind) { m_dragKind = kind; }
    int DragMode() const { return m_dragMode; }
    void SetDragMode(int mode) { m_dragMode = mode; }
    int HelpContext() const { return m_helpContext; }
    void SetHelpContext(int context) { m_helpContext = context; }
    QString Hint() const { return m_hint; }
    void SetHint(const QString &hint) { m_hint = hint; }
    bool ParentCtl3D() const { return m_parentCtl3D; }
    void SetParentCtl3D(bool on) { m_parentCtl3D = on; }
    int PageSize() const { return m_pageSize; }
    void SetPageSize(int size) { m_pageSize = size; }
    bool ShowFocus() const { return m_showFocus; }
    void SetShowFocus(bool on) { m_showFocus = on; }
    int TabOrder() const { return m_tabOrder; }
    void SetTabOrder(int order) { m_tabOrder = order; }
    bool TabStop() const { return m_tabStop; }
    void SetTabStop(bool on) { m_tabStop = on; }

private:
    int m_align = 0;
    int m_anchors = 0x3; // akLeft, akTop
    int m_dragCursor = -12;
    int m_dragKind = 0;
    int m_dragMode = 0;
    int m_helpContext = 0;
    QString m_hint;
    bool m_parentCtl3D = true;
    int m_pageSize = 1;
    bool m_showFocus = false;
    int m_tabOrder = -1;
    bool m_tabStop = true;
};

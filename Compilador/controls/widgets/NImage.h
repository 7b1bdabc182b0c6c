#pragma once

#include "controls/ControlRecordContext.h"
#include "controls/widgets/WebImage.h"

#include <memory>

class TSimpleTimer;

// The camera of the screens: a picture fetched from Imagem, fetched again
// every Intervalo milliseconds once the simulator starts it. In the editors
// it shows the "Câmera" box until Imagem is set through its property.
class TNImage : public TWebImage {
    Q_OBJECT
    Q_PROPERTY(QString Imagem READ Imagem WRITE SetImagem)
    Q_PROPERTY(int Intervalo READ Intervalo WRITE SetIntervalo)

public:
    // A refresh period below this is taken as the default when the camera starts.
    static constexpr int MinimumInterval = 200;
    static constexpr int DefaultInterval = 2000;

    explicit TNImage(QWidget *parent = nullptr);

    // The kind's screen record: read into the control (all but its name,
    // hint, ids and order, which the screen codec sets) and written back.
    void LoadRecord(const TCamera &record, const ControlRecordContext &context);
    void StoreRecord(TCamera &record, const ControlRecordContext &context) const;
    void ApplyPrototypeSettings() override;
    // A new camera of a screen editor starts with the defaults of
    // InitDefaults but its size: the editor gives one drawn too small the
    // kind's usual size, 60 x 60 in the project's pixels whatever the zoom.
    void PrepareNewControl() override { SetCommonDefaults(); }

    void StartRunning(ControlRunner &runner) override;
    ~TNImage() override;

    static const TPropertyTable &PropertyTable();
    const TPropertyTable &PublishedProperties() const override { return PropertyTable(); }

    QString Imagem() const { return m_imagem; }
    // A new, non-empty address is stored and fetched at once. A camera read
    // from a stream (a paste) only stores it, as one read from its screen
    // record does, and so shows what that one shows: its box, at once.
    void SetImagem(const QString &address);
    // Stores the address without fetching (screen records, simulator).
    void StoreImagem(const QString &address) { m_imagem = address; }

    int Intervalo() const { return m_intervalo; }
    // A running camera's timer takes the new period.
    void SetIntervalo(int ms);

    // Defaults of a new camera: stopped, stretched picture, a period of 0
    // becomes 2000 ms and a camera of 10 x 10 pixels or less becomes 60 x 60
    // (a screen editor sizes it in the project's pixels instead, see
    // PrepareNewControl).
    void InitDefaults();
    // Defaults of a camera read from a screen record: the same without the
    // resizing; the next paint shows which address the camera has.
    void InitAfterLoad();

    // Fetches the picture now and then every Intervalo milliseconds (2000
    // when below 200) while the camera runs.
    void StartCamera();
    void StopCamera();
    bool Running() const { return m_running; }

    // The refresh timer; null until the camera is first started.
    const TSimpleTimer *RefreshTimer() const { return m_timer.get(); }
    // True until the paint that shows the address text has run.
    bool DefinitionTextPending() const { return m_definitionTextPending; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void SetCommonDefaults();
    void RefreshTick();

    std::unique_ptr<TSimpleTimer> m_timer;
    QString m_imagem;
    bool m_running = false;
    int m_intervalo = 0;
    bool m_definitionTextPending = false;
};

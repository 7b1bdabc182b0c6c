#pragma once

#include "controls/ControlRecordContext.h"
#include "controls/FeedbackBinding.h"
#include "controls/widgets/PictureButton.h"
#include "platform/types/ControlEnums.h"
#include "core/model/Types_Zent.h"

#include <QImage>

// The push button of the screens: a PNG picture and a caption in a box or on
// a transparent background, with hover and pressed looks, carrying the action
// list that the simulator runs when it is pressed. It does nothing by itself
// when clicked.
class TPNGButton : public TPictureButton {
    Q_OBJECT
    Q_PROPERTY(TPNGButtonLayout ButtonLayout READ ButtonLayout WRITE SetButtonLayout)
    Q_PROPERTY(QImage ImageNormal READ ImageNormal WRITE SetImageNormal)
    Q_PROPERTY(QImage ImageDown READ ImageDown WRITE SetImageDown)
    Q_PROPERTY(QImage ImageOver READ ImageOver WRITE SetImageOver)
    Q_PROPERTY(TPNGButtonStyle ButtonStyle READ ButtonStyle WRITE SetButtonStyle)
    Q_PROPERTY(QString Texto READ Texto WRITE SetTexto)
    Q_PROPERTY(TAcao Comando READ Comando WRITE SetComando)
    Q_PROPERTY(QString Acao READ Acao WRITE SetAcao)
    Q_PROPERTY(QString ImagemP READ ImagemP WRITE SetImagemP)
    // The rest of the single command's binding: not published, streamed with
    // the control.
    Q_PROPERTY(int Funcao READ Funcao WRITE SetFuncao)
    Q_PROPERTY(int SubFuncao READ SubFuncao WRITE SetSubFuncao)
    Q_PROPERTY(QString Modulo READ Modulo WRITE SetModulo)
    Q_PROPERTY(int Tipo READ Tipo WRITE SetTipo)

public:
    explicit TPNGButton(QWidget *parent = nullptr);

    // The kind's screen record: read into the control (all but its name,
    // hint, ids and order, which the screen codec sets) and written back.
    void LoadRecord(const TBotoes &record, const ControlRecordContext &context);
    void StoreRecord(TBotoes &record, const ControlRecordContext &context) const;
    void ApplyPrototypeSettings() override;

    // Running: a press reports to the runner and runs the action list; held
    // down, a continuous button repeats it.
    void StartRunning(ControlRunner &runner) override;

    static const TPropertyTable &PropertyTable();
    const TPropertyTable &PublishedProperties() const override { return PropertyTable(); }
    const TPropertyTable &StreamedFields() const override;

    TPNGButtonStyle ButtonStyle() const { return m_buttonStyle; }
    void SetButtonStyle(TPNGButtonStyle style);
    TPNGButtonLayout ButtonLayout() const { return m_buttonLayout; }
    void SetButtonLayout(TPNGButtonLayout layout);

    QImage ImageNormal() const { return m_imageNormal; }
    void SetImageNormal(const QImage &image);
    QImage ImageDown() const { return m_imageDown; }
    void SetImageDown(const QImage &image);
    QImage ImageOver() const { return m_imageOver; }
    void SetImageOver(const QImage &image);
    QImage DisabledImage() const;
    // Drops the picture and its file name.
    Q_INVOKABLE void ApagaImagem();

    // The single command.
    TAcao Comando() const { return m_comando; }
    // A different kind resets the single command.
    void SetComando(TAcao kind);
    // The single command's description; writing it does nothing.
    QString Acao() const { return m_binding.descricao; }
    void SetAcao(const QString &) {}

    QString ImagemP() const { return m_imagemP; }
    void SetImagemP(const QString &fileName) { m_imagemP = fileName; }
    QString Texto() const { return m_texto; }
    void SetTexto(const QString &text) { m_texto = text; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void EnabledChanging(bool enabled) override;

private:
    const QImage &CurrentPicture() const;

    TPNGButtonStyle m_buttonStyle = TPNGButtonStyle::Caixa;
    TPNGButtonLayout m_buttonLayout = TPNGButtonLayout::Acima;
    QImage m_imageDown;
    QImage m_imageNormal;
    QImage m_imageDisabled;
    QImage m_imageOver;
    QString m_imagemP;
    QString m_texto;
    TAcao m_comando = TAcao::Telas;
};

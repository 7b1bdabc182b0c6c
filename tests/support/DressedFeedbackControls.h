#pragma once

// A feedback button and a slider with every streamed property and binding
// field away from what a new control has, for the copy tests. Needs zentui.

#include "PixelChecks.h"

#include "controls/widgets/FeedBackTrackBar.h"
#include "controls/widgets/PNGFeedBack.h"
#include "platform/widgets/SystemColors.h"

namespace zenttest {

inline TGFuncoes TwoActions()
{
    TFuncoes first;
    first.acao = 2;
    first.funcao = 1;
    first.subfuncao = 125;
    first.modulo = QStringLiteral("Dimmer01");
    first.tipo = 201;
    TFuncoes second;
    second.acao = 4;
    second.funcao = 300;
    return {first, second};
}

inline void DressFeedbackButton(TPNGFeedBack &b)
{
    b.setObjectName(QStringLiteral("BotaoFB_3"));
    b.setGeometry(20, 30, 64, 48);
    QFont font = b.font();
    font.setPixelSize(12);
    font.setItalic(true);
    b.setFont(font);
    b.SetButtonLayout(TPNGFeedBackLayout::fbDireita);
    b.SetCaption(QStringLiteral("Luz da varanda"));
    b.SetImageOn(Solid(QSize(6, 5), Qt::yellow));
    b.SetImageOff(Solid(QSize(5, 6), Qt::darkGray));
    b.SetButtonStyle(TPNGFeedBackStyle::fbTransparente);
    b.SetFeedBackMode(TFeedBack::fbImagem);
    b.SetParentShowHint(false);
    b.SetShowHint(true);
    b.SetColor(0x00102030);
    b.SetFontColor(clRed);
    b.SetFontSize(11);
    b.SetFontType(QStringLiteral("DejaVu Sans"));
    b.SetTextoOn(QStringLiteral("Ligada"));
    b.SetTextoOff(QStringLiteral("Desligada"));
    b.SetImagemOnP(QStringLiteral("F_1_2_3.png"));
    b.SetImagemOffP(QStringLiteral("F_1_2_4.png"));
    b.SetModuloP(QStringLiteral("Relé sala"));
    b.SetModuloIndex(3);
    b.SetCanalP(FreeMonitoringChannel);
    b.SetMonitoramento(QStringLiteral("Temperatura | Sala"));
    b.SetTipoP(101);
    b.SetZentFuncoes(TwoActions());
    b.SetValorFeed(37);
    b.SetDescricao(QStringLiteral("Varanda"));
    b.SetContinuo(1);
    b.SetPntCena(5);
}

inline void DressSlider(TFeedBackTrackBar &s)
{
    s.setObjectName(QStringLiteral("FBTrack_2"));
    // Horizontal, and thick enough for its thumb: painting keeps this size.
    s.SetOrientacao(TTrackBarOrientation::trHorizontal);
    s.setGeometry(40, 50, 150, 44);
    s.SetRaio(20);
    s.SetAlign(2);
    s.SetAnchors(0xF);
    s.SetColorBar(0x00C0C0C0);
    s.SetColorCompletedBar(0x0000FF00);
    s.SetColorThumb(0x000000FF);
    s.SetColorBorder(0x00404040);
    s.SetBarWidth(12);
    s.SetThumbImage(QStringLiteral("TB_1_2_5.png"));
    s.SetDragCursor(-13);
    s.SetDragKind(1);
    s.SetDragMode(1);
    s.setEnabled(false);
    s.SetHelpContext(7);
    s.SetHint(QStringLiteral("Nível"));
    s.SetMaximo(200);
    s.SetMinimo(10);
    s.SetCanalP(FreeMonitoringChannel);
    s.SetMonitoramento(QStringLiteral("Temperatura"));
    s.SetParentCtl3D(false);
    s.SetParentShowHint(false);
    s.SetPageSize(5);
    s.SetPosicao(120);
    s.SetShowHint(true);
    s.SetShowFocus(true);
    s.SetTabOrder(3);
    s.SetTabStop(false);
    s.SetContinuo(0);
    s.SetDescricao(QStringLiteral("Dimmer da sala"));
    s.SetTipo(201);
    s.SetTimerEnabled(true);
    s.SetTimerInterval(3000);
    s.SetModulo(QStringLiteral("Dimmer01"));
    s.SetModuloIdx(2);
    s.SetPntCena(4);
    s.SetExecutou(2);
    s.SetThumbPNGImage(Solid(QSize(9, 9), Qt::magenta));
    s.SetZentFuncoes(TwoActions());
}

} // namespace zenttest

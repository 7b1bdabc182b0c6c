#include "designer/forms/MainInspectorSetup.h"

#include "designer/ColourPropertyNames.h"
#include "designer/forms/DsnInspector.h"

void SetUpMainInspector(TDsnInspector &inspector)
{
    TShowProps &show = inspector.ShowProps;
    show = TShowProps();
    const auto shownAs = [](bool &shown, QString &caption, const QString &text) {
        shown = true;
        caption = text;
    };
    shownAs(show.aCaption, show.aCaptionCp, QStringLiteral("Texto"));
    shownAs(show.aColor, show.aColorCp, QStringLiteral("Cor"));
    shownAs(show.aTop, show.aTopCp, QStringLiteral("Y"));
    shownAs(show.aLeft, show.aLeftCp, QStringLiteral("X"));
    shownAs(show.aWidth, show.aWidthCp, QStringLiteral("Largura"));
    shownAs(show.aHeight, show.aHeightCp, QStringLiteral("Comprimento"));
    inspector.ShowCombo = true;
    inspector.StayOnTop = true;
    inspector.HelpButton = {false, 0, QStringLiteral("&Help")};
    inspector.Position = {50, 640, 260, 400};
    inspector.Caption = QStringLiteral("Propriedades");
    inspector.Grid = {QStringLiteral("Propriedade"), QStringLiteral("Valor"), 108, 125};

    // "LowColotTo" is spelled as the controls spell it.
    inspector.SelfProps = {
        QStringLiteral("DataField|Field of Data"),
        QStringLiteral("Raio|Raio do Botão"),
        QStringLiteral("UIStyle|Numero"),
        QStringLiteral("FontColor|Cor da Fonte"),
        QStringLiteral("HighSignalColor|Cor da Banda Ativa"),
        QStringLiteral("BandColor|Cor da Banda Inativa"),
        QStringLiteral("ColorBar|Cor Fundo"),
        QStringLiteral("ColorCompletedBar|Cor FeedBack"),
        QStringLiteral("ColorThumb|Cor Thumb"),
        QStringLiteral("BorderColor|Cor da Borda"),
        QStringLiteral("GreenColorTo|Cor Nível Bom "),
        QStringLiteral("MidColorTo|Cor Nível Médio"),
        QStringLiteral("LowColotTo|Cor Nível Baixo"),
        QStringLiteral("BarWidth|Largura da Barra"),
        QStringLiteral("BorderWidth|Largura da Borda"),
        QStringLiteral("FontSize|Tamanho da Fonte"),
        QStringLiteral("FontType|Estilo da Fonte"),
        QStringLiteral("ButtonLayout|Posição do Icone"),
        QStringLiteral("ButtonStyle|Layout Botão"),
        QStringLiteral("FeedBackMode|Estilo Feedback"),
        QStringLiteral("ImageNormal|Imagem"),
        QStringLiteral("Intervalo|Intervalo"),
        QStringLiteral("Imagem|Imagem"),
        QStringLiteral("ImageOn|Image On"),
        QStringLiteral("ImageOff|Image Off"),
        QStringLiteral("ThumbImage|Imagem do Botão"),
        QStringLiteral("Funcoes|Lista de Ações"),
        QStringLiteral("Monitoramento|Monitoramento"),
        QStringLiteral("Endereco|Endereço"),
        QStringLiteral("Orientacao|Orientacao"),
        QStringLiteral("Orientation|Orientacao"),
        QStringLiteral("ShowPercentage|Mostrar Label"),
        QStringLiteral("DateFormat|Data e Hora"),
    };
    inspector.ColorProps = ColourPropertyNames();
    // Every colour is chosen through the value's button too.
    inspector.BtnProps = QStringList{
        QStringLiteral("Font"),          QStringLiteral("FontType"),      QStringLiteral("DataField"),
        QStringLiteral("Acao"),          QStringLiteral("ImageNormal"),   QStringLiteral("Funcoes"),
        QStringLiteral("ImageOn"),       QStringLiteral("ImageOff"),      QStringLiteral("SliderCompletedImage"),
        QStringLiteral("SliderImage"),   QStringLiteral("ThumbImage"),    QStringLiteral("Monitoramento"),
    } + inspector.ColorProps;
    inspector.ZoomProps = {QStringLiteral("Raio"), QStringLiteral("BarWidth"), QStringLiteral("BorderWidth"),
                           QStringLiteral("FontSize")};
    inspector.TextProps.clear();
    inspector.SetOutProps({QStringLiteral("Tag")});
}

#include "editors/forms/PocketPictures.h"

#include "platform/widgets/RibbonPictures.h"

#include <QHash>

int PocketCommandPicture(const QString &path)
{
    using P = RibbonPictures;
    static const QHash<QString, int> pictures{
        {QStringLiteral("Salvar"), P::Save},
        {QStringLiteral("Fechar Janela"), P::EditorCloseWindow},
        {QStringLiteral("Templates"), P::TemplatesFolder}, // as the main ribbon's templates folder
        {QStringLiteral("Desfazer"), P::EditorUndo},
        {QStringLiteral("Refazer"), P::EditorRedo},
        {QStringLiteral("Selecionar Tudo"), P::EditorSelectAll},
        {QStringLiteral("Organizar"), P::EditorArrange},
        {QStringLiteral("Organizar/Alinhamento"), P::EditorAlignment},
        {QStringLiteral("Organizar/Alinhamento/Horizontal"), P::EditorHorizontal},
        {QStringLiteral("Organizar/Alinhamento/Vertical"), P::EditorVertical},
        {QStringLiteral("Organizar/Controle"), P::EditorControl},
        {QStringLiteral("Organizar/Alinhamento/Horizontal/A Esquerda"), P::EditorAlignLeft},
        {QStringLiteral("Organizar/Alinhamento/Horizontal/A Direita"), P::EditorAlignRight},
        {QStringLiteral("Organizar/Alinhamento/Horizontal/Centralizar"), P::EditorAlignHCenter},
        {QStringLiteral("Organizar/Alinhamento/Vertical/Acima"), P::EditorAlignTop},
        {QStringLiteral("Organizar/Alinhamento/Vertical/Abaixo"), P::EditorAlignBottom},
        {QStringLiteral("Organizar/Alinhamento/Vertical/Centralizar"), P::EditorAlignVCenter},
        {QStringLiteral("Organizar/Controle/Trazer para Frente"), P::EditorBringToFront},
        {QStringLiteral("Organizar/Controle/Mandar para Trás"), P::EditorSendToBack},
        {QStringLiteral("Organizar/Controle/Atualizar Ordem"), P::EditorRenumber},
        {QStringLiteral("Organizar/Grade On/Off"), P::EditorGrid},
        {QStringLiteral("Organizar/Limpar Imagem do Componente"), P::EditorClearPictures},
        {QStringLiteral("Organizar/Limpar lista de ações"), P::EditorClearActions},
        {QStringLiteral("Propriedades da Tela"), P::EditorScreenProperties},
        {QStringLiteral("Propriedades da Tela/Imagem de Fundo"), P::EditorBackgroundPicture},
        {QStringLiteral("Propriedades da Tela/Imagem de Fundo/Selecionar Imagem de Fundo"), P::EditorChooseBackground},
        {QStringLiteral("Propriedades da Tela/Imagem de Fundo/Apagar Imagem de Fundo"), P::EditorClearBackground},
        {QStringLiteral("Propriedades da Tela/Cor do Fundo"), P::EditorBackgroundColour},
    };
    return pictures.value(path, -1);
}

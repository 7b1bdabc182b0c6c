// The main window's ribbon: its items, where each sits, and which handler
// each runs.
#include "app/Form_Main.h"

#include "platform/widgets/RibbonAction.h"
#include "platform/widgets/RibbonApplicationMenu.h"
#include "platform/widgets/RibbonBar.h"
#include "platform/widgets/RibbonPictures.h"

#include <QKeySequence>

namespace {

using Handler = void (TForm1::*)();
using Picture = RibbonPictures;
using ListHandler = void (TForm1::*)(int);

constexpr auto Large = RibbonItemSize::Large;
constexpr auto Small = RibbonItemSize::Small;

} // namespace

void TForm1::buildRibbon()
{
    // Every item is a child of the window, so its shortcut works whichever
    // tab is showing.
    const auto item = [this](RibbonAction *a, const char *name, int picture, Handler handler) {
        a->setObjectName(QLatin1String(name));
        a->setLargeImageIndex(picture);
        if (handler)
            connect(a, &QAction::triggered, this, handler);
        addAction(a);
        return a;
    };
    const auto button = [this, item](const char *name, const QString &caption, int picture,
                                     Handler handler) {
        return item(new RibbonAction(caption, this), name, picture, handler);
    };
    const auto toggle = [button](const char *name, const QString &caption, int picture,
                                 Handler handler) {
        RibbonAction *a = button(name, caption, picture, handler);
        a->setCheckable(true);
        return a;
    };
    const auto subItem = [this, item](const char *name, const QString &caption, int picture) {
        auto *a = new RibbonSubItem(caption, this);
        item(a, name, picture, nullptr);
        return a;
    };
    const auto list = [this, item](const char *name, const QString &caption, int picture,
                                   const QStringList &entries, ListHandler handler) {
        auto *a = new RibbonListItem(caption, this);
        item(a, name, picture, nullptr);
        a->setEntries(entries);
        a->setItemIndex(0);
        connect(a, &RibbonListItem::entryClicked, this, handler);
        return a;
    };

    MainRibbonItems &i = m_items;
    i.dxBarButtonNew =
        button("dxBarButtonNew", QStringLiteral("&Novo"), Picture::NewProject, &TForm1::ToolButton3Click);
    i.dxBarButtonOpen =
        button("dxBarButtonOpen", QStringLiteral("&Abrir"), Picture::OpenProject, &TForm1::ToolButton5Click);
    // The platform's first key of the standard key (Ctrl+O, Ctrl+S) and no other.
    i.dxBarButtonOpen->setShortcut(QKeySequence(QKeySequence::Open));
    i.dxBarButtonSave = button("dxBarButtonSave", QStringLiteral("&Salvar"), Picture::Save, &TForm1::ToolButton2Click);
    i.dxBarButtonSave->setShortcut(QKeySequence(QKeySequence::Save));
    // Ctrl+S saves from every window of the program, the tool windows (menu
    // tree, palette, inspector) included, as from this one; a modal dialog
    // holds it back like the ribbon itself.
    i.dxBarButtonSave->setShortcutContext(Qt::ApplicationShortcut);
    i.dxBarLargeButtonSalvarComo = button("dxBarLargeButtonSalvarComo", QStringLiteral("Salvar Como..."),
                                          Picture::SaveAs, &TForm1::dxBarLargeButtonSalvarComoClick);
    i.dxBarSubItemImportar = subItem("dxBarSubItemImportar", QStringLiteral("Importar"), Picture::Import);
    i.dxBarButtonImportarConfiruracao =
        button("dxBarButtonImportarConfiruracao", QStringLiteral("Configuração dos Módulos"), Picture::Import,
               &TForm1::InformaodeConfigurao1Click);
    i.dxBarSubItemImportar->addItem(i.dxBarButtonImportarConfiruracao);

    i.dxBarSubItemSalvarComo = subItem("dxBarSubItemSalvarComo", QStringLiteral("Salvar &Como"), Picture::SaveAs);
    i.dxBarButtonPrint = button("dxBarButtonPrint", QStringLiteral("Im&portar"), Picture::Import,
                                &TForm1::InformaodeConfigurao1Click);
    i.Sair1 = button("Sair1", QStringLiteral("Sai&r"), Picture::Leave, &TForm1::Sair1Click);

    i.ToolButton1 = button("ToolButton1", QStringLiteral("Compilar e Simular"), Picture::CompileAndSimulate,
                           &TForm1::ToolButton1Click);
    i.dxBarListItemZoom = list("dxBarListItemZoom", QStringLiteral("Zoom: 100%"), Picture::Zoom,
                               {QStringLiteral("100%"), QStringLiteral("90%"), QStringLiteral("80%"),
                                QStringLiteral("75%"), QStringLiteral("60%"), QStringLiteral("50%"),
                                QStringLiteral("33%"), QStringLiteral("25%")},
                               &TForm1::dxBarListItemZoomClick);

    i.Propriedades1 = button("Propriedades1", QStringLiteral("Propriedades do Projeto"), Picture::ProjectProperties,
                             &TForm1::Propriedades1Click);
    i.Propriedades1->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+P")));
    i.dxBarLargeButtonAutoSave = toggle("dxBarLargeButtonAutoSave", QStringLiteral("Auto Save"), Picture::AutoSave,
                                        &TForm1::dxBarLargeButtonAutoSaveClick);
    i.dxBarLargeButtonAutoSave->setChecked(true);
    i.dxBarLargeButtonAutoSave->setToolTip(
        QStringLiteral("O recurso Auto Save permite gravar seu projeto a cada 5 minutos."));
    i.ToolButton6 =
        button("ToolButton6", QStringLiteral("Windows Mobile"), Picture::WindowsMobile, &TForm1::ToolButton6Click);
    i.ToolButton9 =
        button("ToolButton9", QStringLiteral("Apple Devices"), Picture::AppleDevices, &TForm1::ToolButton9Click);
    i.dxBarLargeButtonAndroide = button("dxBarLargeButtonAndroide", QStringLiteral("Android"), Picture::Android,
                                        &TForm1::dxBarLargeButtonAndroideClick);
    i.dxBarLargeButton1 = button("dxBarLargeButton1", QStringLiteral("Configurações de Som"), Picture::SoundSettings,
                                 &TForm1::dxBarLargeButton1Click);

    i.EmCascatas1 =
        button("EmCascatas1", QStringLiteral("Organizar Janelas"), Picture::ArrangeWindows, &TForm1::EmCascatas1Click);
    i.FecharTodas1 = button("FecharTodas1", QStringLiteral("Fechar Todas Janelas"), Picture::CloseAllWindows,
                            &TForm1::FecharTodas1Click);
    i.Inspector1 = button("Inspector1", QStringLiteral("Inspector"), Picture::Inspector, &TForm1::Inspector1Click);
    i.dxBarLargeButtonOrdenar = button("dxBarLargeButtonOrdenar", QStringLiteral("Ordenar Componentes"),
                                       Picture::SortControls, &TForm1::dxBarLargeButtonOrdenarClick);
    i.dxBarLargeButtonMostrarOrdem = toggle("dxBarLargeButtonMostrarOrdem", QStringLiteral("Mostrar Ordem"),
                                            Picture::OrderShown, &TForm1::dxBarLargeButtonMostrarOrdemClick);
    i.EsquemaCoresdxBarListItem =
        list("EsquemaCoresdxBarListItem", QStringLiteral("Esquema Cores"), Picture::BlueScheme,
             {QStringLiteral("Azul"), QStringLiteral("Preto"), QStringLiteral("Prata")},
             &TForm1::EsquemaCoresdxBarListItemClick);

    i.ConversordeProjetos1 = button("ConversordeProjetos1", QStringLiteral("KivScreen Converter"),
                                    Picture::ProjectConverter, &TForm1::ConversordeProjetos1Click);
    i.PredefinirFuncoesdxBarLargeButton1 =
        button("PredefinirFuncoesdxBarLargeButton1", QStringLiteral("Predefinir Funções"), Picture::PredefineFunctions,
               &TForm1::PredefinirFuncoesdxBarLargeButton1Click);
    i.dxBarLargeButtonPastaAtual = button("dxBarLargeButtonPastaAtual", QStringLiteral("Pasta do Projeto Atual"),
                                          Picture::ProjectFolder, &TForm1::dxBarLargeButtonPastaAtualClick);
    i.dxBarLargeButtonPastaProjetos = button("dxBarLargeButtonPastaProjetos", QStringLiteral("Pasta de Projetos"),
                                             Picture::ProjectsFolder, &TForm1::dxBarLargeButtonPastaProjetosClick);
    i.dxBarLargeButtonPastaTemplates = button("dxBarLargeButtonPastaTemplates",
                                              QStringLiteral("Pasta de Templates"), Picture::TemplatesFolder,
                                              &TForm1::dxBarLargeButtonPastaTemplatesClick);
    i.dxBarLargeButtonPastaImagens = button("dxBarLargeButtonPastaImagens", QStringLiteral("Pasta de Imagens"),
                                            Picture::PicturesFolder, &TForm1::dxBarLargeButtonPastaImagensClick);
    i.dxBarLargeButton2 = button("dxBarLargeButton2", QStringLiteral("Pasta de Sons"), Picture::SoundsFolder,
                                 &TForm1::dxBarLargeButton2Click);
    i.dxBarLargeButtonDebugView = toggle("dxBarLargeButtonDebugView", QStringLiteral("Debug Inativo"),
                                         Picture::DebugOff, &TForm1::dxBarLargeButtonDebugViewClick);
    i.dxBarLargeButtonCarregarBackup = button("dxBarLargeButtonCarregarBackup", QStringLiteral("Reverter Backup"),
                                              Picture::RevertBackup, &TForm1::dxBarLargeButtonCarregarBackupClick);
    i.dxBarLargeButtonCompactarProjetos = toggle("dxBarLargeButtonCompactarProjetos",
                                                 QStringLiteral("Usar Compactação"), Picture::Compression,
                                                 &TForm1::dxBarLargeButtonCompactarProjetosClick);
    i.dxBarLargeButton5 = button("dxBarLargeButton5", QStringLiteral("Comfiguração de Componentes"),
                                 Picture::ComponentSettings, &TForm1::dxBarLargeButton5Click);
    i.dxBarLargeButton5->setVisible(false);

    i.dxBarLargeButtonSobre = button("dxBarLargeButtonSobre", QStringLiteral("Sobre o Sistema"), Picture::AboutSystem,
                                     &TForm1::dxBarLargeButtonSobreClick);
    i.dxBarButtonAjuda = button("dxBarButtonAjuda", QStringLiteral("Ajuda do Sistema"), Picture::SystemHelp,
                                &TForm1::dxBarButtonAjudaClick);
    i.dxBarLargeButtonAtualiza = button("dxBarLargeButtonAtualiza", QStringLiteral("Atualização do Sistema"),
                                        Picture::SystemUpdate, &TForm1::dxBarLargeButtonAtualizaClick);
    i.dxBarButtonNossoSite = button("dxBarButtonNossoSite", QStringLiteral("Site Zentavo"), Picture::Website,
                                    &TForm1::dxBarButtonNossoSiteClick);
    i.dxBarButtonNossoSistema = button("dxBarButtonNossoSistema", QStringLiteral("Sistema Vantix"),
                                       Picture::VantixSystem, &TForm1::dxBarButtonNossoSistemaClick);
    i.dxBarButtonDownloads = button("dxBarButtonDownloads", QStringLiteral("Downloads Zentavo"), Picture::Downloads,
                                    &TForm1::dxBarButtonDownloadsClick);
    i.dxBarButtonTutoriais = button("dxBarButtonTutoriais", QStringLiteral("Tutoriais Zentavo"), Picture::Tutorials,
                                    &TForm1::dxBarButtonTutoriaisClick);
    i.dxBarLargeButtonCatalogos = button("dxBarLargeButtonCatalogos", QStringLiteral("Catálogos Zentavo"),
                                         Picture::Catalogues, &TForm1::dxBarLargeButtonCatalogosClick);

    // Layout. Groups that stand on two tabs show the same items twice.
    RibbonBar *r = m_ribbon;
    RibbonTab *home = r->addTab(QStringLiteral("Home"), QStringLiteral("H"));
    RibbonTab *projeto = r->addTab(QStringLiteral("Projeto"), QStringLiteral("A"));
    RibbonTab *janelas = r->addTab(QStringLiteral("Janelas"));
    RibbonTab *utilitarios = r->addTab(QStringLiteral("Utilitários"));
    RibbonTab *ajuda = r->addTab(QStringLiteral("Ajuda"), QStringLiteral("E"));

    RibbonGroup *g = home->addGroup(QStringLiteral("Arquivo"));
    g->addItem(i.dxBarButtonNew, Small);
    g->addItem(i.dxBarButtonOpen, Small);
    g->addItem(i.dxBarButtonSave, Small);
    g->addItem(i.dxBarLargeButtonSalvarComo, Large);
    g->addItem(i.dxBarSubItemImportar, Small);
    for (RibbonTab *t : {home, projeto})
        t->addGroup(QStringLiteral("Compilação"))->addItem(i.ToolButton1);
    home->addGroup(QStringLiteral("Zoom de Tela"))->addItem(i.dxBarListItemZoom);

    g = projeto->addGroup(QStringLiteral("Propriedades do Sistema"));
    g->addItem(i.Propriedades1);
    g->addItem(i.dxBarLargeButtonAutoSave);
    g = projeto->addGroup(QStringLiteral("Exportação de Interfaces"));
    g->addItem(i.ToolButton6);
    g->addItem(i.ToolButton9);
    g->addItem(i.dxBarLargeButtonAndroide);
    projeto->addGroup(QStringLiteral("Som"))->addItem(i.dxBarLargeButton1);

    janelas->addGroup(QStringLiteral("Zoom de Tela"))->addItem(i.dxBarListItemZoom);
    g = janelas->addGroup(QStringLiteral("Visualização"));
    g->addItem(i.EmCascatas1);
    g->addItem(i.FecharTodas1);
    g->addItem(i.Inspector1);
    g->addItem(i.dxBarLargeButtonOrdenar);
    g->addItem(i.dxBarLargeButtonMostrarOrdem);
    janelas->addGroup(QStringLiteral("Configuração"))->addItem(i.EsquemaCoresdxBarListItem);

    utilitarios->addGroup(QStringLiteral("Conversão de Projetos"))->addItem(i.ConversordeProjetos1);
    utilitarios->addGroup(QStringLiteral("Predefinições"))->addItem(i.PredefinirFuncoesdxBarLargeButton1);
    g = utilitarios->addGroup(QStringLiteral("Acesso Rápido"));
    g->addItem(i.dxBarLargeButtonPastaAtual);
    g->addItem(i.dxBarLargeButtonPastaProjetos);
    g->addItem(i.dxBarLargeButtonPastaTemplates);
    g->addItem(i.dxBarLargeButtonPastaImagens);
    g->addItem(i.dxBarLargeButton2);
    utilitarios->addGroup(QStringLiteral("Opções de Compilação"))->addItem(i.dxBarLargeButtonDebugView);
    g = utilitarios->addGroup(QStringLiteral("Recursos Avançados"));
    g->addItem(i.dxBarLargeButtonCarregarBackup);
    g->addItem(i.dxBarLargeButtonCompactarProjetos);
    g->addItem(i.dxBarLargeButton5);

    g = ajuda->addGroup(QStringLiteral("Ajuda"));
    g->addItem(i.dxBarLargeButtonSobre);
    g->addItem(i.dxBarButtonAjuda, Small);
    g->addItem(i.dxBarLargeButtonAtualiza);
    g = ajuda->addGroup(QStringLiteral("Links"));
    g->addItem(i.dxBarButtonNossoSite, Small);
    g->addItem(i.dxBarButtonNossoSistema, Small);
    g->addItem(i.dxBarButtonDownloads, Small);
    g->addItem(i.dxBarButtonTutoriais, Small);
    g->addItem(i.dxBarLargeButtonCatalogos);

    RibbonApplicationMenu *menu = r->applicationMenu();
    menu->addItem(i.dxBarButtonNew);
    menu->addItem(i.dxBarButtonOpen);
    menu->addItem(i.dxBarButtonSave);
    menu->addItem(i.dxBarSubItemSalvarComo);
    menu->addItem(i.dxBarButtonPrint);
    menu->setButton(i.Sair1);
    menu->setExtraPaneCaption(QStringLiteral("Projetos Recentes"));

    r->addQuickAccessItem(i.dxBarButtonNew);
    r->addQuickAccessItem(i.dxBarButtonOpen);
    r->addQuickAccessItem(i.dxBarButtonSave);
}

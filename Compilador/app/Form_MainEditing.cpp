// The main window's editing workspace: its property inspector and design
// register, the links of every editor's register to the inspector and the
// palette, the command dispatcher behind the inspector's button event, the
// zoom of the design stages, the cascade of the editors, the order commands
// and one background picture for many screens.

#include "app/Form_Main.h"

#include "app/ToolWindowPlacement.h"

#include "core/model/PictureResize.h"
#include "core/settings/RegZentavo.h"
#include "designer/forms/DsnInspector.h"
#include "designer/forms/Form_Components.h"
#include "designer/forms/MainInspectorSetup.h"
#include "designer/widgets/DsnMlRegister.h"
#include "designer/widgets/DsnPanel.h"
#include "editors/EditingCommands.h"
#include "editors/NewPictureNames.h"
#include "editors/forms/EditingCommandDispatcher.h"
#include "editors/forms/Form_Menu.h"
#include "editors/forms/Form_Pocket.h"
#include "platform/widgets/ChooseColour.h"
#include "platform/widgets/FileChooser.h"
#include "platform/widgets/FontChoiceDialog.h"
#include "platform/widgets/RibbonAction.h"
#include "platform/widgets/RibbonBar.h"
#include "platform/widgets/WindowOwnership.h"
#include "platform/widgets/WindowPlacement.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>

namespace {

const QString PngFilter = QStringLiteral("Portable Network Graphics (*.png)|*.png");

} // namespace

void TForm1::SetUpEditingWorkspace()
{
    m_dsnInspector = new TDsnInspector(this);
    m_dsnInspector->setObjectName(QStringLiteral("DsnInspector"));
    SetUpMainInspector(*m_dsnInspector);
    m_dsnInspector->SetMessages(&m_context.messages());
    m_dsnInspector->SetZoom(m_context.zoomFactor());

    m_dispatcher = new EditingCommandDispatcher(&m_context, this);
    m_dispatcher->setPictureFolder(m_openPictureDialog1.initialDir);
    m_dispatcher->setColourPicker([this](TColor &colour) { return ChooseColour(colour, InvokingWindow(this)); });
    m_dispatcher->setFontChoicePicker([this](EditingCommandDispatcher::FontRequest &request) {
        FontChoiceDialog dialog(InvokingWindow(this));
        dialog.setStartFont(request.family, request.size);
        dialog.setColour(request.colour);
        if (RunModal(dialog) != QDialog::Accepted)
            return false;
        request.family = dialog.family();
        request.familyChosen = dialog.familyChosen();
        request.size = dialog.pointSize();
        request.colour = dialog.colour();
        request.colourChosen = dialog.colourChosen();
        return true;
    });
    m_dsnInspector->OnBtnClick = [this](QObject *sender, const TSelectedComponents &targets,
                                        const QString &propName, QString &value) {
        DsnInspectorBtnClick(sender, targets, propName, value);
    };

    m_dsnDpRegister = new TDsnDpRegister(this);
    m_dsnDpRegister->setObjectName(QStringLiteral("DsnDpRegister"));
    m_dsnDpRegister->SetDsnInspector(m_dsnInspector);
    m_context.setDesignTools(m_dsnInspector, nullptr, nullptr);
    m_context.setHomeRegister(m_dsnDpRegister);

    connect(&m_context, &EditingContext::backgroundForMenuAsked, this,
            [this](int menuIndex, int screenIndex, int screenId) {
                AtualizaImagemMenu(menuIndex, screenIndex, screenId);
            });
    connect(&m_context, &EditingContext::backgroundForProjectAsked, this,
            [this](int menuIndex) { AtualizaImagemProjeto(menuIndex); });
}

void TForm1::SetPeers(const MainWindowPeers &peers)
{
    m_peers = peers;
    linkPalette();
}

void TForm1::linkPalette()
{
    TFormComponents *palette = m_peers.FormComponents;
    TDsnPanel *panel = palette ? palette->DsnPanel() : nullptr;
    QAbstractButton *arrow = palette ? static_cast<QAbstractButton *>(palette->ArrowButton1()) : nullptr;
    m_dsnDpRegister->SetDsnPanel(panel);
    m_dsnDpRegister->SetArrowButton(arrow);
    m_context.setDesignTools(m_dsnInspector, panel, arrow);
    // Editors made before the palette existed link it now.
    for (TFormPocket *editor : QList<TFormPocket *>(m_context.openScreens())) {
        editor->Register()->SetDsnPanel(panel);
        editor->Register()->SetArrowButton(arrow);
    }
}

void TForm1::DsnInspectorBtnClick(QObject *, const TSelectedComponents &targets, const QString &propName,
                                  QString &value)
{
    m_dispatcher->dispatch(targets, propName, value);
}

// ---------------------------------------------------------------- zoom

int TForm1::ScaleToZoom(int length) const
{
    return EditingCommands::ScaleToZoom(length, m_context.zoomFactor());
}

void TForm1::ScalePngToZoom(QImage &picture) const
{
    if (m_context.zoomFactor() != 1.0)
        ResizePNG(picture, m_context.zoomFactor());
}

bool TForm1::ApplyZoomItem(int index)
{
    RibbonListItem *list = m_items.dxBarListItemZoom;
    // The editors hold their controls at the old scale: they all close
    // first, and an editor that stays open keeps the old zoom for all.
    if (!CloseAllScreens()) {
        const QStringList items = EditingCommands::ZoomItemTexts();
        list->setItemIndex(int(items.indexOf(
            EditingCommands::ZoomCaption(m_context.zoomFactor()).mid(QStringLiteral("Zoom: ").size()))));
        return false;
    }
    const double factor = EditingCommands::ZoomFactorOfItem(index);
    m_context.setZoomFactor(factor);
    m_dsnInspector->SetZoom(factor);
    list->setItemIndex(index);
    list->setText(EditingCommands::ZoomCaption(factor));
    return true;
}

void TForm1::dxBarListItemZoomClick(int index)
{
    ApplyZoomItem(index);
}

void TForm1::ApplyAutoZoom()
{
    const QScreen *display = screen() ? screen() : QGuiApplication::primaryScreen();
    const int monitorHeight = display ? display->geometry().height() : 768;
    ApplyZoomItem(EditingCommands::AutoZoomItem(Project().ScreenHeight, monitorHeight));
}

// ---------------------------------------------------------------- editors

void TForm1::CascadeScreenEditors()
{
    // Frames below the ribbon, right of the menu window as wide as it is
    // (its planned width while it is not shown), each inside the work area.
    const QRect area = WorkAreaOf(this);
    const TFormMenu *menu = m_peers.FormMenu;
    const int menuWindowWidth = menu && menu->isVisible() ? menu->frameGeometry().width() : ToolWindowPlacement::ToolWidth;
    const int ribbonBottom = ScreenBottomOf(m_ribbon) - area.top();
    const QList<TFormPocket *> editors = m_context.openScreens();
    for (int i = 0; i < editors.size(); ++i) {
        const QPoint at = area.topLeft() + EditingCommands::CascadePosition(i, ribbonBottom, menuWindowWidth);
        const QRect frame(at, editors[i]->frameGeometry().size());
        editors[i]->move(KeptOnScreen(frame, area).topLeft());
    }
}

void TForm1::EmCascatas1Click()
{
    // Arranging the windows also brings back a tool window the user closed.
    bringBackToolWindows();
    CascadeScreenEditors();
}

void TForm1::FecharTodas1Click()
{
    CloseAllScreens();
}

void TForm1::dxBarLargeButtonOrdenarClick()
{
    for (TFormPocket *editor : QList<TFormPocket *>(m_context.openScreens()))
        editor->RenumberOrder();
}

int TForm1::IncrementComponentSeed()
{
    return ++Project().ObjectSeed;
}

int TForm1::IncrementScreenSeed()
{
    return ++Project().ScreenSeed;
}

// ---------------------------------------------------------------- backgrounds

bool TForm1::applyBackgroundToScreens(int menuIndex, bool wholeProject, const QString &firstQuestion)
{
    TMenu_Geral &menus = MenuW();
    if (menuIndex < 0 || menuIndex >= menus.size() || menus[menuIndex].janelas.isEmpty())
        return false;
    const auto yes = [this](const QString &text) {
        return m_context.messages().ask(EditingContext::QuestionCaption, text, MessageService::Buttons::YesNo,
                                        MessageService::Icon::Question)
            == MessageService::Yes;
    };
    if (!yes(firstQuestion))
        return false;
    if (!yes(QStringLiteral("Será necessário salvar todas as janelas antes de aplicar as imagens. "
                            "Deseja prosseguir com a alteração?  ")))
        return false;
    // The screens change in the model: no editor may hold an older copy.
    if (!CloseAllScreens())
        return false;

    FileDialogSetup setup;
    setup.filter = PngFilter;
    setup.initialDir = TRegZentavo(ProductZentScreen, QCoreApplication::applicationFilePath())
                           .ReadSetting(QStringLiteral("ImagesDir"), ProductDefault);
    const QString chosen = m_context.files().chooseOpenFile(setup);
    if (chosen.isEmpty() || !QFileInfo(chosen).isFile())
        return false;
    QImage picture;
    if (!picture.load(chosen, "PNG")) {
        m_context.messages().notify(EditingContext::QuestionCaption,
                                    QStringLiteral("Não foi possível ler a imagem %1.").arg(chosen),
                                    MessageService::Icon::Error);
        return false;
    }
    // A new file, which only the screens given it name: the file of the old
    // name may be shown by other screens, an older version or a backup.
    const QString folder = Folders().ImagesFolder;
    const QString name = NewPictureNames::BackgroundPictureName(NewPictureNames::TakenNames(folder, menus),
                                                                menus[menuIndex].janelas.first().indice);
    const QString target = folder + name;
    QString error = QStringLiteral("o projeto não tem pasta de imagens");
    if (folder.isEmpty() || !WriteNewPicture(picture, target, &error)) {
        m_context.messages().notify(EditingContext::QuestionCaption,
                                    QStringLiteral("Não foi possível gravar a imagem %1: %2.").arg(target, error),
                                    MessageService::Icon::Error);
        return false;
    }
    for (int m = 0; m < menus.size(); ++m) {
        if (!wholeProject && m != menuIndex)
            continue;
        for (TJanelas &screen : menus[m].janelas)
            screen.imagem = name;
    }
    MarkProjectModified();
    m_context.messages().notify(EditingContext::QuestionCaption,
                                QStringLiteral("As imagens foram atualizadas com sucesso!"),
                                MessageService::Icon::Information);
    return true;
}

bool TForm1::AtualizaImagemMenu(int menuIndex, int, int)
{
    const QString menuName = menuIndex >= 0 && menuIndex < MenuR().size() ? MenuR()[menuIndex].nome : QString();
    return applyBackgroundToScreens(
        menuIndex, false,
        QStringLiteral("Tem certeza que deseja aplicar a imagem selecionada a todas as telas do menu \"")
            + menuName + QStringLiteral("\"?"));
}

bool TForm1::AtualizaImagemProjeto(int menuIndex)
{
    return applyBackgroundToScreens(
        menuIndex, true,
        QStringLiteral("Tem certeza que deseja aplicar a imagem selecionada a todas as telas do projeto?"));
}

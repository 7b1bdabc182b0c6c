/*
 * Runs the dialog that previews, saves and applies screen templates kept in a template file.
 * FormShow hides the context's palette window and loads the default file into the library. It
 * lists every template with item data holding its resolution and template indices, and previews
 * the screen given through SetScreen. Choosing an entry checks its resolution against the device
 * size and, when it fits, turns it into m_screen and draws it on the stage through the codec.
 * Saving captures m_screen into the library and rewrites the file; applying passes m_screen to the
 * target and closes. done clears everything and brings the palette back.
 */
#include "editors/forms/Form_Template.h"

#include "controls/widgets/ScreenControl.h"
#include "core/model/ScreenObjectKinds.h"
#include "core/project/ProjectSession.h"
#include "core/settings/RegZentavo.h"
#include "designer/widgets/DsnLinks.h"
#include "designer/widgets/DsnStage.h"
#include "editors/TemplateCapture.h"
#include "editors/TemplateFile.h"
#include "editors/TemplateScreen.h"
#include "editors/forms/EditingContext.h"
#include "editors/forms/Form_NomearTemplate.h"
#include "platform/widgets/FileChooser.h"
#include "platform/widgets/MessageService.h"
#include "platform/widgets/SchemeColors.h"
#include "platform/widgets/SystemColors.h"
#include "platform/widgets/WrappingPushButton.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The window is 200 pixels wider than a wide stage, which stands 16 pixels
// into its panel: the column leaves it 16 on the right as well.
constexpr int LeftColumnWidth = 168;
// Given to the file chooser, with Suffix as the default suffix, both when opening and when
// creating a template file.
const QString Filter = QStringLiteral("zentt|*.zentt");
const QString Suffix = QStringLiteral("zentt");

QString templatesDir()
{
    // The folder setting is read on each call; BuildContent looks for the default template file
    // inside it.
    return TRegZentavo(ProductZentScreen, QCoreApplication::applicationFilePath())
        .ReadSetting(QStringLiteral("TemplatesDir"), ProductDefault);
}

} // namespace

TFormTemplate::TFormTemplate(QWidget *parent)
    // Modal above the window that opens it (see DialogOwnership).
    : SchemedLazyWindow<QDialog>(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FormTemplate"));
    setMinimumSize(425, 380);
}

void TFormTemplate::BuildContent()
{
    const QString folder = templatesDir();
    // Both paths start on templates.zift in the settings folder; loadFile later moves both to
    // whichever file loads successfully.
    m_defaultFile = m_currentFile = QDir(folder).filePath(QStringLiteral("templates.zift"));
    m_left = new QFrame(this);
    m_stagePanel = new QFrame(this);
    m_stage = new TDsnStage(m_stagePanel);
    // The codec loads screen records onto this stage and reads the zoom and picture folder set on
    // it before each load.
    m_codec = std::make_unique<TScreenCodec>(m_stage, this);
    m_stage->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_stage->setLineWidth(2);
    m_stage->SetColor(clWhite);
    m_codec->SetShowOrder(true);

    m_create = new QPushButton(QStringLiteral("Criar Arquivo"), m_left);
    m_load = new QPushButton(QStringLiteral("Carregar Arquivo"), m_left);
    m_save = new QPushButton(QStringLiteral("Salvar este Template"), m_left);
    m_fileField = new QLineEdit(m_left);
    // Read-only; it shows the loaded file's name, and ToolButton3Click treats an empty field as no
    // template loaded.
    m_fileField->setReadOnly(true);
    m_list = new QComboBox(m_left);
    // Editable so a new template name can be typed. NoInsert keeps typed text out of the items, so
    // the list holds only templates from the file.
    m_list->setEditable(true);
    m_list->setInsertPolicy(QComboBox::NoInsert);
    m_label3 = new QLabel(QStringLiteral("Nome Template"), m_left);
    m_label4 = new QLabel(QStringLiteral("Resolução"), m_left);
    m_label5 = new QLabel(QStringLiteral("Compatibilidade"), m_left);
    // Its caption names the owner editor, menu and screen: it takes lines.
    m_apply = new WrappingPushButton(QStringLiteral("Aplicar Template em ?"), m_left);
    m_exit = new QPushButton(QStringLiteral("Sair"), m_left);
    auto *column = new QVBoxLayout(m_left);
    column->addWidget(m_create);
    column->addWidget(m_load);
    column->addWidget(m_save);
    column->addWidget(new QLabel(QStringLiteral("Arquivo de Template"), m_left));
    column->addWidget(m_fileField);
    column->addWidget(new QLabel(QStringLiteral("Escolha a sua Janela:"), m_left));
    column->addWidget(m_list);
    auto *information = new QLabel(QStringLiteral("Informações do template"), m_left);
    column->addWidget(information);
    column->addWidget(m_label3);
    column->addWidget(m_label4);
    column->addWidget(m_label5);
    for (QLabel *label : {information, m_label3, m_label4, m_label5})
        label->setWordWrap(true);
    column->addStretch();
    column->addWidget(m_apply);
    column->addWidget(m_exit);

    connect(m_create, &QPushButton::clicked, this, &TFormTemplate::Criararquivodetemplates1Click);
    connect(m_load, &QPushButton::clicked, this, &TFormTemplate::Carregararquivo1Click);
    connect(m_save, &QPushButton::clicked, this, &TFormTemplate::ToolButton4Click);
    connect(m_apply, &QPushButton::clicked, this, &TFormTemplate::ToolButton3Click);
    connect(m_exit, &QPushButton::clicked, this, &TFormTemplate::AdvGlowButton1Click);
    // Activating an entry loads its preview; typing alone only changes the window title through
    // the handler below.
    connect(m_list, &QComboBox::textActivated, this, [this] { suiComboBox2Select(); });
    connect(m_list, &QComboBox::editTextChanged, this, [this](const QString &text) {
        setWindowTitle(text.isEmpty() ? QStringLiteral("Default") : text);
    });

    m_stage->resize(240, 320);
    // The size the window has before any screen is given to it.
    fitPreviewTo(QSize(240, 320), 1.0);
    ApplyColorScheme();
}

TFormTemplate::~TFormTemplate() = default;

void TFormTemplate::SetContext(EditingContext *context)
{
    m_context = context;
}

void TFormTemplate::SetNameDialog(TFormNomearTemplate *dialog)
{
    m_nameDialog = dialog;
}

void TFormTemplate::SetOwnerEditor(QWidget *editor)
{
    m_owner = editor;
}

QWidget *TFormTemplate::GetOwnerEditor() const
{
    return m_owner;
}

void TFormTemplate::ApplyColorScheme()
{
    // The column and the stage's panel take the code; the stage keeps the
    // screen's own colour.
    const int code = ColorScheme();
    // Only these three codes recolour the column and the stage panel. Any other code leaves both
    // panels as they were and skips the repaint.
    if (code == 15647140 || code == 6908265 || code == 11906734) {
        const QColor colour = ToQColor(TColor(code));
        SetPanelColor(m_left, colour);
        SetPanelColor(m_stagePanel, colour);
        update();
    }
}

void TFormTemplate::SetScreen(const TJanelas &record)
{
    // Builds the widgets if needed, since FitPreview resizes the column, panel and stage. The
    // record is drawn only when FormShow or a selection loads it.
    EnsureContent();
    m_screen = record;
    FitPreview();
}

// Only stores the values. suiComboBox2Select refreshes them from the target before converting a
// template, and the id goes into the converted screen.
void TFormTemplate::SetPosition(int menuIndex, int screenIndex, int screenId)
{
    m_menuIndex = menuIndex;
    m_screenIndex = screenIndex;
    m_screenId = screenId;
}

void TFormTemplate::SetNames(const QString &menuName, const QString &screenName)
{
    m_menuName = menuName;
    m_screenName = screenName;
}

double TFormTemplate::zoom() const
{
    // Falls back to 1.0 without a context, so the preview is unscaled.
    return m_context ? m_context->zoomFactor() : 1.0;
}

QSize TFormTemplate::DeviceSize() const
{
    // Without a context, the device is taken as 240 by 320.
    if (!m_context)
        return {240, 320};
    return {m_context->project().ScreenWidth, m_context->project().ScreenHeight};
}

QString TFormTemplate::FormatResolutionKey() const
{
    // The device size in TemplateCapture's key format, handed to the name dialog.
    return TemplateCapture::ResolutionKey(DeviceSize());
}

void TFormTemplate::notify(const QString &text)
{
    if (m_context)
        m_context->messages().notify(windowTitle(), text, MessageService::Icon::Information);
}

void TFormTemplate::warn(const QString &text)
{
    // Unlike notify, this goes through ask with a single Ok button and a fixed caption instead of
    // the window title.
    if (m_context)
        m_context->messages().ask(QStringLiteral("ZentVantix Screen"), text, MessageService::Buttons::Ok,
                                  MessageService::Icon::Warning);
}

int TFormTemplate::askYesNo(const QString &text)
{
    // Returns 0 when no context is set; otherwise it returns the button the user pressed.
    return m_context ? m_context->messages().ask(QStringLiteral("ZentVantix Screen"), text,
                                                 MessageService::Buttons::YesNo, MessageService::Icon::Warning)
                     : 0;
}

// ---------------------------------------------------------------- stage

void TFormTemplate::FitPreview()
{
    fitPreviewTo(DeviceSize(), zoom());
}

void TFormTemplate::fitPreviewTo(QSize device, double zoom)
{
    // A positive stage size in the record wins. Otherwise the device size is multiplied by zoom
    // and rounded; for example, 240 at zoom 1.5 gives 360.
    const int stageWidth = m_screen.stagewidth > 0 ? m_screen.stagewidth : int(std::lround(device.width() * zoom));
    const int stageHeight =
        m_screen.stageheight > 0 ? m_screen.stageheight : int(std::lround(device.height() * zoom));
    // Below 444 high or 320 wide, the window stays 500 high or 520 wide and the stage is centred.
    // A 240x320 stage gives a 520x500 window and a 352x500 panel, with the stage at left
    // ceil(112/2)=56 and top ceil(180/2)=90.
    const int windowHeight = stageHeight >= 444 ? stageHeight + 68 : 500;
    const int windowWidth = stageWidth >= 320 ? stageWidth + 200 : 520;
    resize(windowWidth, windowHeight);
    // Geometry is set by hand rather than by a layout, so the column keeps its fixed width and the
    // panel takes the rest.
    m_left->setGeometry(0, 0, LeftColumnWidth, windowHeight);
    m_stagePanel->setGeometry(LeftColumnWidth, 0, windowWidth - LeftColumnWidth, windowHeight);
    m_stage->resize(stageWidth, stageHeight);
    // At or above those sizes, the stage sits 16 pixels in. A 480x800 stage gives a 680x868
    // window, leaving 16 pixels to the right of the stage and 52 below it.
    const int top = stageHeight >= 444 ? 16 : int(std::ceil((m_stagePanel->height() - stageHeight) / 2.0));
    const int left = stageWidth >= 320 ? 16 : int(std::ceil((m_stagePanel->width() - stageWidth) / 2.0));
    m_stage->move(left, top);
}

void TFormTemplate::ClearPreview()
{
    m_stage->SetImageNome(QString());
    m_stage->SetImageNormal(QImage());
    // Only screen objects are deleted; any other screen control on the stage stays.
    for (TScreenControl *control : m_stage->findChildren<TScreenControl *>()) {
        if (IsScreenObject(control))
            delete control;
    }
    // With the flag reset, saving refuses until a preview is loaded again.
    m_state.OrderList.clear();
    m_previewShown = false;
}

void TFormTemplate::LoadPreview(const TJanelas &record)
{
    // The old objects go first. The zoom and picture folder must reach the codec before LoadScreen
    // reads the record.
    ClearPreview();
    m_codec->SetZoomFactor(zoom());
    m_codec->SetImagesFolder(m_pictureFolder);
    // A fresh edit state whose stored copy is the record being shown.
    m_state = ScreenEditState{};
    m_state.StoredCopy = record;
    m_codec->LoadScreen(m_state, record, nullptr);
    m_previewShown = true;
    // The title becomes the record's name, replacing the file name FormShow set.
    setWindowTitle(record.nome);
    m_stage->update();
}

// ---------------------------------------------------------------- showing

void TFormTemplate::showEvent(QShowEvent *event)
{
    // Only the base handling runs. The list and preview are refreshed when FormShow is called, not
    // on every show.
    QDialog::showEvent(event);
}

void TFormTemplate::listLibrary(bool withKeys)
{
    m_list->clear();
    if (!m_library)
        return;
    for (int r = 0; r < m_library->resolutions.Count(); ++r) {
        TipoResolucao &resolution = m_library->resolutions.Items(r);
        const QString key = resolution.FormatKey();
        for (int t = 0; t < resolution.templates.Count(); ++t) {
            TipoJanela &entry = resolution.templates.Items(t);
            // Each entry is stamped with its resolution's key here; the selection code later reads
            // it for the label and the compatibility check.
            entry.key = key;
            // Item data holds (resolution index, template index). With keys an entry reads
            // name(key), without keys just the name; this matters because selection matches the
            // exact item text.
            m_list->addItem(withKeys ? entry.nome + QLatin1Char('(') + key + QLatin1Char(')') : entry.nome,
                            QPoint(r, t));
        }
    }
    // Ends with no entry chosen and an empty edit field.
    m_list->setEditText(QString());
    m_list->setCurrentIndex(-1);
}

void TFormTemplate::FormShow()
{
    EnsureContent();
    // Nothing is made from the palette while the window is open.
    QWidget *palette = m_context && m_context->palette() ? m_context->palette()->window() : nullptr;
    m_paletteWindow = palette;
    // Visibility is remembered so that done shows the palette again only if it was showing now.
    m_paletteWasVisible = palette && palette->isVisible();
    if (palette)
        palette->hide();
    // The title is taken from the edit text before the list is cleared below.
    setWindowTitle(m_list->currentText().isEmpty() ? QStringLiteral("Default") : m_list->currentText());
    m_list->clear();
    // A missing default file skips loading and keeps whatever the library held. A load exception
    // is reported, and the list is still rebuilt from the library.
    if (m_library && QFileInfo::exists(m_defaultFile)) {
        try {
            m_library->LoadTemplates(m_defaultFile);
            m_currentFile = m_defaultFile;
            setWindowTitle(QFileInfo(m_defaultFile).fileName());
            m_fileField->setText(QFileInfo(m_defaultFile).fileName());
        } catch (const std::exception &e) {
            notify(QString::fromStdString(e.what()));
        }
    }
    listLibrary(true);
    if (m_owner) {
        // With an owner editor, the button names it, and the screen given through SetScreen is
        // previewed from the source picture folder.
        m_apply->setText(QStringLiteral("Aplicar template em ") + m_owner->windowTitle());
        SetTextColor({m_apply}, m_left->palette().color(QPalette::WindowText));
        m_pictureFolder = m_sourcePictureFolder;
        LoadPreview(m_screen);
    } else {
        // Without an owner, the button text turns red; the apply slot still makes its own checks.
        m_apply->setText(QStringLiteral("Nenhuma tela foi selecionada!"));
        SetTextColor({m_apply}, Qt::red);
    }
    // The edit field and the three information labels start empty on each call.
    m_list->setEditText(QString());
    m_label3->clear();
    m_label4->clear();
    m_label5->clear();
}

// ---------------------------------------------------------------- files

bool TFormTemplate::loadFile(const QString &path)
{
    // A missing path forgets the current file, so saving refuses until another file loads.
    if (!QFileInfo::exists(path)) {
        m_currentFile.clear();
        notify(QStringLiteral("O sistema não pode encontrar o arquivo especificado!\r\n"
                              "Talvez o arquivo procurado não exista ou esteja corrompido!"));
        return false;
    }
    if (!m_library)
        return false;
    try {
        m_library->LoadTemplates(path);
    } catch (const std::exception &e) {
        // The library stays as it was: the file is not taken.
        notify(QString::fromStdString(e.what()));
        return false;
    }
    // Only a successful load moves both paths and rebuilds the list, here without resolution keys
    // in the entries.
    m_defaultFile = m_currentFile = path;
    m_fileField->setText(QFileInfo(path).fileName());
    listLibrary(false);
    return true;
}

void TFormTemplate::Carregararquivo1Click()
{
    EnsureContent();
    if (!m_context)
        return;
    FileDialogSetup setup;
    setup.initialDir = QFileInfo(m_defaultFile).absolutePath();
    setup.filter = Filter;
    setup.defaultSuffix = Suffix;
    setup.fileName = m_defaultFile;
    const QString chosen = m_context->files().chooseOpenFile(setup);
    // A cancelled dialog leaves the window on the file it had.
    if (chosen.isEmpty())
        return;
    loadFile(chosen);
}

void TFormTemplate::Criararquivodetemplates1Click()
{
    EnsureContent();
    if (!m_context || !m_library)
        return;
    FileDialogSetup setup;
    setup.initialDir = QFileInfo(m_defaultFile).absolutePath();
    setup.filter = Filter;
    setup.defaultSuffix = Suffix;
    const QString chosen = m_context->files().chooseSaveFile(setup);
    if (chosen.isEmpty())
        return;
    // An empty template set is written to the chosen path first; if that write throws, the library
    // and current file stay as they were.
    TipoTemplate empty;
    try {
        empty.SaveTemplates(chosen);
    } catch (const std::exception &e) {
        notify(QString::fromStdString(e.what()));
        return;
    }
    // The library is emptied before the new file loads, so none of the previous file's templates
    // remain even if the load fails.
    m_library->resolutions = TResolucaoList();
    m_library->currentScreenName.clear();
    loadFile(chosen);
}

// ---------------------------------------------------------------- selecting

void TFormTemplate::SelectTemplate(const QString &text)
{
    EnsureContent();
    // Takes the same path as picking an entry, so the text must match an item exactly, including
    // the key suffix when the list was built with keys.
    m_list->setEditText(text);
    suiComboBox2Select();
}

void TFormTemplate::suiComboBox2Select()
{
    EnsureContent();
    const QString text = m_list->currentText();
    // The first item whose text equals the edit text wins; no match leaves -1.
    m_selected = -1;
    for (int i = 0; i < m_list->count(); ++i) {
        if (m_list->itemText(i) == text) {
            m_selected = i;
            break;
        }
    }
    TipoJanela *chosen = nullptr;
    if (m_selected >= 0 && m_library) {
        // The stored indices are checked against the library's counts, so indices that no longer
        // exist count as nothing chosen.
        const QPoint at = m_list->itemData(m_selected).toPoint();
        if (at.x() < m_library->resolutions.Count()
            && at.y() < m_library->resolutions.Items(at.x()).templates.Count())
            chosen = &m_library->resolutions.Items(at.x()).templates.Items(at.y());
    }
    if (!chosen) {
        m_label3->setText(QStringLiteral("Nome Template"));
        m_label4->setText(QStringLiteral("Resolução"));
        m_label5->setText(QStringLiteral("Compatibilidade"));
        m_label5->setStyleSheet(QStringLiteral("color: black"));
    } else {
        m_label3->setText(chosen->nome);
        m_label4->setText(chosen->key);
    }
    // Both cases end here: no template, or a key that does not fit the device size. The preview is
    // emptied, and applying is blocked through m_compatible.
    if (!chosen || !TemplateCapture::IsResolutionCompatible(chosen->key, DeviceSize())) {
        m_compatible = false;
        m_label5->setText(QStringLiteral("Não compativel"));
        m_label5->setStyleSheet(QStringLiteral("color: red"));
        ClearPreview();
        return;
    }
    m_compatible = true;
    m_label5->setText(QStringLiteral("Compativel"));
    m_label5->setStyleSheet(QStringLiteral("color: blue"));
    // The pictures folder comes from the file, key and template name; it also becomes the source
    // used when applying or capturing.
    m_pictureFolder = TemplatePictures::TemplateFolder(m_currentFile, chosen->key, chosen->nome);
    m_sourcePictureFolder = m_pictureFolder;
    // The owner screen's place and fields stay; only the look is the template's.
    if (const TemplateTarget *owner = target())
        SetPosition(owner->MenuIndex(), owner->ScreenIndex(), owner->ScreenId());
    // The converted screen replaces m_screen, so a later apply or save uses the template's look
    // with the owner's id.
    m_screen = TemplateCapture::TemplateToScreen(*chosen, m_screen, m_screenId);
    LoadPreview(m_screen);
}

// ---------------------------------------------------------------- saving

void TFormTemplate::ToolButton4Click()
{
    EnsureContent();
    // An existing file on disk is required. A path cleared by a failed load and a file deleted
    // since loading both stop here.
    if (m_currentFile.isEmpty() || !QFileInfo::exists(m_currentFile)) {
        notify(QStringLiteral("O arquivo de template referenciado não existe!\r\n"
                              "Selecione um arquivo de template ou crie o arquivo primeiro!"));
        return;
    }
    // What is saved is what the preview shows: after a template that does
    // not fit emptied it, there is nothing to save.
    if (!m_previewShown) {
        notify(QStringLiteral("Não há nenhuma tela na visualização para salvar como template!\r\n"
                              "Escolha um template compatível ou abra esta janela a partir de uma tela."));
        return;
    }
    if (!m_nameDialog || !m_context)
        return;
    // The name dialog is filled with the scheme, messages, file, resolution key and existing entry
    // texts before it runs.
    TFormNomearTemplate &dialog = *m_nameDialog;
    dialog.SetColorScheme(ColorScheme());
    dialog.SetMessageService(m_context->sharedMessages());
    dialog.SetFileName(m_currentFile);
    dialog.SetResolution(FormatResolutionKey());
    QStringList names;
    for (int i = 0; i < m_list->count(); ++i)
        names << m_list->itemText(i);
    dialog.SetTemplateNames(names);
    // The proposal is built from the entry count and the menu and screen names stored by SetNames.
    dialog.SetTemplateName(TemplateCapture::ProposedTemplateName(m_list->count(), m_menuName, m_screenName));
    // Only Yes continues. The chosen name goes into the edit field, where Salvartemplate1Click
    // reads it.
    if (m_context->runModal(dialog) != MessageService::Yes)
        return;
    m_list->setEditText(dialog.TemplateName());
    Salvartemplate1Click();
}

void TFormTemplate::Salvartemplate1Click()
{
    const QString name = m_list->currentText();
    if (name.isEmpty()) {
        warn(QStringLiteral("Você precisa nomear o template antes de salvar!"));
        return;
    }
    // The name becomes the folder of the template's pictures.
    if (const QString problem = TemplateCapture::TemplateNameProblem(name); !problem.isEmpty()) {
        warn(problem);
        return;
    }
    // A name already filed for the device size asks before replacing; any answer but Yes stops the
    // save.
    if (m_library && TemplateCapture::HasTemplate(*m_library, DeviceSize(), name)
        && askYesNo(QStringLiteral("Já existe um template com esse mesmo nome!\rDeseja trocá-lo pelo novo template?"))
               != MessageService::Yes)
        return;
    // The current file becomes the default, so ReloadTemplateList reloads this same file.
    m_defaultFile = m_currentFile;
    CaptureTemplate();
    ReloadTemplateList();
}

void TFormTemplate::CaptureTemplate()
{
    if (!m_library)
        return;
    TipoJanela captured;
    QString error;
    // The shown record holds device pixels, and every object the stage shows.
    if (!TemplateCapture::CaptureScreen(m_screen, m_list->currentText(), m_sourcePictureFolder, &captured, &error)) {
        notify(error);
        return;
    }
    // The captured template is filed under the device size, and the returned index becomes the
    // selection. A failed write is only reported; the captured template stays in the library in
    // memory.
    m_selected = TemplateCapture::FileTemplate(*m_library, DeviceSize(), std::move(captured));
    try {
        m_library->SaveTemplates(m_currentFile);
    } catch (const std::exception &e) {
        notify(QString::fromStdString(e.what()));
    }
}

// Reloading lists entries without keys, then selects with an empty edit text. Unless an entry has
// an empty name, the labels reset, m_compatible becomes false and the preview is emptied after
// each save.
void TFormTemplate::ReloadTemplateList()
{
    m_currentFile = m_defaultFile;
    loadFile(m_currentFile);
    m_list->setEditText(QString());
    suiComboBox2Select();
}

// ---------------------------------------------------------------- applying and closing

void TFormTemplate::ToolButton3Click()
{
    EnsureContent();
    // A screen without objects counts as empty only if the stage also has no image name. A missing
    // file name or template name also stops it.
    const bool noObject = ScreenObjectCount(m_screen) == 0;
    if ((noObject && m_stage->ImageNome().isEmpty()) || m_fileField->text().isEmpty()
        || m_list->currentText().isEmpty()) {
        warn(QStringLiteral("Você deve carregar um template antes de aplicar"));
        return;
    }
    if (!m_compatible) {
        notify(QStringLiteral("Este template não é compativel com a resolução\r\n"
                              "de sua tela, portanto não pode ser aplicado!"));
        return;
    }
    // Empty without an owner; the question is still asked.
    const QString caption = m_owner ? m_owner->windowTitle() : QString();
    if (askYesNo(QStringLiteral("Você realmente deseja aplicar este template a tela\r\n") + caption
                 + QStringLiteral("?\r\nTodas as informações anteriores serão perdidas!"))
        != MessageService::Yes)
        return;
    // The target receives the converted screen and the source picture folder. With no target,
    // nothing is applied, but the dialog still closes with 1.
    if (TemplateTarget *owner = target())
        owner->ApplyTemplate(m_screen, m_sourcePictureFolder);
    done(1);
}

void TFormTemplate::AdvGlowButton1Click()
{
    EnsureContent();
    // Exit closes with 0 through the same cleanup as applying.
    done(0);
}

// QDialog::accept and reject also end in done, so closing by any route clears the fields and
// preview and restores the palette.
void TFormTemplate::done(int result)
{
    EnsureContent();
    m_fileField->clear();
    m_list->clear();
    m_list->setEditText(QString());
    ClearPreview();
    if (m_paletteWindow && m_paletteWasVisible)
        m_paletteWindow->show();
    // Reset so that a later done without another FormShow does not show the palette again.
    m_paletteWasVisible = false;
    QDialog::done(result);
}

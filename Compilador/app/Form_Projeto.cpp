/*
 * Builds and runs the new-project dialog. BuildContent creates the widgets the first time they are
 * needed, FormActivate resets them on each show the program asks for, and SalvarProjetoClick
 * checks the input, creates the project and hands it to the main window. The platform bar and the
 * card strip share m_mode: choosePlatform lights one button, swaps the strip of preset cards
 * (Panel3) with the free-size panel (Panel4), and refills the strip only when the platform really
 * changes. Folder paths are read afresh from the settings store on each use. Messages and file or
 * folder choosers go through services that callers can replace.
 */
#include "app/Form_Projeto.h"

#include "app/FrameProjeto.h"
#include "core/util/ReplaceSeam.h"
#include "platform/layout/ProgramLayout.h"
#include "platform/widgets/NetGradient.h"
#include "platform/widgets/SchemeColors.h"
#include "core/newproject/NewProjectCreation.h"
#include "core/scheme/ColorScheme.h"
#include "core/settings/RegZentavo.h"
#include "core/util/FolderNameCheck.h"
#include "core/util/SpecialFolders.h"
#include "core/util/TextRoutines.h"
#include "platform/widgets/WindowColumn.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Each call makes a new store for the screen product and the program's path. ReadSetting still
// takes a product, so the same store also reads the data product's keys.
TRegZentavo settingsStore()
{
    return TRegZentavo(ProductZentScreen, QCoreApplication::applicationFilePath());
}

// The dialog opening in the projects folder the data product keeps.
FileDialogSetup inDataProjectsFolder(FileDialogSetup setup)
{
    // The setup is a copy, so the member it came from (m_browseDlg or m_openDialog1) keeps its own
    // initialDir; only the dialog shown starts in the data product's folder.
    setup.initialDir = settingsStore().ReadSetting(QStringLiteral("DirProjetos"), ProductZentData);
    return setup;
}

const QString ErrorCaption = QStringLiteral("Erro");

// Index of a platform mode's button: Windows Mobile, Apple Devices,
// Android, Custom.
int buttonOfMode(int mode)
{
    // Any mode not listed, including 0 before the first choice, lights the Custom button.
    switch (mode) {
    case PlatformWindowsMobile: return 0;
    case PlatformApple: return 1;
    case PlatformAndroid: return 2;
    default: return 3;
    }
}

// Whether the current mode already shows the platform of `mode`; the
// platform bytes come in pairs (0-1, 2-3, 4-5, 6-7).
bool modeBelongsTo(int current, int mode)
{
    // Custom and any unknown mode use the last pair. For example, a current value of 3 with mode
    // Apple gives first = 2, and 3 == 2 + 1 returns true.
    int first = 6;
    switch (mode) {
    case PlatformWindowsMobile: first = 0; break;
    case PlatformApple: first = 2; break;
    case PlatformAndroid: first = 4; break;
    default: break;
    }
    return current == first || current == first + 1;
}

QString hexColor(const QColor &color)
{
    // Gives "#rrggbb" for use inside the platform buttons' style sheets.
    return color.name(QColor::HexRgb);
}

} // namespace

TFormProjeto::TFormProjeto(QWidget *parent)
    : LazyWindow<QDialog>(parent)
    , m_messages(std::make_shared<ThemedMessageService>(this))
    , m_files(std::make_shared<DialogFileChooser>(this))
{
    // SetColorScheme runs before any content exists, so it only stores the code; BuildContent
    // applies it later.
    setObjectName(QStringLiteral("FormProjeto"));
    setWindowTitle(QStringLiteral("Definições do Projeto"));
    setModal(true);
    SetColorScheme(SchemeBlack);
}

void TFormProjeto::BuildContent()
{
    m_banner = new TNetGradient(this);
    m_edit1 = new QLineEdit(this);
    m_memo1 = new QPlainTextEdit(this);
    m_edit2 = new QLineEdit(this);
    m_edit3 = new QLineEdit(this);
    m_buscaOrigem = new QPushButton(QStringLiteral("..."), this);
    m_bar = new QFrame(this);
    m_panel3 = new QFrame(this);
    m_frameProjeto1 = new TFrameProjeto(m_panel3);
    m_panel4 = new QFrame(this);
    m_largura = new QSpinBox(m_panel4);
    m_altura = new QSpinBox(m_panel4);
    m_checkAcelerometro = new QCheckBox(QStringLiteral("Acelerômetro"), m_panel4);
    m_checkNuncaDesligar = new QCheckBox(QStringLiteral("Nunca Desligar"), m_panel4);
    m_checkUsarShake = new QCheckBox(QStringLiteral("Usar Shake"), m_panel4);
    m_checkBarraDeslizante = new QCheckBox(QStringLiteral("Barra Deslizante"), m_panel4);
    m_salvar = new QPushButton(QStringLiteral("Salvar Projeto"), this);
    m_cancelar = new QPushButton(QStringLiteral("Cancelar"), this);

    m_banner->SetCaption(QStringLiteral("Definições do Projeto"));
    m_banner->SetFillDirection(fdLeftToRight);
    m_banner->setFixedHeight(36);
    QFont bannerFont = m_banner->font();
    bannerFont.setBold(true);
    bannerFont.setPointSize(bannerFont.pointSize() + 3);
    m_banner->setFont(bannerFont);
    m_banner->SetTextTop(9);

    m_edit1->setObjectName(QStringLiteral("Edit1"));
    m_memo1->setObjectName(QStringLiteral("Memo1"));
    m_memo1->setFixedHeight(56);
    m_edit2->setObjectName(QStringLiteral("Edit2"));
    m_edit2->setToolTip(QStringLiteral("Clique duas vezes para escolher a pasta"));
    // The double-click that opens the folder chooser arrives through eventFilter.
    m_edit2->installEventFilter(this);
    m_edit3->setObjectName(QStringLiteral("Edit3"));
    m_buscaOrigem->setToolTip(QStringLiteral("Busca projeto de origem"));

    auto *projectGroup = new QGroupBox(QStringLiteral("Projeto"), this);
    auto *projectGrid = new QGridLayout(projectGroup);
    // Every caption label is kept in m_labels so that applyColorScheme can recolour it.
    const auto addRow = [&](int row, const QString &caption, QWidget *field) {
        auto *label = new QLabel(caption, projectGroup);
        m_labels << label;
        projectGrid->addWidget(label, row, 0, Qt::AlignLeft | Qt::AlignTop);
        projectGrid->addWidget(field, row, 1);
    };
    addRow(0, QStringLiteral("Nome do Projeto"), m_edit1);
    addRow(1, QStringLiteral("Descrição do Projeto"), m_memo1);
    addRow(2, QStringLiteral("Pasta do Projeto Vantix Screen"), m_edit2);
    auto *originRow = new QWidget(projectGroup);
    auto *originLayout = new QHBoxLayout(originRow);
    originLayout->setContentsMargins(0, 0, 0, 0);
    originLayout->addWidget(m_edit3, 1);
    originLayout->addWidget(m_buscaOrigem);
    addRow(3, QStringLiteral("Projeto de Origem Vantix Data"), originRow);

    // The platform bar: four buttons of a quarter of its width each.
    m_bar->setObjectName(QStringLiteral("dxBarPlataforma"));
    auto *barLayout = new QHBoxLayout(m_bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    barLayout->setSpacing(0);
    const QString captions[4] = {QStringLiteral("Windows Mobile"), QStringLiteral("Apple Devices"),
                                 QStringLiteral("Android"), QStringLiteral("Custom")};
    for (int i = 0; i < 4; ++i) {
        auto *button = new QToolButton(m_bar);
        button->setText(captions[i]);
        button->setCheckable(true);
        // The Ignored width policy, together with stretch 1, shares the bar equally whatever each
        // caption's length.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        button->setMinimumHeight(30);
        barLayout->addWidget(button, 1);
        m_platformButtons[i] = button;
    }
    connect(m_platformButtons[0], &QToolButton::clicked, this, &TFormProjeto::WindowsMobileClick);
    connect(m_platformButtons[1], &QToolButton::clicked, this, &TFormProjeto::AppleClick);
    connect(m_platformButtons[2], &QToolButton::clicked, this, &TFormProjeto::AndroidClick);
    connect(m_platformButtons[3], &QToolButton::clicked, this, &TFormProjeto::CustomClick);

    m_panel3->setObjectName(QStringLiteral("Panel3"));
    auto *stripLayout = new QVBoxLayout(m_panel3);
    stripLayout->setContentsMargins(0, 4, 0, 0);
    stripLayout->addWidget(m_frameProjeto1);
    // Double-clicking a card runs the same checks and creation as "Salvar Projeto".
    connect(m_frameProjeto1, &TFrameProjeto::TemplateDoubleClicked, this, &TFormProjeto::SalvarProjetoClick);

    m_panel4->setObjectName(QStringLiteral("Panel4"));
    for (QSpinBox *spin : {m_largura, m_altura}) {
        // 0 is allowed here, but SalvarProjetoClick refuses a width or height of 0.
        spin->setRange(0, 9999);
        spin->setMinimumWidth(90);
    }
    m_largura->setObjectName(QStringLiteral("suiSpinEditLargura"));
    m_altura->setObjectName(QStringLiteral("suiSpinEditAltura"));
    auto *sizeGrid = new QGridLayout(m_panel4);
    auto *larguraLabel = new QLabel(QStringLiteral("Largura:"), m_panel4);
    auto *alturaLabel = new QLabel(QStringLiteral("Altura:"), m_panel4);
    m_labels << larguraLabel << alturaLabel;
    sizeGrid->addWidget(larguraLabel, 0, 0);
    sizeGrid->addWidget(m_largura, 0, 1);
    sizeGrid->addWidget(alturaLabel, 1, 0);
    sizeGrid->addWidget(m_altura, 1, 1);
    sizeGrid->addWidget(m_checkAcelerometro, 0, 3);
    sizeGrid->addWidget(m_checkNuncaDesligar, 1, 3);
    sizeGrid->addWidget(m_checkUsarShake, 0, 4);
    sizeGrid->addWidget(m_checkBarraDeslizante, 1, 4);
    sizeGrid->setColumnMinimumWidth(2, 30);
    sizeGrid->setColumnStretch(5, 1);

    auto *deviceGroup = new QGroupBox(QStringLiteral("Tela do Dispositivo"), this);
    auto *deviceLayout = new QVBoxLayout(deviceGroup);
    deviceLayout->addWidget(m_bar);
    auto *screenArea = new QWidget(deviceGroup);
    auto *screenLayout = new QVBoxLayout(screenArea);
    screenLayout->setContentsMargins(0, 0, 0, 0);
    screenLayout->addWidget(m_panel3);
    screenLayout->addWidget(m_panel4);
    // The strip and the free-size panel take turns in the same place.
    screenArea->setFixedHeight(qMax(m_frameProjeto1->minimumHeight() + 8, m_panel4->sizeHint().height()));
    deviceLayout->addWidget(screenArea);
    m_groups << projectGroup << deviceGroup;

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_salvar);
    buttons->addWidget(m_cancelar);
    // Enter in a field triggers "Salvar Projeto".
    m_salvar->setDefault(true);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(10, 8, 10, 10);
    body->addWidget(projectGroup);
    body->addWidget(deviceGroup);
    body->addStretch(1);
    body->addLayout(buttons);
    LayOutColumn(this, {m_banner, {body, 1}});
    // A size given before the content existed stays.
    if (!testAttribute(Qt::WA_Resized))
        resize(640, sizeHint().height());

    connect(m_edit1, &QLineEdit::textChanged, this, &TFormProjeto::Edit1Change);
    // Both signals run Edit1Change, so the folder field follows each keystroke and also the final
    // text.
    connect(m_edit1, &QLineEdit::editingFinished, this, &TFormProjeto::Edit1Change);
    connect(m_buscaOrigem, &QPushButton::clicked, this, &TFormProjeto::BuscaOrigemClick);
    connect(m_salvar, &QPushButton::clicked, this, &TFormProjeto::SalvarProjetoClick);
    connect(m_cancelar, &QPushButton::clicked, this, &TFormProjeto::CancelarClick);

    // Made once, when the window is first needed.
    m_openDialog1.filter = QStringLiteral("Projetos ZentVantix|*.kiv");
    const TRegZentavo store = settingsStore();
    const QString dirProjetos = store.ReadSetting(QStringLiteral("DirProjetos"), ProductZentScreen);
    // The screen product's folder only has to exist; the path stored is the data product's folder
    // plus '/'. m_openDialog1.initialDir is also the fallback base folder in SalvarProjetoClick.
    if (!dirProjetos.isEmpty() && QFileInfo(dirProjetos).isDir()) {
        const QString configurator =
            store.ReadSetting(QStringLiteral("DirProjetos"), ProductZentData) + QLatin1Char('/');
        m_openDialog1.initialDir = configurator;
        m_browseDlg.initialDir = configurator;
    }
    // The presets are read before the first choosePlatform, so the first strip can be filled from
    // them.
    SetPresetsFile(ProgramDataFile(ResolutionPresetsFileName()));
    applyColorScheme();
    // byUser is false, so a preset read error is not shown while the window is being built.
    choosePlatform(PlatformApple, false);
}

void TFormProjeto::SetMessageService(std::shared_ptr<MessageService> service)
{
    ReplaceSeam(m_messages, std::move(service));
}

void TFormProjeto::SetFileChooser(std::shared_ptr<FileChooser> chooser)
{
    ReplaceSeam(m_files, std::move(chooser));
}

void TFormProjeto::SetPresetsFile(const QString &file)
{
    EnsureContent();
    // A new file does not refill a strip that is already showing; choosePlatform only refills it
    // when the platform changes.
    m_presetsFile = file;
    // A missing or broken file leaves the list empty; the user hears of it
    // when a platform shows no cards.
    m_presets = ReadResolutionPresets(file, &m_presetsError);
}

void TFormProjeto::tell(const QString &caption, const QString &text, MessageService::Icon icon)
{
    // Every message of this dialog goes through the replaceable service.
    m_messages->notify(caption, text, icon);
}

// ---------------------------------------------------------------- colours

void TFormProjeto::SetColorScheme(int code)
{
    std::optional<ColorSchemeLook> look = LookForScheme(code);
    // An unknown code falls back to SchemeBlack. m_colorScheme is only ever set here, which is why
    // applyColorScheme can use its look without a check.
    if (!look) {
        code = SchemeBlack;
        look = LookForScheme(code);
    }
    m_colorScheme = code;
    // Before BuildContent there are no widgets to colour; BuildContent then calls applyColorScheme
    // itself.
    if (ContentBuilt())
        applyColorScheme();
}

void TFormProjeto::applyColorScheme()
{
    const std::optional<ColorSchemeLook> look = LookForScheme(m_colorScheme);
    SetPanelColor(this, look->background);
    for (QWidget *panel : {static_cast<QWidget *>(m_bar), static_cast<QWidget *>(m_panel3),
                           static_cast<QWidget *>(m_panel4)})
        SetPanelColor(panel, look->background);
    QList<QWidget *> texts{m_checkAcelerometro, m_checkNuncaDesligar, m_checkUsarShake,
                           m_checkBarraDeslizante};
    for (QGroupBox *group : std::as_const(m_groups)) {
        SetPanelColor(group, look->background);
        // Only the title: the buttons inside keep their own text colour.
        QPalette palette = group->palette();
        palette.setColor(QPalette::WindowText, look->accent);
        group->setPalette(palette);
    }
    for (QLabel *label : std::as_const(m_labels))
        texts << label;
    SetTextColor(texts, look->accent);
    // The banner's gradient runs from white into the scheme's background.
    m_banner->SetBeginColor(Qt::white);
    m_banner->SetEndColor(look->background);
    m_frameProjeto1->SetColorScheme(m_colorScheme);
    // The button colours are kept in style sheets, which a palette change does not reach, so they
    // are redrawn here.
    showPlatformButtons(m_mode);
    update();
}

void TFormProjeto::showPlatformButtons(int mode)
{
    const auto look = LookForScheme(m_colorScheme);
    // Without a look, black is used as the accent.
    const QColor accent = look ? look->accent : QColor(Qt::black);
    const QColor chosenText = AccentOnWhite(accent);
    const QString shade = hexColor(ColorFromCode(m_colorScheme));
    const int chosen = buttonOfMode(mode);
    for (int i = 0; i < 4; ++i) {
        QToolButton *button = m_platformButtons[i];
        const bool down = i == chosen;
        button->setChecked(down);
        // The chosen button gets a white background with AccentOnWhite text in bold. The others
        // get the scheme's shade with accent text. Each border takes the same colour as the text
        // (%2).
        button->setStyleSheet(QStringLiteral("QToolButton { background: %1; color: %2; border: 1px solid %2;"
                                             " padding: 6px; font-weight: %3; }")
                                  .arg(down ? QStringLiteral("#ffffff") : shade,
                                       hexColor(down ? chosenText : accent),
                                       down ? QStringLiteral("bold") : QStringLiteral("normal")));
    }
}

// ---------------------------------------------------------------- platforms

void TFormProjeto::WindowsMobileClick()
{
    // The slots can be called before the window is first shown, so the content is built first.
    EnsureContent();
    choosePlatform(PlatformWindowsMobile, true);
}

void TFormProjeto::AppleClick()
{
    EnsureContent();
    choosePlatform(PlatformApple, true);
}

void TFormProjeto::AndroidClick()
{
    EnsureContent();
    choosePlatform(PlatformAndroid, true);
}

void TFormProjeto::CustomClick()
{
    EnsureContent();
    choosePlatform(PlatformCustom, true);
}

void TFormProjeto::choosePlatform(int mode, bool byUser)
{
    // The buttons and the visible panel are updated even when the platform's pair has not changed.
    showPlatformButtons(mode);
    m_frameProjeto1->SetColorScheme(m_colorScheme);
    const bool custom = mode == PlatformCustom;
    m_panel3->setVisible(!custom);
    m_panel4->setVisible(custom);
    // Clicking the same platform again keeps the chosen card and the check boxes.
    if (modeBelongsTo(m_mode, mode))
        return;
    m_frameProjeto1->ClearTemplates();
    if (!custom) {
        for (const TRsList &preset : PresetsForPlatform(m_presets, mode))
            m_frameProjeto1->AddTemplate(preset);
    }
    for (QCheckBox *check : {m_checkAcelerometro, m_checkNuncaDesligar, m_checkUsarShake,
                             m_checkBarraDeslizante})
        check->setChecked(false);
    m_mode = mode;
    // A read error is reported only when the user picks a device platform, because the strip then
    // has no cards.
    if (!custom && byUser && !m_presetsError.isEmpty())
        tell(ErrorCaption, m_presetsError, MessageService::Icon::Warning);
}

// ---------------------------------------------------------------- fields

void TFormProjeto::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Not when the window system shows it again (after a minimise).
    if (!event->spontaneous())
        FormActivate();
}

void TFormProjeto::FormActivate()
{
    EnsureContent();
    // Each show starts from a free size of 480 x 320.
    m_altura->setValue(320);
    m_largura->setValue(480);
    const QString dirProjetos = settingsStore().ReadSetting(QStringLiteral("DirProjetos"), ProductZentScreen);
    // An empty setting leaves m_baseFolder empty. Otherwise it ends with '/', ready for a name to
    // be appended.
    m_baseFolder = dirProjetos.isEmpty() ? QString() : dirProjetos + QLatin1Char('/');
    m_edit2->setText(m_baseFolder);
    m_panel4->show();
    m_panel3->hide();
    // m_mode is set before choosePlatform, so that call compares Custom with Custom. A later click
    // on a device platform then counts as a change and refills the strip.
    m_mode = PlatformCustom;
    m_frameProjeto1->SetColorScheme(m_colorScheme);
    m_frameProjeto1->ResetSelection();
    choosePlatform(PlatformCustom, false);
}

void TFormProjeto::Edit1Change()
{
    EnsureContent();
    // The Common Documents projects folder is created on every change, so it exists before
    // EnsureSetting is given it.
    const QString projects = CommonDocumentsFolder() + QStringLiteral("ZentScreen/Projetos");
    QDir().mkpath(projects);
    const TRegZentavo store = settingsStore();
    store.EnsureSetting(QStringLiteral("DirProjetos"), projects, ProductZentScreen);
    const QString folder = store.ReadSetting(QStringLiteral("DirProjetos"), ProductZentScreen);
    // Whatever the settings hold becomes the folder chooser's start directory, even when it is
    // empty.
    m_browseDlg.initialDir = folder;
    if (folder.isEmpty())
        return;
    // The folder field is rebuilt from the settings folder and the typed name, so any earlier edit
    // of the field is replaced.
    m_edit2->setText(NewProjectFolderText(folder, m_edit1->text()));
}

bool TFormProjeto::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit2 && event->type() == QEvent::MouseButtonDblClick) {
        Edit2DblClick();
        // Returning true consumes the double-click, so the field does not also handle it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFormProjeto::Edit2DblClick()
{
    EnsureContent();
    const QString picked = m_files->chooseFolder(inDataProjectsFolder(m_browseDlg));
    // An empty answer means the chooser was cancelled, and the field keeps its text.
    if (picked.isEmpty())
        return;
    m_edit2->setText(NewProjectFolderText(picked, m_edit1->text()));
}

void TFormProjeto::BuscaOrigemClick()
{
    EnsureContent();
    const QString chosen = m_files->chooseOpenFile(inDataProjectsFolder(m_openDialog1));
    if (chosen.isEmpty())
        return;
    // The pick is kept apart from Edit3, so hasBaseConfiguration still sees it after the field is
    // edited.
    m_lastChosenBase = chosen;
    m_edit3->setText(chosen);
    // Case-sensitive: "CASA.KIV" gives no name.
    m_edit1->setText(RemoveSuffix(QFileInfo(chosen).fileName(), QStringLiteral(".kiv")));
}

bool TFormProjeto::hasBaseConfiguration() const
{
    const auto isFile = [](const QString &path) { return !path.isEmpty() && QFileInfo(path).isFile(); };
    // Either an existing file in Edit3 or the last file picked in OpenDialog1 counts as a base
    // configuration.
    return isFile(m_edit3->text()) || isFile(m_lastChosenBase);
}

// ---------------------------------------------------------------- finish

void TFormProjeto::SalvarProjetoClick()
{
    EnsureContent();
    int width = m_largura->value();
    int height = m_altura->value();
    bool accelerometer = m_checkAcelerometro->isChecked();
    // A device platform takes its size and accelerometer from the chosen card; the spin boxes and
    // the accelerometer check box apply only to Custom.
    if (m_mode < PlatformCustom) {
        width = m_frameProjeto1->SelLargura();
        height = m_frameProjeto1->SelAltura();
        accelerometer = m_frameProjeto1->SelAcelerometro();
    }
    if (width <= 0 || height <= 0) {
        tell(QStringLiteral("Atenção"), QStringLiteral("Selecione um projeto de referência!"),
             MessageService::Icon::Information);
        return;
    }
    const QString name = m_edit1->text();
    // An empty name is let through this check only when a base configuration file exists.
    if (name.isEmpty() && !hasBaseConfiguration()) {
        tell(ErrorCaption,
             QStringLiteral("Escreva o nome do projeto e selecione uma configuração base, e tente novamente."),
             MessageService::Icon::Warning);
        return;
    }
    // The name becomes a folder and a file name.
    if (const QString problem = FolderNameProblem(name); !problem.isEmpty()) {
        tell(ErrorCaption, problem, MessageService::Icon::Warning);
        return;
    }
    NewProjectHost *main = host();
    // The main window is held through a QPointer; once it is gone, or it is no NewProjectHost, the
    // click does nothing.
    if (!main)
        return;

    NewProjectSettings settings;
    settings.name = name;
    settings.description = m_memo1->toPlainText();
    settings.baseConfiguration = m_edit3->text();
    settings.device = {.ScreenWidth = width,
                       .ScreenHeight = height,
                       .UseAccelerometer = accelerometer,
                       .UseShake = m_checkUsarShake->isChecked(),
                       .NeverSleep = m_checkNuncaDesligar->isChecked(),
                       .UseSliderBar = m_checkBarraDeslizante->isChecked()};

    // A folder typed without its full path lies below the projects folder.
    QString base = m_baseFolder;
    if (base.isEmpty() || !QFileInfo(base).isDir())
        base = m_openDialog1.initialDir;
    const QString typed = m_edit2->text();
    // An absolute path typed in the field is kept as it is. For example, base "C:/Proj/" with
    // "Casa" typed gives "C:/Proj/Casa".
    const QString folder = base.isEmpty() ? typed : QDir(base).absoluteFilePath(typed);

    NewProjectCreation creation;
    switch (creation.create(folder, main->Project(), settings)) {
    case NewProjectCreation::Result::FolderExists:
        tell(ErrorCaption, QStringLiteral("Já existe um projeto com esse nome, tente novamente."),
             MessageService::Icon::Warning);
        return;
    case NewProjectCreation::Result::FolderNotCreated:
        tell(ErrorCaption, QStringLiteral("Erro ao criar novo projeto, tente novamente."),
             MessageService::Icon::Error);
        return;
    case NewProjectCreation::Result::Failed:
        tell(ErrorCaption, creation.errorString(), MessageService::Icon::Error);
        return;
    case NewProjectCreation::Result::Created:
        break;
    }

    const QString projectFile = creation.projectFile();
    // The main window takes the model before saving, so a failed save leaves the dialog open and
    // "ultimo" unchanged.
    main->TakeNewProject(projectFile, creation.takeModel());
    // Saved again through the main window, which packs it when "Usar
    // Compactação" is down.
    if (!main->SaveProject(projectFile))
        return;
    // Written only after a successful save, as the last project opened.
    settingsStore().WriteSetting(QStringLiteral("ultimo"), projectFile, ProductZentScreen);
    accept();
}

void TFormProjeto::CancelarClick()
{
    EnsureContent();
    // clear() emits textChanged, so Edit1Change rewrites the folder field once more before the
    // dialog closes.
    m_edit1->clear();
    reject();
}

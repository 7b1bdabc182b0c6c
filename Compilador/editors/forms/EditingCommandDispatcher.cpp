/*
 * Routes a command word from the inspector or a screen editor to a handler that acts on the live
 * controls of a selection. dispatch maps the word to a Command through commandOf and drops null
 * selection entries. Picture, action-list and binding commands run only for exactly one control;
 * colour and font run on the whole list; the order, alignment, clear, copy, move and shift
 * commands run only when at least one control remains. Pickers and editors are std::function seams
 * set by the owner, and a command whose seam is unset returns without changing anything. Copy
 * keeps per-position action lists and project-pixel bounds that a later Shift writes back onto
 * pasted controls, and most handlers end with refreshSelection.
 */
#include "editors/forms/EditingCommandDispatcher.h"

#include "controls/widgets/BatteryMonitor.h"
#include "controls/widgets/FeedBackTrackBar.h"
#include "controls/widgets/PNGButton.h"
#include "controls/widgets/PNGFeedBack.h"
#include "controls/widgets/SimpleClock.h"
#include "controls/widgets/WebMonitor.h"
#include "core/model/PictureResize.h"
#include "core/project/ProjectSession.h"
#include "designer/ColourPropertyNames.h"
#include "designer/widgets/DsnStage.h"
#include "editors/EditingCommands.h"
#include "editors/NewPictureNames.h"
#include "editors/forms/EditingContext.h"
#include "editors/forms/Form_Pocket.h"
#include "platform/widgets/FileChooser.h"
#include "platform/widgets/MessageService.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QSet>

using namespace EditingCommands;

namespace {

// The only file type the picture dialog offers; pictureCommand then loads the chosen file as PNG
// regardless of its extension.
const QString PngFilter = QStringLiteral("Portable Network Graphics (*.png)|*.png");

// The binding fields and actions of a control that runs actions: the push
// button, the feedback button and the slider; null for the others.
const BoundControlFields *ActionFieldsOf(const QWidget *w)
{
    // The first matching class wins, and each branch returns the widget through its
    // BoundControlFields base, so callers never need to know which of the three kinds they hold.
    if (auto *b = qobject_cast<const TPNGButton *>(w))
        return b;
    if (auto *f = qobject_cast<const TPNGFeedBack *>(w))
        return f;
    if (auto *s = qobject_cast<const TFeedBackTrackBar *>(w))
        return s;
    return nullptr;
}

// Reuses the const lookup and casts const away again, which is sound because the widget passed in
// was non-const to begin with.
BoundControlFields *ActionFieldsOf(QWidget *w)
{
    return const_cast<BoundControlFields *>(ActionFieldsOf(static_cast<const QWidget *>(w)));
}

bool IsActionControl(const QWidget *w)
{
    // Only the push button, feedback button and slider count; this decides which controls copy,
    // shift, clearActions and actionList touch.
    return ActionFieldsOf(w) != nullptr;
}

bool IsFontControl(const QWidget *w)
{
    // The slider is not a font control, so the font command passes over sliders and the
    // "FontColor" word never presets from one.
    return qobject_cast<const TPNGButton *>(w) || qobject_cast<const TPNGFeedBack *>(w)
        || qobject_cast<const TSimpleClock *>(w) || qobject_cast<const TBatteryMonitor *>(w);
}

TGFuncoes ActionsOf(const QWidget *w)
{
    const BoundControlFields *fields = ActionFieldsOf(w);
    // Non-action controls give an empty list, which is what copy stores at their positions.
    return fields ? fields->ZentFuncoes() : TGFuncoes();
}

void SetActionsOf(QWidget *w, const TGFuncoes &actions)
{
    // Silently does nothing for controls that carry no action fields.
    if (BoundControlFields *fields = ActionFieldsOf(w))
        fields->SetZentFuncoes(actions);
}

int ActionFireOf(const QWidget *w)
{
    const BoundControlFields *fields = ActionFieldsOf(w);
    // Falls back to 0 when the widget carries no action fields.
    return fields ? fields->Continuo() : 0;
}

void SetActionFireOf(QWidget *w, int value)
{
    if (BoundControlFields *fields = ActionFieldsOf(w))
        fields->SetContinuo(value);
}

// Whether the first selected control presets the colour dialog for word.
bool PresetsColour(const QWidget *w, const QString &word)
{
    static const QStringList slider = {QStringLiteral("ColorBorder"), QStringLiteral("ColorThumb"),
                                       QStringLiteral("ColorCompletedBar"), QStringLiteral("ColorBar")};
    static const QStringList battery = {QStringLiteral("BorderColor"), QStringLiteral("GreenColor"),
                                        QStringLiteral("GreenColorTo"), QStringLiteral("MidColor"),
                                        QStringLiteral("MidColorTo"),   QStringLiteral("LowColor"),
                                        QStringLiteral("LowColotTo")};
    static const QStringList signal = {QStringLiteral("HighSignalColor"), QStringLiteral("LowSignalColor"),
                                       QStringLiteral("BandColor")};
    // Example: "ColorThumb" with a slider first returns true, so the dialog opens on the slider's
    // colour; with a push button first it returns false and the last picked colour is used
    // instead.
    if (word == QLatin1String("Color"))
        return qobject_cast<const TPNGButton *>(w) || qobject_cast<const TPNGFeedBack *>(w);
    if (word == QLatin1String("FontColor"))
        return IsFontControl(w);
    if (slider.contains(word))
        return qobject_cast<const TFeedBackTrackBar *>(w);
    if (battery.contains(word))
        return qobject_cast<const TBatteryMonitor *>(w);
    if (signal.contains(word))
        return qobject_cast<const TWebMonitor *>(w);
    return false;
}

// Keeps only non-null entries, so the list can be shorter than targets.GetCount() and positions
// shift past any null entry.
QList<QWidget *> LiveItems(const TSelectedComponents &targets)
{
    QList<QWidget *> items;
    for (int i = 0; i < targets.GetCount(); ++i) {
        if (QWidget *w = targets.GetItem(i))
            items << w;
    }
    return items;
}

} // namespace

// The context is held in a QPointer, so it reads as null once the context object is destroyed;
// most handlers check it before use.
EditingCommandDispatcher::EditingCommandDispatcher(EditingContext *context, QObject *parent)
    : QObject(parent), m_context(context)
{
}

void EditingCommandDispatcher::report(const QString &text) const
{
    // Without a context the message is dropped and nothing is shown.
    if (m_context)
        m_context->messages().notify(EditingContext::QuestionCaption, text, MessageService::Icon::Error);
}

TFormPocket *EditingCommandDispatcher::editorOf(const QWidget *control) const
{
    if (!m_context || !control)
        return nullptr;
    // First looks for the open editor whose stage contains the control; failing that, the
    // control's top-level window is used if it is a TFormPocket, else null.
    for (TFormPocket *editor : m_context->openScreens()) {
        if (editor->Stage() && editor->Stage()->isAncestorOf(control))
            return editor;
    }
    return qobject_cast<TFormPocket *>(control->window());
}

void EditingCommandDispatcher::refreshSelection(const QList<QWidget *> &controls) const
{
    // The set removes duplicate stages, so ten controls on one stage post a single event;
    // postEvent is queued and Qt owns and deletes the event.
    QSet<TDsnStage *> stages;
    for (QWidget *w : controls) {
        if (TDsnStage *stage = StageOf(w))
            stages.insert(stage);
    }
    for (TDsnStage *stage : std::as_const(stages))
        QCoreApplication::postEvent(stage, new TDsnEvent(TDsnEventType::RefreshHandles));
}

EditingCommandDispatcher::Command EditingCommandDispatcher::commandOf(const QString &word)
{
    // Built once on first call; lookups are case-sensitive, so "Move" is not "MOVE" and falls
    // through to the colour check.
    static const QHash<QString, Command> commands{
        {QStringLiteral("ImageNormal"), Command::ImageNormal},
        {QStringLiteral("ImageOn"), Command::ImageOn},
        {QStringLiteral("ImageOff"), Command::ImageOff},
        {QStringLiteral("ThumbImage"), Command::ThumbImage},
        {QStringLiteral("Funcoes"), Command::ActionList},
        {QStringLiteral("Monitoramento"), Command::Binding},
        {QStringLiteral("FontType"), Command::Font},
        {QStringLiteral("ValidaPaste"), Command::ValidatePaste},
        {QStringLiteral("Controle"), Command::Order},
        {QStringLiteral("Organizar"), Command::Alignment},
        {QStringLiteral("Apagar"), Command::Clear},
        {QStringLiteral("LimparAcoes"), Command::ClearActions},
        {QStringLiteral("Copia"), Command::Copy},
        {QStringLiteral("MOVE"), Command::Move},
        {QStringLiteral("Desloca"), Command::Shift},
    };
    if (const auto found = commands.constFind(word); found != commands.cend())
        return *found;
    // Table words are matched first, so a word is treated as a colour only when it is not one of
    // the command words above.
    return ColourPropertyNames().contains(word) ? Command::Colour : Command::None;
}

void EditingCommandDispatcher::dispatch(const TSelectedComponents &targets, const QString &propName,
                                        QString &value)
{
    const Command command = commandOf(propName);
    const QList<QWidget *> controls = LiveItems(targets);
    // Picker commands need exactly one live control; an empty or multi-control selection makes
    // them return without doing anything.
    const bool single = controls.size() == 1;

    switch (command) {
    case Command::None:
        return;
    case Command::ImageNormal:
    case Command::ImageOn:
    case Command::ImageOff:
    case Command::ThumbImage:
        if (single)
            pictureCommand(controls.first(), PictureWordOf(propName), value);
        return;
    case Command::ActionList:
        if (single)
            actionList(controls.first());
        return;
    case Command::Binding:
        if (single)
            binding(controls.first(), value);
        return;
    case Command::Colour:
        // The word is also the property the colour goes to.
        colour(controls, propName, value);
        return;
    case Command::Font:
        font(controls, value);
        return;
    case Command::ValidatePaste:
        // Counts the raw targets, null entries included, not the live controls used everywhere
        // else.
        if (m_context)
            m_context->setPasteValidated(targets.GetCount() >= 1);
        return;
    default:
        break;
    }
    // The remaining words act on the whole selection and need one.
    if (controls.isEmpty())
        return;
    switch (command) {
    case Command::Order:
        order(controls, value);
        break;
    case Command::Alignment:
        alignment(controls, value);
        break;
    case Command::Clear:
        // Any argument other than "Imagem" leaves the controls untouched.
        if (value == QLatin1String("Imagem"))
            clearPictures(controls);
        break;
    case Command::ClearActions:
        clearActions(controls);
        break;
    case Command::Copy:
        copy(controls);
        break;
    case Command::Move:
        move(controls, value);
        break;
    case Command::Shift:
        shift(controls);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- pictures

QString EditingCommandDispatcher::storeNumberedPicture(QImage &picture, const QString &prefix,
                                                       const TScreenControl *control)
{
    // Requires a non-null context; both callers check m_context before reaching here.
    ProjectModel &project = m_context->project();
    const QString folder = m_context->folders().ImagesFolder;
    // Without an images folder nothing is written, the user is told, and the empty name makes the
    // caller leave its control unchanged.
    if (folder.isEmpty()) {
        report(QStringLiteral("Não foi possível gravar a imagem: o projeto não tem pasta de imagens."));
        return {};
    }
    // The counter goes on past names it did not give (those of a newer
    // version, after "Reverter Backup"): a file something names is never
    // written again.
    const int seed = NewPictureNames::ControlPictureSeed(NewPictureNames::TakenNames(folder, project.menus), prefix,
                                                         control->ScreenId(), control->ObjectId(), project.ObjectSeed);
    // The file name is built from the prefix, the control's screen and object ids and the free
    // number found above.
    const QString name = ControlPictureName(prefix, control->ScreenId(), control->ObjectId(), seed);
    QString error;
    // On a write failure the seed is left as it was, so the same number is tried again next time.
    if (!WriteNewPicture(picture, folder + name, &error)) {
        report(QStringLiteral("Não foi possível gravar a imagem %1: %2.").arg(folder + name, error));
        return {};
    }
    // A number is used up once its file exists.
    project.ObjectSeed = seed + 1;
    // The new file and the bumped seed are project changes, so the project is marked modified
    // before the picture is scaled.
    m_context->markProjectModified();
    // Only the in-memory picture is scaled to the current zoom; the file just written keeps the
    // picture at its unscaled size.
    const double zoom = m_context->zoomFactor();
    if (zoom != 1.0)
        ResizePNG(picture, zoom);
    return name;
}

bool EditingCommandDispatcher::pictureCommand(QWidget *control, PictureWord word, QString &value)
{
    // Only one of these casts can succeed for a given control, and fits checks that the word
    // matches that kind.
    auto *button = qobject_cast<TPNGButton *>(control);
    auto *feedback = qobject_cast<TPNGFeedBack *>(control);
    auto *slider = qobject_cast<TFeedBackTrackBar *>(control);
    // Example: "ImageOn" on a push button gives fits false, so the call returns before any dialog
    // opens.
    const bool fits = (word == PictureWord::ImageNormal && button)
        || ((word == PictureWord::ImageOn || word == PictureWord::ImageOff) && feedback)
        || (word == PictureWord::ThumbImage && slider);
    if (!fits || !m_context)
        return false;

    FileDialogSetup setup;
    setup.filter = PngFilter;
    // The dialog starts in the folder set through setPictureFolder; the folder is not updated from
    // the file the user picks.
    setup.initialDir = m_pictureFolder;
    // A slider preselects its current thumb file name in the dialog.
    if (slider && !slider->ThumbImage().isEmpty())
        setup.fileName = slider->ThumbImage();
    const QString chosen = m_context->files().chooseOpenFile(setup);
    // A cancelled dialog or a path that is not an existing file ends the command with the control
    // unchanged.
    if (chosen.isEmpty() || !QFileInfo(chosen).isFile())
        return false;
    QImage picture;
    // A file that does not decode as PNG is reported, and nothing is stored or changed.
    if (!picture.load(chosen, "PNG")) {
        report(QStringLiteral("Não foi possível ler a imagem %1.").arg(chosen));
        return false;
    }
    const QString name = storeNumberedPicture(picture, PicturePrefix(word), static_cast<TScreenControl *>(control));
    // An empty name means storing failed and was already reported.
    if (name.isEmpty())
        return false;
    // Each case sets both the scaled picture shown on screen and the stored file name the project
    // keeps.
    switch (word) {
    case PictureWord::ImageNormal:
        button->SetImageNormal(picture);
        button->SetImagemP(name);
        break;
    case PictureWord::ImageOn:
        feedback->SetImageOn(picture);
        feedback->SetImagemOnP(name);
        break;
    case PictureWord::ImageOff:
        feedback->SetImageOff(picture);
        feedback->SetImagemOffP(name);
        break;
    case PictureWord::ThumbImage:
        slider->SetThumbPNGImage(picture);
        slider->SetThumbImage(name);
        break;
    case PictureWord::None:
        break;
    }
    control->update();
    // The new file name goes back through value so the inspector shows it.
    value = name;
    return true;
}

void EditingCommandDispatcher::renameThumbPicture(QWidget *control)
{
    auto *slider = qobject_cast<TFeedBackTrackBar *>(control);
    // Sliders without a thumb file name, and calls made without a context, are left alone.
    if (!slider || slider->ThumbImage().isEmpty() || !m_context)
        return;
    const QFileInfo file(m_context->folders().ImagesFolder + slider->ThumbImage());
    // A missing file, or one of 8 bytes or fewer, is skipped and the slider keeps its current
    // name.
    if (!file.isFile() || file.size() <= 8)
        return;
    QImage picture;
    if (!picture.load(file.filePath(), "PNG")) {
        report(QStringLiteral("Não foi possível ler a imagem %1.").arg(file.filePath()));
        return;
    }
    // The picture is written again under a new number, so the pasted slider and the original no
    // longer share one file; the old file stays on disk.
    const QString name = storeNumberedPicture(picture, PicturePrefix(PictureWord::ThumbImage), slider);
    if (name.isEmpty())
        return;
    slider->SetThumbImage(name);
    slider->SetThumbPNGImage(picture);
}

// ---------------------------------------------------------------- pickers

void EditingCommandDispatcher::actionList(QWidget *control)
{
    // Requires an action control, an action-list editor and a context; otherwise the word does
    // nothing.
    if (!IsActionControl(control) || !m_editActions || !m_context)
        return;
    // The editor starts from the control's current list, its fire setting and the project's
    // accelerometer flag.
    ActionListRequest request;
    request.actions = ActionsOf(control);
    request.actionFire = ActionFireOf(control);
    request.accelerometer = m_context->project().UseAccelerometer;
    // A false answer means the editor was cancelled, so the control and the project stay as they
    // were.
    if (!m_editActions(request))
        return;
    SetActionsOf(control, request.actions);
    SetActionFireOf(control, request.actionFire);
    m_context->markProjectModified();
    control->update();
    // The inspector's row shows the new list at once.
    refreshSelection({control});
}

void EditingCommandDispatcher::binding(QWidget *control, QString &value)
{
    // Without a binding editor the word does nothing.
    if (!m_editBinding)
        return;
    // The feedback button and the slider keep the same binding fields; the
    // button also has the texts it shows for on and off.
    auto *feedback = qobject_cast<TPNGFeedBack *>(control);
    auto *slider = qobject_cast<TFeedBackTrackBar *>(control);
    // The feedback cast is tried first; a push button or any other kind gives null here and the
    // command returns.
    BoundControlFields *fields = feedback ? static_cast<BoundControlFields *>(feedback) : slider;
    if (!fields)
        return;
    BindingRequest request;
    // Mode 0 marks a feedback button and 1 a slider; only the feedback button gets on and off
    // texts.
    request.mode = feedback ? 0 : 1;
    request.module = fields->Modulo();
    request.description = fields->Descricao();
    request.channel = fields->CanalP();
    request.type = fields->Tipo();
    if (feedback) {
        request.onText = feedback->TextoOn();
        request.offText = feedback->TextoOff();
    }
    request.monitoring = fields->Monitoramento();
    // A cancelled editor leaves every field and the value unchanged.
    if (!m_editBinding(request))
        return;
    fields->SetModulo(request.module);
    fields->SetDescricao(request.description);
    fields->SetTipo(request.type);
    fields->SetCanalP(request.channel);
    if (feedback) {
        feedback->SetTextoOn(request.onText);
        feedback->SetTextoOff(request.offText);
    }
    fields->SetMonitoramento(request.monitoring);
    // The binding's monitoring text goes back through value for the inspector row.
    value = fields->Monitoramento();
    // A confirmed binding is a change of the project, as a confirmed action list is.
    if (m_context)
        m_context->markProjectModified();
    control->update();
    refreshSelection({control});
}

void EditingCommandDispatcher::colour(const QList<QWidget *> &controls, const QString &word, QString &value)
{
    // The first control presets the dialog only when PresetsColour allows it and its property
    // reads as an integer; otherwise the last picked colour is used.
    if (!controls.isEmpty() && PresetsColour(controls.first(), word)) {
        bool ok = false;
        // Example: a slider with ColorThumb 255 opens the dialog on 255, and that value also
        // becomes the remembered colour even if the dialog is then cancelled.
        const int preset = controls.first()->property(word.toLatin1().constData()).toInt(&ok);
        if (ok)
            m_lastColour = preset;
    }
    TColor colour = m_lastColour;
    // With no picker, or a cancelled one, value is left untouched and the inspector writes
    // nothing.
    if (!m_pickColour || !m_pickColour(colour))
        return;
    // Kept so the next colour dialog without a preset opens on this choice.
    m_lastColour = colour;
    // The inspector writes it into every selected control that has the property.
    value = QString::number(colour);
}

void EditingCommandDispatcher::setFontPicker(FontPicker picker)
{
    // An empty picker clears the font seam, so the font word then does nothing.
    if (!picker) {
        m_pickFont = nullptr;
        return;
    }
    // Adapts a picker that gives back colour, size and family into a FontRequest: the chosen flags
    // come from comparing each result with its starting value.
    m_pickFont = [picker = std::move(picker)](FontRequest &request) {
        TColor colour = request.colour;
        int size = request.size;
        QString family = request.family;
        if (!picker(colour, size, family))
            return false;
        // Example: starting from Arial with colour 0, a picker returning Arial with colour 255
        // gives familyChosen false and colourChosen true.
        request.familyChosen = family != request.family;
        request.colourChosen = colour != request.colour;
        request.family = family;
        // The size is always taken as returned; there is no flag for it.
        request.size = size;
        request.colour = colour;
        return true;
    };
}

void EditingCommandDispatcher::font(const QList<QWidget *> &controls, QString &value)
{
    FontRequest request;
    // Without a font control first, the dialog starts from Arial with the request's defaults of
    // size 8 and colour 0.
    request.family = QStringLiteral("Arial");
    if (!controls.isEmpty() && IsFontControl(controls.first())) {
        const QWidget *first = controls.first();
        request.colour = first->property("FontColor").toInt();
        // The size in the project's pixels, as the inspector shows it.
        const TDsnStage *stage = StageOf(first);
        request.size = stage ? stage->ProjectLengthOf(first, "FontSize") : first->property("FontSize").toInt();
        request.family = first->property("FontType").toString();
    }
    // No picker or a cancelled picker leaves every control and value unchanged.
    if (!m_pickFont || !m_pickFont(request))
        return;
    // Each control keeps its own family and colour unless the user picked one.
    for (QWidget *w : controls) {
        // Non-font controls in a mixed selection are skipped.
        if (!IsFontControl(w))
            continue;
        if (request.colourChosen)
            w->setProperty("FontColor", QVariant::fromValue<TColor>(request.colour));
        // The size goes to every font control; through the stage it is set in project pixels so
        // the zoom converts it like other lengths.
        if (const TDsnStage *stage = StageOf(w))
            stage->SetProjectLengthOf(w, "FontSize", request.size);
        else
            w->setProperty("FontSize", request.size);
        if (request.familyChosen)
            w->setProperty("FontType", request.family);
        w->update();
    }
    // "." is what the inspector never writes back.
    value = request.familyChosen ? request.family : QStringLiteral(".");
    refreshSelection(controls);
}

// ---------------------------------------------------------------- selection commands

void EditingCommandDispatcher::order(const QList<QWidget *> &controls, const QString &argument)
{
    // Only "BringToFront" and "SendToBack" act; any other argument returns before touching the
    // controls.
    const bool front = argument == QLatin1String("BringToFront");
    if (!front && argument != QLatin1String("SendToBack"))
        return;
    for (QWidget *w : controls) {
        // Selected widgets that are not screen controls are skipped.
        auto *control = qobject_cast<TScreenControl *>(w);
        if (!control)
            continue;
        TFormPocket *editor = editorOf(control);
        if (front) {
            // raise changes the Qt stacking of siblings while BringToFront updates the editor's
            // own order list, and both are done so the two stay in step; raising in selection
            // order leaves the last one topmost.
            control->raise();
            if (editor)
                BringToFront(editor->OrderList(), {control});
        } else {
            control->lower();
            if (editor)
                SendToBack(editor->OrderList(), {control});
        }
    }
    refreshSelection(controls);
}

void EditingCommandDispatcher::alignment(const QList<QWidget *> &controls, const QString &argument)
{
    // Bounds are collected in selection order so that after Align edits them in place, index i
    // still matches control i.
    QList<QRect> bounds;
    for (QWidget *w : controls)
        bounds << w->geometry();
    // Without a context the align area is an empty size; a false result means nothing is moved.
    if (!Align(bounds, argument, m_context ? m_context->alignArea() : QSize()))
        return;
    for (qsizetype i = 0; i < controls.size(); ++i)
        controls[i]->move(bounds[i].topLeft());
    refreshSelection(controls);
}

void EditingCommandDispatcher::clearPictures(const QList<QWidget *> &controls)
{
    for (QWidget *w : controls) {
        // Each control clears the picture of its own kind; other kinds are left as they are.
        if (auto *button = qobject_cast<TPNGButton *>(w))
            button->ApagaImagem();
        else if (auto *feedback = qobject_cast<TPNGFeedBack *>(w))
            feedback->ApagaImagem();
        else if (auto *slider = qobject_cast<TFeedBackTrackBar *>(w))
            slider->ClearThumbImage();
    }
    refreshSelection(controls);
}

void EditingCommandDispatcher::clearActions(const QList<QWidget *> &controls)
{
    for (QWidget *w : controls) {
        // Only action controls get the empty list.
        if (IsActionControl(w))
            SetActionsOf(w, {});
    }
    refreshSelection(controls);
}

void EditingCommandDispatcher::copy(const QList<QWidget *> &controls)
{
    // Both lists are resized to this selection, dropping entries from a larger earlier copy, so
    // index i always means position i.
    m_copiedActions.resize(controls.size());
    m_copiedBounds.resize(controls.size());
    for (qsizetype i = 0; i < controls.size(); ++i) {
        QWidget *w = controls[i];
        // A position of another kind holds nothing a paste could take.
        m_copiedActions[i] = IsActionControl(w) ? ActionsOf(w) : TGFuncoes();
        // The bounds and lengths the project keeps: the clipboard holds them
        // as this zoom shows them, rounded, and the paste may come at another
        // zoom.
        if (const auto *control = qobject_cast<TScreenControl *>(w)) {
            const TDsnStage *stage = StageOf(w);
            // Through the stage the bounds are taken in project pixels; without a stage the widget
            // geometry is kept as it is.
            CopiedBounds copied{w->metaObject(), stage ? stage->ProjectBounds(w) : w->geometry(), {}};
            for (const QByteArray &name : control->ZoomedLengths()) {
                // Each length the control names in ZoomedLengths is read the same way, in project
                // pixels when a stage exists.
                const int length = stage ? stage->ProjectLengthOf(w, name) : w->property(name.constData()).toInt();
                copied.lengths.insert(name, length);
            }
            m_copiedBounds[i] = copied;
        } else {
            // Cleared so a stale entry from an earlier copy is never applied to this position.
            m_copiedBounds[i].reset();
        }
    }
}

void EditingCommandDispatcher::move(const QList<QWidget *> &controls, const QString &direction)
{
    // MoveOffset gives a null point for a direction it does not know, and then nothing moves.
    const QPoint offset = MoveOffset(direction);
    if (offset.isNull())
        return;
    // The same offset is added to every control, so their spacing is kept.
    for (QWidget *w : controls)
        w->move(w->pos() + offset);
    refreshSelection(controls);
}

void EditingCommandDispatcher::shift(const QList<QWidget *> &controls)
{
    for (qsizetype i = 0; i < controls.size(); ++i) {
        QWidget *w = controls[i];
        // Only screen controls are adjusted; other widgets keep what the paste gave them.
        if (!qobject_cast<TScreenControl *>(w))
            continue;
        // The copy's bounds and lengths as the project keeps them, whatever
        // zoom it was copied at. A control that was not copied here (another
        // program's copy, more controls than were copied, or another kind at
        // its place) keeps what the paste gave it.
        if (i < m_copiedBounds.size() && m_copiedBounds[i] && m_copiedBounds[i]->kind == w->metaObject()) {
            const CopiedBounds &copied = *m_copiedBounds[i];
            if (const TDsnStage *stage = StageOf(w)) {
                // Restores bounds and each copied length in project pixels, so the stage converts
                // them to the current zoom.
                stage->SetProjectBounds(w, copied.bounds);
                for (auto length = copied.lengths.cbegin(); length != copied.lengths.cend(); ++length)
                    stage->SetProjectLengthOf(w, length.key(), length.value());
            } else {
                // Without a stage, the copied values are applied directly as widget geometry and
                // properties.
                w->setGeometry(copied.bounds);
                for (auto length = copied.lengths.cbegin(); length != copied.lengths.cend(); ++length)
                    w->setProperty(length.key().constData(), length.value());
            }
        }
        // The paste offset is added after any restore; for example, bounds restored at (100, 50)
        // end at (100 + PasteOffset, 50 + PasteOffset).
        w->move(w->pos() + QPoint(PasteOffset, PasteOffset));
        // A pasted slider gets its thumb picture saved under a new name, then repaints.
        if (qobject_cast<TFeedBackTrackBar *>(w)) {
            renameThumbPicture(w);
            w->update();
        }
        // Action lists are restored by position, and only where the last copy has an entry.
        if (IsActionControl(w) && i < m_copiedActions.size())
            SetActionsOf(w, m_copiedActions[i]);
    }
    refreshSelection(controls);
}

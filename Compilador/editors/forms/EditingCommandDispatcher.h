#pragma once

#include "bindings/ControlBindingRequests.h"

#include "core/model/Types_Zent.h"
#include "designer/widgets/DsnTypes.h"
#include "editors/EditingCommands.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

class EditingContext;
class TFormPocket;
class TScreenControl;

// Carries out the screen editors' command word pairs and the inspector's
// "..." buttons on the selection they come with: pictures, colours, fonts,
// action lists and bindings through their pickers; alignment, z-order,
// keyboard moves, clearing; and the copy and paste of action lists with the
// shift of pasted controls. The pickers are seams, so tests answer them.
class EditingCommandDispatcher : public QObject {
    Q_OBJECT
public:
    explicit EditingCommandDispatcher(EditingContext *context, QObject *parent = nullptr);

    // What the inspector's words ask for. The words are the ones the editors
    // and the inspector send; they are read once, by commandOf.
    enum class Command {
        None,
        ImageNormal,   // "ImageNormal": the push button's picture
        ImageOn,       // "ImageOn": the feedback button's pictures
        ImageOff,      // "ImageOff"
        ThumbImage,    // "ThumbImage": the slider's thumb
        ActionList,    // "Funcoes"
        Binding,       // "Monitoramento"
        Colour,        // any of the colour words (ColourPropertyNames)
        Font,          // "FontType"
        ValidatePaste, // "ValidaPaste"
        Order,         // "Controle"
        Alignment,     // "Organizar"
        Clear,         // "Apagar"
        ClearActions,  // "LimparAcoes"
        Copy,          // "Copia"
        Move,          // "MOVE"
        Shift,         // "Desloca"
    };
    // The command of a word; None for a word that names none.
    static Command commandOf(const QString &word);

    // The inspector's button event: propName is the command word or the
    // property name, value carries the argument in and the result out.
    void dispatch(const TSelectedComponents &targets, const QString &propName, QString &value);

    // ---- pickers
    using ColourPicker = std::function<bool(TColor &colour)>;
    // The font command's choice: it starts from the first selected control's
    // font and says what the user picked.
    struct FontRequest {
        QString family;
        int size = 8;
        TColor colour = 0;
        bool familyChosen = false; // another family was picked
        bool colourChosen = false; // a colour was chosen
    };
    using FontChoicePicker = std::function<bool(FontRequest &request)>;
    void setFontChoicePicker(FontChoicePicker picker) { m_pickFont = std::move(picker); }
    // A picker that gives the whole font back: a family or a colour other
    // than the start counts as picked.
    using FontPicker = std::function<bool(TColor &colour, int &size, QString &name)>;
    using ActionListEditor = std::function<bool(ActionListRequest &request)>;
    using BindingEditor = std::function<bool(BindingRequest &request)>;
    void setColourPicker(ColourPicker picker) { m_pickColour = std::move(picker); }
    void setFontPicker(FontPicker picker);
    // Without an editor the action list and binding words do nothing.
    void setActionListEditor(ActionListEditor editor) { m_editActions = std::move(editor); }
    void setBindingEditor(BindingEditor editor) { m_editBinding = std::move(editor); }
    // Where the picture dialog starts.
    void setPictureFolder(const QString &folder) { m_pictureFolder = folder; }
    QString pictureFolder() const { return m_pictureFolder; }

    // ---- what the last "Copia" kept, by position in its selection
    const QList<TGFuncoes> &copiedActions() const { return m_copiedActions; }
    // Each copied screen control's class, bounds and own lengths the zoom
    // converts (by property name) in the project's pixels: what a paste of
    // it at any zoom takes back; none for other positions.
    struct CopiedBounds {
        const QMetaObject *kind = nullptr;
        QRect bounds;
        QHash<QByteArray, int> lengths;
    };
    const QList<std::optional<CopiedBounds>> &copiedBounds() const { return m_copiedBounds; }

    // The colour the colour dialog opens with when nothing presets it.
    TColor lastColour() const { return m_lastColour; }

private:
    bool pictureCommand(QWidget *control, EditingCommands::PictureWord word, QString &value);
    void actionList(QWidget *control);
    void binding(QWidget *control, QString &value);
    void colour(const QList<QWidget *> &controls, const QString &word, QString &value);
    void font(const QList<QWidget *> &controls, QString &value);
    void order(const QList<QWidget *> &controls, const QString &argument);
    void alignment(const QList<QWidget *> &controls, const QString &argument);
    void clearPictures(const QList<QWidget *> &controls);
    void clearActions(const QList<QWidget *> &controls);
    void copy(const QList<QWidget *> &controls);
    void move(const QList<QWidget *> &controls, const QString &direction);
    void shift(const QList<QWidget *> &controls);
    // A slider's thumb picture saved again under a new name for its copy.
    void renameThumbPicture(QWidget *slider);
    // Saves picture unscaled under a new numbered name and gives back the
    // name with the picture scaled to the zoom; empty when it could not be saved.
    QString storeNumberedPicture(QImage &picture, const QString &prefix, const TScreenControl *control);
    TFormPocket *editorOf(const QWidget *control) const;
    // Has the stages of controls re-place their handles and the inspector
    // read the values again.
    void refreshSelection(const QList<QWidget *> &controls) const;
    void report(const QString &text) const;

    QPointer<EditingContext> m_context;
    ColourPicker m_pickColour;
    FontChoicePicker m_pickFont;
    ActionListEditor m_editActions;
    BindingEditor m_editBinding;
    QString m_pictureFolder;
    QList<TGFuncoes> m_copiedActions;
    QList<std::optional<CopiedBounds>> m_copiedBounds;
    TColor m_lastColour = 0;
};

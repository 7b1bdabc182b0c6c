#pragma once

#include "platform/widgets/SchemedLazyWindow.h"

#include "core/model/Types_Zent.h"
#include "editors/forms/TemplateTarget.h"
#include "editors/widgets/ScreenCodec.h"

#include <QDialog>
#include <QPointer>
#include <QSize>
#include <QString>

#include <memory>

class EditingContext;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class TDsnStage;
class TFormNomearTemplate;
class TipoTemplate;
struct TipoJanela;

// The template library window: create or load a template file, browse its
// templates, preview one, see whether it fits the screen, apply it to the
// screen of the editor that opened it, or save the screen shown as a
// template. Made once at start-up and shown modally by a screen editor.
class TFormTemplate : public SchemedLazyWindow<QDialog> {
    Q_OBJECT
public:
    explicit TFormTemplate(QWidget *parent = nullptr);
    ~TFormTemplate() override;

    // ---- set once at start-up
    void SetContext(EditingContext *context);
    void SetLibrary(TipoTemplate *library) { m_library = library; }
    TipoTemplate *Library() const { return m_library; }
    void SetNameDialog(TFormNomearTemplate *dialog);

    // ---- set by the screen editor before each showing
    // The editor, which implements TemplateTarget.
    void SetOwnerEditor(QWidget *editor);
    QWidget *GetOwnerEditor() const;
    void SetScreen(const TJanelas &record);
    const TJanelas &Screen() const { return m_screen; }
    void SetPosition(int menuIndex, int screenIndex, int screenId);
    void SetSourcePictureFolder(const QString &folder) { m_sourcePictureFolder = folder; }
    QString SourcePictureFolder() const { return m_sourcePictureFolder; }
    void SetNames(const QString &menuName, const QString &screenName);

    // ---- state
    QString DefaultLibraryFile() const { EnsureContent(); return m_defaultFile; }
    void SetDefaultLibraryFile(const QString &path) { EnsureContent(); m_defaultFile = path; }
    QString CurrentLibraryFile() const { EnsureContent(); return m_currentFile; }
    // The device screen size of the project: the key of every capture and
    // the measure of compatibility, whatever the zoom.
    QSize DeviceSize() const;
    QString FormatResolutionKey() const;
    bool Compatible() const { return m_compatible; }
    int SelectedPosition() const { return m_selected; }

    // ---- the window's commands
    void FormShow();
    void Carregararquivo1Click();
    void Criararquivodetemplates1Click();
    void ToolButton4Click();
    void ToolButton3Click();
    void AdvGlowButton1Click();
    void suiComboBox2Select();
    // Chooses the template list's entry with this text, as a click would.
    void SelectTemplate(const QString &text);

    // ---- parts
    TDsnStage *Stage() const { EnsureContent(); return m_stage; }
    QComboBox *SuiComboBox2() const { EnsureContent(); return m_list; }
    QLineEdit *SuiEdit1() const { EnsureContent(); return m_fileField; }
    QLabel *Label3() const { EnsureContent(); return m_label3; }
    QLabel *Label4() const { EnsureContent(); return m_label4; }
    QLabel *Label5() const { EnsureContent(); return m_label5; }
    QPushButton *AdvGlowButton3() const { EnsureContent(); return m_apply; }
    // The left column and the panel the stage stands on.
    QFrame *LeftPanel() const { EnsureContent(); return m_left; }
    QFrame *StagePanel() const { EnsureContent(); return m_stagePanel; }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    void BuildContent() override;
    void ApplyColorScheme() override;

private:
    void fitPreviewTo(QSize device, double zoom);
    void FitPreview();
    void ClearPreview();
    void LoadPreview(const TJanelas &record);
    void listLibrary(bool withKeys);
    bool loadFile(const QString &path);
    void Salvartemplate1Click();
    void ReloadTemplateList();
    void CaptureTemplate();
    void notify(const QString &text);
    int askYesNo(const QString &text);
    void warn(const QString &text);
    double zoom() const;
    TemplateTarget *target() const { return qobject_cast<TemplateTarget *>(m_owner.data()); }

    QPointer<EditingContext> m_context;
    TipoTemplate *m_library = nullptr;
    QPointer<TFormNomearTemplate> m_nameDialog;
    QPointer<QWidget> m_owner;

    QFrame *m_left = nullptr;
    QFrame *m_stagePanel = nullptr;
    TDsnStage *m_stage = nullptr;
    std::unique_ptr<TScreenCodec> m_codec;
    ScreenEditState m_state;
    QPushButton *m_create = nullptr;
    QPushButton *m_load = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_apply = nullptr;
    QPushButton *m_exit = nullptr;
    QLineEdit *m_fileField = nullptr;
    QComboBox *m_list = nullptr;
    QLabel *m_label3 = nullptr;
    QLabel *m_label4 = nullptr;
    QLabel *m_label5 = nullptr;

    QString m_defaultFile;
    QString m_currentFile;
    QString m_pictureFolder;
    QString m_sourcePictureFolder;
    bool m_compatible = false;
    // The stage shows a screen (the owner's or a template's); false once a
    // selection or a save emptied it.
    bool m_previewShown = false;
    int m_selected = -1;
    TJanelas m_screen;
    int m_menuIndex = 0;
    int m_screenIndex = 0;
    int m_screenId = 0;
    QPointer<QWidget> m_paletteWindow;
    bool m_paletteWasVisible = false;
    QString m_menuName;
    QString m_screenName;
};

#pragma once

#include "bindings/SoundLibraryRows.h"
#include "platform/widgets/ElidedLabel.h"
#include "platform/widgets/SchemedLazyWindow.h"

#include <QDialog>
#include <QFrame>
#include <QHash>
#include <QPointer>
#include <QString>

#include <memory>

class FileChooser;
class MessageService;
class ProjectSession;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
class RibbonAction;
class RibbonBar;
class SoundPlayer;

// One row of the sound library: mark, name, file and its two buttons.
class TItemSom : public QFrame {
    Q_OBJECT
public:
    static constexpr int RowHeight = 24;

    TItemSom(int rowId, QWidget *parent = nullptr);
    int RowId() const { return m_rowId; }
    // Shows the row's values without running the edits' change actions.
    void Show(const SoundRow &row, bool canTest);
    bool Playing() const { return m_playing; }
    void SetPlaying(bool playing);

    QCheckBox *Check() const { return m_check; }
    QLineEdit *NameEdit() const { return m_name; }
    // The row's file, cut in the middle when too long (its name stays in
    // sight), the whole path in its tip.
    ElidedLabel *FileEdit() const { return m_file; }
    QPushButton *AddButton() const { return m_add; }
    QPushButton *TestButton() const { return m_test; }

signals:
    void markChanged(int rowId, bool marked);
    void nameEdited(int rowId, const QString &name);
    void addAsked(int rowId);
    void testAsked(int rowId);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int m_rowId;
    bool m_playing = false;
    bool m_canTest = false;
    QCheckBox *m_check;
    QLineEdit *m_name;
    ElidedLabel *m_file;
    QPushButton *m_add;
    QPushButton *m_test;
};

// The white list of rows, each under the previous one, in the order of the
// rows it is given.
class TFrameSom : public QFrame {
    Q_OBJECT
public:
    explicit TFrameSom(QWidget *parent = nullptr);
    // Makes the row widgets match the rows: new ones made, gone ones freed,
    // every one showing its row.
    void Sync(const SoundLibraryRows &rows);
    QList<TItemSom *> Items() const { return m_items; }
    TItemSom *ItemFor(int rowId) const;

signals:
    void itemCreated(TItemSom *item);

private:
    QVBoxLayout *m_layout;
    QList<TItemSom *> m_items;
};

// "Configurações de Som": the project's sound library. Each sound is a wave
// file copied into the project's sounds folder; the rows are stored into the
// project when the window is left, by "Sair" or by its close box.
class TFormSons : public SchemedLazyWindow<QDialog> {
    Q_OBJECT
    Q_PROPERTY(int ColorScheme READ ColorScheme WRITE SetColorScheme)
public:
    static const QString CopyFailedText;    // "Não foi possível copiar o arquivo!"
    static const QString RowFailedText;     // "Erro ao inserir o arquivo de som."
    static const QString SoundFileFilter;   // the "Add" chooser's filter

    explicit TFormSons(QWidget *parent = nullptr);
    ~TFormSons() override;

    // ---- seams
    void SetMessageService(std::shared_ptr<MessageService> service);
    // Not owned; the caller keeps it alive while the window is shown.
    void SetFileChooser(FileChooser *chooser) { m_files = chooser; }
    void SetSoundPlayer(std::shared_ptr<SoundPlayer> player);

    // Opening: the rows are built again from the session's sound list; a new
    // row starts with newRowFile (the default sounds folder).
    void Prepare(ProjectSession *session, const QString &newRowFile);

    // ---- commands
    void AdicionarSom();
    void ApagarSons();
    // Stores the rows into the project and closes with result 1.
    void Sair();
    // A row's "Add" (or double click on its file).
    void AddFile(int rowId);
    void Testar(int rowId);

    const SoundLibraryRows &Rows() const { return m_rows; }
    TFrameSom *Frame() const { EnsureContent(); return m_frame; }
    RibbonBar *Ribbon() const { EnsureContent(); return m_ribbon; }
    RibbonAction *AdicionarSomItem() const { EnsureContent(); return m_adicionar; }
    RibbonAction *ApagarSonsItem() const { EnsureContent(); return m_apagar; }
    RibbonAction *SairItem() const { EnsureContent(); return m_sair; }
    RibbonAction *SalvarSonsItem() const { EnsureContent(); return m_salvar; }

    // The close box and Escape leave as "Sair" does.
    void reject() override;

signals:
    // The project's sound list was replaced: the sound pick list is built again.
    void SoundsStored();

protected:
    void BuildContent() override;
    void ApplyColorScheme() override;

private:
    void sync();
    void connectItem(TItemSom *item);
    void notice(const QString &text);
    QString soundsFolder() const;

    SoundLibraryRows m_rows;
    QPointer<ProjectSession> m_session;
    std::shared_ptr<MessageService> m_messages;
    std::shared_ptr<SoundPlayer> m_player;
    FileChooser *m_files = nullptr;
    RibbonBar *m_ribbon = nullptr;
    RibbonAction *m_adicionar = nullptr;
    RibbonAction *m_apagar = nullptr;
    RibbonAction *m_sair = nullptr;
    RibbonAction *m_salvar = nullptr;
    QTabWidget *m_pages = nullptr;
    TFrameSom *m_frame = nullptr;
};

#pragma once

#include "bindings/CommandItemEditor.h"
#include "bindings/VariableGroupRows.h"
#include "platform/widgets/MessageService.h"

#include <QColor>
#include <QFrame>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class NameDialog;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTimer;
class QVBoxLayout;
class VariableGroupFrame;

// One item row of a command class or monitoring group: the mark and the
// name, then the editors of the row's kind. It shows the row of the frame's
// editor and passes every change to it.
class VariableItemRow : public QFrame {
    Q_OBJECT
public:
    static constexpr int Height = 25;

    VariableItemRow(VariableGroupFrame *frame, int panelKey, int rowKey, QWidget *parent);

    int rowKey() const { return m_rowKey; }
    QCheckBox *checkBox() const { return m_check; }
    QLineEdit *nameEdit() const { return m_name; }

    // Rebuilds the row's editors from its item and shows them.
    void showEditors();
    // Paints the row for the editor's error mark.
    virtual void showError(bool error);

protected:
    // The position of the row's panel and of the row in the frame's editor;
    // false when either is gone.
    bool position(int *panel, int *row) const;
    // Shows the mark and the editors as the editor holds them.
    virtual void showState() = 0;
    void showMark();
    // Fills a combo box from an editor's combo and places it at `left`.
    static void fill(QComboBox *combo, const CommandItemEditor::Combo &state, int left);

    VariableGroupFrame *m_frame;
    int m_panelKey;
    int m_rowKey;
    QCheckBox *m_check;
    QLineEdit *m_name;
};

// One command class or monitoring group: its name panel with "Selecionar
// Todos", its toolbar and its rows. Until it is first shown in the frame's
// view (or asked for its parts) it holds only its size: a window of a
// thousand classes then makes the widgets of the few it shows.
class VariableGroupPanel : public QFrame {
    Q_OBJECT
public:
    VariableGroupPanel(VariableGroupFrame *frame, int panelKey, QWidget *parent);

    int panelKey() const { return m_panelKey; }
    bool contentBuilt() const { return m_top != nullptr; }
    // Makes the panel's widgets and rows, once.
    void ensureContent();

    QPushButton *namePanel();
    QCheckBox *selectAllBox();
    QPushButton *button(const QString &caption);
    QList<VariableItemRow *> rowWidgets();
    template <typename Row>
    QList<Row *> rowsAs()
    {
        QList<Row *> out;
        for (VariableItemRow *row : rowWidgets())
            out << static_cast<Row *>(row);
        return out;
    }

    void showName();
    void rebuild();   // every row again from the editor
    void appendRow(); // the editor's last row
    void showErrors();

private:
    friend class VariableGroupFrame; // measures a panel with a row
    void fitHeight();
    void addRow(int rowKey);

    VariableGroupFrame *m_frame;
    int m_panelKey;
    QWidget *m_top = nullptr;
    QPushButton *m_namePanel = nullptr;
    QCheckBox *m_selectAll = nullptr;
    QVBoxLayout *m_rowsLayout = nullptr;
    QList<VariableItemRow *> m_rows;
    QList<QPushButton *> m_buttons;
};

// A page of the variable functions window: a strip with its two buttons
// over the stack of panels. The command and monitoring frames differ in
// their editor, their rows, their captions and their colour.
class VariableGroupFrame : public QWidget {
    Q_OBJECT
public:
    using ModalRunner = std::function<int(QDialog &)>;

    // What the commands and monitoring pages call things.
    struct Words {
        QString newGroup;          // "Nova Classe"
        QString deleteGroups;      // "Apagar Classes"
        QString deleteGroup;       // "Apagar Classe"
        QString deleteAllQuestion; // "Apagar Itens"
        QColor colour;             // of the frame, the panels' top parts and the rows
    };

    // What the editors read from the project (modules, menus, pick lists).
    VariableFunctionContext Context;

    // Frees every panel and empties the editor.
    void reset();
    void SetColorScheme(int code);
    int ColorScheme() const { return m_colorScheme; }
    void setMessageService(std::shared_ptr<MessageService> service);
    void setModalRunner(ModalRunner runner);
    void setNameDialog(NameDialog *dialog);
    // The page's content shown but taking no input; it still scrolls.
    void setInputEnabled(bool enabled);

    bool modificou() const { return m_model->Modificou; }
    VariableGroupModel &model() const { return *m_model; }
    const Words &captions() const { return m_words; }

    QPushButton *newGroupButton() const { return m_newGroup; }
    QPushButton *deleteGroupsButton() const { return m_deleteGroups; }
    QTimer *deletionTimer() const { return m_timer; }
    // Panels waiting for the deletion timer.
    QList<int> groupsToDelete() const { return m_toDelete; }

    QList<VariableGroupPanel *> groupPanels() const;
    template <typename Panel>
    QList<Panel *> panelsAs() const
    {
        QList<Panel *> out;
        for (VariableGroupPanel *p : groupPanels())
            out << static_cast<Panel *>(p);
        return out;
    }
    VariableGroupPanel *groupPanelOf(int key) const;

    void newGroup();
    void deleteGroups();
    void renameGroup(int panelKey);
    void deleteGroup(int panelKey);
    void groupOperation(int panelKey, const QString &caption);
    void showErrors();

    // The row widget of a row of the editor.
    virtual VariableItemRow *createRow(int panelKey, int rowKey, QWidget *parent) = 0;
    // A panel widget of the frame's kind.
    virtual VariableGroupPanel *createPanel(int panelKey, QWidget *parent) = 0;
    // What the panel's minimum width is, with and without rows.
    int panelMinimumWidth(bool withRows);

protected:
    VariableGroupFrame(VariableGroupModel *model, Words words, QWidget *parent);
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Frees every panel; the editor is reset by the caller.
    void clearPanels();
    // A panel widget for every panel of the editor.
    void addPanels();
    // The panels the editor has just built from the project; showing them
    // modifies nothing.
    void showBuiltPanels();
    VariableGroupPanel *addPanelWidget(int key);
    // Makes the widgets of the panels the view shows.
    void ensureShownPanels();

    int m_colorScheme = 0;

private:
    void deletePending();

    VariableGroupModel *m_model;
    Words m_words;
    QWidget *m_strip;
    QPushButton *m_newGroup;
    QPushButton *m_deleteGroups;
    QScrollArea *m_scroll;
    QWidget *m_inner;
    QVBoxLayout *m_panelsLayout;
    QTimer *m_timer;
    QList<int> m_toDelete;
    QList<QPointer<VariableGroupPanel>> m_panels;
    std::shared_ptr<MessageService> m_messages;
    ModalRunner m_runModal;
    QPointer<NameDialog> m_nameDialog;
    int m_widthWithRows = -1;
    int m_widthWithoutRows = -1;
};

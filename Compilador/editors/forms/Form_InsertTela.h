#pragma once

#include "core/util/GeralCombo.h"

#include "platform/widgets/LazyWindow.h"

#include <QDialog>
#include <QPointer>

class EditingContext;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class RibbonBar;

// "Inserir nova Tela ao Menu": asks the menu and the name of a new screen.
// "OK" refuses, in this order, no menu chosen, an empty name and a name that
// a screen of that menu already has in any letter case.
class TFormInsertTela : public LazyWindow<QDialog> {
    Q_OBJECT
    Q_PROPERTY(int ColorScheme READ ColorScheme WRITE SetColorScheme)
public:
    explicit TFormInsertTela(QWidget *parent = nullptr);

    void SetContext(EditingContext *context) { m_context = context; }

    int ColorScheme() const { return m_colorScheme; }
    void SetColorScheme(int code);
    QString RibbonScheme() const;

    // The menu pick list: a blank entry, then the menus by name.
    void SetMenuPickList(const TGeralComboList &menus);
    // The menu index of the chosen entry; -1 for none or the blank one.
    int ChosenMenu() const { return m_chosenMenu; }
    QString ScreenName() const;

    QComboBox *ComboBoxMenu() const { EnsureContent(); return m_menus; }
    QLineEdit *EditNome() const { EnsureContent(); return m_name; }
    QPushButton *ButtonOK() const { EnsureContent(); return m_ok; }
    QPushButton *ButtonCancel() const { EnsureContent(); return m_cancel; }

public slots:
    void OKClick();

protected:
    void BuildContent() override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyColorScheme();
    void menuChosen(int entry);

    QPointer<EditingContext> m_context;
    int m_colorScheme = 0;
    int m_chosenMenu = -1;
    TGeralComboList m_pickList;
    RibbonBar *m_ribbon = nullptr;
    QFrame *m_panel = nullptr;
    QList<QLabel *> m_labels;
    QComboBox *m_menus = nullptr;
    QLineEdit *m_name = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

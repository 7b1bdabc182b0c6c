#pragma once

#include <QDialog>
#include <QPointer>

class EditingContext;
class QLabel;
class QLineEdit;
class QPushButton;
class QFrame;
class RibbonBar;

// "Inserir novo Menu de Telas": asks the name of a new menu. A name that
// another menu already has, in any letter case, is refused; an empty name
// is accepted.
class TFormInsertMenu : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int ColorScheme READ ColorScheme WRITE SetColorScheme)
public:
    explicit TFormInsertMenu(QWidget *parent = nullptr);

    // The open project whose menus the name is tested against, and whose
    // message service tells the refusal.
    void SetContext(EditingContext *context) { m_context = context; }

    int ColorScheme() const { return m_colorScheme; }
    void SetColorScheme(int code);
    QString RibbonScheme() const;

    QString MenuName() const;
    QLineEdit *EditNome() const { return m_name; }
    QPushButton *ButtonOK() const { return m_ok; }
    QPushButton *ButtonCancel() const { return m_cancel; }

public slots:
    void OKClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QPointer<EditingContext> m_context;
    int m_colorScheme = 0;
    RibbonBar *m_ribbon;
    QFrame *m_panel;
    QLabel *m_label;
    QLineEdit *m_name;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};

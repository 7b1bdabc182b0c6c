#pragma once

#include "platform/widgets/LazyWindow.h"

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
class TFormInsertMenu : public LazyWindow<QDialog> {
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
    QLineEdit *EditNome() const { EnsureContent(); return m_name; }
    QPushButton *ButtonOK() const { EnsureContent(); return m_ok; }
    QPushButton *ButtonCancel() const { EnsureContent(); return m_cancel; }

public slots:
    void OKClick();

protected:
    void BuildContent() override;
    void showEvent(QShowEvent *event) override;

private:
    void applyColorScheme();
    QPointer<EditingContext> m_context;
    int m_colorScheme = 0;
    RibbonBar *m_ribbon = nullptr;
    QFrame *m_panel = nullptr;
    QLabel *m_label = nullptr;
    QLineEdit *m_name = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

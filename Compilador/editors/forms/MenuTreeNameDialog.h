#pragma once

#include "platform/widgets/SchemedLazyWindow.h"

#include <QDialog>
#include <QList>
#include <QPointer>

class EditingContext;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class RibbonBar;

// What the menu tree's insert dialogs share: a bare ribbon strip over a
// panel holding the dialog's own fields, the name field and "OK"/"Cancel",
// in the menu tree's look. Enter in the name field is "OK".
class MenuTreeNameDialog : public SchemedLazyWindow<QDialog> {
    Q_OBJECT
    Q_PROPERTY(int ColorScheme READ ColorScheme WRITE SetColorScheme)
public:
    // The open project the name is tested against, and whose message
    // service tells a refusal.
    void setContext(EditingContext *context);

    QString ribbonScheme() const;

    QLineEdit *editNome() const { EnsureContent(); return m_name; }
    QPushButton *buttonOK() const { EnsureContent(); return m_ok; }
    QPushButton *buttonCancel() const { EnsureContent(); return m_cancel; }

protected slots:
    // The subclass's answer to "OK" and to Enter in the name field.
    virtual void okClick() = 0;

protected:
    explicit MenuTreeNameDialog(QWidget *parent);

    // Makes the ribbon strip and the panel; the dialog then makes its own
    // fields on panel() and gives them to placeFields, in order from the
    // top, which adds the name field and the buttons under them.
    void buildFrame();
    QFrame *panel() const { return m_panel; }
    void placeFields(const QList<QWidget *> &aboveName, const QList<QLabel *> &labels);
    void ApplyColorScheme() override;

    QPointer<EditingContext> m_context;
    QLineEdit *m_name = nullptr;

private:
    RibbonBar *m_ribbon = nullptr;
    QFrame *m_panel = nullptr;
    QList<QLabel *> m_labels;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

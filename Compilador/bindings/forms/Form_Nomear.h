#pragma once

#include "platform/widgets/MessageService.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLineEdit;
class QLabel;
class QPushButton;

// The name of a new or renamed command class or monitoring group. "OK"
// refuses a blank name and any name a panel of the editor already has (the
// panel being renamed among them).
class NameDialog : public QDialog {
    Q_OBJECT
public:
    enum Result { Confirmed = 1, Left = 2 };
    static const QString EmptyNotice;
    static const QString TakenNotice;

    void SetColorScheme(int code);
    int ColorScheme() const { return m_colorScheme; }
    void setMessageService(std::shared_ptr<MessageService> service);
    // Whether a class or group of the editor holds that name.
    void setNameTaken(std::function<bool(const QString &)> taken) { m_taken = std::move(taken); }

    QLineEdit *nameEdit() const { return m_name; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *sairButton() const { return m_sair; }
    void ok();

protected:
    NameDialog(const QString &caption, const QString &label, QWidget *parent);
    int m_colorScheme = 0;

private:
    QLineEdit *m_name;
    QPushButton *m_ok;
    QPushButton *m_sair;
    std::shared_ptr<MessageService> m_messages;
    std::function<bool(const QString &)> m_taken;
};

class TNomearClasse : public NameDialog {
    Q_OBJECT
public:
    explicit TNomearClasse(QWidget *parent = nullptr);
};

class TNomearGrupo : public NameDialog {
    Q_OBJECT
public:
    explicit TNomearGrupo(QWidget *parent = nullptr);
    // Any code but black and silver is kept and shown as blue.
    void SetColorScheme(int code);
};

#pragma once

#include "platform/widgets/LazyWindow.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class MessageService;

// "Novo Template": asks the name under which the template window files a
// template. Ends with 6 for a usable name ("OK"), 7 for "Cancelar".
class TFormNomearTemplate : public LazyWindow<QDialog> {
    Q_OBJECT
public:
    explicit TFormNomearTemplate(QWidget *parent = nullptr);

    void SetColorScheme(int code);
    int ColorScheme() const { return m_colorScheme; }
    void SetMessageService(std::shared_ptr<MessageService> messages) { m_messages = std::move(messages); }
    // "Salvar em " + the file's name.
    void SetFileName(const QString &path);
    // "Resolução " + key.
    void SetResolution(const QString &key);
    void SetTemplateNames(const QStringList &names);
    void SetTemplateName(const QString &text);
    QString TemplateName() const;

    QLabel *Label1() const { EnsureContent(); return m_label1; }
    QLabel *Label2() const { EnsureContent(); return m_label2; }
    QComboBox *ComboBox1() const { EnsureContent(); return m_comboBox1; }
    QPushButton *SuiButton1() const { EnsureContent(); return m_suiButton1; }
    QPushButton *SuiButton2() const { EnsureContent(); return m_suiButton2; }

    void suiButton1Click();
    void suiButton2Click();

protected:
    void BuildContent() override;

private:
    void applyColorScheme();
    void Edit1Change();
    void notify(const QString &text);

    QLabel *m_label1 = nullptr;
    QLabel *m_label2 = nullptr;
    QLabel *m_labelNome = nullptr;
    QComboBox *m_comboBox1 = nullptr;
    QPushButton *m_suiButton1 = nullptr;
    QPushButton *m_suiButton2 = nullptr;
    int m_colorScheme = 0;
    bool m_schemeSet = false;
    QString m_accent = QStringLiteral("#000040");
    std::shared_ptr<MessageService> m_messages;
};

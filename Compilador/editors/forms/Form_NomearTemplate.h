#pragma once

#include "platform/widgets/SchemedLazyWindow.h"

#include <QColor>
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class MessageService;
class RibbonBar;

// "Novo Template": asks the name under which the template window files a
// template. Ends with 6 for a usable name ("OK"), 7 for "Cancelar".
class TFormNomearTemplate : public SchemedLazyWindow<QDialog> {
    Q_OBJECT
public:
    explicit TFormNomearTemplate(QWidget *parent = nullptr);

    // Takes the scheme's accent as well.
    void SetColorScheme(int code);
    QString RibbonScheme() const;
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
    QLabel *LabelNome() const { EnsureContent(); return m_labelNome; }
    QFrame *Panel() const { EnsureContent(); return m_panel; }
    QComboBox *ComboBox1() const { EnsureContent(); return m_comboBox1; }
    QPushButton *SuiButton1() const { EnsureContent(); return m_suiButton1; }
    QPushButton *SuiButton2() const { EnsureContent(); return m_suiButton2; }

    void suiButton1Click();
    void suiButton2Click();

protected:
    void BuildContent() override;
    void ApplyColorScheme() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Edit1Change();
    void notify(const QString &text);

    RibbonBar *m_ribbon = nullptr;
    QFrame *m_panel = nullptr;
    QLabel *m_label1 = nullptr;
    QLabel *m_label2 = nullptr;
    QLabel *m_labelNome = nullptr;
    QComboBox *m_comboBox1 = nullptr;
    QPushButton *m_suiButton1 = nullptr;
    QPushButton *m_suiButton2 = nullptr;
    // The scheme's accent; the blue scheme's until a scheme is given.
    QColor m_accent = QColor(0x00, 0x00, 0x40);
    std::shared_ptr<MessageService> m_messages;
};

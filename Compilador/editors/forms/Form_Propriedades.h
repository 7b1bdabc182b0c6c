#pragma once

#include "platform/widgets/SchemedLazyWindow.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class EditingContext;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class RibbonBar;
class TNetGradient;

// "Definições do Projeto" of the open project: name, description, device
// screen size and the four device options. The caller fills the name,
// description and size; nothing reaches the project before "Confirmar".
class TFormPropriedades : public SchemedLazyWindow<QDialog> {
    Q_OBJECT
    Q_PROPERTY(int ColorScheme READ ColorScheme WRITE SetColorScheme)
public:
    static const QString SizeQuestion; // "Você deseja modificar as dimensões da tela de edição?"

    explicit TFormPropriedades(QWidget *parent = nullptr);

    void SetContext(EditingContext *context) { m_context = context; }
    // Closes every screen editor before the screen size changes; false when
    // one stayed open.
    void SetScreensCloser(std::function<bool()> closer) { m_closeScreens = std::move(closer); }

    QString RibbonScheme() const;

    // ---- components
    QLineEdit *EditNomeProjeto() const { EnsureContent(); return m_name; }
    QPlainTextEdit *Memo1() const { EnsureContent(); return m_memo; }
    QLineEdit *EditComprimento() const { EnsureContent(); return m_width; } // under "Largura:"
    QLineEdit *EditLargura() const { EnsureContent(); return m_height; }    // under "Altura:"
    QCheckBox *suiCheckBoxUsarShake() const { EnsureContent(); return m_shake; }
    QCheckBox *suiCheckBoxNuncaDesligar() const { EnsureContent(); return m_neverSleep; }
    QCheckBox *suiCheckBoxAcelerometro() const { EnsureContent(); return m_accelerometer; }
    QCheckBox *suiCheckBoxUsarSlider() const { EnsureContent(); return m_slider; }
    QPushButton *suiButton1() const { EnsureContent(); return m_confirm; }
    QPushButton *suiButton2() const { EnsureContent(); return m_cancel; }
    TNetGradient *SideGradient() const { EnsureContent(); return m_gradient; }

public slots:
    void FormShow();
    void suiButton1Click();
    void suiButton2Click();

protected:
    void BuildContent() override;
    void ApplyColorScheme() override;
    void showEvent(QShowEvent *event) override;

private:
    QPointer<EditingContext> m_context;
    std::function<bool()> m_closeScreens;
    RibbonBar *m_ribbon = nullptr;
    TNetGradient *m_gradient = nullptr;
    QFrame *m_panel1 = nullptr;
    QFrame *m_panel2 = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_descriptionLabel = nullptr;
    QLineEdit *m_name = nullptr;
    QPlainTextEdit *m_memo = nullptr;
    QTabWidget *m_tabs = nullptr;
    QLineEdit *m_width = nullptr;
    QLineEdit *m_height = nullptr;
    QCheckBox *m_shake = nullptr;
    QCheckBox *m_neverSleep = nullptr;
    QCheckBox *m_accelerometer = nullptr;
    QCheckBox *m_slider = nullptr;
    QPushButton *m_confirm = nullptr;
    QPushButton *m_cancel = nullptr;
};

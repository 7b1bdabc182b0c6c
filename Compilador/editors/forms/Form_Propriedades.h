#pragma once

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
class TFormPropriedades : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int ColorScheme READ ColorScheme WRITE SetColorScheme)
public:
    static const QString SizeQuestion; // "Você deseja modificar as dimensões da tela de edição?"

    explicit TFormPropriedades(QWidget *parent = nullptr);

    void SetContext(EditingContext *context) { m_context = context; }
    // Closes every screen editor before the screen size changes; false when
    // one stayed open.
    void SetScreensCloser(std::function<bool()> closer) { m_closeScreens = std::move(closer); }

    int ColorScheme() const { return m_colorScheme; }
    void SetColorScheme(int code);
    QString RibbonScheme() const;

    // ---- components
    QLineEdit *EditNomeProjeto() const { return m_name; }
    QPlainTextEdit *Memo1() const { return m_memo; }
    QLineEdit *EditComprimento() const { return m_width; } // under "Largura:"
    QLineEdit *EditLargura() const { return m_height; }    // under "Altura:"
    QCheckBox *suiCheckBoxUsarShake() const { return m_shake; }
    QCheckBox *suiCheckBoxNuncaDesligar() const { return m_neverSleep; }
    QCheckBox *suiCheckBoxAcelerometro() const { return m_accelerometer; }
    QCheckBox *suiCheckBoxUsarSlider() const { return m_slider; }
    QPushButton *suiButton1() const { return m_confirm; }
    QPushButton *suiButton2() const { return m_cancel; }
    TNetGradient *SideGradient() const { return m_gradient; }

public slots:
    void FormShow();
    void suiButton1Click();
    void suiButton2Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QPointer<EditingContext> m_context;
    std::function<bool()> m_closeScreens;
    int m_colorScheme = 0;
    RibbonBar *m_ribbon;
    TNetGradient *m_gradient;
    QFrame *m_panel1;
    QFrame *m_panel2;
    QLabel *m_nameLabel;
    QLabel *m_descriptionLabel;
    QLineEdit *m_name;
    QPlainTextEdit *m_memo;
    QTabWidget *m_tabs;
    QLineEdit *m_width;
    QLineEdit *m_height;
    QCheckBox *m_shake;
    QCheckBox *m_neverSleep;
    QCheckBox *m_accelerometer;
    QCheckBox *m_slider;
    QPushButton *m_confirm;
    QPushButton *m_cancel;
};

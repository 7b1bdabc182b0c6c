#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

// "Sobre o Sistema": the product's display name and version.
class TFormSobre : public QDialog {
    Q_OBJECT
public:
    explicit TFormSobre(QWidget *parent = nullptr);

    void SetColorScheme(int code);
    int ColorScheme() const { return m_colorScheme; }

    // Fills the box as the help tab's command shows it: product name,
    // "Versão " and the four-number version text, and the current scheme.
    void Prepare(const QString &versionText, int colorScheme);

    QLabel *NomeLabel() const { return m_nome; }
    QLabel *VersaoLAbel() const { return m_versao; }
    QFrame *Panel() const { return m_panel; }
    QPushButton *FecharButton() const { return m_fechar; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    int m_colorScheme = 0;
    QFrame *m_panel;
    QLabel *m_picture;
    QLabel *m_nome;
    QLabel *m_versao;
    QLabel *m_integrado;
    QLabel *m_gratuita;
    QPushButton *m_fechar;
};

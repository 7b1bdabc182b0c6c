#pragma once

#include "core/newproject/ResolutionPresets.h"

#include <QColor>
#include <QFrame>
#include <QList>
#include <QScrollArea>

class QLabel;

// A preset card of the new-project dialog: a device picture and its height,
// width and accelerometer. A selected card is raised on white; an
// unselected one lies flat in the colour scheme's shade.
class TTemplateProjeto : public QFrame {
    Q_OBJECT
public:
    static constexpr int CardWidth = 170;
    static constexpr int CardHeight = 70;

    explicit TTemplateProjeto(QWidget *parent = nullptr);

    int Altura() const { return m_altura; }
    void SetAltura(int value);
    int Largura() const { return m_largura; }
    void SetLargura(int value);
    bool Acelerometro() const { return m_acelerometro; }
    void SetAcelerometro(bool value);
    int Estilo() const { return m_estilo; }
    void SetEstilo(int value, const QImage &picture);
    bool Selecionado() const { return m_selecionado; }
    void SetSelecionado(bool value);

    // Background of the unselected card and colour of the texts.
    void SetColors(const QColor &background, const QColor &text);

    QLabel *LabelAltura() const { return m_labelAltura; }
    QLabel *LabelLargura() const { return m_labelLargura; }
    QLabel *LabelAcelerometro() const { return m_labelAcelerometro; }
    QLabel *Picture() const { return m_picture; }

signals:
    void Clicked(TTemplateProjeto *card);
    void DoubleClicked(TTemplateProjeto *card);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void showLook();

    int m_altura = 400;
    int m_largura = 300;
    bool m_acelerometro = false;
    int m_estilo = 0;
    bool m_selecionado = false;
    QColor m_background;
    QColor m_text;
    QLabel *m_picture;
    QLabel *m_labelAltura;
    QLabel *m_labelLargura;
    QLabel *m_labelAcelerometro;
};

// The strip of preset cards, laid from left to right. It remembers the
// selected card's values.
class TFrameProjeto : public QScrollArea {
    Q_OBJECT
public:
    explicit TFrameProjeto(QWidget *parent = nullptr);

    // Left edge of the k-th card (0-based).
    static int CardLeft(int index) { return 2 + index * (TTemplateProjeto::CardWidth + 2); }

    TTemplateProjeto *AddTemplate(const TRsList &preset);
    // Removes every card and resets the selection.
    void ClearTemplates();
    const QList<TTemplateProjeto *> &Templates() const { return m_cards; }

    // Selects one card (deselecting the others) and copies its values.
    void SelectTemplate(TTemplateProjeto *card);
    // No card selected; values 0, 0, false.
    void ResetSelection();

    int SelAltura() const { return m_selAltura; }
    int SelLargura() const { return m_selLargura; }
    bool SelAcelerometro() const { return m_selAcelerometro; }
    int SelEstilo() const { return m_selEstilo; }

    // Background in the scheme's shade, texts in its accent; the cards follow.
    void SetColorScheme(int code);
    int ColorScheme() const { return m_colorScheme; }

signals:
    void TemplateDoubleClicked();

private:
    void resizeContent();

    QWidget *m_content;
    QList<TTemplateProjeto *> m_cards;
    int m_selAltura = 0;
    int m_selLargura = 0;
    bool m_selAcelerometro = false;
    int m_selEstilo = 0;
    int m_colorScheme = 0;
    QColor m_background;
    QColor m_text;
};

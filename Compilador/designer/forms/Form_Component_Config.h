#pragma once

#include <QDialog>
#include <QPointer>

class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class TFormComponents;

// "FormComponentConfig": adds a button to the component palette. Of its
// fields only the name (the new button's hint), the chosen picture and
// whether any attribute was made visible take effect.
class TFormComponentConfig : public QDialog {
    Q_OBJECT
public:
    // The two halves of the arrow control between the attribute lists.
    enum TUDBtnType { btNext, btPrev };

    static constexpr int PictureCount = 107;

    explicit TFormComponentConfig(QWidget *parent = nullptr);

    // The palette window new buttons go to.
    void SetFormComponents(TFormComponents *form) { m_formComponents = form; }

    QLineEdit *NameEdit() const { return m_name; }
    QListWidget *Pictures() const { return m_pictures; }
    QListWidget *Attributes() const { return m_attributes; }
    QListWidget *VisibleAttributes() const { return m_visibleAttributes; }
    QListWidget *CaptionList() const { return m_captionList; }
    QPushButton *AddButton() const { return m_add; }
    QPushButton *EditButton() const { return m_edit; }

public slots:
    // btNext moves the selected attribute into the visible ones, btPrev back.
    void UpDown1Click(TFormComponentConfig::TUDBtnType button);
    // "Adicionar": adds a palette button once some attribute is visible.
    void suiButton1Click();

private:
    static void MoveSelected(QListWidget *from, QListWidget *to);

    QPointer<TFormComponents> m_formComponents;
    QLineEdit *m_name;
    QListWidget *m_pictures;
    QListWidget *m_attributes;
    QListWidget *m_visibleAttributes;
    QListWidget *m_captionList;
    QToolButton *m_next;
    QToolButton *m_prev;
    QPushButton *m_add;
    QPushButton *m_edit;
};

#pragma once

#include "platform/widgets/LazyWindow.h"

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
class TFormComponentConfig : public LazyWindow<QDialog> {
    Q_OBJECT
public:
    // The two halves of the arrow control between the attribute lists.
    enum TUDBtnType { btNext, btPrev };

    static constexpr int PictureCount = 107;

    explicit TFormComponentConfig(QWidget *parent = nullptr);

    // The palette window new buttons go to.
    void SetFormComponents(TFormComponents *form) { m_formComponents = form; }

    QLineEdit *NameEdit() const { EnsureContent(); return m_name; }
    QListWidget *Pictures() const { EnsureContent(); return m_pictures; }
    QListWidget *Attributes() const { EnsureContent(); return m_attributes; }
    QListWidget *VisibleAttributes() const { EnsureContent(); return m_visibleAttributes; }
    QListWidget *CaptionList() const { EnsureContent(); return m_captionList; }
    QPushButton *AddButton() const { EnsureContent(); return m_add; }
    QPushButton *EditButton() const { EnsureContent(); return m_edit; }

public slots:
    // btNext moves the selected attribute into the visible ones, btPrev back.
    void UpDown1Click(TFormComponentConfig::TUDBtnType button);
    // "Adicionar": adds a palette button once some attribute is visible.
    void suiButton1Click();

protected:
    void BuildContent() override;

private:
    static void MoveSelected(QListWidget *from, QListWidget *to);

    QPointer<TFormComponents> m_formComponents;
    QLineEdit *m_name = nullptr;
    QListWidget *m_pictures = nullptr;
    QListWidget *m_attributes = nullptr;
    QListWidget *m_visibleAttributes = nullptr;
    QListWidget *m_captionList = nullptr;
    QToolButton *m_next = nullptr;
    QToolButton *m_prev = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_edit = nullptr;
};

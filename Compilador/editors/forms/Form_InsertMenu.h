#pragma once

#include "editors/forms/MenuTreeNameDialog.h"

// "Inserir novo Menu de Telas": asks the name of a new menu. A name that
// another menu already has, in any letter case, is refused; an empty name
// is accepted.
class TFormInsertMenu : public MenuTreeNameDialog {
    Q_OBJECT
public:
    explicit TFormInsertMenu(QWidget *parent = nullptr);

    QString MenuName() const;

protected slots:
    void okClick() override;

protected:
    void BuildContent() override;
    void showEvent(QShowEvent *event) override;
};

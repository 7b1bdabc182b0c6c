#pragma once

#include "platform/types/TColor.h"

#include <QDialog>
#include <QString>

#include <functional>

class QFontDialog;
class QPushButton;

// The font command's dialog: the framework's font dialog with the font colour
// beside it. It tells whether the user picked another family and whether a
// colour was chosen, so that a command on several controls changes only what
// was picked: the font dialog shows a family it does not list (such as
// "Arial" where only a font with its metrics is installed) as another one.
class FontChoiceDialog : public QDialog {
    Q_OBJECT
public:
    explicit FontChoiceDialog(QWidget *parent = nullptr);

    // The font the dialog starts from.
    void setStartFont(const QString &family, int pointSize);
    void setColour(TColor colour);

    // The family given at the start unless the user picked another one.
    QString family() const;
    int pointSize() const;
    TColor colour() const { return m_colour; }
    bool familyChosen() const;
    bool colourChosen() const { return m_colourChosen; }

    // Picks a colour starting from the given one; false when cancelled. The
    // framework's colour dialog unless another routine is given.
    using ColourRoutine = std::function<bool(TColor &colour)>;
    void setColourRoutine(ColourRoutine routine) { m_chooseColour = std::move(routine); }

    QFontDialog *fontDialog() const { return m_fonts; }
    QPushButton *colourButton() const { return m_colourButton; }

private:
    void chooseColour();
    void showColour();

    QFontDialog *m_fonts;
    QPushButton *m_colourButton;
    QString m_startFamily;
    QString m_shownFamily;
    TColor m_colour = 0;
    bool m_colourChosen = false;
    ColourRoutine m_chooseColour;
};

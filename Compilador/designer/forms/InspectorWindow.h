#pragma once

#include "designer/forms/InspectorWindowHost.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;
class TCustomInspector;
class TDsnStage;

// The inspector's window: a three-column grid (hidden property name, caption,
// value) with one editor laid over the value cell of the current row: an edit
// box, a drop-down for enumerations, and a "..." button for the properties
// edited through the inspector's handler. The inspector implements
// InspectorWindowHost.
class TInspectorFm : public QWidget {
    Q_OBJECT
public:
    explicit TInspectorFm(TCustomInspector *inspector);
    ~TInspectorFm() override;

    // The lists the editor goes by.
    void SetLists(const QStringList &btnProps, const QStringList &colorProps, const QStringList &textProps,
                  const QStringList &zoomProps);
    void SetZoom(double zoom) { m_zoom = zoom; }
    double Zoom() const { return m_zoom; }
    void SetGridCaptions(const QString &propCp, const QString &valueCp, int propWid, int valueWid);
    void SetButtonGlyph(const QPixmap &glyph);
    void SetHelpButton(bool visible, const QString &caption);
    // Shows the merged names and values; nothing when their counts differ.
    void Refresh(const QStringList &names, const QStringList &values, const QStringList &shownNames,
                 const QStringList &captions);
    // Puts the editor over the value cell of row, or hides it for -1.
    void PlaceEditor(int row, bool takeFocus);
    // Writes the edit box's text to the row it was placed on, when the user
    // changed it there and the selection is still the one it was placed for.
    void ApplyEditor();
    // The "..." button.
    void ButtonClick();
    // The window no longer serves the inspector: it is about to be freed.
    void Detach();

    QString LastPlacedName() const { return m_lastName; }
    QTableWidget *StringGrid1() const { return m_grid; }
    QLineEdit *Edit1() const { return m_edit; }
    QComboBox *ComboBox2() const { return m_combo; }
    QToolButton *SpeedButton1() const { return m_button; }
    QFrame *Panel2() const { return m_buttonPanel; }
    QPushButton *HelpBtn() const { return m_helpButton; }
    // Whether the editor stands over a row.
    bool EditorPlaced() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Writes a changed edit box; beforeRefresh: to the controls it was
    // placed for, even when they are no longer the selection.
    void WriteEdit(bool beforeRefresh);
    void ComboChosen(int index);
    void disableEdit();
    void GridPressed(int row);
    QList<QWidget *> LiveTargets() const;
    // The targets' common Left, Top, Width or Height in the project's
    // pixels; empty when they differ.
    static QString projectValue(const TDsnStage *stage, const QList<QWidget *> &targets, const QString &name);
    bool TargetsStillSelected() const;
    QRect ValueCellRect(int row) const;
    InspectorWindowHost *host() const;

    QPointer<TCustomInspector> m_inspector;
    QTableWidget *m_grid;
    QLineEdit *m_edit;
    QComboBox *m_combo;
    QFrame *m_buttonPanel;
    QToolButton *m_button;
    QFrame *m_helpPanel;
    QPushButton *m_helpButton;
    QFrame *m_pickerPanel;
    QComboBox *m_picker;
    QString m_lastName;
    double m_zoom = 1.0;
    QStringList m_btnProps;
    QStringList m_colorProps;
    QStringList m_textProps;
    QStringList m_zoomProps;
    // The controls the editor was placed for; an edit is written only to them.
    QList<QPointer<QWidget>> m_editTargets;
    bool m_placing = false;
    bool m_applying = false;
};

// The nearest integer, halves to even.
int RoundHalfEven(double value);

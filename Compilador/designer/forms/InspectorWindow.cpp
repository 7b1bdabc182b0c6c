#include "designer/forms/InspectorWindow.h"

#include "designer/widgets/DsnFunc.h"
#include "designer/widgets/DsnInfo.h"
#include "designer/widgets/DsnProp.h"
#include "designer/widgets/DsnStage.h"
#include "platform/widgets/MessageService.h"
#include "platform/widgets/SystemColors.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <functional>

int RoundHalfEven(double value)
{
    double whole = std::floor(value);
    const double fraction = value - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0))
        whole += 1.0;
    return int(whole);
}

namespace {

constexpr int NameColumn = 0;
constexpr int CaptionColumn = 1;
constexpr int ValueColumn = 2;
constexpr int ButtonWidth = 25;

// The stage all the targets lie on, when they are controls on one stage
// (not the stage itself): their bounds are then the project's pixels.
TDsnStage *ProjectStageOf(const QList<QWidget *> &targets)
{
    TDsnStage *common = nullptr;
    for (const QWidget *target : targets) {
        TDsnStage *stage = StageOf(target);
        if (!stage || stage == target || (common && stage != common))
            return nullptr;
        common = stage;
    }
    return common;
}

bool IsBoundsName(const QString &name)
{
    return name == QLatin1String("Left") || name == QLatin1String("Top") || name == QLatin1String("Width")
        || name == QLatin1String("Height");
}

int BoundsValue(const QRect &bounds, const QString &name)
{
    if (name == QLatin1String("Left"))
        return bounds.x();
    if (name == QLatin1String("Top"))
        return bounds.y();
    return name == QLatin1String("Width") ? bounds.width() : bounds.height();
}

void SetBoundsValue(QRect &bounds, const QString &name, int value)
{
    if (name == QLatin1String("Left"))
        bounds.moveLeft(value);
    else if (name == QLatin1String("Top"))
        bounds.moveTop(value);
    else if (name == QLatin1String("Width"))
        bounds.setWidth(value);
    else
        bounds.setHeight(value);
}

// Paints the value cell of a colour row as a swatch of its colour.
class TColorSwatchDelegate : public QStyledItemDelegate {
public:
    TColorSwatchDelegate(std::function<bool(const QString &)> isColor, QObject *parent)
        : QStyledItemDelegate(parent), m_isColor(std::move(isColor))
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QString name = index.siblingAtColumn(NameColumn).data().toString();
        if (!m_isColor(name)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const QString text = index.data().toString();
        bool ok = false;
        const int number = text.toInt(&ok);
        const QColor face = ToQColor(clBtnFace);
        painter->save();
        painter->setPen(QPen(face, 1));
        painter->setBrush(ok ? ToQColor(number) : face);
        painter->drawRect(option.rect.adjusted(1, 1, -2, -2));
        painter->restore();
    }

private:
    std::function<bool(const QString &)> m_isColor;
};

QTableWidgetItem *readOnlyItem(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

QString editorStyle(const QColor &background, const QColor &text)
{
    return QStringLiteral("QLineEdit { background: %1; color: %2; }").arg(background.name(), text.name());
}

} // namespace

// A tool window: kept above the main window, never above other programs
// (see DialogOwnership).
TInspectorFm::TInspectorFm(TCustomInspector *inspector)
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_inspector(inspector)
{
    // Hints show on hover while the user works in another window.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    // Made anew at every switch of the active register, it must never take
    // the focus from the window the user just went to.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The object picker row is never filled.
    m_pickerPanel = new QFrame(this);
    m_picker = new QComboBox(m_pickerPanel);
    (new QHBoxLayout(m_pickerPanel))->addWidget(m_picker);
    m_pickerPanel->hide();
    layout->addWidget(m_pickerPanel);

    m_grid = new QTableWidget(0, 3, this);
    m_grid->setColumnHidden(NameColumn, true);
    m_grid->verticalHeader()->hide();
    // The value column keeps the width it is given.
    m_grid->horizontalHeader()->setStretchLastSection(false);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setItemDelegateForColumn(
        ValueColumn, new TColorSwatchDelegate([this](const QString &name) { return m_colorProps.contains(name); },
                                              m_grid));
    layout->addWidget(m_grid, 1);

    m_helpPanel = new QFrame(this);
    m_helpButton = new QPushButton(m_helpPanel);
    (new QHBoxLayout(m_helpPanel))->addWidget(m_helpButton);
    m_helpPanel->hide();
    layout->addWidget(m_helpPanel);

    QWidget *cells = m_grid->viewport();
    m_edit = new QLineEdit(cells);
    m_edit->setFrame(false);
    m_edit->installEventFilter(this);
    m_combo = new QComboBox(cells);
    m_combo->hide();
    m_buttonPanel = new QFrame(cells);
    m_button = new QToolButton(m_buttonPanel);
    m_button->setText(QStringLiteral("..."));
    auto *buttonLayout = new QHBoxLayout(m_buttonPanel);
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    buttonLayout->addWidget(m_button);
    m_buttonPanel->hide();

    connect(m_grid, &QTableWidget::cellPressed, this, [this](int row, int) { GridPressed(row); });
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (!m_placing)
            GridPressed(row);
    });
    connect(m_combo, &QComboBox::activated, this, &TInspectorFm::ComboChosen);
    connect(m_button, &QToolButton::clicked, this, &TInspectorFm::ButtonClick);

    PlaceEditor(-1, false);
}

TInspectorFm::~TInspectorFm()
{
    // Nothing is applied while the window goes away.
    m_inspector = nullptr;
    m_edit->removeEventFilter(this);
}

void TInspectorFm::Detach()
{
    m_inspector = nullptr;
    m_editTargets.clear();
}

void TInspectorFm::SetLists(const QStringList &btnProps, const QStringList &colorProps, const QStringList &textProps,
                            const QStringList &zoomProps)
{
    m_btnProps = btnProps;
    m_colorProps = colorProps;
    m_textProps = textProps;
    m_zoomProps = zoomProps;
}

void TInspectorFm::SetGridCaptions(const QString &propCp, const QString &valueCp, int propWid, int valueWid)
{
    m_grid->setHorizontalHeaderLabels({QString(), propCp, valueCp});
    m_grid->setColumnWidth(CaptionColumn, propWid);
    m_grid->setColumnWidth(ValueColumn, valueWid);
    m_grid->setRowCount(0);
    m_grid->horizontalHeader()->setVisible(false);
}

void TInspectorFm::SetButtonGlyph(const QPixmap &glyph)
{
    if (glyph.isNull())
        return;
    m_button->setIcon(glyph);
    m_button->setText(QString());
}

void TInspectorFm::SetHelpButton(bool visible, const QString &caption)
{
    m_helpButton->setText(caption);
    m_helpPanel->setVisible(visible);
}

QRect TInspectorFm::ValueCellRect(int row) const
{
    return m_grid->visualRect(m_grid->model()->index(row, ValueColumn));
}

InspectorWindowHost *TInspectorFm::host() const
{
    return qobject_cast<InspectorWindowHost *>(m_inspector.data());
}

bool TInspectorFm::EditorPlaced() const
{
    return m_edit->x() >= 0;
}

QList<QWidget *> TInspectorFm::LiveTargets() const
{
    const TMultiProps *props = m_inspector ? m_inspector->PropsReceiver() : nullptr;
    return props ? props->Objects() : QList<QWidget *>();
}

bool TInspectorFm::TargetsStillSelected() const
{
    const QList<QWidget *> current = LiveTargets();
    if (current.isEmpty() || current.size() != m_editTargets.size())
        return false;
    for (qsizetype i = 0; i < current.size(); ++i) {
        if (m_editTargets.at(i).data() != current.at(i))
            return false;
    }
    return true;
}

void TInspectorFm::Refresh(const QStringList &names, const QStringList &values, const QStringList &shownNames,
                           const QStringList &captions)
{
    // A value typed and not yet applied goes to the controls it was typed
    // for before the rows show another selection's values.
    WriteEdit(true);
    if (names.size() != values.size())
        return;
    // Bounds and lengths of controls on a stage show as the project keeps
    // them, not as the zoom rounded them.
    const QList<QWidget *> targets = LiveTargets();
    TDsnStage *const projectStage = ProjectStageOf(targets);
    {
        const QScopedValueRollback placing(m_placing, true);
        m_grid->setRowCount(int(names.size()));
        for (int row = 0; row < names.size(); ++row) {
            const QString &name = names.at(row);
            QString caption = PropCaption(name, shownNames, captions);
            if (caption.isEmpty())
                caption = name;
            QString value = values.at(row);
            bool isNumber = false;
            const int number = value.toInt(&isNumber);
            if (m_zoomProps.contains(name) && projectStage && (IsBoundsName(name) || isNumber))
                value = projectValue(projectStage, targets, name);
            else if (m_zoomProps.contains(name) && isNumber && m_zoom > 0)
                value = QString::number(RoundHalfEven(number / m_zoom));
            m_grid->setItem(row, NameColumn, readOnlyItem(name));
            m_grid->setItem(row, CaptionColumn, readOnlyItem(caption));
            m_grid->setItem(row, ValueColumn, readOnlyItem(value));
        }
        m_grid->horizontalHeader()->setVisible(!names.isEmpty());
    }
    const int row = int(names.indexOf(m_lastName));
    if (row >= 0 && !m_lastName.isEmpty()) {
        {
            const QScopedValueRollback placing(m_placing, true);
            m_grid->setCurrentCell(row, ValueColumn);
        }
        PlaceEditor(row, false);
    } else {
        PlaceEditor(-1, false);
    }
    if (!isVisible())
        show();
}

QString TInspectorFm::projectValue(const TDsnStage *stage, const QList<QWidget *> &targets, const QString &name)
{
    // As for any integer, differing values show empty.
    QString value;
    for (qsizetype i = 0; i < targets.size(); ++i) {
        const QWidget *target = targets.at(i);
        const int length = IsBoundsName(name) ? BoundsValue(stage->ProjectBounds(target), name)
                                              : stage->ProjectLengthOf(target, name.toLatin1());
        const QString own = QString::number(length);
        if (i > 0 && own != value)
            return QString();
        value = own;
    }
    return value;
}

void TInspectorFm::GridPressed(int row)
{
    if (row >= 0 && row < m_grid->rowCount())
        PlaceEditor(row, true);
}

void TInspectorFm::PlaceEditor(int row, bool takeFocus)
{
    const QScopedValueRollback placing(m_placing, true);
    if (row < 0 || row >= m_grid->rowCount()) {
        disableEdit();
        m_edit->move(-500, -500);
        m_buttonPanel->hide();
        m_combo->hide();
        m_editTargets.clear();
        return;
    }
    const QString name = m_grid->item(row, NameColumn)->text();
    const QString cellText = m_grid->item(row, ValueColumn)->text();
    const bool isButtonProperty = m_btnProps.contains(name);
    const QRect cell = ValueCellRect(row);
    // The edit box and the drop-down cover the cell's grid lines too.
    const QRect editor(cell.topLeft(), cell.size() + QSize(3, 3));

    bool enumeration = false;
    const QList<QWidget *> targets = LiveTargets();
    m_editTargets.clear();
    if (!targets.isEmpty()) {
        m_lastName = name;
        for (QWidget *target : targets)
            m_editTargets << QPointer<QWidget>(target);
        const TObjInfo info(targets.first());
        const TPublishedProperty *property = info.FindProperty(name);
        enumeration = property && property->kind == TTypeKind::tkEnumeration;
        if (enumeration) {
            m_combo->clear();
            m_combo->addItems(property->valueNames);
            m_combo->setGeometry(editor);
            m_combo->setCurrentIndex(m_combo->findText(cellText));
            m_combo->show();
            m_combo->raise();
            m_edit->hide();
        } else {
            m_combo->hide();
            m_edit->show();
            m_edit->setEnabled(true);
        }
    }

    if (isButtonProperty) {
        m_edit->show();
        disableEdit();
        m_combo->hide();
        m_buttonPanel->setGeometry(cell.right() - ButtonWidth + 1, cell.top() + 2, ButtonWidth, cell.height());
        m_buttonPanel->show();
        m_buttonPanel->raise();
    } else {
        m_buttonPanel->hide();
        if (!enumeration)
            m_edit->setEnabled(true);
    }

    m_edit->setGeometry(editor);
    m_edit->setText(cellText);
    m_edit->setStyleSheet(editorStyle(ToQColor(clBtnFace), Qt::black));
    if (m_colorProps.contains(name)) {
        bool ok = false;
        const int colour = cellText.toInt(&ok);
        const QColor swatch = ok && !cellText.isEmpty() ? ToQColor(colour) : ToQColor(clBtnFace);
        m_edit->setStyleSheet(editorStyle(swatch, swatch));
        m_edit->clear();
    }
    m_edit->setModified(false);
    m_edit->selectAll();
    if (takeFocus) {
        if (enumeration && m_combo->isVisible())
            m_combo->setFocus(Qt::OtherFocusReason);
        else if (m_edit->isVisible() && m_edit->isEnabled())
            m_edit->setFocus(Qt::OtherFocusReason);
    }
}

void TInspectorFm::disableEdit()
{
    // A focused edit box that is disabled passes the focus on as Tab does,
    // and the grid takes that for a step to its next row: the "..." button
    // would then act on the row below the one the user chose.
    if (m_edit->window()->focusWidget() == m_edit)
        m_grid->setFocus(Qt::OtherFocusReason);
    m_edit->setEnabled(false);
}

void TInspectorFm::ApplyEditor()
{
    WriteEdit(false);
}

void TInspectorFm::WriteEdit(bool beforeRefresh)
{
    // While the editor is being moved to a row, a focus change must not
    // write the old row's text under the new row's name.
    if (m_applying || m_placing || !host() || !EditorPlaced() || !m_edit->isModified())
        return;
    m_edit->setModified(false);
    // Written to the controls the edit was started on, also when a click
    // has just selected others and the rows are about to show them. Leaving
    // the editor once the selection is another writes nothing, and an edit
    // one of whose controls was freed is dropped.
    if (!beforeRefresh && !TargetsStillSelected())
        return;
    QList<QWidget *> targets;
    for (const QPointer<QWidget> &target : std::as_const(m_editTargets)) {
        if (!target)
            return;
        targets << target.data();
    }
    if (targets.isEmpty())
        return;
    const QScopedValueRollback applying(m_applying, true);
    const QPointer<TCustomInspector> inspector = m_inspector;
    InspectorWindowHost *edits = host();
    const QString name = m_lastName;
    const QString text = m_edit->text();
    const auto integerOf = [&](int &number) {
        bool ok = false;
        number = text.trimmed().toInt(&ok);
        if (!ok)
            edits->Messages()->notify(QGuiApplication::applicationDisplayName(),
                                      QStringLiteral("'%1' is not a valid integer value").arg(text),
                                      MessageService::Icon::Error);
        return ok;
    };
    int number = 0;
    QString written;
    if (m_zoomProps.contains(name)) {
        if (text.isEmpty() || !integerOf(number))
            return;
        const bool extent = name == QLatin1String("Width") || name == QLatin1String("Height");
        // A control cannot be narrower or lower than nothing.
        if (number < 0 && extent) {
            edits->Messages()->notify(QGuiApplication::applicationDisplayName(),
                                      QStringLiteral("%1 não é um tamanho válido: use 0 ou mais.").arg(text),
                                      MessageService::Icon::Error);
            inspector->Refresh();
            return;
        }
        if (TDsnStage *stage = ProjectStageOf(targets)) {
            // The value typed is the project's: kept by each control as
            // typed, and shown at the stage's zoom. A size stops where a grab
            // handle stops.
            const int value = extent ? qMax(number, stage->SmallestControlExtent()) : number;
            const QPointer<TDsnStage> guard(stage);
            edits->RunUserEdit(targets, [&] {
                if (!guard)
                    return;
                for (QWidget *target : targets) {
                    if (IsBoundsName(name)) {
                        QRect bounds = guard->ProjectBounds(target);
                        SetBoundsValue(bounds, name, value);
                        guard->SetProjectBounds(target, bounds);
                    } else {
                        guard->SetProjectLengthOf(target, name.toLatin1(), value);
                    }
                }
                edits->SetValueOn(targets, name, QString::number(guard->ShownLength(value)));
            });
            return;
        }
        written = QString::number(RoundHalfEven(number * (m_zoom > 0 ? m_zoom : 1.0)));
    } else if (m_colorProps.contains(name)) {
        if (text.isEmpty() || !integerOf(number))
            return;
        written = QString::number(number);
    } else if (text != QLatin1String(".")) {
        written = text;
    } else {
        return;
    }
    edits->RunUserEdit(targets, [&] { edits->SetValueOn(targets, name, written); });
}

void TInspectorFm::ComboChosen(int index)
{
    if (index < 0)
        return;
    m_edit->setText(m_combo->itemText(index));
    m_edit->setModified(true);
    ApplyEditor();
}

void TInspectorFm::ButtonClick()
{
    InspectorWindowHost *edits = host();
    if (!edits || !edits->HasButtonHandler())
        return;
    const int row = m_grid->currentRow();
    if (row < 0 || !m_grid->item(row, NameColumn))
        return;
    const QString name = m_grid->item(row, NameColumn)->text();
    QString value = m_edit->text();
    QList<QPointer<QWidget>> targets;
    for (QWidget *target : LiveTargets())
        targets << target;
    const QPointer<TInspectorFm> self(this);
    const QPointer<TCustomInspector> inspector = m_inspector;
    edits->RunUserEdit(LiveTargets(), [&] {
        edits->InvokeBtnClick(name, value);
        // The handler may have run a dialog in which the window, the
        // inspector or the selection went away.
        if (!self || !inspector || !m_inspector)
            return;
        m_edit->setText(value);
        const QList<QWidget *> current = LiveTargets();
        bool same = current.size() == targets.size() && !current.isEmpty();
        for (qsizetype i = 0; same && i < current.size(); ++i)
            same = targets.at(i).data() == current.at(i);
        if (same && value != QLatin1String("."))
            edits->SetValue(name, value);
    });
}

bool TInspectorFm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit) {
        if (event->type() == QEvent::FocusOut
            && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
            ApplyEditor();
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                ApplyEditor();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TInspectorFm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        ApplyEditor();
    QWidget::changeEvent(event);
}

/*
 * TFormComponentConfig is a dialog whose widgets LazyWindow builds on the first EnsureContent; the
 * constructor only sets its name, title and size. The arrow buttons move the single selected item
 * between the attribute list and the visible attribute list. "Adicionar" sends the name text and
 * the chosen picture row to the linked TFormComponents. Every accessor and slot calls
 * EnsureContent first, so each one works before the dialog has been shown.
 */
#include "designer/forms/Form_Component_Config.h"

#include "designer/forms/Form_Components.h"
#include "platform/widgets/RibbonPictures.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Sorting is switched on before the items are added, so they are sorted as they arrive, and items
// moved in later are sorted too.
QListWidget *sortedList(const QStringList &items, QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setSortingEnabled(true);
    list->addItems(items);
    return list;
}

QWidget *labelled(const QString &caption, QWidget *field, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(caption, box));
    layout->addWidget(field);
    return box;
}

} // namespace

TFormComponentConfig::TFormComponentConfig(QWidget *parent) : LazyWindow<QDialog>(parent)
{
    setObjectName(QStringLiteral("FormComponentConfig"));
    setWindowTitle(QStringLiteral("FormComponentConfig"));
    resize(653, 446);
}

void TFormComponentConfig::BuildContent()
{
    m_name = new QLineEdit(QStringLiteral("suiEdit1"), this);

    // Its own picture list, one item per picture.
    m_pictures = new QListWidget(this);
    m_pictures->setViewMode(QListView::IconMode);
    m_pictures->setIconSize(QSize(RibbonPictures::LargeSize, RibbonPictures::LargeSize));
    m_pictures->setResizeMode(QListView::Adjust);
    // Row i holds large picture i, so the selected row passed as the picture index matches the
    // ribbon picture.
    for (int i = 0; i < PictureCount; ++i) {
        m_pictures->addItem(new QListWidgetItem(RibbonPictures::largeIcon(i),
                                                QStringLiteral("teste") + QString::number(i)));
    }

    m_attributes = sortedList({"teste1", "teste2", "teste3", "teste4", "teste5"}, this);
    m_visibleAttributes = sortedList({"como", "ola", "vai"}, this);
    m_captionList = new QListWidget(this);
    // This list is filled but hidden and never placed in a layout.
    m_captionList->addItems({"X | Left", "Y | Top", "Largura | Width", "Altura | Height",
                             "Cor De Fundo | BackgroundColor", "Cor | Color", "Cor Do Gradiente 1 | GradientColor1",
                             "Cor Do Gradiente 2 | GradinetColor2"});
    m_captionList->hide();

    m_next = new QToolButton(this);
    m_next->setArrowType(Qt::RightArrow);
    m_prev = new QToolButton(this);
    m_prev->setArrowType(Qt::LeftArrow);
    // Both arrows share one slot, each passing its own direction.
    connect(m_next, &QToolButton::clicked, this, [this] { UpDown1Click(btNext); });
    connect(m_prev, &QToolButton::clicked, this, [this] { UpDown1Click(btPrev); });

    m_add = new QPushButton(QStringLiteral("Adicionar"), this);
    m_edit = new QPushButton(QStringLiteral("Editar"), this);
    connect(m_add, &QPushButton::clicked, this, &TFormComponentConfig::suiButton1Click);

    auto *arrows = new QVBoxLayout;
    arrows->addStretch();
    arrows->addWidget(m_next);
    arrows->addWidget(m_prev);
    arrows->addStretch();

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_add);
    buttons->addWidget(m_edit);

    // Row 0 holds the name across three columns, row 1 the pictures, row 2 the two lists with the
    // arrows between them, and row 3 the buttons.
    auto *grid = new QGridLayout(this);
    grid->addWidget(labelled(QStringLiteral("Nome do componente"), m_name, this), 0, 0, 1, 3);
    grid->addWidget(labelled(QStringLiteral("Imagem do componente"), m_pictures, this), 1, 0, 1, 3);
    grid->addWidget(labelled(QStringLiteral("Atributos do componente"), m_attributes, this), 2, 0);
    grid->addLayout(arrows, 2, 1);
    grid->addWidget(labelled(QStringLiteral("Atributos visiveis do componente"), m_visibleAttributes, this), 2, 2);
    grid->addLayout(buttons, 3, 0, 1, 3);
}

void TFormComponentConfig::MoveSelected(QListWidget *from, QListWidget *to)
{
    const QList<QListWidgetItem *> selected = from->selectedItems();
    if (selected.isEmpty())
        return;
    // Only the first selected item moves; takeItem removes it from the source list and addItem
    // hands it to the target list.
    QListWidgetItem *item = from->takeItem(from->row(selected.first()));
    to->addItem(item);
    // Both selections are cleared, so a further click moves nothing until the user selects again.
    from->clearSelection();
    to->clearSelection();
}

void TFormComponentConfig::UpDown1Click(TUDBtnType button)
{
    EnsureContent();
    if (button == btNext)
        MoveSelected(m_attributes, m_visibleAttributes);
    else
        MoveSelected(m_visibleAttributes, m_attributes);
}

void TFormComponentConfig::suiButton1Click()
{
    EnsureContent();
    // Nothing is added while no attribute is visible or when the palette window is unset or gone.
    if (m_visibleAttributes->count() == 0 || !m_formComponents)
        return;
    const QList<QListWidgetItem *> selected = m_pictures->selectedItems();
    // Without a selected picture, -1 is passed and the new button gets no picture.
    const int picture = selected.isEmpty() ? -1 : m_pictures->row(selected.first());
    m_formComponents->AddPaletteButton(m_name->text(), picture);
}

#include "editors/forms/Form_ImageEditor.h"

#include "editors/ProjectConversion.h"
#include "editors/forms/EditingContext.h"
#include "editors/forms/MenuTreeLook.h"
#include "platform/widgets/RepaintWhatWasCovered.h"
#include "platform/widgets/RibbonAction.h"
#include "platform/widgets/RibbonBar.h"
#include "platform/widgets/RibbonPictures.h"
#include "platform/widgets/WindowColumn.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QShowEvent>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QProgressBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <initializer_list>
#include <utility>

const QString TForm_ImageEditor::CreateQuestion =
    QStringLiteral("Você deseja criar o arquivo do projeto convertido?");
const QString TForm_ImageEditor::PicturesQuestion =
    QStringLiteral("Você deseja redimensionar as imagens para o novo projeto?");

namespace {

QString twoDecimals(double value)
{
    // The program's decimal separator.
    return QLocale().toString(value, 'f', 2);
}

QLabel *caption(const QString &text)
{
    return new QLabel(text);
}

// A tab page of fields, each beside its caption, one a row.
QGridLayout *captionedRows(QWidget *page, std::initializer_list<std::pair<QString, QWidget *>> rows)
{
    auto *grid = new QGridLayout(page);
    int row = 0;
    for (const auto &[text, field] : rows) {
        grid->addWidget(caption(text), row, 0);
        grid->addWidget(field, row, 1);
        ++row;
    }
    return grid;
}

} // namespace

TForm_ImageEditor::TForm_ImageEditor(QWidget *parent)
    // A tool window of its parent (the main window): above it, never above
    // other programs.
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_ribbon(new RibbonBar(this))
    , m_panel(new QFrame(this))
    , m_tabs(new QTabWidget(m_panel))
    , m_labelWidth(new QLabel)
    , m_labelHeight(new QLabel)
    , m_editWidth(new QLineEdit(QStringLiteral("100")))
    , m_editHeight(new QLineEdit(QStringLiteral("100")))
    , m_keepProportion(new QCheckBox(QStringLiteral("Manter a Proporção")))
    , m_labelProportion(new QLabel)
    , m_projectName(new QLineEdit(QStringLiteral("Projeto Novo")))
    , m_infFiles(new QLabel)
    , m_infConverted(new QLabel)
    , m_infErrors(new QLabel)
    , m_status(new QLabel)
    , m_file(new QLabel)
    , m_originalSize(new QLabel)
    , m_newSize(new QLabel)
    , m_preview(new QLabel)
    , m_progress(new QProgressBar(this))
{
    setObjectName(QStringLiteral("Form_ImageEditor"));
    setWindowTitle(QStringLiteral("Conversor de Formato de Projeto"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_ribbon->applicationButton()->hide();
    m_panel->setObjectName(QStringLiteral("Panel1"));
    m_labelWidth->setObjectName(QStringLiteral("label_largura"));
    m_labelHeight->setObjectName(QStringLiteral("Label_Altura"));
    m_editWidth->setObjectName(QStringLiteral("EditLargura"));
    m_editHeight->setObjectName(QStringLiteral("EditComprimento"));
    m_keepProportion->setObjectName(QStringLiteral("Check_ManterProporcao"));
    m_labelProportion->setObjectName(QStringLiteral("Label_Proporcao"));
    m_projectName->setObjectName(QStringLiteral("Edit_Projeto_Name"));
    m_infFiles->setObjectName(QStringLiteral("Label_Inf_Arquivos"));
    m_infConverted->setObjectName(QStringLiteral("Label_Inf_Convertidos"));
    m_infErrors->setObjectName(QStringLiteral("Label_Inf_Erro"));
    m_status->setObjectName(QStringLiteral("Label_Status"));
    m_file->setObjectName(QStringLiteral("Label_Arquivo"));
    m_originalSize->setObjectName(QStringLiteral("Label_TamanhoOriginal"));
    m_newSize->setObjectName(QStringLiteral("Label_TamanhoNovo"));
    m_preview->setObjectName(QStringLiteral("PNGDemonstracao"));
    m_preview->setFixedSize(433, 241);
    m_preview->setAlignment(Qt::AlignCenter);
    m_progress->setObjectName(QStringLiteral("suiProgressBar1"));

    // The ribbon bar "Ferramentas de Conversão", its pictures from the main
    // ribbon's list.
    auto *start = new RibbonAction(QStringLiteral("Iniciar Conversão"), this);
    auto *closing = new RibbonAction(QStringLiteral("Fechar Janela"), this);
    start->setLargeImageIndex(RibbonPictures::ProjectConverter);
    closing->setLargeImageIndex(RibbonPictures::CloseAllWindows);
    const QString tools = QStringLiteral("Ferramentas de Conversão");
    RibbonGroup *group = m_ribbon->addTab(tools)->addGroup(tools);
    group->addItem(start);
    group->addItem(closing);
    group->ensureButtons();
    m_start = group->buttonFor(start);
    m_close = group->buttonFor(closing);
    m_start->setObjectName(QStringLiteral("suiButton1"));
    m_close->setObjectName(QStringLiteral("ToolButton4"));

    auto *sizePage = new QWidget;
    auto *sizes = new QGridLayout(sizePage);
    sizes->addWidget(caption(QStringLiteral("Largura:")), 0, 0);
    sizes->addWidget(m_labelWidth, 1, 0);
    sizes->addWidget(caption(QStringLiteral("Altura:")), 0, 1);
    sizes->addWidget(m_labelHeight, 1, 1);
    sizes->addWidget(caption(QStringLiteral("Largura Nova:")), 2, 0);
    sizes->addWidget(m_editWidth, 3, 0);
    sizes->addWidget(caption(QStringLiteral("Altura Nova:")), 2, 1);
    sizes->addWidget(m_editHeight, 3, 1);
    sizes->addWidget(m_keepProportion, 4, 0);
    auto *proportion = new QHBoxLayout;
    proportion->addWidget(caption(QStringLiteral("Proporção: ")));
    proportion->addWidget(m_labelProportion, 1);
    sizes->addLayout(proportion, 4, 1);
    sizes->addWidget(caption(QStringLiteral("Nome do Projeto: ")), 5, 0);
    sizes->addWidget(m_projectName, 5, 1);
    m_tabs->addTab(sizePage, QStringLiteral("Dimensões da Tela"));

    auto *infoPage = new QWidget;
    QGridLayout *info = captionedRows(infoPage, {{QStringLiteral("Arquivos:"), m_infFiles},
                                                 {QStringLiteral("Convertidos:"), m_infConverted},
                                                 {QStringLiteral("Erro:"), m_infErrors}});
    info->addWidget(m_status, 3, 0, 1, 2);
    m_tabs->addTab(infoPage, QStringLiteral("Informações Gerais"));

    auto *picturePage = new QWidget;
    captionedRows(picturePage, {{QStringLiteral("Arquivo:"), m_file},
                                {QStringLiteral("Tamanho Original:"), m_originalSize},
                                {QStringLiteral("Novo Tamanho:"), m_newSize}});
    m_tabs->addTab(picturePage, QStringLiteral("Imagens"));
    // Every tab's caption in full: the window is as wide as the row of tabs.
    m_tabs->setUsesScrollButtons(false);
    m_tabs->setElideMode(Qt::ElideNone);

    auto *body = new QHBoxLayout(m_panel);
    body->addWidget(m_tabs, 1);
    body->addWidget(m_preview);

    LayOutColumn(this, {m_ribbon, {m_panel, 1}, m_progress});

    connect(m_editWidth, &QLineEdit::textEdited, this, &TForm_ImageEditor::EditLarguraKeyDown);
    connect(m_editHeight, &QLineEdit::textEdited, this, &TForm_ImageEditor::EditComprimentoKeyDown);
    connect(m_projectName, &QLineEdit::textEdited, this, &TForm_ImageEditor::EditComprimentoKeyDown);
    connect(m_keepProportion, &QCheckBox::clicked, this, &TForm_ImageEditor::Check_ManterProporcaoClick);
    connect(start, &QAction::triggered, this, &TForm_ImageEditor::Button_ConverteClick);
    connect(closing, &QAction::triggered, this, &QWidget::close);
}

void TForm_ImageEditor::SetColorScheme(int code)
{
    m_colorScheme = code;
    ApplyMenuTreeLook(code, {m_panel}, {}, m_ribbon);
    update();
}

QString TForm_ImageEditor::RibbonScheme() const
{
    return m_ribbon->scheme();
}

void TForm_ImageEditor::SetOriginalWidth(int width)
{
    setOriginal(width, m_labelWidth, m_editWidth, &m_currentSize.rwidth(), &m_widthFactor);
}

void TForm_ImageEditor::SetOriginalHeight(int height)
{
    setOriginal(height, m_labelHeight, m_editHeight, &m_currentSize.rheight(), &m_heightFactor);
}

void TForm_ImageEditor::setOriginal(int size, QLabel *label, QLineEdit *edit, int *current, double *factor)
{
    *current = size;
    label->setText(QString::number(size));
    edit->setText(QString::number(size));
    *factor = factorOf(edit->text().toDouble(), size);
    m_proportionFactor = *factor;
}

void TForm_ImageEditor::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TForm_ImageEditor::FormShow()
{
    m_file->clear();
    m_originalSize->clear();
    m_newSize->clear();
    m_keepProportion->setChecked(true);
    m_labelWidth->setText(QString::number(m_currentSize.width()));
    m_labelHeight->setText(QString::number(m_currentSize.height()));
    m_editWidth->setText(QString::number(m_currentSize.width()));
    m_editHeight->setText(QString::number(m_currentSize.height()));
    m_proportionFactor = 1.0;
    m_labelProportion->setText(twoDecimals(1.0));
    m_widthFactor = 1.0;
    m_heightFactor = 1.0;
}

void TForm_ImageEditor::showProportion(double factor)
{
    m_labelProportion->setText(twoDecimals(factor));
}

void TForm_ImageEditor::showFactors()
{
    m_labelProportion->setText(twoDecimals(m_widthFactor) + QStringLiteral(" x ") + twoDecimals(m_heightFactor));
}

double TForm_ImageEditor::factorOf(double size, int original)
{
    return original != 0 ? size / original : 1.0;
}

void TForm_ImageEditor::EditLarguraKeyDown()
{
    sizeEdited(m_editWidth, m_currentSize.width(), m_editHeight, m_currentSize.height(), &m_widthFactor);
}

void TForm_ImageEditor::EditComprimentoKeyDown()
{
    sizeEdited(m_editHeight, m_currentSize.height(), m_editWidth, m_currentSize.width(), &m_heightFactor);
}

// With the proportion kept the other side follows the edited one; else the
// edited side's own factor changes.
void TForm_ImageEditor::sizeEdited(QLineEdit *edited, int original, QLineEdit *other, int otherOriginal,
                                   double *ownFactor)
{
    bool ok = false;
    const int value = edited->text().toInt(&ok);
    if (!ok) {
        edited->setText(QStringLiteral("0"));
        return;
    }
    const double factor = factorOf(value, original);
    if (m_keepProportion->isChecked()) {
        m_proportionFactor = factor;
        showProportion(factor);
        other->setText(QString::number(qint64(std::floor(otherOriginal * factor))));
    } else {
        *ownFactor = factor;
        showFactors();
    }
}

void TForm_ImageEditor::Check_ManterProporcaoClick()
{
    const int newWidth = m_editWidth->text().toInt();
    const int newHeight = m_editHeight->text().toInt();
    if (m_keepProportion->isChecked()) {
        m_proportionFactor = factorOf(newHeight, m_currentSize.height());
        showProportion(m_proportionFactor);
        m_editWidth->setText(QString::number(qint64(std::floor(m_currentSize.width() * m_proportionFactor))));
        m_widthFactor = m_heightFactor = m_proportionFactor;
    } else {
        m_widthFactor = factorOf(newWidth, m_currentSize.width());
        m_heightFactor = factorOf(newHeight, m_currentSize.height());
        showFactors();
    }
}

void TForm_ImageEditor::notify(const QString &text)
{
    if (m_context)
        m_context->messages().notify(windowTitle(), text);
}

void TForm_ImageEditor::Button_ConverteClick()
{
    if (!m_context)
        return;
    bool widthOk = false;
    bool heightOk = false;
    const int newWidth = m_editWidth->text().trimmed().toInt(&widthOk);
    const int newHeight = m_editHeight->text().trimmed().toInt(&heightOk);
    if (!widthOk || !heightOk) {
        m_context->messages().notify(windowTitle(), QStringLiteral("As dimensões novas devem ser números inteiros."),
                                     MessageService::Icon::Error);
        return;
    }
    // The conversion works on its own copy: the open project stays as it is.
    // The factors go from the size this window was opened with.
    ProjectModel copy = m_context->project();
    copy.ScreenWidth = m_currentSize.width();
    copy.ScreenHeight = m_currentSize.height();
    ProjectConversion conversion(copy, m_context->folders());
    connect(&conversion, &ProjectConversion::stepDone, this, &TForm_ImageEditor::ConversionStep);
    QString error;
    if (!conversion.setNewSize(newWidth, newHeight, &error)) {
        m_context->messages().notify(windowTitle(), error, MessageService::Icon::Warning);
        return;
    }
    m_widthFactor = conversion.widthFactor();
    m_heightFactor = conversion.heightFactor();
    if (m_context->messages().ask(windowTitle(), CreateQuestion, MessageService::Buttons::YesNoCancel)
        != MessageService::Yes)
        return;

    // A refused name or picture ends this window's work; nothing was written.
    if (!conversion.prepare(m_projectsFolder, m_projectName->text(), &error)) {
        notify(error);
        close();
        return;
    }
    // The new project is built aside, pictures first and its project file
    // last, and only then moved into its place: its folder is there once
    // the conversion is whole. Until then a failure leaves nothing behind.
    const bool pictures = m_context->messages().ask(windowTitle(), PicturesQuestion,
                                                   MessageService::Buttons::YesNoCancel)
                          == MessageService::Yes;
    // The question's picture must not stay on the screen while the pictures
    // hold the thread: what it covered is painted again first.
    if (pictures) {
        RepaintWhatWasCovered(this);
        convertPictures(conversion);
    }
    if (!conversion.write(&error)) {
        // The window stays open to try again.
        m_context->messages().notify(windowTitle(), error, MessageService::Icon::Error);
        return;
    }
    // Packed where it is built: the archive is a new one of its own, and it
    // names the place the project goes to.
    QString packError;
    const bool packed = !m_packer || m_packer(conversion.staged().file, conversion.place().folder, &packError);
    if (!conversion.commit(&error)) {
        m_context->messages().notify(windowTitle(), error, MessageService::Icon::Error);
        return;
    }
    if (!packed) {
        m_context->messages().notify(windowTitle(), packError, MessageService::Icon::Error);
        return;
    }

    QString text = QStringLiteral("Conversão concluída!\r\nO projeto foi salvo em: ")
                   + QDir::toNativeSeparators(conversion.place().folder);
    if (pictures) {
        m_status->setText(QStringLiteral("Conversão Concluída!"));
        if (!conversion.failures().isEmpty()) {
            text += QStringLiteral("\r\n\r\nImagens não convertidas:");
            for (int i = 0; i < conversion.failures().size(); ++i)
                text += QStringLiteral("\r\n") + conversion.failures()[i] + QStringLiteral(": ")
                        + conversion.failureReasons().value(i);
        }
    }
    notify(text);
    close();
}

// The picture is read at the preview's size: a large one is never decoded whole.
void TForm_ImageEditor::showPreview(const QString &file)
{
    QImageReader reader(file);
    const QSize size = reader.size();
    if (size.isValid())
        reader.setScaledSize(size.scaled(m_preview->size(), Qt::KeepAspectRatio));
    m_preview->setPixmap(QPixmap::fromImage(reader.read()));
    m_preview->repaint();
}

void TForm_ImageEditor::convertPictures(ProjectConversion &conversion)
{
    const int count = int(conversion.pictures().size());
    m_infFiles->setText(QString::number(count));
    m_infConverted->setText(QStringLiteral("0"));
    m_infErrors->setText(QStringLiteral("0"));
    m_progress->setRange(0, qMax(count, 1));
    m_progress->setValue(0);
    for (int i = 0; i < count; ++i) {
        showPreview(conversion.pictureSource(i));
        QSize original;
        QSize resized;
        conversion.convertPicture(i, &original, &resized, nullptr);
        m_progress->setValue(i + 1);
        m_file->setText(conversion.pictures().at(i));
        m_originalSize->setText(original.isValid() ? QStringLiteral("%1 x %2").arg(original.width()).arg(original.height())
                                                   : QString());
        m_newSize->setText(resized.isValid() ? QStringLiteral("%1 x %2").arg(resized.width()).arg(resized.height())
                                             : QString());
        m_infConverted->setText(QString::number(conversion.convertedCount()));
        m_infErrors->setText(QString::number(conversion.failures().size()));
        m_tabs->widget(1)->repaint();
        // The window shows each picture as it goes; the user's input waits.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

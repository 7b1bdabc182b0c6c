#include "bindings/forms/Form_Sons.h"

#include "core/project/ProjectSession.h"
#include "core/scheme/ColorScheme.h"
#include "core/util/ReplaceSeam.h"
#include "platform/sound/SoundPlayer.h"
#include "platform/widgets/ElidedLabel.h"
#include "platform/widgets/FileChooser.h"
#include "platform/widgets/MessageService.h"
#include "platform/widgets/RibbonAction.h"
#include "platform/widgets/RibbonBar.h"
#include "platform/widgets/RibbonPictures.h"
#include "platform/widgets/SchemeColors.h"
#include "platform/widgets/WindowColumn.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <tuple>
#include <utility>

using namespace Qt::Literals::StringLiterals;

const QString TFormSons::CopyFailedText = u"Não foi possível copiar o arquivo!"_s;
const QString TFormSons::RowFailedText = u"Erro ao inserir o arquivo de som."_s;
const QString TFormSons::SoundFileFilter =
    u"arquivos de som (*.wav,*.mid,*.avi,*.mp3)|*.wav;*.mid;*.avi;*.mp3"_s;

namespace {

// Left and width of a row's controls, and of the header captions above them.
constexpr int CheckLeft = 15, CheckWidth = 20;
constexpr int NameLeft = 51, NameWidth = 120;
constexpr int FileLeft = 172, FileWidth = 150;
constexpr int AddLeft = 323, AddWidth = 50;
constexpr int TestLeft = 374, TestWidth = 50;
constexpr int ControlTop = 2, ControlHeight = 20;
constexpr int RowWidth = TestLeft + TestWidth + 10;

} // namespace

// ---------------------------------------------------------------- TItemSom

TItemSom::TItemSom(int rowId, QWidget *parent)
    : QFrame(parent)
    , m_rowId(rowId)
    , m_check(new QCheckBox(this))
    , m_name(new QLineEdit(this))
    , m_file(new ElidedLabel(QString(), this))
    , m_add(new QPushButton(u"Add"_s, this))
    , m_test(new QPushButton(u"Testar"_s, this))
{
    setObjectName(u"ItemSom%1"_s.arg(rowId));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(1);
    setFixedSize(RowWidth, RowHeight);
    m_check->setGeometry(CheckLeft, ControlTop, CheckWidth, ControlHeight);
    m_name->setGeometry(NameLeft, ControlTop, NameWidth, ControlHeight);
    m_file->setGeometry(FileLeft, ControlTop, FileWidth, ControlHeight);
    // Read only, drawn as an edit; rows that differ only deep inside a long
    // path are told apart by the file names the middle cut keeps.
    m_file->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    m_file->setAutoFillBackground(true);
    m_file->setBackgroundRole(QPalette::Base);
    m_file->setElideMode(Qt::ElideMiddle);
    m_file->installEventFilter(this);
    m_add->setGeometry(AddLeft, ControlTop, AddWidth, ControlHeight);
    m_test->setGeometry(TestLeft, ControlTop, TestWidth, ControlHeight);
    m_test->setEnabled(false);

    connect(m_check, &QCheckBox::toggled, this, [this](bool on) { emit markChanged(m_rowId, on); });
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString &text) { emit nameEdited(m_rowId, text); });
    connect(m_add, &QPushButton::clicked, this, [this] { emit addAsked(m_rowId); });
    connect(m_test, &QPushButton::clicked, this, [this] { emit testAsked(m_rowId); });
}

void TItemSom::Show(const SoundRow &row, bool canTest)
{
    const QSignalBlocker blockCheck(m_check);
    const QSignalBlocker blockName(m_name);
    if (m_check->isChecked() != row.marked)
        m_check->setChecked(row.marked);
    if (m_name->text() != row.nome)
        m_name->setText(row.nome);
    if (m_file->text() != row.arquivo)
        m_file->setText(row.arquivo);
    m_canTest = canTest;
    m_test->setEnabled(m_canTest && !m_playing);
}

void TItemSom::SetPlaying(bool playing)
{
    m_playing = playing;
    m_test->setEnabled(m_canTest && !m_playing);
}

bool TItemSom::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_file && event->type() == QEvent::MouseButtonDblClick) {
        emit addAsked(m_rowId);
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

// ---------------------------------------------------------------- TFrameSom

TFrameSom::TFrameSom(QWidget *parent)
    : QFrame(parent), m_layout(new QVBoxLayout(this))
{
    setObjectName(u"FrameSom"_s);
    SetPanelColor(this, Qt::white);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addStretch();
}

TItemSom *TFrameSom::ItemFor(int rowId) const
{
    for (TItemSom *item : m_items)
        if (item->RowId() == rowId)
            return item;
    return nullptr;
}

void TFrameSom::Sync(const SoundLibraryRows &rows)
{
    QList<TItemSom *> ordered;
    for (const SoundRow &row : rows.rows()) {
        TItemSom *item = ItemFor(row.id);
        if (!item) {
            item = new TItemSom(row.id, this);
            emit itemCreated(item);
        }
        ordered.append(item);
        item->Show(row, QFileInfo(row.arquivo).isFile());
    }
    for (TItemSom *item : std::as_const(m_items))
        if (!ordered.contains(item)) {
            // Later: the row may be the one whose signal brought us here.
            item->hide();
            item->deleteLater();
        }
    m_items = ordered;
    for (int i = 0; i < m_items.size(); ++i) {
        m_layout->removeWidget(m_items.at(i));
        m_layout->insertWidget(i, m_items.at(i));
    }
}

// ---------------------------------------------------------------- TFormSons

TFormSons::TFormSons(QWidget *parent)
    : SchemedLazyWindow<QDialog>(parent)
    , m_messages(std::make_shared<ThemedMessageService>(this))
    , m_player(std::make_shared<WaveSoundPlayer>())
{
    setObjectName(u"FormSons"_s);
    setWindowTitle(u"FormSons"_s);
    setModal(true);
    resize(RowWidth + 60, 420);
}

void TFormSons::BuildContent()
{
    m_ribbon = new RibbonBar(this);
    m_adicionar = new RibbonAction(u"Adicionar Som"_s, this);
    m_apagar = new RibbonAction(u"Apagar Sons Selecionados"_s, this);
    m_sair = new RibbonAction(u"Sair"_s, this);
    m_salvar = new RibbonAction(u"Salvar Sons"_s, this);
    // Pictures from the icon theme, as on the main ribbon ("Salvar", "Sair").
    m_adicionar->setLargeImageIndex(RibbonPictures::SoundAdd);
    m_apagar->setLargeImageIndex(RibbonPictures::SoundDelete);
    m_salvar->setLargeImageIndex(RibbonPictures::Save);
    m_sair->setLargeImageIndex(RibbonPictures::Leave);
    m_pages = new QTabWidget(this);
    m_frame = new TFrameSom;

    m_ribbon->applicationButton()->hide();
    RibbonGroup *options = m_ribbon->addTab(u"Opções de Som"_s)->addGroup(u"Opções de Som"_s);
    options->addItem(m_adicionar);
    options->addItem(m_apagar);
    options->addItem(m_salvar);
    options->addItem(m_sair);
    m_salvar->setVisible(false);
    m_salvar->setEnabled(false);
    connect(m_adicionar, &QAction::triggered, this, &TFormSons::AdicionarSom);
    connect(m_apagar, &QAction::triggered, this, &TFormSons::ApagarSons);
    connect(m_sair, &QAction::triggered, this, &TFormSons::Sair);
    connect(m_salvar, &QAction::triggered, this, &TFormSons::Sair);

    auto *page = new QWidget;
    auto *header = new QWidget(page);
    header->setFixedSize(RowWidth, ControlHeight);
    const QList<std::tuple<QString, int, int>> captions{{u"Check"_s, CheckLeft - 5, AddWidth},
                                                         {u"Nome"_s, NameLeft, NameWidth},
                                                         {u"Pasta ou Local"_s, FileLeft, FileWidth},
                                                         {u"Add"_s, AddLeft, AddWidth},
                                                         {u"Testar"_s, TestLeft, TestWidth}};
    for (const auto &[text, left, width] : captions)
        (new QLabel(text, header))->setGeometry(left, 0, width, ControlHeight);
    auto *scroll = new QScrollArea(page);
    scroll->setWidget(m_frame);
    scroll->setWidgetResizable(true);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(header);
    pageLayout->addWidget(scroll, 1);
    m_pages->addTab(page, u"Lista de Sons"_s);
    connect(m_frame, &TFrameSom::itemCreated, this, &TFormSons::connectItem);

    LayOutColumn(this, {m_ribbon, {m_pages, 1}});
    ApplyColorScheme();
}

TFormSons::~TFormSons() = default;

void TFormSons::ApplyColorScheme()
{
    if (const ColorSchemeEntry *scheme = FindColorScheme(ColorScheme()))
        m_ribbon->setScheme(QString::fromLatin1(scheme->ribbonScheme));
    update();
}

void TFormSons::SetMessageService(std::shared_ptr<MessageService> service)
{
    ReplaceSeam(m_messages, std::move(service));
}

void TFormSons::SetSoundPlayer(std::shared_ptr<SoundPlayer> player)
{
    ReplaceSeam(m_player, std::move(player));
}

void TFormSons::Prepare(ProjectSession *session, const QString &newRowFile)
{
    EnsureContent();
    m_session = session;
    m_rows.load(session ? session->model().sounds : TSom_Geral{}, newRowFile);
    sync();
}

QString TFormSons::soundsFolder() const
{
    return m_session ? m_session->folders().SoundsFolder : QString();
}

void TFormSons::sync()
{
    m_frame->Sync(m_rows);
}

void TFormSons::connectItem(TItemSom *item)
{
    connect(item, &TItemSom::markChanged, this, [this](int id, bool on) { m_rows.setMarked(id, on); });
    connect(item, &TItemSom::nameEdited, this, [this](int id, const QString &name) {
        if (m_rows.setName(id, name))
            sync();
    });
    connect(item, &TItemSom::addAsked, this, &TFormSons::AddFile);
    connect(item, &TItemSom::testAsked, this, &TFormSons::Testar);
}

void TFormSons::notice(const QString &text)
{
    m_messages->notify(u"suiDialog"_s, text, MessageService::Icon::Information);
}

void TFormSons::AdicionarSom()
{
    EnsureContent();
    const int id = m_rows.addRow();
    sync();
    if (TItemSom *item = m_frame->ItemFor(id))
        item->NameEdit()->setFocus();
    else
        notice(RowFailedText);
}

void TFormSons::ApagarSons()
{
    EnsureContent();
    const QStringList files = m_rows.removeMarked();
    sync();
    QStringList kept;
    for (const SoundRow &row : m_rows.rows())
        kept << row.arquivo;
    QStringList failures;
    for (const QString &file : files) {
        // A file another row still plays stays.
        if (kept.contains(file))
            continue;
        QString why;
        if (!DeleteSoundFile(file, soundsFolder(), nullptr, &why))
            failures << QFileInfo(file).fileName() + u": "_s + why;
    }
    if (!failures.isEmpty())
        notice(u"Não foi possível apagar:\n"_s + failures.join(u'\n'));
}

void TFormSons::AddFile(int rowId)
{
    EnsureContent();
    const int at = m_rows.positionOf(rowId);
    if (at < 0)
        return;
    if (!m_files) {
        sync();
        return;
    }
    const SoundRow row = m_rows.at(at);
    FileDialogSetup setup;
    setup.filter = SoundFileFilter;
    setup.fileName = row.arquivo;
    setup.initialDir = QFileInfo(row.arquivo).absolutePath();
    const QString chosen = m_files->chooseOpenFile(setup);
    if (!chosen.isEmpty() && QFileInfo(chosen).isFile()) {
        QString copied;
        int number = 0;
        QString why;
        if (CopySoundIntoFolder(chosen, soundsFolder(), &copied, &number, &why))
            m_rows.takeCopy(rowId, copied, number);
        else
            notice(CopyFailedText + u"\n"_s + why);
    }
    sync();
}

void TFormSons::Testar(int rowId)
{
    EnsureContent();
    const int at = m_rows.positionOf(rowId);
    TItemSom *item = m_frame->ItemFor(rowId);
    if (at < 0 || !item || item->Playing())
        return;
    item->SetPlaying(true);
    m_player->playToEnd(m_rows.at(at).arquivo);
    item->SetPlaying(false);
}

void TFormSons::Sair()
{
    EnsureContent();
    if (m_session) {
        const TSom_Geral stored = m_rows.store();
        if (m_session->model().sounds != stored) {
            m_session->model().sounds = stored;
            m_session->markProjectModified();
        }
        emit SoundsStored();
    }
    sync();
    done(1);
}

void TFormSons::reject()
{
    Sair();
}

#include "app/Form_BackupList.h"

#include "core/scheme/ColorScheme.h"
#include "core/util/ReplaceSeam.h"
#include "platform/widgets/MessageService.h"
#include "platform/widgets/PathElision.h"
#include "platform/widgets/RibbonAction.h"
#include "platform/widgets/RibbonBar.h"
#include "platform/widgets/RibbonPictures.h"
#include "platform/widgets/WindowColumn.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QProgressBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QThread>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

namespace {

enum Column { ColumnDate = 0, ColumnTime = 1, ColumnFile = 2 };
constexpr int ColumnWidth = 150;

} // namespace

TFormBackupList::TFormBackupList(QWidget *parent)
    : SchemedLazyWindow<QDialog>(parent)
    , m_messages(std::make_shared<ThemedMessageService>(this))
{
    setObjectName(QStringLiteral("FormBackupList"));
    setWindowTitle(QStringLiteral("Carregar Backup"));
    resize(3 * ColumnWidth + 40, 400);

    // The default pause blocks briefly instead of serving the event queue,
    // which could start other commands in the middle of a revert.
    m_stepWait = [this] {
        if (m_progress->isVisible())
            m_progress->repaint();
        QThread::msleep(StepPauseMs);
    };
}

void TFormBackupList::BuildContent()
{
    m_ribbon = new RibbonBar(this);
    m_reverterPara = new RibbonAction(QStringLiteral("Reverter Para"), this);
    m_sair = new RibbonAction(QStringLiteral("Sair"), this);
    m_listarPasta = new RibbonAction(QStringLiteral("Listar Pasta"), this);
    m_grid = new QTableWidget(0, 3, this);
    m_progress = new QProgressBar(this);

    m_reverterPara->setObjectName(QStringLiteral("dxBarLargeButtonReverterPara"));
    m_sair->setObjectName(QStringLiteral("dxBarLargeButtonSair"));
    m_listarPasta->setObjectName(QStringLiteral("dxBarLargeButtonListarPasta"));
    // The pictures of the main ribbon's "Reverter Backup", "Fechar Todas
    // Janelas" and "Pasta do Projeto Atual".
    m_reverterPara->setLargeImageIndex(RibbonPictures::RevertBackup);
    m_sair->setLargeImageIndex(RibbonPictures::CloseAllWindows);
    m_listarPasta->setLargeImageIndex(RibbonPictures::ProjectFolder);
    // A bar of commands only: no application menu or quick-access items here.
    m_ribbon->applicationButton()->hide();
    RibbonGroup *backups = m_ribbon->addTab(QStringLiteral("backups"))->addGroup(QStringLiteral("backups"));
    backups->addItem(m_reverterPara);
    backups->addItem(m_sair);
    backups->addItem(m_listarPasta);

    m_grid->setObjectName(QStringLiteral("StringGrid1"));
    m_grid->setHorizontalHeaderLabels(
        {QStringLiteral("Data"), QStringLiteral("Horário"), QStringLiteral("Nome do Arquivo")});
    for (int column = ColumnDate; column <= ColumnFile; ++column)
        m_grid->setColumnWidth(column, ColumnWidth);
    m_grid->verticalHeader()->hide();
    m_grid->setWordWrap(false);
    // The backups of one project differ at the end of their paths (the date
    // and time): a long path is cut in the middle, keeping its file name,
    // its whole in the tip.
    m_grid->setTextElideMode(Qt::ElideMiddle);
    m_grid->setItemDelegateForColumn(ColumnFile, new PathElideDelegate(m_grid));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);

    m_progress->setObjectName(QStringLiteral("ProgressBar"));
    auto *statusBar = new QStatusBar(this);
    statusBar->setSizeGripEnabled(false);
    statusBar->addWidget(m_progress, 1);

    LayOutColumn(this, {m_ribbon, {m_grid, 1}, statusBar});

    connect(m_reverterPara, &QAction::triggered, this, &TFormBackupList::ReverterParaClick);
    connect(m_sair, &QAction::triggered, this, &TFormBackupList::SairClick);
    connect(m_listarPasta, &QAction::triggered, this, &TFormBackupList::ListarPastaClick);
    // Only a selection the user makes counts; the current cell that the grid
    // sets on taking focus selects nothing.
    connect(m_grid, &QTableWidget::itemSelectionChanged, this, [this] {
        const QList<QTableWidgetSelectionRange> ranges = m_grid->selectedRanges();
        if (!ranges.isEmpty())
            SelectRow(ranges.first().topRow());
    });

    SetInTest(m_inTest);
    SetSteps(m_steps);
    ApplyColorScheme();
}

TFormBackupList::~TFormBackupList() = default;

void TFormBackupList::ApplyColorScheme()
{
    const ColorSchemeEntry *scheme = FindColorScheme(ColorScheme());
    if (!scheme)
        scheme = FindColorScheme(SchemeBlue);
    m_ribbon->setScheme(QString::fromLatin1(scheme->ribbonScheme));
    update();
}

QString TFormBackupList::RibbonScheme() const
{
    EnsureContent();
    return m_ribbon->scheme();
}

void TFormBackupList::SetPastaDeBackUps(const QString &folder)
{
    EnsureContent();
    if (folder == m_pastaDeBackUps)
        return;
    m_pastaDeBackUps = folder;
    ListFolder();
}

void TFormBackupList::SetInTest(TBackupTest mode)
{
    EnsureContent();
    m_inTest = mode;
    m_listarPasta->setVisible(mode != bTestOFF);
}

void TFormBackupList::SetSteps(int steps)
{
    EnsureContent();
    m_steps = steps;
    m_progress->setRange(0, qMax(0, steps));
    m_progress->setValue(0);
}

void TFormBackupList::SetOnSelectedBackupFile(SelectedBackupFileEvent handler)
{
    m_onSelectedBackupFile = std::move(handler);
}

void TFormBackupList::Step()
{
    EnsureContent();
    if (m_progress->value() < m_steps)
        m_progress->setValue(m_progress->value() + 1);
    if (m_stepWait)
        m_stepWait();
}

void TFormBackupList::SetMessageService(std::shared_ptr<MessageService> service)
{
    ReplaceSeam(m_messages, std::move(service));
}

void TFormBackupList::SetStepWait(StepWait wait)
{
    m_stepWait = std::move(wait);
}

void TFormBackupList::ReverterParaClick()
{
    EnsureContent();
    bool failed = false;
    if (!m_arquivoDeBackup.isEmpty() && QFileInfo(m_arquivoDeBackup).isFile()
        && m_onSelectedBackupFile) {
        try {
            failed = !m_onSelectedBackupFile(this, m_arquivoDeBackup);
            // A load that was done is whole, however few steps it reported.
            if (!failed)
                m_progress->setValue(m_progress->maximum());
        } catch (const std::exception &error) {
            failed = true;
            m_messages->notify(QStringLiteral("suiDialog"),
                               QStringLiteral("Não foi possível reverter para o arquivo de backup: ")
                                   + QString::fromLocal8Bit(error.what()),
                               MessageService::Icon::Error);
        }
    }
    // A revert that did not happen is never announced as done.
    if (!failed)
        m_messages->notify(QStringLiteral("suiDialog"), m_messageText);
    if (m_closeIfLoad)
        close();
}

void TFormBackupList::SairClick()
{
    EnsureContent();
    close();
}

void TFormBackupList::ListarPastaClick()
{
    EnsureContent();
    ListFolder();
}

void TFormBackupList::closeEvent(QCloseEvent *event)
{
    QDialog::closeEvent(event);
    if (event->isAccepted())
        ForgetListing();
}

void TFormBackupList::done(int result)
{
    ForgetListing();
    QDialog::done(result);
}

void TFormBackupList::ListFolder()
{
    m_grid->clearSelection();
    m_grid->setRowCount(0);
    m_backups = ListBackupFolder(m_pastaDeBackUps);
    m_grid->setRowCount(int(m_backups.size()));
    for (int row = 0; row < m_backups.size(); ++row) {
        const BackupListEntry &entry = m_backups.at(row);
        m_grid->setItem(row, ColumnDate, new QTableWidgetItem(entry.date));
        m_grid->setItem(row, ColumnTime, new QTableWidgetItem(entry.time));
        auto *file = new QTableWidgetItem(entry.path);
        file->setToolTip(entry.path);
        m_grid->setItem(row, ColumnFile, file);
    }
}

void TFormBackupList::SelectRow(int row)
{
    const QTableWidgetItem *date = m_grid->item(row, ColumnDate);
    const QTableWidgetItem *time = m_grid->item(row, ColumnTime);
    const QTableWidgetItem *file = m_grid->item(row, ColumnFile);
    if (!date || !time || !file)
        return;
    m_arquivoDeBackup = file->text();
    m_messageText = QStringLiteral("Revertido para o arquivo de backup do dia ") + date->text()
                    + QStringLiteral(" às ") + time->text() + QStringLiteral(" horas!");
}

// The next opening lists the folder again; the message text stays.
void TFormBackupList::ForgetListing()
{
    m_pastaDeBackUps.clear();
    m_arquivoDeBackup.clear();
    m_backups.clear();
}

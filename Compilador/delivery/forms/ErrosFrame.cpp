#include "delivery/forms/ErrosFrame.h"

#include "core/scheme/ColorScheme.h"
#include "platform/widgets/ElidedLabel.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TItemLogErro::TItemLogErro(const TLogError &problem, const ProblemText &text, QWidget *parent)
    : QFrame(parent)
    , m_problem(problem)
    , m_severity(new QLabel(SeverityText(text.severity), this))
    , m_message(new ElidedLabel(text.message, this))
    , m_goTo(new QPushButton(QStringLiteral("Ir para o erro"), this))
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setFixedHeight(RowHeight);
    m_severity->setObjectName(QStringLiteral("LabelSeveridade"));
    m_message->setObjectName(QStringLiteral("LabelMensagem"));
    m_goTo->setObjectName(QStringLiteral("BotaoIrParaErro"));
    m_severity->setAlignment(Qt::AlignCenter);
    m_message->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_severity->setTextFormat(Qt::PlainText);
    QPalette palette = m_severity->palette();
    palette.setColor(QPalette::WindowText, SeverityColor(text.severity));
    m_severity->setPalette(palette);
    // A message longer than the row shows cut with "…"; the whole of it is
    // its tool tip.

    connect(m_goTo, &QPushButton::clicked, this, &TItemLogErro::GoToError);
    LayOutParts();
}

void TItemLogErro::GoToError()
{
    emit GoToErrorRequested(m_problem);
}

QColor TItemLogErro::SeverityColor(int severity)
{
    switch (severity) {
    case SeverityError:
        return ColorFromCode(255);
    case SeverityWarning:
        return ColorFromCode(55295);
    case SeverityCaution:
        return ColorFromCode(2330219);
    default:
        return ColorFromCode(0xFF0000);
    }
}

void TItemLogErro::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    LayOutParts();
}

// The row spans the frame, so its width is the frame's.
void TItemLogErro::LayOutParts()
{
    const int w = width();
    m_severity->setGeometry(0, 2, 80, 20);
    m_message->setGeometry(81, 2, qMax(0, w - 192), 20);
    m_goTo->setGeometry(w - 100, 2, 80, 20);
}

TErrosFrame::TErrosFrame(QWidget *parent)
    : QScrollArea(parent), m_content(new QWidget), m_layout(new QVBoxLayout(m_content))
{
    setObjectName(QStringLiteral("ErrosFrame"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addStretch();
    QPalette palette = m_content->palette();
    palette.setColor(QPalette::Window, Qt::white);
    m_content->setPalette(palette);
    m_content->setAutoFillBackground(true);
    setWidget(m_content);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

TItemLogErro *TErrosFrame::AddRow(const TLogError &problem, const ProblemText &text)
{
    auto *row = new TItemLogErro(problem, text, m_content);
    m_layout->insertWidget(m_layout->count() - 1, row);
    m_rows.append(row);
    connect(row, &TItemLogErro::GoToErrorRequested, this, &TErrosFrame::GoToErrorRequested);
    return row;
}

void TErrosFrame::ClearRows()
{
    // A row may be clearing the list from its own button's click, so it
    // goes once that event is over.
    for (TItemLogErro *row : std::as_const(m_rows)) {
        m_layout->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    m_rows.clear();
}

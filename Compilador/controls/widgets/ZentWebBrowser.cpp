#include "controls/widgets/ZentWebBrowser.h"

#include "controls/widgets/PropertyRows.h"

#include <QPainter>

const TPropertyTable &TZentWebBrowser::PropertyTable()
{
    static const TPropertyTable table{PropertyRows::Text("Endereco")};
    return table;
}

TZentWebBrowser::TZentWebBrowser(QWidget *parent) : TScreenControl(parent) {}

void TZentWebBrowser::Navigate(const QString &address)
{
    m_location = address;
    update();
}

void TZentWebBrowser::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(Qt::black);
    painter.drawText(rect().adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWrapAnywhere, m_location);
}

void TZentWebBrowser::LoadRecord(const TWeb &record, const ControlRecordContext &context)
{
    ShowRecordBounds(record, context);
    SetEndereco(record.endereco);
    m_caption = record.caption;
}

void TZentWebBrowser::StartRunning(ControlRunner &)
{
    Navigate(m_endereco);
}

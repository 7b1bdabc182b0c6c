#include "controls/widgets/KivWebBrowserPanel.h"

#include "controls/PlaceholderText.h"
#include "controls/widgets/PropertyRows.h"

#include <QPainter>

const TPropertyTable &TKivWebBrowserPanel::PropertyTable()
{
    static const TPropertyTable table{
        FrameworkRows::Align(),
        FrameworkRows::Anchors(),
        PropertyRows::Color("Color", clBtnFace),
        FrameworkRows::DragCursor(),
        FrameworkRows::DragKind(),
        FrameworkRows::DragMode(),
        FrameworkRows::Enabled(),
        FrameworkRows::Hint(),
        FrameworkRows::ParentShowHint(),
        FrameworkRows::ShowHint(),
        FrameworkRows::Visible(),
        PropertyRows::Text("Endereco"),
        PropertyRows::Text("Caption", "TCaption"),
    };
    return table;
}

TKivWebBrowserPanel::TKivWebBrowserPanel(QWidget *parent) : TScreenControl(parent) {}

void TKivWebBrowserPanel::SetEndereco(const QString &address)
{
    StoreAndRepaint(this, m_endereco, address, Repainting::Now);
}

void TKivWebBrowserPanel::SetCaption(const QString &caption)
{
    StoreAndRepaint(this, m_caption, caption, Repainting::Now);
}

QStringList TKivWebBrowserPanel::PlaceholderLines() const
{
    if (m_endereco.isEmpty())
        return {m_caption + QStringLiteral(" Página Web não definida ")};
    return {m_caption + QStringLiteral(" Página Web definida: "), m_endereco};
}

void TKivWebBrowserPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QStringList lines = PlaceholderLines();
    PaintPlaceholder(painter, rect(), PlaceholderFont(font(), 7), lines.value(0), lines.value(1), font());
    PaintOrderBadge(painter);
}

void TKivWebBrowserPanel::LoadRecord(const TWeb &record, const ControlRecordContext &context)
{
    ShowRecordBounds(record, context);
    SetEndereco(record.endereco);
    SetCaption(record.caption);
}

void TKivWebBrowserPanel::StoreRecord(TWeb &record, const ControlRecordContext &context) const
{
    StoreRecordBounds(record, context);
    record.endereco = Endereco();
    record.caption = Caption();
}

void TKivWebBrowserPanel::ApplyPrototypeSettings()
{
    resize(9, 50); // made without bevels
}

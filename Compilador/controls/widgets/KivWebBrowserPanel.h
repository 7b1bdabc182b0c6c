#pragma once

#include "controls/ControlRecordContext.h"
#include "controls/widgets/ScreenControl.h"
#include "platform/widgets/RepaintOnChange.h"
#include "platform/widgets/SystemColors.h"

// The web page as the editors show it: a white panel naming its caption and
// whether a page address is set. Other controls can be placed inside it.
class TKivWebBrowserPanel : public TScreenControl {
    Q_OBJECT
    Q_PROPERTY(QString Endereco READ Endereco WRITE SetEndereco)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    // The panel's own colour; the placeholder paints white over it.
    Q_PROPERTY(TColor Color READ Color WRITE SetColor)

public:
    explicit TKivWebBrowserPanel(QWidget *parent = nullptr);

    // The kind's screen record: read into the control (all but its name,
    // hint, ids and order, which the screen codec sets) and written back.
    void LoadRecord(const TWeb &record, const ControlRecordContext &context);
    void StoreRecord(TWeb &record, const ControlRecordContext &context) const;
    void ApplyPrototypeSettings() override;

    static const TPropertyTable &PropertyTable();
    const TPropertyTable &PublishedProperties() const override { return PropertyTable(); }
    bool IsWindowed() const override { return true; }
    bool AcceptsControls() const override { return true; }

    QString Endereco() const { return m_endereco; }
    void SetEndereco(const QString &address);
    QString Caption() const { return m_caption; }
    TColor Color() const { return m_color; }
    void SetColor(TColor color) { StoreAndRepaint(this, m_color, color); }
    void SetCaption(const QString &caption);

    // The lines the placeholder shows: caption and state, then the address.
    QStringList PlaceholderLines() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_endereco;
    QString m_caption;
    TColor m_color = clBtnFace;
};

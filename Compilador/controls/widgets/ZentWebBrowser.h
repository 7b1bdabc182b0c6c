#pragma once

#include "controls/ControlRecordContext.h"
#include "controls/widgets/ScreenControl.h"

// The web page as the simulator shows it. No web engine is available, so it
// shows the address it was sent to on a white page. It never shows the order
// badge.
class TZentWebBrowser : public TScreenControl {
    Q_OBJECT
    Q_PROPERTY(QString Endereco READ Endereco WRITE SetEndereco)

public:
    explicit TZentWebBrowser(QWidget *parent = nullptr);

    // The web page's record as the simulator shows it: the address, and the
    // caption it gives the window.
    void LoadRecord(const TWeb &record, const ControlRecordContext &context);
    // Running: goes to its address.
    void StartRunning(ControlRunner &runner) override;
    std::optional<QString> WindowCaption() const override { return m_caption; }

    static const TPropertyTable &PropertyTable();
    const TPropertyTable &PublishedProperties() const override { return PropertyTable(); }
    bool HasOrderBadge() const override { return false; }
    bool IsWindowed() const override { return true; }
    // It has no order flag: setting one is ignored.
    void SetShowOrder(bool) override {}

    QString Endereco() const { return m_endereco; }
    void SetEndereco(const QString &address) { m_endereco = address; }

    // Goes to the page at address.
    void Navigate(const QString &address);
    QString LocationURL() const { return m_location; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_endereco;
    QString m_location;
    QString m_caption;
};

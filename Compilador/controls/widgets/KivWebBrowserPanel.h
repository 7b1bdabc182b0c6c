#pragma once

#include "controls/widgets/ScreenControl.h"

// The web page as the editors show it: a white panel naming its caption and
// whether a page address is set. Other controls can be placed inside it.
class TKivWebBrowserPanel : public TScreenControl {
    Q_OBJECT
    Q_PROPERTY(QString Endereco READ Endereco WRITE SetEndereco)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)

public:
    explicit TKivWebBrowserPanel(QWidget *parent = nullptr);

    static const TPropertyTable &PropertyTable();
    const TPropertyTable &PublishedProperties() const override { return PropertyTable(); }
    bool IsWindowed() const override { return true; }
    bool AcceptsControls() const override { return true; }

    QString Endereco() const { return m_endereco; }
    void SetEndereco(const QString &address);
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &caption);

    // The lines the placeholder shows: caption and state, then the address.
    QStringList PlaceholderLines() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_endereco;
    QString m_caption;
};

#pragma once

#include "bindings/ModulePickChoice.h"

#include <QString>
#include <QStringList>

// The feedback binding dialog's state: a feedback button or slider follows
// either one channel of a relay or dimmer, or a monitoring item of the
// project's monitoring groups.
class FeedbackBindingChoice : public ModulePickChoice {
public:
    enum Page { ModulePage = 0, VariablePage = 1 };
    enum Mode { FeedbackButtonMode = 0, SliderMode = 1 };

    static const QString SliderNeedsDimmerNotice;
    static const QString ModuleAndChannelNotice;
    static const QString RelayTextsNotice;
    static const QString GroupNotice;
    static const QString ItemNotice;
    static const QString UnknownItemNotice;
    static const QString RelayItemOnSliderNotice;

    void setProject(const TModulosNome_Geral &modules, const TRClassMonitor_Geral &groups,
                    const TGeralComboList &feedbackModuleList);

    // ---- fields preset by the caller and read back after "Confirmar", with
    // moduleName and typeCode
    QString description;
    int channel = -1;
    QString textOn;
    QString textOff;
    QString monitoring;
    int mode = FeedbackButtonMode;

    // "group | item" split at the first bar: the character before it and the
    // one after it are dropped. Without a bar both are empty.
    static void splitMonitoringText(const QString &text, QString *group, QString *item);

    void show();
    void setPage(Page page);
    Page activePage() const { return m_page; }

    // Gives the notice to show when the choice is refused at once.
    void chooseModule(int entry, QString *notice);
    void chooseChannel(int entry);
    void chooseGroup(const QString &text);
    void chooseItem(const QString &text);
    // Acts on the active page; the texts are those of the two boxes.
    bool confirm(const QString &onBox, const QString &offBox, QString *notice);

    // ---- what the window shows
    const TGeralComboList &channelEntries() const { return m_channels; }
    int channelSelection() const { return m_channelSel; }
    bool textsVisible() const { return m_textsVisible; }
    QString onBoxText() const { return m_onBox; }
    QString offBoxText() const { return m_offBox; }
    QStringList groupNames() const;
    QStringList itemNames() const;
    QString groupName() const { return m_group; }
    QString itemName() const { return m_item; }
    bool itemsEnabled() const { return m_groupIndex >= 0; }

private:
    void prepareModulePage();
    void prepareVariablePage();
    void fillChannels();

    TRClassMonitor_Geral m_groups;
    TGeralComboList m_channels;
    Page m_page = ModulePage;
    int m_channelSel = -1;
    bool m_textsVisible = false;
    QString m_onBox = QStringLiteral("On");
    QString m_offBox = QStringLiteral("Off");
    QString m_group;
    QString m_item;
    int m_groupIndex = -1;
};

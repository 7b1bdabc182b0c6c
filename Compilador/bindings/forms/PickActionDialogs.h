#pragma once

#include "bindings/ScreenLinkChoice.h"
#include "bindings/forms/ActionDialog.h"
#include "platform/widgets/LazyWindow.h"
#include "core/util/GeralCombo.h"

#include <functional>

class QSpinBox;
class SoundPlayer;

// "Selecione um Menu": a link to a screen.
class TFormAddMenu : public LazyWindow<ActionDialog> {
    Q_OBJECT
public:
    explicit TFormAddMenu(QWidget *parent = nullptr);
    ScreenLinkChoice Choice;
    void Prepare();
    QComboBox *MenuCombo() const { EnsureContent(); return m_menu; }
    QComboBox *ScreenCombo() const { EnsureContent(); return m_screen; }

protected:
    void BuildContent() override;
    bool confirm() override;

private:
    void refresh();
    QComboBox *m_menu = nullptr;
    QComboBox *m_screen = nullptr;
};

// A dialog that picks one entry of a pick list by its value (a scene's or a
// sound's seed): "Inserir Cena" and "Inserir Som".
class PickListDialog : public ActionDialog {
    Q_OBJECT
public:
    void setEntries(const TGeralComboList &entries);
    // Preset by the caller, changed by the user's choice.
    int ChosenId = -1;
    QString ChosenName;
    void prepare();
    QComboBox *combo() const { return m_combo; }

protected:
    PickListDialog(const QString &caption, const QString &label, QWidget *parent);

private:
    TGeralComboList m_entries;
    QComboBox *m_combo;
};

class TFormAddCenas : public PickListDialog {
    Q_OBJECT
public:
    explicit TFormAddCenas(QWidget *parent = nullptr);

protected:
    bool confirm() override;
};

class TFormAddSom : public PickListDialog {
    Q_OBJECT
public:
    static const QString PlayFailedNotice;
    explicit TFormAddSom(QWidget *parent = nullptr);
    void SetSounds(const TSom_Geral &sounds);
    // Any code but Black and Silver is kept as Blue.
    void SetColorScheme(int code) override;
    void SetSoundPlayer(std::shared_ptr<SoundPlayer> player);
    // "Tocar": plays the sound named like the combo's text, to its end.
    void Tocar();

protected:
    bool confirm() override;

private:
    TSom_Geral m_sounds;
    std::shared_ptr<SoundPlayer> m_player;
};

// "Insere Função do Sistema".
class TFormAddSistema : public LazyWindow<ActionDialog> {
    Q_OBJECT
public:
    static const QString NothingChosenNotice;
    explicit TFormAddSistema(QWidget *parent = nullptr);
    void Prepare();
    QComboBox *Combo() const { EnsureContent(); return m_combo; }

protected:
    void BuildContent() override;
    bool confirm() override;

private:
    QComboBox *m_combo = nullptr;
};

// "Selecione uma Temporização": a delay in milliseconds.
class TFormTemporizacao : public LazyWindow<ActionDialog> {
    Q_OBJECT
public:
    explicit TFormTemporizacao(QWidget *parent = nullptr);
    void Prepare();
    QSpinBox *SpinBox() const { EnsureContent(); return m_spin; }

protected:
    void BuildContent() override;
    bool confirm() override;

private:
    QSpinBox *m_spin = nullptr;
};

/*
 * Dialogs that each fill one action record: a screen link chosen by menu and screen, a scene or
 * sound chosen from a pick list, a system function chosen by combo position, and a delay in
 * milliseconds. The LazyWindow dialogs make their widgets in BuildContent only when EnsureContent
 * first asks for them, which is why Prepare and confirm call it first. Prepare shows the current
 * Record or Choice, the user's combo activations update Choice or ChosenId and ChosenName, and
 * confirm writes acao, descricao and the kind's other fields into Record. Only TFormAddSistema's
 * confirm can return false.
 */
#include "bindings/forms/PickActionDialogs.h"

#include "bindings/AutomationVocabulary.h"
#include "core/model/ModelRoutines.h"
#include "core/scheme/ColorScheme.h"
#include "core/util/ReplaceSeam.h"
#include "platform/sound/SoundPlayer.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

using namespace Qt::Literals::StringLiterals;

// ---------------------------------------------------------------- screen link

TFormAddMenu::TFormAddMenu(QWidget *parent) : LazyWindow<ActionDialog>(u"Selecione um Menu"_s, parent)
{
    setObjectName(u"FormAddMenu"_s);
}

void TFormAddMenu::BuildContent()
{
    m_menu = addCombo(u"Menu:"_s);
    m_screen = addCombo(u"Tela:"_s);
    // refresh refills both combos from Choice, so the screen list shows whatever Choice holds once
    // the new menu is chosen.
    connect(m_menu, &QComboBox::activated, this, [this](int entry) {
        Choice.chooseMenu(entry);
        refresh();
    });
    connect(m_screen, &QComboBox::activated, this, [this](int entry) { Choice.chooseScreen(entry); });
}

void TFormAddMenu::Prepare()
{
    EnsureContent();
    Choice.show();
    refresh();
}

void TFormAddMenu::refresh()
{
    fillCombo(m_menu, GeralComboTexts(Choice.menuEntries()), Choice.menuSelection());
    fillCombo(m_screen, GeralComboTexts(Choice.screenEntries()), Choice.screenSelection());
}

bool TFormAddMenu::confirm()
{
    EnsureContent();
    // Choice writes the record itself. This confirm never refuses.
    Choice.confirm(Record);
    return true;
}

// ---------------------------------------------------------------- scene and sound

PickListDialog::PickListDialog(const QString &caption, const QString &label, QWidget *parent)
    : ActionDialog(caption, parent)
{
    m_combo = addCombo(label);
    connect(m_combo, &QComboBox::activated, this, [this](int entry) {
        // activated can carry an index the stored entries do not cover, for example when the combo
        // was filled from a different list.
        if (entry < 0 || entry >= m_entries.size())
            return;
        ChosenId = m_entries[entry].value;
        ChosenName = m_entries[entry].text;
    });
}

void PickListDialog::setEntries(const TGeralComboList &entries)
{
    m_entries = entries;
}

void PickListDialog::prepare()
{
    // The last entry whose value equals ChosenId and whose text is not empty wins. For values
    // {3,5,5} with texts {"a","","b"} and ChosenId 5 this gives 2. With no match the combo shows
    // nothing selected.
    int selection = -1;
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].value == ChosenId && !m_entries[i].text.isEmpty())
            selection = i;
    fillCombo(m_combo, GeralComboTexts(m_entries), selection);
}

TFormAddCenas::TFormAddCenas(QWidget *parent) : PickListDialog(u"Inserir Cena"_s, u"Cena Executada:"_s, parent)
{
    setObjectName(u"FormAddCenas"_s);
}

bool TFormAddCenas::confirm()
{
    Record.acao = ActionScene;
    Record.pntcena = ChosenId;
    Record.descricao = ChosenName;
    return true;
}

const QString TFormAddSom::PlayFailedNotice = u"Não foi possível executar o arquivo de som indicado!"_s;

TFormAddSom::TFormAddSom(QWidget *parent)
    : PickListDialog(u"Inserir Som"_s, u"Som executado:"_s, parent), m_player(std::make_shared<WaveSoundPlayer>())
{
    setObjectName(u"FormAddSom"_s);
    auto *play = new QPushButton(u"Tocar"_s, body());
    play->setObjectName(u"Tocar"_s);
    form()->addRow(QString(), play);
    connect(play, &QPushButton::clicked, this, &TFormAddSom::Tocar);
}

void TFormAddSom::SetSounds(const TSom_Geral &sounds)
{
    m_sounds = sounds;
}

void TFormAddSom::SetColorScheme(int code)
{
    // SchemeBlack and SchemeSilver pass through unchanged, and every other code is sent on as
    // SchemeBlue.
    ActionDialog::SetColorScheme(code == SchemeBlack || code == SchemeSilver ? code : SchemeBlue);
}

void TFormAddSom::SetSoundPlayer(std::shared_ptr<SoundPlayer> player)
{
    ReplaceSeam(m_player, std::move(player));
}

void TFormAddSom::Tocar()
{
    // The sound is found by the combo's shown text, not by ChosenId. Among sounds with that name
    // the last one wins, and with no match nothing plays and no notice appears.
    const QString name = combo()->currentText();
    const TSom *found = nullptr;
    for (const TSom &sound : m_sounds)
        if (sound.nome == name)
            found = &sound;
    if (!found)
        return;
    // An empty name, a path that is not a file, or a failed playback each give the same notice.
    if (found->nome.isEmpty() || !QFileInfo(found->arquivo).isFile() || !m_player->playToEnd(found->arquivo))
        notice(PlayFailedNotice);
}

bool TFormAddSom::confirm()
{
    Record.acao = ActionSound;
    Record.pntcena = ChosenId;
    // modulo and descricao both take the name looked up by ChosenId, so ChosenName plays no part
    // for a sound.
    Record.modulo = SoundNameById(m_sounds, ChosenId);
    Record.descricao = Record.modulo;
    return true;
}

// ---------------------------------------------------------------- system function

const QString TFormAddSistema::NothingChosenNotice = u"Favor selecionar uma função do sistema"_s;

TFormAddSistema::TFormAddSistema(QWidget *parent) : LazyWindow<ActionDialog>(u"Insere Função do Sistema"_s, parent)
{
    setObjectName(u"FormAddSistema"_s);
}

void TFormAddSistema::BuildContent()
{
    m_combo = addCombo(u"Selecione a Função:"_s);
    fillCombo(m_combo, GeralComboTexts(SystemFunctionDialogEntries()), -1);
}

void TFormAddSistema::Prepare()
{
    EnsureContent();
    const int position = Record.funcao;
    // Record.funcao is read as a combo position, and a value outside the list leaves no function
    // selected.
    m_combo->setCurrentIndex(position >= 0 && position < m_combo->count() ? position : -1);
}

bool TFormAddSistema::confirm()
{
    EnsureContent();
    // Index -1 means no function was picked, so the record is left untouched.
    if (m_combo->currentIndex() < 0) {
        notice(NothingChosenNotice);
        return false;
    }
    Record.acao = ActionSystem;
    // The stored function is the combo position, so the order of SystemFunctionDialogEntries
    // decides each stored number.
    Record.funcao = m_combo->currentIndex();
    Record.descricao = SystemDescription(m_combo->currentText());
    return true;
}

// ---------------------------------------------------------------- delay

TFormTemporizacao::TFormTemporizacao(QWidget *parent)
    : LazyWindow<ActionDialog>(u"Selecione uma Temporização"_s, parent)
{
    setObjectName(u"FormTemporizacao"_s);
}

void TFormTemporizacao::BuildContent()
{
    m_spin = new QSpinBox(body());
    // A delay runs from 0 to 20000 ms, and the arrows move it in 100 ms steps.
    m_spin->setRange(0, 20000);
    m_spin->setSingleStep(100);
    form()->addRow(new QLabel(u"Insira uma temporizaçãoo em milissegundos:"_s, body()));
    form()->addRow(m_spin);
}

void TFormTemporizacao::Prepare()
{
    EnsureContent();
    m_spin->setValue(Record.funcao);
    // The number takes what is typed at once, in place of the one shown.
    m_spin->setFocus();
    m_spin->selectAll();
}

bool TFormTemporizacao::confirm()
{
    EnsureContent();
    // interpretText takes in text still being typed, so value() returns it and not the last
    // committed number. funcao and descricao then come from that same value.
    m_spin->interpretText();
    const QString typed = QString::number(m_spin->value());
    Record.acao = ActionTiming;
    Record.funcao = m_spin->value();
    Record.descricao = TimingDescription(typed);
    return true;
}

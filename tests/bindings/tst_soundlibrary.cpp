/*
 * Drives the sound library dialog TFormSons through the main window fixture, reaching it from the
 * ribbon as a user would. Each dialog the window opens is handled by the next script queued in
 * m_scripts, and m_files and m_messages answer file and message prompts with queued values. Before
 * each test, init writes Sound_0.wav into the sounds folder and lists it as the only sound, with
 * seed 1. It also writes fora.wav outside that folder and marks the project saved. RecordingPlayer
 * stands in for playback, so tests can see which files were played and how the widgets looked
 * during play.
 */
#include "MainWindowFixture.h"
#include "SampleProjectBuilder.h"
#include "TestFiles.h"
#include "ZentTest.h"

#include "app/ApplicationWindows.h"
#include "app/Form_Main.h"
#include "bindings/AutomationVocabulary.h"
#include "bindings/ControlBindingRequests.h"
#include "bindings/forms/ControlBindingEditor.h"
#include "bindings/forms/Form_Funcoes.h"
#include "bindings/forms/Form_Sons.h"
#include "bindings/forms/PickActionDialogs.h"
#include "controls/widgets/PNGButton.h"
#include "delivery/forms/Form_Simulando.h"
#include "platform/sound/SoundPlayer.h"
#include "platform/widgets/RibbonAction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <functional>

using zenttest::WriteFile;

using namespace Qt::Literals::StringLiterals;

namespace {

// Records every file it is asked to play and runs whilePlaying inside the call, so a test can
// inspect widgets mid-play. It always reports success.
class RecordingPlayer : public SoundPlayer {
public:
    QStringList played;
    std::function<void()> whilePlaying;
    bool playToEnd(const QString &file, QString *) override
    {
        played << file;
        if (whilePlaying)
            whilePlaying();
        return true;
    }
};

} // namespace

// The sound library reached from the main window's ribbon item
// "Configurações de Som", as a user works with it.
class TestSoundLibrary : public QObject, zenttest::MainWindowFixture {
    Q_OBJECT

    QString sounds() const { return m_windows->form1().Folders().SoundsFolder; }

private slots:
    void init()
    {
        startMainWindow();
        // Installed before any dialog opens, so TFormSons plays through the recorder.
        m_player = std::make_shared<RecordingPlayer>();
        form().Peers().FormSons->SetSoundPlayer(m_player);
        placeWindows();
        // The sounds() folder comes from these project folders, and the files below are written
        // into it.
        form().SetProjectFolders(sampleProjectFile(u"Casa"_s));
        WriteFile(sounds() + u"Sound_0.wav"_s, "RIFF campainha");
        m_outside = m_dir->filePath(u"fora.wav"_s);
        WriteFile(m_outside, "RIFF fora");
        // The model is replaced after Sound_0.wav exists, so its only sound points at real bytes.
        form().Session().replaceModel(SampleProjectBuilder::newProject()
                                          .sound(u"Sound_0.wav"_s, 0, sounds() + u"Sound_0.wav"_s, 1)
                                          .project());
        // Clears the modified flag, so a later ProjectModified() shows a change made by the
        // dialog.
        form().MarkProjectSaved();
    }
    void cleanup() { stopMainWindow(); }

    // Main road: a sound added from a chosen file, tested, stored, and then
    // offered by the "Tocar Som" action dialog.
    void soundAddedFromTheRibbon()
    {
        // The queued file-dialog answer is an .mp3 outside the sounds folder, and adding it copies
        // its bytes under the next free Sound_N.wav name.
        const QString chosen = m_dir->filePath(u"porta.mp3"_s);
        WriteFile(chosen, "ID3 porta");
        m_files->answers << chosen;
        m_scripts << [&](QDialog &d) {
            auto &sons = static_cast<TFormSons &>(d);
            QCOMPARE(sons.Frame()->Items().size(), 1); // the sound read, as trailing row
            sons.AdicionarSomItem()->trigger();
            QCOMPARE(sons.Frame()->Items().size(), 2);
            TItemSom *row = sons.Frame()->Items().at(1);
            // The new row has no file yet, so its test button starts disabled.
            QVERIFY(!row->TestButton()->isEnabled());
            row->AddButton()->click();
            QCOMPARE(m_files->setups.value(0).filter, TFormSons::SoundFileFilter);
            // Sound_0.wav is already taken, so the copy becomes Sound_1.wav in the sounds folder.
            QCOMPARE(row->NameEdit()->text(), u"Sound_1.wav"_s);
            QCOMPARE(row->FileEdit()->text(), sounds() + u"Sound_1.wav"_s);
            QVERIFY(row->TestButton()->isEnabled());
            bool enabledWhilePlaying = true;
            // The hook reads the button while playToEnd is still running; it must be disabled then
            // and enabled again afterwards.
            m_player->whilePlaying = [&] { enabledWhilePlaying = row->TestButton()->isEnabled(); };
            row->TestButton()->click();
            QVERIFY(!enabledWhilePlaying);
            m_player->whilePlaying = nullptr;
            QCOMPARE(m_player->played, QStringList{sounds() + u"Sound_1.wav"_s});
            QVERIFY(row->TestButton()->isEnabled());
            // Sair stores the rows into the project, and the checks below run once the dialog has
            // returned.
            sons.SairItem()->trigger();
        };
        form().RibbonItems().dxBarLargeButton1->trigger();

        QCOMPARE(m_shown, QStringList{u"TFormSons"_s});
        QFile copy(sounds() + u"Sound_1.wav"_s);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        // The stored file holds the chosen file's bytes unchanged, even though its name ends in
        // .wav.
        QCOMPARE(copy.readAll(), QByteArray("ID3 porta"));
        const TSom_Geral stored = form().Project().sounds;
        QCOMPARE(stored.size(), 2);
        QCOMPARE(stored[0], (TSom{u"Sound_0.wav"_s, 0, sounds() + u"Sound_0.wav"_s, 1}));
        // Copy number 1 is the seed of the sound read: the new one gets 2.
        QCOMPARE(stored[1], (TSom{u"Sound_1.wav"_s, 1, sounds() + u"Sound_1.wav"_s, 2}));
        QVERIFY(form().ProjectModified());
        // The pick lists are rebuilt on store, so the new entry's value is its seed, 2.
        QCOMPARE(form().Context().pickLists().sounds.size(), 2);
        QCOMPARE(form().Context().pickLists().sounds.value(1).text, u"Sound_1.wav"_s);
        QCOMPARE(form().Context().pickLists().sounds.value(1).value, 2);

        // The action dialog offers the new sound and the action keeps its seed.
        m_scripts << [](QDialog &d) {
            static_cast<TFormFuncoes &>(d).InsertEntry(ActionSound)->trigger();
            d.done(TFormFuncoes::Confirmed);
        };
        m_scripts << [](QDialog &d) {
            auto &som = static_cast<TFormAddSom &>(d);
            const int at = som.combo()->findText(u"Sound_1.wav"_s);
            QVERIFY(at >= 0);
            som.combo()->setCurrentIndex(at);
            // setCurrentIndex alone does not emit activated, which Qt raises only for user
            // choices, so the script emits it to mimic one.
            emit som.combo()->activated(at);
            som.confirmButton()->click();
        };
        ActionListRequest request;
        QVERIFY(form().BindingEditor()->editActions(request, form().Project(), form().Context().pickLists(),
                                                    form().ColorScheme()));
        QCOMPARE(request.actions.size(), 1);
        QCOMPARE(request.actions[0].acao, int(ActionSound));
        // pntcena holds the sound's seed, 2, not its list index, 1.
        QCOMPARE(request.actions[0].pntcena, 2);

        // A button with that action plays the copy in the simulator.
        TJanelas &screen = form().MenuW()[0].janelas[0];
        screen.botoes.append(
            SampleButton().ids(31, screen.indice, 0, u"Botao_0"_s).at(10, 10, 60, 40).actions(request.actions).record());
        m_messages->answers = {MessageService::No}; // not saved before simulating
        QStringList simulated;
        m_scripts << [&](QDialog &d) {
            auto &simulator = static_cast<TFormSimulando &>(d);
            // Replacing PlaySound makes the simulator report the file rather than play it.
            simulator.PlaySound = [&](const QString &file) { simulated << file; };
            d.show();
            for (TScreenControl *control : simulator.Controls())
                if (auto *button = qobject_cast<TPNGButton *>(control))
                    emit button->OnMouseUp(Qt::LeftButton, {}, QPoint(1, 1));
            d.close();
        };
        form().RibbonItems().ToolButton1->trigger();
        QCOMPARE(m_shown.last(), u"TFormSimulando"_s);
        QCOMPARE(simulated, QStringList{sounds() + u"Sound_1.wav"_s});
    }

    // Deleting removes the copies (never a file outside the sounds folder)
    // and numbers the rest again; a failed copy changes nothing and says why;
    // the close box stores as "Sair" does.
    void deleteFailedCopyAndCloseBox()
    {
        // The rows become Sound_0 (seed 1), fora outside the folder (seed 3) and Sound_1 (seed 9),
        // in that order.
        form().Project().sounds.append(TSom{u"fora"_s, 1, m_outside, 3});
        WriteFile(sounds() + u"Sound_1.wav"_s, "RIFF 1");
        form().Project().sounds.append(TSom{u"Sound_1.wav"_s, 2, sounds() + u"Sound_1.wav"_s, 9});
        m_files->answers << m_outside;
        m_scripts << [&](QDialog &d) {
            auto &sons = static_cast<TFormSons &>(d);
            d.show();
            QCOMPARE(sons.Frame()->Items().size(), 3);
            // Checks Sound_0 and fora; deleting them must remove only the file inside the sounds
            // folder.
            sons.Frame()->Items().at(0)->Check()->setChecked(true);
            sons.Frame()->Items().at(1)->Check()->setChecked(true);
            sons.ApagarSonsItem()->trigger();
            QCOMPARE(sons.Frame()->Items().size(), 1);
            QVERIFY(!QFile::exists(sounds() + u"Sound_0.wav"_s));
            QVERIFY(QFile::exists(m_outside));

            // The sounds folder is gone: the copy fails.
            QVERIFY(QDir(sounds()).removeRecursively());
            // m_files still holds m_outside as its answer, so the Add click below picks that file.
            TItemSom *row = sons.Frame()->Items().at(0);
            row->AddButton()->click();
            QCOMPARE(m_messages->shown.size(), 1);
            // The message is the fixed text, then a newline, then at least one more character
            // giving the reason.
            QVERIFY(m_messages->shown[0].text.startsWith(TFormSons::CopyFailedText + u"\n"_s));
            QVERIFY(m_messages->shown[0].text.size() > TFormSons::CopyFailedText.size() + 1);
            // A failed copy leaves the row's name and the row count as they were.
            QCOMPARE(row->NameEdit()->text(), u"Sound_1.wav"_s);
            QCOMPARE(sons.Frame()->Items().size(), 1);
            // Closing through the close box rather than Sair must still store the rows.
            d.close();
            QVERIFY(!d.isVisible());
        };
        form().RibbonItems().dxBarLargeButton1->trigger();

        // The remaining sound is renumbered to index 0 but keeps its seed, 9.
        QCOMPARE(form().Project().sounds,
                 (TSom_Geral{TSom{u"Sound_1.wav"_s, 0, sounds() + u"Sound_1.wav"_s, 9}}));
        QVERIFY(form().ProjectModified());
        QCOMPARE(form().Context().pickLists().sounds.size(), 1);
        QCOMPARE(form().Context().pickLists().sounds.value(0).value, 9);
    }

private:
    // Handed to TFormSons through SetSoundPlayer and recreated in each init.
    std::shared_ptr<RecordingPlayer> m_player;
    QString m_outside;
};

ZENT_TEST_MAIN_GUI(TestSoundLibrary)
#include "tst_soundlibrary.moc"

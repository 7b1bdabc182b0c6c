#pragma once

// The real main window with the windows it opens, driven as a user drives
// it: settings as at a first start, a temporary folder for the projects,
// scripted messages and file chooser, and every dialog shown modally
// answered by the next script instead of waiting. Needs zentui.

#include "ProgramSettings.h"
#include "SampleProjects.h"
#include "ScriptedFileChooser.h"
#include "ScriptedMessageService.h"
#include "TestFiles.h"

#include "app/Application.h"
#include "app/ApplicationWindows.h"
#include "app/Form_Compactar.h"
#include "app/Form_Inicial.h"
#include "app/Form_Main.h"
#include "app/Form_Projeto.h"
#include "controls/widgets/ScreenControl.h"
#include "core/files/ProjectFileWriter.h"
#include "core/model/Types_Zent.h"
#include "core/settings/RegZentavo.h"
#include "core/util/SpecialFolders.h"
#include "designer/forms/DsnInspector.h"
#include "designer/forms/Form_Components.h"
#include "designer/forms/InspectorWindow.h"
#include "designer/widgets/DsnPanel.h"
#include "designer/widgets/DsnStage.h"
#include "editors/forms/Form_NomearTemplate.h"
#include "editors/forms/Form_Pocket.h"
#include "editors/widgets/ScreenCodec.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QList>
#include <QPoint>
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace zenttest {

// The colour scheme a first start shows: blue.
inline constexpr int BlueScheme = 15647140;


// A test class derives from QObject and from this, calls startMainWindow()
// in init() and stopMainWindow() in cleanup().
class MainWindowFixture {
protected:
    using Script = std::function<void(QDialog &)>;

    TForm1 &form() { return m_windows->form1(); }
    TFormInicial &inicial() { return *form().Peers().FormInicial; }
    TFormProjeto &projeto() { return *form().Peers().FormProjeto; }
    static TRegZentavo store() { return ProgramSettings(); }

    // How the dialogs the program shows modally are answered.
    enum class Dialogs {
        // Each one is noted by its class name in m_shown and runs the next
        // script of m_scripts; it returns the result the script left, 0
        // when there was none.
        Scripted,
        // The same, the dialog on screen while its script runs; one the
        // script leaves open is closed after it.
        ShownScripted,
        // The program's own way: the dialog waits for its user.
        Real,
    };

    // Fresh settings, a fresh temporary folder and the program's windows.
    void startMainWindow(Dialogs dialogs = Dialogs::Scripted, int scheme = BlueScheme)
    {
        FreshProgramSettings();
        startWithServices(dialogs);
        startWindows(scheme);
    }

    // The program's first start on this computer: no settings and no shared
    // documents yet, the colour scheme read as the program reads it. The
    // start dialog and the new-project dialog take the scripted messages and
    // file chooser, and their presets from the file given.
    void startFirstRun(const QByteArray &presets, Dialogs dialogs = Dialogs::ShownScripted)
    {
        NoProgramSettings();
        QDir(CommonDocumentsFolder()).removeRecursively();
        m_scheme = ReadStartupColorScheme(QCoreApplication::applicationFilePath());
        startWithServices(dialogs);
        m_presets = m_dir->filePath(QStringLiteral("r.nrsc"));
        WriteFile(m_presets, presets);
        startProgram();
    }

    // A fresh set of windows on the current settings, as the program starts
    // again, with the start dialogs (and the packing of a new project)
    // scripted as at the first run.
    void startProgram()
    {
        startWindows(m_scheme);
        form().Peers().FormCompactar->SetMessageService(m_messages);
        inicial().SetMessageService(m_messages);
        inicial().SetFileChooser(m_files);
        projeto().SetMessageService(m_messages);
        projeto().SetFileChooser(m_files);
        projeto().SetPresetsFile(m_presets);
    }

    // A fresh set of windows on the current settings, as the program makes
    // them when it starts, with the scripted messages and file chooser. The
    // start dialog's timer is stopped: it must not open in the middle of a
    // slow test, and a test that wants it runs the timer's work itself.
    void startWindows(int scheme = BlueScheme)
    {
        m_scheme = scheme;
        m_windows.reset();
        m_windows = std::make_unique<ApplicationWindows>(scheme);
        form().Timer1()->stop();
        form().SetMessageService(m_messages);
        form().Context().setFileChooser(m_files);
        if (m_dialogs != Dialogs::Real)
            form().SetModalRunner([this](QDialog &dialog) { return answerByScript(dialog); });
    }

    void startWithServices(Dialogs dialogs)
    {
        m_dialogs = dialogs;
        m_dir = std::make_unique<QTemporaryDir>();
        m_messages = std::make_shared<ScriptedMessageService>();
        m_files = std::make_shared<ScriptedFileChooser>();
    }

    int answerByScript(QDialog &dialog)
    {
        const bool shown = m_dialogs == Dialogs::ShownScripted;
        m_shown << QString::fromLatin1(dialog.metaObject()->className());
        dialog.setResult(0);
        if (shown)
            dialog.show();
        if (!m_scripts.isEmpty())
            m_scripts.takeFirst()(dialog);
        const int result = dialog.result();
        if (shown)
            dialog.hide();
        return result;
    }

    // What the start-up timer does once the main window is placed, its
    // start dialog closed unanswered and forgotten.
    void placeWindows()
    {
        form().Timer1Timer();
        m_shown.clear();
    }

    void stopMainWindow()
    {
        m_windows.reset();
        m_dir.reset();
        m_scripts.clear();
        m_shown.clear();
    }

    // The file of a project so named, in a folder of its own in the
    // temporary folder.
    QString sampleProjectFile(const QString &name) const
    {
        return m_dir->filePath(name + u'/' + name + QStringLiteral(".zif"));
    }

    // The model written to that file, its folder made.
    static void writeProject(const ProjectModel &model, const QString &file)
    {
        QDir().mkpath(QFileInfo(file).absolutePath());
        ProjectFileWriter writer;
        QVERIFY2(writer.save(model, file), qPrintable(writer.errorString()));
    }

    // The model written to the file and opened as the open project.
    void openProjectFile(const ProjectModel &model, const QString &file)
    {
        writeProject(model, file);
        QVERIFY(form().OpenProject(file));
        form().SetProjectFolders(file);
    }

    // The project of the pictured sample, with its pictures and sound, as
    // the open project "Casa"; its file.
    QString openPicturedSampleProject()
    {
        const QString folder = m_dir->filePath(QStringLiteral("Casa"));
        WritePicturedSampleFiles(folder);
        const QString file = folder + QStringLiteral("/Casa.zif");
        openProjectFile(PicturedSampleProject(folder + QStringLiteral("/Sounds/")), file);
        return file;
    }

    // The model taken as the open project of that file, not modified, its
    // folders made.
    void useProject(const QString &file, const ProjectModel &model)
    {
        form().SetProjectFolders(file);
        QDir().mkpath(form().Folders().ImagesFolder);
        form().Session().replaceModel(model);
        form().MarkProjectSaved();
    }

    // The editor of the first screen of the first menu.
    TFormPocket *openFirstScreen()
    {
        const TJanelas &screen = form().MenuR()[0].janelas[0];
        return form().OpenScreenEditor(0, 0, screen.indice);
    }

    // The objects on the editor's stage a screen stores, of that class when
    // one is named.
    static QList<TScreenControl *> controlsOf(TFormPocket *editor, const QByteArray &className = {})
    {
        QList<TScreenControl *> found;
        for (TScreenControl *c : editor->Stage()->findChildren<TScreenControl *>()) {
            if (IsScreenObject(c) && (className.isEmpty() || className == c->metaObject()->className()))
                found << c;
        }
        return found;
    }

    // A new object of the palette's kind (the index of its button), drawn
    // on the editor's stage by dragging the mouse.
    TScreenControl *create(TFormPocket *editor, int kind, QPoint from, QPoint to)
    {
        const QList<TScreenControl *> before = controlsOf(editor);
        form().Peers().FormComponents->DsnPanel()->DsnButtons().at(kind)->click();
        QTest::mousePress(editor->Stage(), Qt::LeftButton, {}, from);
        QTest::mouseMove(editor->Stage(), to);
        QTest::mouseRelease(editor->Stage(), Qt::LeftButton, {}, to);
        QCoreApplication::processEvents();
        for (TScreenControl *c : controlsOf(editor)) {
            if (!before.contains(c))
                return c;
        }
        return nullptr;
    }

    // A person's double-click on an object of the editor: a click, then
    // the double-click event.
    static void doubleClick(TFormPocket *editor, QWidget *control)
    {
        QTest::mouseClick(editor->Stage(), Qt::LeftButton, {}, control->geometry().center());
        QTest::mouseDClick(editor->Stage(), Qt::LeftButton, {}, control->geometry().center());
    }

    // The template name dialog's next showing answered with that name.
    void answerTemplateName(const QString &name)
    {
        m_scripts << [name](QDialog &named) {
            auto *dialog = qobject_cast<TFormNomearTemplate *>(&named);
            QVERIFY(dialog);
            dialog->SetTemplateName(name);
            dialog->SuiButton1()->click();
        };
    }

    // The property inspector's window, and its row of a property (-1 when
    // it shows none).
    TInspectorFm *inspectorWindow() { return form().DsnInspector()->Window(); }
    int inspectorRow(const QString &name)
    {
        QTableWidget *grid = inspectorWindow()->StringGrid1();
        for (int row = 0; row < grid->rowCount(); ++row) {
            if (grid->item(row, 0)->text() == name)
                return row;
        }
        return -1;
    }
    // Puts the inspector's editor on the property's row and types the text
    // into it, as a user does, without entering it.
    void typeIntoInspector(const QString &name, const QString &text)
    {
        const int row = inspectorRow(name);
        QVERIFY2(row >= 0, qPrintable(name));
        inspectorWindow()->PlaceEditor(row, true);
        QLineEdit *edit = inspectorWindow()->Edit1();
        edit->selectAll();
        edit->del();
        QTest::keyClicks(edit, text);
    }

    // Declared before the windows, so that the windows go first.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::shared_ptr<ScriptedMessageService> m_messages;
    std::shared_ptr<ScriptedFileChooser> m_files;
    std::unique_ptr<ApplicationWindows> m_windows;
    QList<Script> m_scripts;
    QStringList m_shown;
    Dialogs m_dialogs = Dialogs::Scripted;
    // The colour scheme the windows were made with.
    int m_scheme = BlueScheme;
    // The new-project dialog's presets file, at a first run.
    QString m_presets;
};

} // namespace zenttest

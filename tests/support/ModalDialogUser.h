#pragma once

#include <QApplication>
#include <QDialog>
#include <QString>
#include <QTest>
#include <QTimer>

#include <functional>

// The user of a modal dialog that a command is about to open: armed before
// the command, it meets the dialog as soon as the dialog's event loop runs,
// notes whether the dialog took the focus and its title, then does what it
// was told (by default closes it as "Cancelar" or Escape would).
class ModalDialogUser {
public:
    using Action = std::function<void(QDialog &)>;

    bool met = false;      // a modal dialog was there
    bool active = false;   // and became the active window
    QString title;

    void arm(Action action = [](QDialog &dialog) { dialog.reject(); })
    {
        QTimer::singleShot(0, qApp, [this, action = std::move(action)] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            met = dialog != nullptr;
            if (!dialog)
                return;
            active = QTest::qWaitForWindowActive(dialog);
            title = dialog->windowTitle();
            action(*dialog);
        });
    }
};

#pragma once

#include <QImage>
#include <QSize>

// Pictures of the start and new-project dialogs, drawn by the program.

enum class StartCommand { NovoProjeto, AbrirProjeto, AbrirUltimoProjeto, Sair };

// The 64 x 64 picture of a start-dialog command; `lit` is its look under
// the mouse.
QImage StartCommandPicture(StartCommand command, bool lit);

// The start dialog's background of the given size.
QImage StartDialogBackground(QSize size);

// The 64 x 64 device icon of a preset card, by the preset's style: 0 a
// Windows Mobile handheld, 1 an Apple phone, 2 an Android phone, 3 (and any
// other value) a generic device.
QImage PresetCardPicture(int style);

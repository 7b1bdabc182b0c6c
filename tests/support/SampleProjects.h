#pragma once

// The sample projects several tests share, built with SampleProjectBuilder.

#include "SampleProjectBuilder.h"

#include <QString>

// Gives every field of a record its own non-zero value, so a field that is
// written under one name and read under another cannot go unnoticed. Values
// count up in field order; texts carry markup characters and accents.
class SampleFiller {
public:
    int number() { return m_next++; }
    // Alternating signs reach the system colours (high byte set).
    TColor colour() { return (m_next++ % 2) ? TColor(0x80000000u | quint32(m_next)) : TColor(m_next * 4099); }
    QString text();

    TFuncoes action(int kind);
    TBotoes button();
    TBotoesFB feedbackButton();
    TTrackBars trackBar();
    TClocks clock();
    TBatteryMetter battery();
    TCamera camera();
    TWeb web();
    TWebSignalMonitor signalMonitor();
    // Two buttons and one object of every other kind.
    TJanelas screen(int exclude);
    TMyMenu menu();
    // Two menus of two screens, and some of every kind of automation data.
    ProjectModel project();

private:
    int m_next = 1;
};

// What a project looks like once read back from its file: the marks that the
// file does not carry are at their reading values.
ProjectModel AsReadBack(ProjectModel p);

// The small project of the compile tests, the one the hand-written device
// file tests/delivery/data/sample_screen.xml describes. Two menus:
// "Principal" with a screen of one object of every kind and an empty screen,
// and "Outro" with a screen whose button links to its own screen and to a
// deleted one.
ProjectModel CompileSampleProject();
// The feedback table the compile sample's modules are read from.
TModulosFeedBackGeral CompileSampleFeedbackTable();

// A project whose files matter: screen "Tela 1" (id 0) shows the background
// "T_0.png", a push button "B.png" that plays the sound "Sound_1.wav" (seed
// 4), a feedback button "on.png" / "off.png" and a slider "thumb.png"; a
// second push button names "tiny.png", a picture of only 8 bytes. The
// sound's recorded file lies in soundsFolder.
ProjectModel PicturedSampleProject(const QString &soundsFolder);
// The pictures and the sound of PicturedSampleProject, written into the
// "Images/" and "Sounds/" folders of a project folder.
void WritePicturedSampleFiles(const QString &projectFolder);
// The picture names PicturedSampleProject copies (not "tiny.png"), sorted.
QStringList PicturedSamplePictures();

#pragma once

// The benchmarks' large project: 100 menus (or as many as asked) x 10
// screens x 40 controls of all eight kinds, two actions on each kind that carries actions; every screen
// has a background picture, every push button a picture and every feedback
// button an on and an off picture (16 picture uses a screen, 16,000 in all).

#include "core/model/ProjectModel.h"
#include "SampleProjectBuilder.h"

#include <QString>

namespace largeproject {

constexpr int Menus = 100;
constexpr int ScreensPerMenu = 10;
constexpr int ControlsPerKind = 5; // eight kinds, forty controls a screen

inline TGFuncoes twoActions(int seed)
{
    return {TFuncoes{seed % 12, 1, seed, QStringLiteral("Relé Sala %1").arg(seed % 40),
                     QStringLiteral("Relé Sala | Luz Teto | Liga"), 0, 103, 2},
            TFuncoes{0, 0, seed % 1000, QString(), QStringLiteral("Principal | Tela %1").arg(seed % 10), 0, 0, 0}};
}

inline TJanelas screen(int menu, int index, int id)
{
    SampleScreen s(QStringLiteral("Tela %1").arg(index + 1), id);
    s.place(menu, index).colour(0xFFFFFF).seed(ControlsPerKind * 8).exclude(2);
    s.image(QStringLiteral("T_%1.png").arg(id));
    for (int k = 0; k < ControlsPerKind; ++k) {
        // Each object takes the next number; most handles are one past it.
        const int o = k * 8;
        s.add(SampleButton()
                  .binding({.funcao = -1, .subfuncao = -1, .pntcena = -1})
                  .ids(o, id, o + 1, QStringLiteral("Botao_%1").arg(k))
                  .at(10 + k * 40, 20, 64, 64)
                  .look(0, 0, 0xFF00000F)
                  .image(QStringLiteral("B_%1_%2_3.png").arg(id).arg(o))
                  .caption(QStringLiteral("Botão %1").arg(k))
                  .font(QStringLiteral("Arial"), 10)
                  .actions(twoActions(id + k)));
        s.add(SampleFeedbackButton()
                  .binding({.modulo = QStringLiteral("Relé Sala"), .tipo = 103})
                  .channel(k % 8, 3)
                  .states(QStringLiteral("Ligado"), QStringLiteral("Desligado"),
                          QStringLiteral("F_%1_%2_on.png").arg(id).arg(o + 1),
                          QStringLiteral("F_%1_%2_off.png").arg(id).arg(o + 1))
                  .ids(o + 1, id, o + 2, QStringLiteral("BotaoFB_%1").arg(k))
                  .at(10, 100 + k * 40, 120, 48)
                  .caption(QStringLiteral("Luz %1").arg(k))
                  .font(QStringLiteral("Tahoma"), 9)
                  .actions(twoActions(id + k + 1))
                  .edit([](TBotoesFB &f) { f.fbstyle = 1; }));
        s.add(SampleSlider()
                  .binding({.pntcena = -1, .modulo = QStringLiteral("Dimmer Quarto"), .tipo = 201})
                  .channel(2, 4)
                  .ids(o + 2, id, o + 3, QStringLiteral("FBTrack_%1").arg(k))
                  .at(200, 10 + k * 30, 200, 24)
                  .bar(8, 0x808080, 0xFFFFFF, 0x00FF00, 0, 6)
                  .actions(twoActions(id + k + 2)));
        s.add(SampleClock()
                  .ids(o + 3, id, o + 4, QStringLiteral("clock_%1").arg(k))
                  .at(5, 5, 80, 20)
                  .font(QStringLiteral("Arial"), 12)
                  .edit([](TClocks &c) { c.style = 2; }));
        s.add(SampleBattery()
                  .ids(o + 4, id, o + 5, QStringLiteral("battery_%1").arg(k))
                  .at(150, 5, 40, 20)
                  .font(QStringLiteral("Arial"), 8)
                  .cell(1, 4, 2)
                  .levelColours(0, 0x00FF00, 0x00AA00, 0x00FFFF, 0x00AAAA, 0x0000FF, 0x0000AA)
                  .levels(50, 20, 60000, 2));
        s.add(SampleCamera()
                  .ids(o + 5, id, o + 5, QStringLiteral("Camera_%1").arg(k))
                  .at(0, 200, 160, 120)
                  .image(QStringLiteral("http://127.0.0.1/camera%1.jpg").arg(k))
                  .edit([](TCamera &c) { c.intervalo = 2000; }));
        s.add(SampleWeb()
                  .caption(QStringLiteral("Página %1").arg(k))
                  .ids(o + 6, id, o + 6, QStringLiteral("Web_%1").arg(k))
                  .at(0, 0, 240, 200)
                  .edit([k](TWeb &w) { w.endereco = QStringLiteral("http://127.0.0.1/pagina%1.html").arg(k); }));
        s.add(SampleSignalMonitor()
                  .ids(o + 7, id, o + 8, QStringLiteral("Sinal_%1").arg(k))
                  .at(190, 5, 40, 20)
                  .bands(5, 0x00FF00, 0x00AA00, 0x0000FF)
                  .edit([](TWebSignalMonitor &g) { g.style = 2; }));
    }
    return s;
}

inline ProjectModel largeProject(int menus = Menus)
{
    SampleProjectBuilder project;
    int id = 0;
    for (int m = 0; m < menus; ++m) {
        project.menu(QStringLiteral("Menu %1").arg(m));
        for (int s = 0; s < ScreensPerMenu; ++s)
            project.screen(screen(m, s, id++));
    }
    for (int i = 0; i < 40; ++i)
        project.scene(QStringLiteral("Cena %1").arg(i), i, 100 + i);
    ProjectModel p = project.project();
    p.ProjectName = QStringLiteral("Casa Grande");
    p.ProjectDescription = QStringLiteral("Projeto de teste\ncom muitas telas");
    p.ScreenSeed = id;
    return p;
}

} // namespace largeproject

#pragma once

// The benchmarks' large project: 100 menus x 10 screens x 40 controls of all
// eight kinds, two actions on each kind that carries actions; every screen
// has a background picture, every push button a picture and every feedback
// button an on and an off picture (16,000 picture uses in all).

#include "core/model/ProjectModel.h"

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
    TJanelas s;
    s.nome = QStringLiteral("Tela %1").arg(index + 1);
    s.menu = menu;
    s.submenu = index;
    s.indice = id;
    s.cor = 0xFFFFFF;
    s.seed = ControlsPerKind * 8;
    s.imagem = QStringLiteral("T_%1.png").arg(id);
    s.exclude = 2;
    int object = 0;
    for (int k = 0; k < ControlsPerKind; ++k) {
        TBotoes b;
        b.caption = QStringLiteral("Botão %1").arg(k);
        b.imagem = QStringLiteral("B_%1_%2_3.png").arg(id).arg(object);
        b.funcao = -1;
        b.subfuncao = -1;
        b.pntcena = -1;
        b.numeroseed = object++;
        b.seedjanela = id;
        b.left = 10 + k * 40;
        b.top = 20;
        b.height = 64;
        b.width = 64;
        b.color = 0xFF00000F;
        b.fontsize = 10;
        b.fonttype = QStringLiteral("Arial");
        b.acoes = twoActions(id + k);
        b.handle = object;
        b.nome = QStringLiteral("Botao_%1").arg(k);
        s.botoes.append(b);

        TBotoesFB f;
        f.caption = QStringLiteral("Luz %1").arg(k);
        f.canal = k % 8;
        f.moduloidx = 3;
        f.fbstyle = 1;
        f.textoon = QStringLiteral("Ligado");
        f.textoff = QStringLiteral("Desligado");
        f.imagemon = QStringLiteral("F_%1_%2_on.png").arg(id).arg(object);
        f.imagemoff = QStringLiteral("F_%1_%2_off.png").arg(id).arg(object);
        f.modulo = QStringLiteral("Relé Sala");
        f.tipo = 103;
        f.numeroseed = object++;
        f.seedjanela = id;
        f.left = 10;
        f.top = 100 + k * 40;
        f.height = 48;
        f.width = 120;
        f.fonttype = QStringLiteral("Tahoma");
        f.fontsize = 9;
        f.acoes = twoActions(id + k + 1);
        f.handle = object;
        f.nome = QStringLiteral("BotaoFB_%1").arg(k);
        s.botoesfb.append(f);

        TTrackBars t;
        t.modulo = QStringLiteral("Dimmer Quarto");
        t.left = 200;
        t.top = 10 + k * 30;
        t.height = 24;
        t.width = 200;
        t.raio = 8;
        t.barcolor = 0x808080;
        t.thumbcolor = 0xFFFFFF;
        t.fbcolor = 0x00FF00;
        t.BorderColor = 0;
        t.canal = 2;
        t.moduloidx = 4;
        t.tipo = 201;
        t.pntcena = -1;
        t.acoes = twoActions(id + k + 2);
        t.seed = object++;
        t.janela = id;
        t.barwidth = 6;
        t.handle = object;
        t.nome = QStringLiteral("FBTrack_%1").arg(k);
        s.trackbars.append(t);

        TClocks c;
        c.numeroseed = object++;
        c.seedjanela = id;
        c.left = 5;
        c.top = 5;
        c.height = 20;
        c.width = 80;
        c.fontsize = 12;
        c.fontname = QStringLiteral("Arial");
        c.style = 2;
        c.handle = object;
        c.name = QStringLiteral("clock_%1").arg(k);
        s.clocks.append(c);

        TBatteryMetter m;
        m.numeroseed = object++;
        m.seedjanela = id;
        m.left = 150;
        m.top = 5;
        m.heigth = 20;
        m.width = 40;
        m.borderwidth = 1;
        m.poloheight = 4;
        m.edge = 2;
        m.greencolor = 0x00FF00;
        m.greencolorto = 0x00AA00;
        m.midcolor = 0x00FFFF;
        m.midcolorto = 0x00AAAA;
        m.lowcolor = 0x0000FF;
        m.lowcolorto = 0x0000AA;
        m.midlevel = 50;
        m.lowlevel = 20;
        m.interval = 60000;
        m.show = 2;
        m.fontsize = 8;
        m.fontname = QStringLiteral("Arial");
        m.handle = object;
        m.nome = QStringLiteral("battery_%1").arg(k);
        s.batteries.append(m);

        TCamera cam;
        cam.left = 0;
        cam.top = 200;
        cam.height = 120;
        cam.width = 160;
        cam.imagem = QStringLiteral("http://127.0.0.1/camera%1.jpg").arg(k);
        cam.intervalo = 2000;
        cam.handle = object;
        cam.numeroseed = object++;
        cam.seedjanela = id;
        cam.nome = QStringLiteral("Camera_%1").arg(k);
        s.cameras.append(cam);

        TWeb w;
        w.left = 0;
        w.top = 0;
        w.height = 200;
        w.width = 240;
        w.endereco = QStringLiteral("http://127.0.0.1/pagina%1.html").arg(k);
        w.caption = QStringLiteral("Página %1").arg(k);
        w.handle = object;
        w.numeroseed = object++;
        w.seedjanela = id;
        w.nome = QStringLiteral("Web_%1").arg(k);
        s.webs.append(w);

        TWebSignalMonitor g;
        g.seed = object++;
        g.wseed = id;
        g.width = 40;
        g.height = 20;
        g.left = 190;
        g.top = 5;
        g.sectors = 5;
        g.bandcolor = 0x00FF00;
        g.highcolor = 0x00AA00;
        g.lowcolor = 0x0000FF;
        g.style = 2;
        g.handle = object;
        g.nome = QStringLiteral("Sinal_%1").arg(k);
        s.signals_.append(g);
    }
    return s;
}

inline ProjectModel largeProject()
{
    ProjectModel p;
    p.ProjectName = QStringLiteral("Casa Grande");
    p.ProjectDescription = QStringLiteral("Projeto de teste\ncom muitas telas");
    int id = 0;
    for (int m = 0; m < Menus; ++m) {
        TMyMenu menu;
        menu.nome = QStringLiteral("Menu %1").arg(m);
        for (int s = 0; s < ScreensPerMenu; ++s)
            menu.janelas.append(screen(m, s, id++));
        p.menus.append(menu);
    }
    p.ScreenSeed = id;
    for (int i = 0; i < 40; ++i)
        p.scenes.append(TCenas{QStringLiteral("Cena %1").arg(i), i, 100 + i});
    return p;
}

} // namespace largeproject

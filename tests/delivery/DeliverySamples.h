#pragma once

#include "core/model/ProjectModel.h"
#include "core/util/FileRoutines.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A small project for the compile tests, the same one the hand-written
// device file in data/sample_screen.xml describes. Two menus: "Principal"
// with a screen of one object of every kind and an empty screen, and
// "Outro" with a screen whose button links to its own screen and to a
// deleted one.
namespace deliverysamples {

using namespace Qt::StringLiterals;

inline TFuncoes action(int kind, int pntcena, const QString &modulo = {}, const QString &descricao = {})
{
    TFuncoes a;
    a.acao = kind;
    a.pntcena = pntcena;
    a.modulo = modulo;
    a.descricao = descricao;
    return a;
}

inline TJanelas mainScreen()
{
    TJanelas s;
    s.nome = u"Tela 1"_s;
    s.indice = 0;
    s.cor = 0x00FF8040;
    s.numero = 5;
    s.imagem = u"T_0.png"_s;
    s.seed = 9;
    s.exclude = 2;
    s.unreferenced = true;

    TBotoes b;
    b.funcao = 1;
    b.subfuncao = 2;
    b.pntcena = 3;
    b.modulo = u"Rele 1"_s;
    b.descricao = u"desc"_s;
    b.continuo = 1;
    b.tipo = 101;
    b.numeroseed = 11;
    b.acao = 2;
    b.left = 10;
    b.top = 20;
    b.height = 30;
    b.width = 40;
    b.style = 1;
    b.layout = 4;
    b.imagem = u"B_0_1_1.png"_s;
    b.color = 0x000000FF;
    b.caption = u"Luz & <Sala> \"ã\""_s;
    b.fontsize = 12;
    b.fontcolor = 0x00FF0000;
    b.fonttype = u"Arial"_s;
    b.nome = u"Botao_7"_s;
    TFuncoes link = action(0, 2, {}, u"Outro | Tela 3"_s);
    link.funcao = 9;
    link.subfuncao = 9;
    b.acoes = {link, action(1, 7, {}, u"Noite"_s), action(6, 3, u"Campainha"_s, u"Campainha"_s)};
    s.botoes.append(b);

    TBotoes b2;
    b2.funcao = -1;
    b2.subfuncao = -1;
    b2.pntcena = -1;
    b2.left = 100;
    b2.top = 110;
    b2.height = 120;
    b2.width = 130;
    b2.caption = u"B2"_s;
    b2.fontsize = 8;
    b2.handle = 1;
    TFuncoes predefined = action(99, 0, u"Cenas"_s, u"Cenas | Noite total"_s);
    predefined.continuo = 1;
    b2.acoes = {predefined, action(99, 0, u"Sumiu"_s, u"Sumiu | X"_s)};
    s.botoes.append(b2);

    TWeb w;
    w.left = 1;
    w.top = 2;
    w.height = 3;
    w.width = 4;
    w.endereco = u"http://127.0.0.1/"_s;
    w.caption = u"Página"_s;
    w.handle = 5;
    w.numeroseed = 6;
    s.webs.append(w);

    TCamera c;
    c.left = 7;
    c.top = 8;
    c.height = 9;
    c.width = 10;
    c.imagem = u"http://127.0.0.1/cam.jpg"_s;
    c.intervalo = 2000;
    c.handle = 6;
    c.numeroseed = 7;
    s.cameras.append(c);

    TBotoesFB f;
    f.canal = 99;
    f.moduloidx = 1;
    f.fbstyle = 1;
    f.monitoramento = u"Grupo | Luz"_s;
    f.textoon = u"x"_s;
    f.textoff = u"y"_s;
    f.imagemon = u"F_on.png"_s; // not in the Images folder
    f.imagemoff = u"F_off.png"_s;
    f.pntcena = -1;
    f.modulo = u"antigo"_s;
    f.descricao = u"antigo"_s;
    f.tipo = 99;
    f.numeroseed = 12;
    f.left = 50;
    f.top = 60;
    f.height = 70;
    f.width = 80;
    f.layout = 2;
    f.color = 0x00010203;
    f.caption = u"Estado"_s;
    f.fontsize = 9;
    f.fontcolor = 0x00102030;
    f.fonttype = u"Tahoma"_s;
    f.handle = 3;
    TFuncoes command = action(2, -1, u"Rele 1"_s, u"Rele 1 | Sala | Liga"_s);
    command.funcao = 2;
    command.subfuncao = 1;
    command.tipo = 103;
    f.acoes = {command};
    s.botoesfb.append(f);

    TTrackBars t;
    t.modulo = u"Dimmer"_s;
    t.descricao = u"Dimmer | Canal: 1"_s;
    t.left = 11;
    t.top = 12;
    t.height = 13;
    t.width = 14;
    t.orientacao = 1;
    t.raio = 6;
    t.barcolor = 0x00AABBCC;
    t.thumbcolor = 0x00000001;
    t.fbcolor = 0x00000100;
    t.BorderColor = TColor(0x80000005u); // a system colour: its high byte is not written
    t.canal = 0;
    t.moduloidx = 1;
    t.continuo = 1;
    t.tipo = 201;
    t.pntcena = -1;
    t.seed = 4;
    t.thumbimage = u"TB_0_4_1.png"_s;
    t.barwidth = 8;
    t.handle = 4;
    t.acoes = {action(6, 3, u"x"_s, u"Campainha"_s)};
    s.trackbars.append(t);

    TWebSignalMonitor m;
    m.seed = 5;
    m.width = 31;
    m.height = 32;
    m.left = 33;
    m.top = 34;
    m.sectors = 5;
    m.bandcolor = 0x00000010;
    m.highcolor = 0x00001000;
    m.lowcolor = 0x00100000;
    m.style = 2;
    m.handle = 7;
    s.signals_.append(m);

    TClocks k;
    k.numeroseed = 6;
    k.left = 41;
    k.top = 42;
    k.height = 43;
    k.width = 44;
    k.fontcolor = 0x00050607;
    k.fontsize = 10;
    k.fontname = u"Verdana"_s;
    k.fontstyle = 3;
    k.style = 2;
    k.handle = 8;
    s.clocks.append(k);

    TBatteryMetter y;
    y.numeroseed = 7;
    y.left = 51;
    y.top = 52;
    y.heigth = 53;
    y.width = 54;
    y.borderwidth = 2;
    y.poloheight = 4;
    y.edge = 3;
    y.bordercolor = 1;
    y.greencolor = 2;
    y.greencolorto = 3;
    y.midcolor = 4;
    y.midcolorto = 5;
    y.lowcolor = 6;
    y.lowcolorto = 7;
    y.midlevel = 50;
    y.lowlevel = 20;
    y.interval = 60000;
    y.show = 2;
    y.fontcolor = 8;
    y.fontsize = 7;
    y.fontstyle = 1;
    y.orientation = 1;
    y.fontname = u"Arial"_s;
    y.handle = 9;
    s.batteries.append(y);
    return s;
}

inline ProjectModel project()
{
    ProjectModel p;
    p.ScreenWidth = 320;
    p.ScreenHeight = 480;

    TMyMenu principal;
    principal.nome = u"Principal"_s;
    principal.janelas.append(mainScreen());
    TJanelas empty;
    empty.nome = u"Tela 2"_s;
    empty.indice = 1;
    empty.cor = clWhite;
    principal.janelas.append(empty);
    p.menus.append(principal);

    TMyMenu outro;
    outro.nome = u"Outro"_s;
    TJanelas back;
    back.nome = u"Tela 3"_s;
    back.indice = 2;
    back.imagem = u"T_2.png"_s; // 8 bytes: not a picture
    back.unreferenced = true;
    TBotoes volta;
    volta.caption = u"Volta"_s;
    volta.acoes = {action(0, 2), action(0, 99)};
    back.botoes.append(volta);
    outro.janelas.append(back);
    p.menus.append(outro);

    p.scenes = {TCenas{u"Noite"_s, 12, 7}};
    p.sounds = {TSom{u"Sound_1.wav"_s, 0, u"Sound_1.wav"_s, 3}};

    TRClassComando cenas;
    cenas.nome = u"Cenas"_s;
    TRComando item;
    item.nome = u"Noite total"_s;
    item.modulo = u"Dimmer"_s;
    item.cmdtipo = 2;
    item.tipo = 201;
    item.funcao = 3;
    item.subfuncao = 254;
    item.acao = 2;
    item.pnt = -1;
    cenas.itens.append(item);
    p.commandClasses.append(cenas);

    TRClassMonitor grupo;
    grupo.nome = u"Grupo"_s;
    TRMonitor luz;
    luz.nome = u"Luz"_s;
    luz.modulo = u"Rele 1"_s;
    luz.tipo = 103;
    luz.canal = u"Sala"_s;
    luz.ncanal = 2;
    luz.funcao = 5;
    luz.subfuncao = 6;
    luz.textoon = u"Ligado"_s;
    luz.textooff = u"Desligado"_s;
    grupo.itens.append(luz);
    p.monitorGroups.append(grupo);
    return p;
}

inline TModulosFeedBackGeral feedbackTable()
{
    TModulosFeedBackGeral table(2);
    table[0].nome = u"Rele 1"_s;
    table[1].nome = u"Dimmer"_s;
    return table;
}

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(path.left(path.lastIndexOf(u'/')));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

inline QByteArray pictureBytes(const QString &name)
{
    return "picture " + name.toUtf8();
}

// The pictures and the sound the sample project uses, all but "F_on.png".
inline void placeFiles(const ProjectFolders &folders)
{
    for (const QString &name : {u"T_0.png"_s, u"B_0_1_1.png"_s, u"F_off.png"_s, u"TB_0_4_1.png"_s})
        writeFile(folders.ImagesFolder + name, pictureBytes(name));
    writeFile(folders.ImagesFolder + u"T_2.png"_s, "12345678");
    writeFile(folders.SoundsFolder + u"Sound_1.wav"_s, "RIFF....WAVEfmt campainha");
}

inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Files below a folder, relative to it.
inline QStringList filesBelow(const QString &folder)
{
    QStringList out;
    const QDir base(folder);
    for (const QString &path : ListFilesRecursive(folder))
        out.append(base.relativeFilePath(path));
    out.sort();
    return out;
}

// A project folder "Casa" in a temporary folder, with its subfolders.
struct TempProject {
    QTemporaryDir dir;
    ProjectFolders folders = ProjectFolders::forProjectFile(dir.path() + u"/Casa/Casa.zif"_s);
    TempProject()
    {
        for (const QString &f : {folders.ImagesFolder, folders.SoundsFolder, folders.OutputImagesFolder,
                                 folders.OutputSoundsFolder})
            QDir().mkpath(f);
    }
};

} // namespace deliverysamples

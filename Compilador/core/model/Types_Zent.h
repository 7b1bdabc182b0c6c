/*
 * Declares the project model's records, from one action up through screen objects, screens, menus,
 * command and monitoring classes, and modules with their schedules. Each record has a defaulted
 * operator== that compares field by field, so nested lists compare element by element and a whole
 * ProjectModel can be compared. Screen objects carry their own id and the id of their screen, and
 * menus hold the screens. Nothing here checks those ids against each other.
 */
#pragma once

// The project model: plain records in growable arrays. Field names and their
// order follow the project file, which is a faithful image of these records.
// A default-constructed record has every int 0, every text empty, every flag
// false and every nested array empty, which is what an append must give.

#include "platform/types/TColor.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <array>


// ---------------------------------------------------------------- actions

struct TFuncoes {
    // For a scheduler action these two hold a schedule number split by PackScheduleFunction and
    // PackScheduleSubfunction: number 300 with the switch on gives funcao 44 and subfuncao 129.
    int funcao = 0;
    int subfuncao = 0;
    int pntcena = 0;
    QString modulo;
    QString descricao;
    int continuo = 0;
    int tipo = 0;
    int acao = 0;
    bool operator==(const TFuncoes &) const = default;
};
using TGFuncoes = QList<TFuncoes>;
using TGFuncoesArray = QList<TGFuncoes>;

// ---------------------------------------------------------------- screen objects

struct TBotoes {
    int funcao = 0;
    int subfuncao = 0;
    int pntcena = 0;
    QString modulo;
    QString descricao;
    int continuo = 0;
    int tipo = 0;
    // The object's id and its screen's id; RecordObjectId and RecordScreenId reach them under
    // these names, which most records use.
    int numeroseed = 0;
    int seedjanela = 0;
    int acao = 0;
    int left = 0;
    int top = 0;
    int height = 0;
    int width = 0;
    int style = 0;
    int layout = 0;
    QString imagem;
    TColor color = 0;
    QString caption;
    int fontsize = 0;
    TColor fontcolor = 0;
    QString fonttype;
    // The list that RecordWithActions detects; only push buttons, feedback buttons and sliders
    // have it.
    TGFuncoes acoes;
    // Read through ScreenObjectKind::handleAt as the record's stored drawing position.
    int handle = 0;
    // The component name, a prefix and a number; RecordName reads it as nome here and as name in
    // clocks.
    QString nome;
    bool dup = false;
    bool operator==(const TBotoes &) const = default;
};
using TGBotoes = QList<TBotoes>;

// Unlike the push button it has no funcao or subfuncao of its own, and both of its pictures are
// listed in RecordPictures.
struct TBotoesFB {
    int canal = 0;
    int moduloidx = 0;
    int fbstyle = 0;
    QString monitoramento;
    QString textoon;
    QString textoff;
    // These two are file names in the project's pictures folder, on then off, in the order
    // RecordPictures gives them.
    QString imagemon;
    QString imagemoff;
    int pntcena = 0;
    QString modulo;
    QString descricao;
    int continuo = 0;
    int tipo = 0;
    int numeroseed = 0;
    int seedjanela = 0;
    int acao = 0;
    int left = 0;
    int top = 0;
    int height = 0;
    int width = 0;
    int style = 0;
    int layout = 0;
    TColor color = 0;
    QString caption;
    int fontsize = 0;
    TColor fontcolor = 0;
    QString fonttype;
    TGFuncoes acoes;
    int handle = 0;
    QString nome;
    bool dup = false;
    bool operator==(const TBotoesFB &) const = default;
};
using TGBotoesFB = QList<TBotoesFB>;

// The ids are seed and janela here; RecordObjectId falls back to seed, and RecordScreenId picks
// janela, because this record has no numeroseed.
struct TTrackBars {
    int funcao = 0;
    int subfuncao = 0;
    QString modulo;
    QString descricao;
    int left = 0;
    int top = 0;
    int height = 0;
    int width = 0;
    int style = 0;
    int layout = 0;
    int state = 0;
    int fbstyle = 0;
    int orientacao = 0;
    int raio = 0;
    TColor barcolor = 0;
    TColor thumbcolor = 0;
    TColor fbcolor = 0;
    TColor BorderColor = 0;
    int canal = 0;
    int moduloidx = 0;
    int continuo = 0;
    int tipo = 0;
    int pntcena = 0;
    TGFuncoes acoes;
    int seed = 0;
    int janela = 0;
    // The slider's one entry in RecordPictures; the other colour fields need no file.
    QString thumbimage;
    int barwidth = 0;
    int handle = 0;
    QString monitoramento;
    QString nome;
    bool dup = false;
    bool operator==(const TTrackBars &) const = default;
};
using TGTrackBars = QList<TTrackBars>;

// The only record whose name field is spelled name, which RecordName checks for first.
struct TClocks {
    int numeroseed = 0;
    int seedjanela = 0;
    int left = 0;
    int top = 0;
    int height = 0;
    int width = 0;
    TColor fontcolor = 0;
    int fontsize = 0;
    QString fontname;
    int fontstyle = 0;
    int style = 0;
    int handle = 0;
    QString name;
    bool dup = false;
    bool operator==(const TClocks &) const = default;
};
using TGClocks = QList<TClocks>;

// Has no actions and no pictures; RecordHeight picks heigth here and height for every other
// record.
struct TBatteryMetter {
    int numeroseed = 0;
    int seedjanela = 0;
    int left = 0;
    int top = 0;
    int heigth = 0; // spelled as the project file spells it
    int width = 0;
    int borderwidth = 0;
    int poloheight = 0;
    int edge = 0;
    TColor bordercolor = 0;
    TColor greencolor = 0;
    TColor greencolorto = 0;
    TColor midcolor = 0;
    TColor midcolorto = 0;
    TColor lowcolor = 0;
    TColor lowcolorto = 0;
    int midlevel = 0;
    int lowlevel = 0;
    int interval = 0;
    int show = 0;
    TColor fontcolor = 0;
    int fontsize = 0;
    int fontstyle = 0;
    int orientation = 0;
    QString fontname;
    int handle = 0;
    QString nome;
    bool dup = false;
    bool operator==(const TBatteryMetter &) const = default;
};
using TGBatteryMetter = QList<TBatteryMetter>;

// imagem here is an address rather than a pictures-folder file, so RecordPictures keeps no entry
// for cameras.
struct TCamera {
    int left = 0;
    int top = 0;
    int height = 0;
    int width = 0;
    QString imagem;
    int intervalo = 0;
    int handle = 0;
    int numeroseed = 0;
    int seedjanela = 0;
    QString nome;
    bool dup = false;
    bool operator==(const TCamera &) const = default;
};
using TGCameras = QList<TCamera>;

struct TWeb {
    int left = 0;
    int top = 0;
    int height = 0;
    int width = 0;
    QString endereco;
    QString caption;
    int handle = 0;
    int numeroseed = 0;
    int seedjanela = 0;
    QString nome;
    bool dup = false;
    bool operator==(const TWeb &) const = default;
};
using TGWeb = QList<TWeb>;

// The ids are seed and wseed; RecordScreenId falls through to wseed, since this record has neither
// numeroseed nor janela.
struct TWebSignalMonitor {
    int seed = 0;
    int wseed = 0;
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    int sectors = 0;
    TColor bandcolor = 0;
    TColor highcolor = 0;
    TColor lowcolor = 0;
    int style = 0;
    TColor fontcolor = 0;
    int fontsize = 0;
    int fontstyle = 0;
    QString fontname;
    int handle = 0;
    QString nome;
    bool dup = false;
    bool operator==(const TWebSignalMonitor &) const = default;
};
using TGWebSignalMonitor = QList<TWebSignalMonitor>;

// Labels exist in every screen but no label is ever created or stored.
struct TLabels {
    // With no fields, any two labels compare equal, so a screen's labels list compares by its
    // length alone.
    bool operator==(const TLabels &) const = default;
};
using TGLabels = QList<TLabels>;

// ---------------------------------------------------------------- screens and menus

struct TJanelas {
    QString nome;
    int menu = 0;
    int submenu = 0;
    int indice = 0;
    TColor cor = 0;
    int seed = 0;
    QString imagem;
    int numero = 0;
    // The object arrays that ScreenObjectArrays lists, though in another order than this
    // declaration; labels stay out of that tuple and so out of every per-kind routine.
    TGBotoes botoes;
    TGCameras cameras;
    TGBotoesFB botoesfb;
    TGWeb webs;
    TGLabels labels;
    TGTrackBars trackbars;
    TGClocks clocks;
    TGBatteryMetter batteries;
    TGWebSignalMonitor signals_; // "signals" is a Qt keyword
    int stageheight = 0;
    int stagewidth = 0;
    int exclude = 0;
    bool unreferenced = false;
    bool dup = false;
    // Compares every field, the object arrays included, so two screens that differ only in one
    // object's handle are unequal.
    bool operator==(const TJanelas &) const = default;
};
using TJanelas_Geral = QList<TJanelas>;

struct TMyMenu {
    QString nome;
    int menu = 0;
    int indice = 0;
    bool dup = false;
    // A menu's screens; ResetProjectModel gives a new project one menu holding one screen.
    TJanelas_Geral janelas;
    bool operator==(const TMyMenu &) const = default;
};
using TMenu_Geral = QList<TMyMenu>;

// ---------------------------------------------------------------- predefined commands

struct TRComando {
    int indice = 0;
    QString nome;
    QString modulo;
    QString cena;
    QString descricao;
    QString canal;
    int cmdtipo = 0;
    int tipo = 0;
    int funcao = 0;
    int subfuncao = 0;
    int acao = 0;
    int pnt = 0;
    bool operator==(const TRComando &) const = default;
};
using TRComando_Geral = QList<TRComando>;

struct TRClassComando {
    int indice = 0;
    QString nome;
    TRComando_Geral itens;
    bool operator==(const TRClassComando &) const = default;
};
using TRClassComando_Geral = QList<TRClassComando>;

struct TRMonitor {
    int indice = 0;
    QString nome;
    QString modulo;
    int tipo = 0;
    QString canal;
    int ncanal = 0;
    int funcao = 0;
    int subfuncao = 0;
    QString textoon;
    QString textooff;
    bool operator==(const TRMonitor &) const = default;
};
using TRMonitor_Geral = QList<TRMonitor>;

struct TRClassMonitor {
    int indice = 0;
    QString nome;
    TRMonitor_Geral itens;
    bool operator==(const TRClassMonitor &) const = default;
};
using TRClassMonitor_Geral = QList<TRClassMonitor>;

// ---------------------------------------------------------------- automation data

struct TCenas {
    QString nome;
    int numero = 0;
    int seed = 0;
    bool operator==(const TCenas &) const = default;
};
using TCenas_Geral = QList<TCenas>;

struct TSom {
    QString nome;
    int indice = 0;
    QString arquivo;
    int seed = 0;
    bool operator==(const TSom &) const = default;
};
using TSom_Geral = QList<TSom>;

struct TIRSetup {
    QString nomeir;
    int pir = 0;
    bool operator==(const TIRSetup &) const = default;
};
using TIRSetup_Geral = QList<TIRSetup>;

struct TSerialSetup {
    QString nomesrl;
    int funcoesqtdesrl = 0;
    bool operator==(const TSerialSetup &) const = default;
};
// Serial slots and channel names are std::array of these sizes, so each module always holds
// exactly this many entries, default-constructed until set.
constexpr int SerialSlotCount = 4;
constexpr int ChannelNameCount = 12;
using TSerialSetup_Geral = std::array<TSerialSetup, SerialSlotCount>;
using TCanais = std::array<QString, ChannelNameCount>;

struct TModulosNome {
    QString nomemac;
    QString nomenome;
    int nometipo = 0;
    // A growable list, unlike serial and canais, which always have SerialSlotCount and
    // ChannelNameCount entries.
    TIRSetup_Geral irsetup;
    TSerialSetup_Geral serial;
    TCanais canais;
    bool operator==(const TModulosNome &) const = default;
};
using TModulosNome_Geral = QList<TModulosNome>;

struct TCModulosIR {
    QString mac;
    QString nome;
    int tipo = 0;
    TIRSetup_Geral irsetup;
    TSerialSetup_Geral serial;
    bool operator==(const TCModulosIR &) const = default;
};
using TCModulosIR_Geral = QList<TCModulosIR>;

struct TAgenda {
    int posicao = 0;
    int rtcmin = 0;
    int rtcseg = 0;
    int rtchora = 0;
    int rtcdsemana = 0;
    int rtcdmes = 0;
    int rtcmes = 0;
    int rtcano = 0;
    int rtccena = 0;
    int rtcseed = 0;
    QString rtcnome;
    bool operator==(const TAgenda &) const = default;
};
using TAgenda_Geral = QList<TAgenda>;

struct TModuloRTC {
    // The key IndexOfRtcModule matches exactly; with duplicate keys the first module in the list
    // wins, and a missing key gives -1.
    QString rtcmac;
    QString rtcnome;
    int rtctipo = 0;
    TAgenda_Geral agenda;
    bool operator==(const TModuloRTC &) const = default;
};
using TModuloRTC_Geral = QList<TModuloRTC>;

constexpr int FeedbackChannelCount = 8;
struct TModulosFeedBack {
    QString nome;
    // Value-initialised to all zeros, with exactly FeedbackChannelCount bytes; as quint8, each
    // value runs from 0 to 255.
    std::array<quint8, FeedbackChannelCount> valores{};
    bool operator==(const TModulosFeedBack &) const = default;
};
using TModulosFeedBackGeral = QList<TModulosFeedBack>;

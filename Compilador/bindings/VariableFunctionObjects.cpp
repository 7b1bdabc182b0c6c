#include "bindings/VariableFunctionObjects.h"

TComandos CommandObjectFrom(const TRComando &r)
{
    TComandos c;
    c.indice = r.indice;
    c.cmdtipo = r.cmdtipo;
    c.nome = r.nome;
    c.modulo = r.modulo;
    c.cena = r.cena;
    c.descricao = r.descricao;
    c.canal = r.canal;
    c.acao = r.acao;
    c.funcao = r.funcao;
    c.subfuncao = r.subfuncao;
    c.tipo = r.tipo;
    c.pnt = r.pnt;
    return c;
}

TRComando CommandRecordFrom(const TComandos &c)
{
    TRComando r;
    r.indice = c.indice;
    r.nome = c.nome;
    r.modulo = c.modulo;
    r.cena = c.cena;
    r.descricao = c.descricao;
    r.canal = c.canal;
    r.cmdtipo = c.cmdtipo;
    r.tipo = c.tipo;
    r.funcao = c.funcao;
    r.subfuncao = c.subfuncao;
    r.acao = c.acao;
    r.pnt = c.pnt;
    return r;
}

TMonitoramento MonitorObjectFrom(const TRMonitor &r)
{
    TMonitoramento m;
    m.indice = r.indice;
    m.nome = r.nome;
    m.modulo = r.modulo;
    m.tipo = r.tipo;
    m.canal = r.canal;
    m.ncanal = r.ncanal;
    m.funcao = r.funcao;
    m.subfuncao = r.subfuncao;
    m.textoon = r.textoon;
    m.textooff = r.textooff;
    return m;
}

TRMonitor MonitorRecordFrom(const TMonitoramento &m)
{
    TRMonitor r;
    r.indice = m.indice;
    r.nome = m.nome;
    r.modulo = m.modulo;
    r.tipo = m.tipo;
    r.canal = m.canal;
    r.ncanal = m.ncanal;
    r.funcao = m.funcao;
    r.subfuncao = m.subfuncao;
    r.textoon = m.textoon;
    r.textooff = m.textooff;
    return r;
}

bool IsBlankName(const QString &text)
{
    for (QChar ch : text)
        if (ch != QLatin1Char(' '))
            return false;
    return true;
}

#include "SampleProjectBuilder.h"

TFuncoes SampleAction(int acao, int pntcena, const QString &modulo, const QString &descricao)
{
    TFuncoes a;
    a.acao = acao;
    a.pntcena = pntcena;
    a.modulo = modulo;
    a.descricao = descricao;
    return a;
}

TFuncoes SampleDimmerAction()
{
    return TFuncoes{.funcao = 2, .subfuncao = 1, .modulo = QStringLiteral("Dimmer Cozinha"),
                    .descricao = QStringLiteral("Canal 1 a 50%"), .continuo = 1, .tipo = 201, .acao = 2};
}

SampleScreen::SampleScreen(const QString &name, int id)
{
    m_screen.nome = name;
    m_screen.indice = id;
}

SampleProjectBuilder SampleProjectBuilder::newProject(const QString &menuName)
{
    ProjectModel p;
    ResetProjectModel(p);
    p.menus[0].nome = menuName;
    return SampleProjectBuilder(p);
}

SampleProjectBuilder &SampleProjectBuilder::name(const QString &projectName)
{
    m_project.ProjectName = projectName;
    return *this;
}

SampleProjectBuilder &SampleProjectBuilder::objectSeed(int seed)
{
    m_project.ObjectSeed = seed;
    return *this;
}

SampleProjectBuilder &SampleProjectBuilder::screenSize(int width, int height)
{
    m_project.ScreenWidth = width;
    m_project.ScreenHeight = height;
    return *this;
}

SampleProjectBuilder &SampleProjectBuilder::menu(const QString &name)
{
    TMyMenu m;
    m.nome = name;
    m_project.menus.append(m);
    return *this;
}

SampleProjectBuilder &SampleProjectBuilder::screen(const TJanelas &screen)
{
    if (m_project.menus.isEmpty())
        menu({});
    m_project.menus.last().janelas.append(screen);
    return *this;
}

SampleProjectBuilder &SampleProjectBuilder::scene(const QString &name, int number, int seed)
{
    m_project.scenes.append(TCenas{name, number, seed});
    return *this;
}

SampleProjectBuilder &SampleProjectBuilder::sound(const QString &name, int index, const QString &file, int seed)
{
    m_project.sounds.append(TSom{name, index, file, seed});
    return *this;
}

SampleProjectBuilder &SampleProjectBuilder::module(const QString &mac, const QString &name, int typeCode)
{
    TModulosNome m;
    m.nomemac = mac;
    m.nomenome = name;
    m.nometipo = typeCode;
    m_project.modules.append(m);
    return *this;
}

SampleProjectBuilder &SampleProjectBuilder::commandClass(const QString &name, const TRComando_Geral &items, int index)
{
    m_project.commandClasses.append(TRClassComando{index, name, items});
    return *this;
}

SampleProjectBuilder &SampleProjectBuilder::monitorGroup(const QString &name, const TRMonitor_Geral &items, int index)
{
    m_project.monitorGroups.append(TRClassMonitor{index, name, items});
    return *this;
}

/*
 * Checks the editors behind command classes, command items, monitoring groups and the predefined
 * command picker, without any window. A VariableFunctionContext is built once from a sample
 * project of five modules and a clock module with a long agenda, and each editor gets its address
 * through setContext. Data-driven tests check when an item counts as complete and how duplicate
 * names mark classes and rows. They also check how the blank trailing row grows and shrinks under
 * editing steps, and what replicating the first row changes. Scripted tests walk an item editor
 * through kind, module, channel and action choices and check the codes and descriptions it writes.
 */
#include "ZentTest.h"
#include "SampleProjectBuilder.h"

#include "bindings/AutomationVocabulary.h"
#include "bindings/CommandClassEditor.h"
#include "bindings/CommandItemEditor.h"
#include "bindings/MonitorGroupEditor.h"
#include "bindings/PickLists.h"
#include "bindings/PredefinedCommandChoice.h"

// Needed so QTest data columns can carry these types through QFETCH.
Q_DECLARE_METATYPE(TComandos)
Q_DECLARE_METATYPE(TMonitoramento)

using namespace Qt::Literals::StringLiterals;

namespace {

// Only name and kind are set; every other field keeps its default, which the completeness cases
// then fill in part by part.
TComandos named(const QString &name, int kind)
{
    TComandos c;
    c.nome = name;
    c.cmdtipo = kind;
    return c;
}

// acao follows the kind, indice is fixed at 7, and tipo, subfuncao and pnt are -1; by default the
// record is a timing action with funcao 500, the values replication expects to see copied.
TRComando record(const QString &name, int kind = ActionTiming, int funcao = 500)
{
    TRComando r;
    r.nome = name;
    r.cmdtipo = kind;
    r.funcao = funcao;
    r.acao = kind;
    r.indice = 7;
    r.tipo = r.subfuncao = r.pnt = -1;
    return r;
}

// Reads the name in each row's editor item of one panel, in row order, the trailing row included.
QStringList rowNames(const CommandClassEditor &e, int panel)
{
    QStringList names;
    for (const CommandClassEditor::Row &r : e.panels()[panel].rows)
        names << r.editor.item.nome;
    return names;
}

} // namespace

class TestVariableFunctions : public QObject {
    Q_OBJECT

    VariableFunctionContext m_context;

    // Modules BB and EE share type code 103, so monitoringRows can switch between two relays of
    // one code; DD carries 801, the code the scheduler cases use.
    void setUpContext()
    {
        const ProjectModel p = SampleProjectBuilder::newProject()
                                   .module(u"AA"_s, u"Dimmer Sala"_s, 203)
                                   .module(u"BB"_s, u"Relé Portão"_s, 103)
                                   .module(u"CC"_s, u"Relé Jardim"_s, 105)
                                   .module(u"DD"_s, u"Relógio"_s, 801)
                                   .module(u"EE"_s, u"Relé Garagem"_s, 103)
                                   .project();
        m_context.menus = p.menus;
        m_context.modules = p.modules;
        TModuloRTC rtc;
        rtc.rtcmac = u"DD"_s;
        // The loop runs from 0 through 200, so the clock module DD gets 201 entries, all named
        // "Tarefa"; schedulerAndDelayItems then picks "Tarefa 200".
        for (int i = 0; i <= 200; ++i) {
            TAgenda a;
            a.rtcnome = u"Tarefa"_s;
            rtc.agenda << a;
        }
        m_context.rtcModules = {rtc};
        // Built from p.modules, the same list stored in the context above.
        m_context.individualModules = BuildIndividualModuleList(p.modules);
    }

private slots:
    // Runs once before the first test, so every test reads the same context.
    void initTestCase() { setUpContext(); }

    void completeness_data()
    {
        QTest::addColumn<TComandos>("item");
        QTest::addColumn<bool>("complete");
        // Takes the item by value, lets f change the copy and returns it, so each row starts from
        // a fresh named item.
        auto with = [](TComandos c, auto f) {
            f(c);
            return c;
        };
        // A name of only a space counts as complete even with no kind.
        QTest::newRow("blank name") << named(u" "_s, -1) << true;
        QTest::newRow("no kind") << named(u"Luz"_s, -1) << false;
        // The comma operator sets several fields in one statement.
        QTest::newRow("screen") << with(named(u"Luz"_s, 0), [](TComandos &c) { c.pnt = 3, c.funcao = 0, c.subfuncao = 1; })
                                << true;
        // Kind 0 with funcao but no pnt is incomplete.
        QTest::newRow("screen without screen") << with(named(u"Luz"_s, 0), [](TComandos &c) { c.funcao = 0; })
                                               << false;
        QTest::newRow("scene") << with(named(u"Luz"_s, 1), [](TComandos &c) { c.pnt = 4, c.cena = u"Noite"_s; })
                               << true;
        QTest::newRow("scene without name") << with(named(u"Luz"_s, 1), [](TComandos &c) { c.pnt = 4; }) << false;
        // Fields of a bound relay channel, shared by the next cases; without subfuncao the item is
        // still incomplete.
        auto relay = [](TComandos &c) {
            c.modulo = u"R"_s, c.tipo = 103, c.funcao = 2, c.canal = u"Canal 2"_s, c.descricao = u"R | Canal 2"_s;
        };
        QTest::newRow("relay without action") << with(named(u"Luz"_s, 2), relay) << false;
        QTest::newRow("relay with action")
            << with(named(u"Luz"_s, 2), [&](TComandos &c) { relay(c), c.subfuncao = 1; }) << true;
        // Kind 2 with function, action and description but no module is incomplete.
        QTest::newRow("individual without module")
            << with(named(u"Luz"_s, 2), [](TComandos &c) { c.funcao = 1, c.subfuncao = 1, c.descricao = u"x"_s; })
            << false;
        // The full relay binding with type code 503 in place of 103 is incomplete.
        QTest::newRow("individual on another family")
            << with(named(u"Luz"_s, 2), [&](TComandos &c) { relay(c), c.subfuncao = 1, c.tipo = 503; }) << false;
        // A module with code 801 and no schedule entry is incomplete.
        QTest::newRow("scheduler without schedule")
            << with(named(u"Luz"_s, 2), [](TComandos &c) { c.modulo = u"S"_s, c.tipo = 801, c.descricao = u"S"_s; })
            << false;
        // Code 901 with a function and a description is complete without subfuncao.
        QTest::newRow("ir function")
            << with(named(u"Luz"_s, 2), [](TComandos &c) { c.modulo = u"I"_s, c.tipo = 901, c.funcao = 3, c.descricao = u"I | f"_s; })
            << true;
        QTest::newRow("accelerometer without module")
            << with(named(u"Luz"_s, 3), [](TComandos &c) { c.funcao = 1, c.canal = u"c"_s, c.descricao = u"d"_s; })
            << false;
        // For kind 4, funcao 0 is a valid setting, while the unset item below is not.
        QTest::newRow("delay") << with(named(u"Luz"_s, 4), [](TComandos &c) { c.funcao = 0; }) << true;
        QTest::newRow("delay unset") << named(u"Luz"_s, 4) << false;
        // Kind 5 needs a description even with funcao and acao set.
        QTest::newRow("system without description")
            << with(named(u"Luz"_s, 5), [](TComandos &c) { c.funcao = 0, c.acao = 5; }) << false;
        // Kind 6 counts as complete with nothing but name and kind.
        QTest::newRow("sound without sound") << named(u"Luz"_s, 6) << true;
    }
    void completeness()
    {
        QFETCH(TComandos, item);
        QFETCH(bool, complete);
        // isComplete is static, so no context is set.
        QCOMPARE(CommandItemEditor::isComplete(item), complete);
    }

    void duplicatesAndStore_data()
    {
        // classes holds one name per class and items the row names of each class; stored is what
        // validate returns, classErrors each panel's erro flag, and firstClassRowErrors the erro
        // flag of each row in the first class.
        QTest::addColumn<QStringList>("classes");
        QTest::addColumn<QList<QStringList>>("items");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QList<bool>>("classErrors");
        QTest::addColumn<QList<bool>>("firstClassRowErrors");
        // Class names that differ only in case are not duplicates.
        QTest::newRow("names differing in case") << QStringList{u"Sala"_s, u"sala"_s}
                                                 << QList<QStringList>{{u"A"_s, u""_s}, {u"A"_s, u""_s}} << true
                                                 << QList<bool>{false, false} << QList<bool>{false, false};
        // Both classes with the same name are marked, while their rows are not.
        QTest::newRow("same class name") << QStringList{u"Sala"_s, u"Sala"_s}
                                         << QList<QStringList>{{u"A"_s, u""_s}, {u""_s}} << false
                                         << QList<bool>{true, true} << QList<bool>{false, false};
        // Two blank rows count as duplicates: the first is marked and the trailing one is not.
        QTest::newRow("two blank rows") << QStringList{u"Sala"_s} << QList<QStringList>{{u""_s, u""_s}} << false
                                        << QList<bool>{false} << QList<bool>{true, false};
        // Of the two rows named A, only the earlier one, row 0, is marked.
        QTest::newRow("same item name, earlier row marked")
            << QStringList{u"Sala"_s} << QList<QStringList>{{u"A"_s, u"B"_s, u"A"_s, u""_s}} << false
            << QList<bool>{false} << QList<bool>{true, false, false, false};
        // A class holding only its trailing row stores.
        QTest::newRow("only the trailing row") << QStringList{u"Sala"_s} << QList<QStringList>{{u""_s}} << true
                                               << QList<bool>{false} << QList<bool>{false};
    }
    void duplicatesAndStore()
    {
        QFETCH(QStringList, classes);
        QFETCH(QList<QStringList>, items);
        QFETCH(bool, stored);
        QFETCH(QList<bool>, classErrors);
        QFETCH(QList<bool>, firstClassRowErrors);
        TRClassComando_Geral records;
        // items[i] lists the rows of classes[i], each a timing record from record().
        for (int i = 0; i < classes.size(); ++i) {
            TRClassComando c;
            c.nome = classes[i];
            for (const QString &name : items[i])
                c.itens << record(name);
            records << c;
        }
        CommandClassEditor e;
        e.setContext(&m_context);
        e.build(records);
        // validate sets the marks read below and returns whether the records may be stored.
        QCOMPARE(e.validate(), stored);
        QList<bool> marks, rowMarks;
        for (const auto &p : e.panels())
            marks << p.erro;
        for (const auto &r : e.panels()[0].rows)
            rowMarks << r.erro;
        QCOMPARE(marks, classErrors);
        QCOMPARE(rowMarks, firstClassRowErrors);
        // records() is read only when validation passed.
        if (stored)
            QCOMPARE(e.records().size(), classes.size());
        if (stored)
            QCOMPARE(e.records()[0].itens.size(), items[0].size()); // the trailing row is stored too
    }

    // Each step on the panel, then the names its rows hold.
    void trailingRow_data()
    {
        // Steps are "type row text", "new", "deleteAll", "check row", "deleteSelected" and
        // "selectAll"; rows is the name each row holds afterwards.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("new class") << QStringList{} << QStringList{u""_s};
        QTest::newRow("typing into the only row") << QStringList{u"type 0 L"_s} << QStringList{u"L"_s, u""_s};
        // Editing row 0 again adds no row; naming row 1 adds one more.
        QTest::newRow("typing on") << QStringList{u"type 0 L"_s, u"type 0 Lu"_s, u"type 1 M"_s}
                                   << QStringList{u"Lu"_s, u"M"_s, u""_s};
        // A new item added while the only row is blank still adds a row.
        QTest::newRow("new item while blank") << QStringList{u"new"_s} << QStringList{u""_s, u""_s};
        // Deleting all items leaves one blank row.
        QTest::newRow("delete items keeps the last")
            << QStringList{u"type 0 A"_s, u"type 1 B"_s, u"deleteAll"_s} << QStringList{u""_s};
        // Row 2, the trailing row, is checked too but stays, while A goes.
        QTest::newRow("delete selected")
            << QStringList{u"type 0 A"_s, u"type 1 B"_s, u"check 0"_s, u"check 2"_s, u"deleteSelected"_s}
            << QStringList{u"B"_s, u""_s};
        QTest::newRow("select all leaves the last row")
            << QStringList{u"type 0 A"_s, u"selectAll"_s, u"deleteSelected"_s} << QStringList{u""_s};
    }
    void trailingRow()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, rows);
        CommandClassEditor e;
        e.setContext(&m_context);
        // A new class starts with one blank row; addClass returns the panel index the steps use.
        const int p = e.addClass(u"Sala"_s);
        for (const QString &step : steps) {
            const QStringList w = step.split(u' ');
            if (w[0] == u"type")
                e.nameChanged(p, w[1].toInt(), w.value(2));
            else if (w[0] == u"new")
                e.newItem(p);
            else if (w[0] == u"deleteAll")
                e.deleteItems(p);
            else if (w[0] == u"check")
                e.setChecked(p, w[1].toInt(), true);
            else if (w[0] == u"deleteSelected")
                e.deleteSelected(p);
            else if (w[0] == u"selectAll")
                e.selectAll(p, true);
        }
        QCOMPARE(rowNames(e, p), rows);
        // Every case expects Modificou set, the one with no steps included, so addClass alone sets
        // it.
        QVERIFY(e.Modificou);
    }

    void replication_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("funcao");
        // Row 0 is the source and keeps everything.
        QTest::newRow("source") << 0 << u"Espera"_s << int(ActionTiming) << 500;
        // Row 1 takes kind and funcao from row 0 but keeps its own name.
        QTest::newRow("named row keeps its name") << 1 << u"Cena"_s << int(ActionTiming) << 500;
        // Row 2 has no name, so it is named COPIA_ plus its indice, 12.
        QTest::newRow("unnamed row is named after its index") << 2 << u"COPIA_12"_s << int(ActionTiming) << 500;
        // The blank last row keeps its scene kind and funcao -1.
        QTest::newRow("trailing row untouched") << 3 << u""_s << int(ActionScene) << -1;
    }
    void replication()
    {
        QFETCH(int, row);
        QFETCH(QString, name);
        QFETCH(int, kind);
        QFETCH(int, funcao);
        TRComando unnamed = record(QString(), ActionScene, -1);
        // record() gives every row indice 7; this row gets 12, so its generated name is told apart
        // from the rest.
        unnamed.indice = 12;
        TRClassComando c;
        c.nome = u"Sala"_s;
        c.itens = {record(u"Espera"_s), record(u"Cena"_s, ActionScene, -1), unnamed, record(QString(), ActionScene, -1)};
        CommandClassEditor e;
        e.setContext(&m_context);
        e.build({c});
        // Building from records leaves Modificou unset.
        QVERIFY(!e.Modificou);
        e.replicateFirstRow(0);
        const TComandos &item = e.panels()[0].rows[row].editor.item;
        QCOMPARE(item.nome, name);
        QCOMPARE(item.cmdtipo, kind);
        QCOMPARE(item.funcao, funcao);
    }

    void relayAndDimmerItems()
    {
        CommandItemEditor e;
        e.setContext(&m_context);
        e.nameChanged(u"Luz"_s);
        // The kind is chosen by its text, with an index passed alongside.
        e.chooseKind(u"Individual"_s, 4);
        QCOMPARE(e.item.cmdtipo, int(ActionIndividual));
        QVERIFY(e.first().visible);
        // Choosing a relay module writes its type code 103 and shows the second editor, but not
        // yet the third.
        e.chooseFirst(u"Relé Portão"_s);
        QCOMPARE(e.item.tipo, 103);
        QVERIFY(e.second().visible);
        QVERIFY(!e.third().visible);
        e.chooseSecond(u"Canal 2"_s);
        e.chooseThird(u"Liga"_s);
        // Canal 2 gives funcao 2 and Liga gives subfuncao 1, and the description joins module,
        // channel and action with " | ".
        QCOMPARE(e.item.funcao, 2);
        QCOMPARE(e.item.subfuncao, 1);
        QCOMPARE(e.item.descricao, u"Relé Portão | Canal 2 | Liga"_s);
        QVERIFY(CommandItemEditor::isComplete(e.item));
        // Another relay keeps the channel and action.
        e.chooseFirst(u"Relé Jardim"_s);
        QCOMPARE(e.item.funcao, 2);
        QCOMPARE(e.item.subfuncao, 1);
        // A dimmer is another family: the relay's codes go.
        e.chooseFirst(u"Dimmer Sala"_s);
        QCOMPARE(e.item.funcao, -1);
        QCOMPARE(e.item.subfuncao, -1);
        QVERIFY(e.item.canal.isEmpty());
        QVERIFY(!CommandItemEditor::isComplete(e.item));
        e.chooseSecond(u"Canal 1"_s);
        e.chooseThird(u"Personalizado"_s);
        // "Personalizado" stores 100, writes " | Personalizar" at the end of the description and
        // shows the spin editor.
        QCOMPARE(e.item.subfuncao, 100);
        QVERIFY(e.item.descricao.endsWith(u" | Personalizar"_s));
        QVERIFY(e.spinEditor().visible);
        // The spin value replaces subfuncao.
        e.setSpinValue(40);
        QCOMPARE(e.item.subfuncao, 40);
        e.chooseThird(u"Aumenta"_s);
        // "Aumenta" stores 254 and hides the spin editor.
        QCOMPARE(e.item.subfuncao, 254);
        QVERIFY(!e.spinEditor().visible);
        // Shown again from the stored item it still reads "Aumenta".
        CommandItemEditor again;
        again.setContext(&m_context);
        // The new editor starts from the stored item alone.
        again.item = e.item;
        again.showKindEditors();
        // The third editor's selection is rebuilt from subfuncao 254.
        QCOMPARE(again.third().entries.value(again.third().selection).text, u"Aumenta"_s);
        QCOMPARE(again.item.subfuncao, 254);
        // Text that is no kind empties the item.
        again.chooseKind(u"Nada"_s, 9);
        QCOMPARE(again.item.cmdtipo, -1);
        QCOMPARE(again.item.tipo, -1);
        // The first editor no longer exists, rather than being only hidden.
        QVERIFY(!again.first().exists);
        QVERIFY(!CommandItemEditor::isComplete(again.item));
    }

    void schedulerAndDelayItems()
    {
        CommandItemEditor e;
        e.setContext(&m_context);
        e.nameChanged(u"Agenda"_s);
        e.chooseKind(u"Individual"_s, 0);
        // The clock module alone leaves the item incomplete until a schedule entry and an action
        // are chosen.
        e.chooseFirst(u"Relógio"_s);
        QVERIFY(!CommandItemEditor::isComplete(e.item));
        e.chooseSecond(u"Tarefa 200"_s);
        e.chooseThird(u"Liga Agendamento"_s);
        // The test expects codes 72 and 65 for this entry and action.
        QCOMPARE(e.item.funcao, 72);
        QCOMPARE(e.item.subfuncao, 65);
        QVERIFY(CommandItemEditor::isComplete(e.item));

        CommandItemEditor delay;
        delay.setContext(&m_context);
        delay.nameChanged(u"Espera"_s);
        delay.chooseKind(u"Temporização"_s, 0);
        QCOMPARE(delay.item.funcao, 0); // the spin's value when built
        QCOMPARE(delay.item.acao, int(ActionTiming));
        // A spin value of 20000 is written as funcao 10000, not as given.
        delay.setSpinValue(20000);
        QCOMPARE(delay.item.funcao, 10000);
    }

    void monitoringCompleteness_data()
    {
        QTest::addColumn<TMonitoramento>("item");
        QTest::addColumn<bool>("complete");
        TMonitoramento relay;
        // A relay with a module and type code but no channel is incomplete.
        relay.nome = u"Luz"_s, relay.modulo = u"R"_s, relay.tipo = 103;
        QTest::newRow("without channel") << relay << false;
        // canal and ncanal together complete it.
        relay.canal = u"Canal 1"_s, relay.ncanal = 1;
        QTest::newRow("relay channel") << relay << true;
        TMonitoramento other = relay;
        // The same binding with type code 801 is not complete.
        other.tipo = 801;
        QTest::newRow("scheduler") << other << false;
        // A default item with no name counts as complete.
        TMonitoramento blank;
        QTest::newRow("blank name") << blank << true;
    }
    void monitoringCompleteness()
    {
        QFETCH(TMonitoramento, item);
        QFETCH(bool, complete);
        QCOMPARE(MonitorGroupEditor::isComplete(item), complete);
    }

    // A monitoring row from its name to its channel, and the module changes
    // that keep or reset what it holds.
    void monitoringRows()
    {
        MonitorGroupEditor e;
        e.setContext(&m_context);
        const int p = e.addClass(u"Luzes"_s);
        // Each helper edits row 0 of panel p through e.change, since the test holds only const
        // references to the rows.
        const auto module = [&](const QString &name) { e.change(p, 0, [&](MonitorItemEditor &m) { m.chooseModule(name); }); };
        const auto channel = [&](const QString &name) { e.change(p, 0, [&](MonitorItemEditor &m) { m.chooseChannel(name); }); };
        // Naming the only row returns true and appends a trailing row, hence two rows.
        QVERIFY(e.nameChanged(p, 0, u"Sala"_s));
        QCOMPARE(e.panels()[p].rows.size(), 2);
        const MonitorItemEditor &row = e.panels()[p].rows[0].editor;
        const TMonitoramento &item = row.item;
        QVERIFY(row.module().visible);
        // The module list is in text order and leaves out Relógio, module DD with code 801.
        QCOMPARE(row.module().texts(),
                 (QStringList{u"Dimmer Sala"_s, u"Relé Garagem"_s, u"Relé Jardim"_s, u"Relé Portão"_s}));
        QVERIFY(!MonitorItemEditor::isComplete(item));

        module(u"Relé Portão"_s);
        QCOMPARE(item.tipo, 103);
        QVERIFY(row.textsVisible());
        // A relay shows the on and off texts and fills them with ON and OFF.
        QCOMPARE(item.textoon, u"ON"_s);
        QCOMPARE(item.textooff, u"OFF"_s);
        // Twelve channels, in text order.
        QCOMPARE(row.channel().texts().size(), 12);
        // Text order puts Canal 10 and Canal 11 before Canal 2.
        QCOMPARE(row.channel().texts().mid(0, 5),
                 (QStringList{u"Canal 0"_s, u"Canal 1"_s, u"Canal 10"_s, u"Canal 11"_s, u"Canal 2"_s}));
        channel(u"Canal 11"_s);
        // ncanal is the number taken from the channel's text.
        QCOMPARE(item.ncanal, 11);
        QVERIFY(MonitorItemEditor::isComplete(item));
        // A custom on text, so the next module change can show whether it is kept.
        e.change(p, 0, [](MonitorItemEditor &m) { m.setOnText(u"Aberto"_s); });

        // Another relay of the same type code keeps channel and texts.
        module(u"Relé Garagem"_s);
        QCOMPARE(item.canal, u"Canal 11"_s);
        QCOMPARE(item.ncanal, 11);
        QCOMPARE(item.textoon, u"Aberto"_s);
        // The selection follows the kept channel into the new channel list.
        QCOMPARE(row.channel().selection, row.channel().texts().indexOf(u"Canal 11"_s));
        // A dimmer empties the channel and resets the texts, which it hides.
        module(u"Dimmer Sala"_s);
        QCOMPARE(item.canal, QString());
        QCOMPARE(item.ncanal, -1);
        QCOMPARE(item.textoon, u"ON"_s);
        QVERIFY(!row.textsVisible());
        QVERIFY(!MonitorItemEditor::isComplete(item));

        // The replica copies the binding and names an unnamed row.
        channel(u"Canal 3"_s);
        // newItem adds a blank row before the trailing one, so row 1 is blank and row 2 is
        // trailing.
        e.newItem(p);
        e.replicateFirstRow(p);
        const TMonitoramento &copy = e.panels()[p].rows[1].editor.item;
        // The unnamed row is named COPIA_ plus its own indice.
        QCOMPARE(copy.nome, u"COPIA_"_s + QString::number(copy.indice));
        QCOMPARE(copy.modulo, u"Dimmer Sala"_s);
        QCOMPARE(copy.ncanal, 3);
        QCOMPARE(e.panels()[p].rows[2].editor.item.modulo, QString()); // the trailing row
    }

    // "Selecionar Todos" only marks rows, which are not stored: the command
    // editor marks every row but the last, the monitoring one inverts all.
    void selectAllMarksOnly()
    {
        CommandClassEditor commands;
        commands.setContext(&m_context);
        const int c = commands.addClass(u"Sala"_s);
        commands.nameChanged(c, 0, u"A"_s);
        // The rows are now A, a new blank row and the trailing row.
        commands.newItem(c);
        // Cleared so the check below sees only what selectAll does.
        commands.Modificou = false;
        commands.selectAll(c, true);
        // Every row but the last is marked.
        QCOMPARE((QList<bool>{commands.rowChecked(c, 0), commands.rowChecked(c, 1), commands.rowChecked(c, 2)}),
                 (QList<bool>{true, true, false}));
        QVERIFY(!commands.Modificou);

        MonitorGroupEditor monitor;
        monitor.setContext(&m_context);
        const int m = monitor.addClass(u"Luzes"_s);
        monitor.nameChanged(m, 0, u"A"_s);
        monitor.newItem(m);
        // Row 0 is checked first, so inverting unchecks it and checks the other two, the trailing
        // row included.
        monitor.setChecked(m, 0, true);
        monitor.Modificou = false;
        monitor.selectAll(m, true);
        QCOMPARE((QList<bool>{monitor.rowChecked(m, 0), monitor.rowChecked(m, 1), monitor.rowChecked(m, 2)}),
                 (QList<bool>{false, true, true}));
        QVERIFY(!monitor.Modificou);
    }

    void monitoringGroupsStoredAsRead()
    {
        TRMonitor bad; // named, but with no channel: it would not pass the checks
        bad.nome = u"Portão"_s;
        bad.tipo = 103;
        bad.ncanal = -1;
        // Two identical items that would fail the checks.
        const ProjectModel p = SampleProjectBuilder::newProject().monitorGroup(u"G"_s, {bad, bad}).project();
        MonitorGroupEditor e;
        // build is called with no context set.
        e.build(p.monitorGroups);
        // Only the texts the rows give empty ones change.
        TRClassMonitor_Geral expected = p.monitorGroups;
        for (TRMonitor &item : expected[0].itens)
            item.textoon = u"ON"_s, item.textooff = u"OFF"_s;
        QCOMPARE(e.records(), expected);
        QVERIFY(!e.Modificou);
        // Two named rows read give two rows: build adds no blank row here.
        QCOMPARE(e.panels().value(0).rows.size(), 2);
    }

    // After a class change the reference comes from the remembered names.
    void pickerAfterClassChange()
    {
        const ProjectModel p = SampleProjectBuilder::newProject()
                                   .commandClass(u"Sala"_s, {record(u"Luz"_s), record(QString())})
                                   .commandClass(u"Quarto"_s, {record(u"Luz"_s), record(QString())})
                                   .project();
        // Takes the class records; choices are then made by name.
        PredefinedCommandChoice c;
        c.setClasses(p.commandClasses);
        c.chooseClass(u"Sala"_s);
        c.chooseItem(u"Luz"_s);
        // Changing class keeps the remembered item name Luz, which Quarto also has.
        c.chooseClass(u"Quarto"_s);
        TFuncoes action;
        QString why;
        // confirm takes the class name and fills action, and why gets the reason when it fails.
        QVERIFY(c.confirm(u"Quarto"_s, QString(), action, &why));
        QCOMPARE(action.descricao, u"Quarto | Luz"_s);
        // The blank trailing item is listed but never makes "Class | ".
        c.chooseItem(QString());
        // The blank trailing item can be chosen, but confirm refuses it and reports ItemNotice.
        QVERIFY(!c.confirm(u"Quarto"_s, QString(), action, &why));
        QCOMPARE(why, PredefinedCommandChoice::ItemNotice);
    }
};

ZENT_TEST_MAIN_CORE(TestVariableFunctions)
#include "tst_variablefunctions.moc"

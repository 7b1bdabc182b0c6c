/*
 * Tests copy and paste in the screen designer through the register bound to the fixture's stage,
 * mostly with a MemoryClipboard. A copied selection becomes one block: a little-endian 32-bit
 * length of the rest, then a stream starting with "TPF0", ending in a zero byte. Pasting reads
 * that block back as new controls named PNGButtonN. Controls lying wholly outside the stage are
 * pulled back inside, and OnControlCreate runs only once events are processed. A pasted control
 * writes the same record as its original. Damaged, cut or random blocks paste nothing beyond what
 * the block holds, and each failure emits PasteFailed.
 */
#include "ZentTest.h"

#include "DesignFixture.h"
#include "DressedFeedbackControls.h"
#include "EditingDoubles.h"

#include "controls/widgets/ComponentStream.h"
#include "controls/widgets/ControlFactory.h"
#include "designer/widgets/DsnList.h"

#include <QClipboard>
#include <QtEndian>
#include <QMimeData>
#include <QRandomGenerator>
#include <QSignalSpy>

namespace {

// What the screen editor does before a paste: the stage becomes the only
// selected control, so the paste goes into it.
void pasteIntoTheStage(DesignFixture &f)
{
    // Runs before each paste and sends a SelectControl event for the stage, making it the sole
    // selection and thus the container. It captures the fixture by reference, so the fixture must
    // outlive the hook.
    f.stage->OnPasteAntes = [&f] {
        TDsnEvent selectStage(TDsnEventType::SelectControl, f.stage);
        QApplication::sendEvent(f.stage, &selectStage);
    };
}

QList<TPNGButton *> buttons(const DesignFixture &f)
{
    // Direct children only, so the count covers the fixture's three buttons plus any added or
    // pasted on the stage.
    return f.stage->findChildren<TPNGButton *>(Qt::FindDirectChildrenOnly);
}

QStringList placed(const QList<QWidget *> &controls)
{
    QStringList out;
    for (const QWidget *c : controls) {
        const QRect g = c->geometry();
        out << QStringLiteral("%1 %2,%3 %4x%5").arg(c->objectName()).arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
    }
    return out;
}

QByteArray record(const TScreenControl *control)
{
    QByteArray bytes;
    // Both records use the fixed name "same", so a copy and its original, whose object names
    // differ, can be compared byte for byte.
    TComponentWriter writer(&bytes);
    writer.WriteComponent(control, QStringLiteral("same"));
    return bytes;
}

} // namespace

class TestClipboard : public QObject {
    Q_OBJECT
private slots:
    void copyThenPasteTwice()
    {
        DesignFixture f;
        MemoryClipboard clipboard;
        f.reg->SetClipboard(&clipboard);
        // All three are extra originals; with b1, four controls are copied. far lies wholly to the
        // right of the 400-wide stage.
        auto *far = f.button(QStringLiteral("far"), QRect(450, 20, 40, 30));   // left past the stage's width
        auto *low = f.button(QStringLiteral("low"), QRect(-20, 320, 40, 30));  // left negative, top past the height
        auto *half = f.button(QStringLiteral("half"), QRect(380, 280, 40, 30)); // partly outside: stays
        f.reg->SetActive(true);
        pasteIntoTheStage(f);
        QStringList created;
        f.stage->OnControlCreate = [&](QObject *, QWidget *c) { created << c->objectName(); };
        f.select({f.b1, far, low, half});
        QTest::keyClick(f.stage, Qt::Key_C, Qt::ControlModifier);

        const QByteArray block = clipboard.Data(QStringLiteral("Dsn_ClipboardFormat"));
        QVERIFY(block.size() > 4);
        // The first four bytes hold the length of the rest, so a 100-byte block starts with 96.
        QCOMPARE(qFromLittleEndian<qint32>(block.constData()), block.size() - 4);
        QVERIFY(block.mid(4).startsWith("TPF0"));
        QVERIFY(block.endsWith('\0'));

        // Copies are named in order PNGButton1..4. far at 450,20 becomes 400-40 = 360,20, and low
        // at -20,320 becomes 0,300-30 = 270. half overlaps the stage and keeps 380,280.
        QTest::keyClick(f.stage, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(placed(f.reg->Selection()),
                 (QStringList{"PNGButton1 10,10 40x30", "PNGButton2 360,20 40x30", "PNGButton3 0,270 40x30",
                              "PNGButton4 380,280 40x30"}));
        // A second paste lands at the same positions, not offset, and the names continue at 5.
        QTest::keyClick(f.stage, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(placed(f.reg->Selection()),
                 (QStringList{"PNGButton5 10,10 40x30", "PNGButton6 360,20 40x30", "PNGButton7 0,270 40x30",
                              "PNGButton8 380,280 40x30"}));
        // 3 fixture buttons + 3 added = 6 originals, plus 8 copies.
        QCOMPARE(buttons(f).size(), 6 + 8);
        // OnControlCreate has not run during the pastes; it runs only after events are processed,
        // in paste order.
        QVERIFY(created.isEmpty());
        QCoreApplication::processEvents();
        QCOMPARE(created, (QStringList{"PNGButton1", "PNGButton2", "PNGButton3", "PNGButton4", "PNGButton5",
                                       "PNGButton6", "PNGButton7", "PNGButton8"}));
        QCOMPARE(far->pos(), QPoint(450, 20)); // the originals stay where they are
    }

    void pasteKeepsEveryPropertyAndBinding()
    {
        DesignFixture f;
        MemoryClipboard clipboard;
        f.reg->SetClipboard(&clipboard);
        f.b1->SetCaption(QStringLiteral("Cena noite"));
        f.b1->SetButtonLayout(TPNGButtonLayout::Fundo);
        f.b1->SetButtonStyle(TPNGButtonStyle::Transparente);
        QImage image(5, 5, QImage::Format_ARGB32);
        image.fill(QColor(1, 2, 3, 200));
        f.b1->SetImageNormal(image);
        f.b1->SetImagemP(QStringLiteral("noite.png"));
        f.b1->SetColor(0x000A0B0C);
        f.b1->SetFontType(QStringLiteral("Arial"));
        f.b1->SetFontSize(-12);
        f.b1->SetComando(TAcao::Cena);
        f.b1->SetPntCena(12);
        f.b1->SetTipo(0);
        f.b1->SetDescricao(QStringLiteral("Noite"));
        TFuncoes action;
        action.acao = 1;
        action.pntcena = 12;
        f.b1->SetZentFuncoes({action});
        f.reg->SetActive(true);
        pasteIntoTheStage(f);
        f.select({f.b1});
        QTest::keyClick(f.stage, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(f.stage, Qt::Key_V, Qt::ControlModifier);
        auto *copy = qobject_cast<TPNGButton *>(f.reg->Selection().value(0));
        QVERIFY(copy);
        QVERIFY(copy != f.b1);
        QCOMPARE(copy->Comando(), TAcao::Cena);
        QCOMPARE(copy->PntCena(), 12);
        QCOMPARE(copy->Tipo(), 0);
        // Funcao was never set, and the copy keeps -1.
        QCOMPARE(copy->Funcao(), -1);
        QCOMPARE(copy->Descricao(), QStringLiteral("Noite"));
        QCOMPARE(copy->ZentFuncoes(), f.b1->ZentFuncoes());
        QCOMPARE(copy->Funcoes(), QStringLiteral("1 ação definida"));
        QCOMPARE(record(copy).toHex(), record(f.b1).toHex());
    }

    // A pasted control of each class writes the same record as its original.
    void pasteKeepsEveryControlClass_data()
    {
        QTest::addColumn<QByteArray>("className");
        QTest::newRow("feedback button") << QByteArray("TPNGFeedBack");
        QTest::newRow("slider") << QByteArray("TFeedBackTrackBar");
    }

    void pasteKeepsEveryControlClass()
    {
        QFETCH(QByteArray, className);
        DesignFixture f;
        MemoryClipboard clipboard;
        f.reg->SetClipboard(&clipboard);
        // The control is made by class name on the stage and dressed by the shared test helpers.
        TScreenControl *original = CreateScreenControl(className, f.stage);
        QVERIFY(original);
        if (auto *button = qobject_cast<TPNGFeedBack *>(original))
            zenttest::DressFeedbackButton(*button);
        if (auto *slider = qobject_cast<TFeedBackTrackBar *>(original))
            zenttest::DressSlider(*slider);
        original->show();
        QCoreApplication::processEvents();
        f.reg->SetActive(true);
        pasteIntoTheStage(f);
        f.select({original});
        QTest::keyClick(f.stage, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(f.stage, Qt::Key_V, Qt::ControlModifier);
        auto *copy = qobject_cast<TScreenControl *>(f.reg->Selection().value(0));
        QVERIFY(copy);
        QVERIFY(copy != original);
        QCOMPARE(ScreenControlClassName(copy), className);
        // Lets queued work from the paste run before the copy's record is taken.
        QCoreApplication::processEvents();
        QCOMPARE(record(copy).toHex(), record(original).toHex());
    }

    void pasteNeedsAContainerOrNothingSelected()
    {
        DesignFixture f;
        MemoryClipboard clipboard;
        f.reg->SetClipboard(&clipboard);
        f.reg->SetActive(true);
        // Nothing is selected before a first select, so paste is not allowed yet.
        QVERIFY(!f.reg->CanPaste()); // no selection yet
        f.select({f.b1});
        f.reg->CopyToClipboard();
        QVERIFY(!f.reg->CanPaste()); // a push button holds no controls
        // Not allowed, so the paste adds nothing and the selection stays b1; with b1 and b2
        // selected, it also adds nothing.
        f.reg->PasteFromClipboard();
        QCOMPARE(f.selection(), QStringList{"b1"});
        f.select({f.b1, f.b2});
        f.reg->PasteFromClipboard();
        QCOMPARE(f.selection(), (QStringList{"b1", "b2"}));
        QCOMPARE(buttons(f).size(), 3);
        f.select({});
        QVERIFY(f.reg->CanPaste());
        // With no hook, an empty selection still pastes onto the stage, giving PNGButton1.
        f.reg->PasteFromClipboard();
        QCOMPARE(f.selection(), QStringList{"PNGButton1"});
        clipboard.formats.clear();
        f.select({});
        // With the clipboard format gone, paste is refused even with an empty selection.
        QVERIFY(!f.reg->CanPaste());
    }

    void theApplicationClipboardServesByDefault()
    {
        DesignFixture f;
        // No SetClipboard is called here, so the register uses the application clipboard. It is
        // cleared before and after, so other tests do not see the block.
        QGuiApplication::clipboard()->clear();
        f.reg->SetActive(true);
        f.select({f.b2});
        f.reg->CopyToClipboard();
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data && data->hasFormat(QStringLiteral("Dsn_ClipboardFormat")));
        f.select({});
        f.reg->PasteFromClipboard();
        // The copy of b2 keeps its 100,10 place, since it lies inside the stage.
        QCOMPARE(placed(f.reg->Selection()), QStringList{"PNGButton1 100,10 40x30"});
        QGuiApplication::clipboard()->clear();
    }

    void badBlocksPasteNothingAndAreReported_data()
    {
        // Each row breaks the block in the way its name says; the length field is little-endian,
        // as copyThenPasteTwice checks.
        QTest::addColumn<QByteArray>("block");
        QTest::newRow("no header") << QByteArray("\x01\x00", 2);
        QTest::newRow("negative length") << QByteArray("\xff\xff\xff\xff" "TPF0", 8);
        QTest::newRow("length past the data") << QByteArray("\x10\x00\x00\x00" "TPF0", 8);
        QTest::newRow("no signature") << QByteArray("\x05\x00\x00\x00" "XPF0\x00", 9);
        QTest::newRow("no list end") << QByteArray("\x04\x00\x00\x00" "TPF0", 8);
        QTest::newRow("unknown value type")
            << QByteArray("\x17\x00\x00\x00" "TPF0\x0aTPNGButton\x01" "b\x01X\x63\x00\x00\x00", 27);
        QTest::newRow("unknown class") << QByteArray("\x10\x00\x00\x00" "TPF0\x06TForm1\x01" "f\x00\x00\x00", 20);
    }

    void badBlocksPasteNothingAndAreReported()
    {
        QFETCH(QByteArray, block);
        DesignFixture f;
        MemoryClipboard clipboard;
        clipboard.SetData(QStringLiteral("Dsn_ClipboardFormat"), block);
        f.reg->SetClipboard(&clipboard);
        f.reg->SetActive(true);
        QSignalSpy failed(f.reg.get(), &TDsnRegister::PasteFailed);
        f.select({});
        f.reg->PasteFromClipboard();
        // Each bad block gives exactly one PasteFailed with a non-empty message, adds no button
        // and selects nothing.
        QCOMPARE(int(failed.size()), 1);
        QVERIFY(!failed.first().first().toString().isEmpty());
        QCOMPARE(buttons(f).size(), 3);
        QVERIFY(f.selection().isEmpty());
    }

    void bytesAfterTheStatedLengthAreIgnored()
    {
        DesignFixture f;
        MemoryClipboard clipboard;
        f.reg->SetClipboard(&clipboard);
        f.reg->SetActive(true);
        f.select({f.b1});
        f.reg->CopyToClipboard();
        // Twelve bytes past the stated length are not read, so the paste still succeeds.
        clipboard.formats[QStringLiteral("Dsn_ClipboardFormat")].append(QByteArray(12, '\x7f'));
        f.select({});
        f.reg->PasteFromClipboard();
        QCOMPARE(f.selection(), QStringList{"PNGButton1"});
    }

    // Blocks cut short, damaged or made of noise never crash the reader nor
    // make it read past the block; a block cut short pastes nothing.
    void randomAndTruncatedBlocks()
    {
        DesignFixture f;
        MemoryClipboard clipboard;
        f.reg->SetClipboard(&clipboard);
        f.b1->SetCaption(QStringLiteral("Ação"));
        f.b1->SetZentFuncoes({TFuncoes{1, 2, 3, QStringLiteral("m"), QStringLiteral("d"), 1, 101, 2}});
        QImage image(4, 4, QImage::Format_ARGB32);
        image.fill(Qt::red);
        f.b2->SetImageNormal(image);
        f.reg->SetActive(true);
        QSignalSpy failed(f.reg.get(), &TDsnRegister::PasteFailed);
        f.select({f.b1, f.b2});
        f.reg->CopyToClipboard();
        const QByteArray block = clipboard.Data(QStringLiteral("Dsn_ClipboardFormat"));
        const QByteArray stream = block.mid(4);

        // Pastes one block and returns how many controls came out. The selection is cleared before
        // the pasted controls are deleted, so it no longer refers to them, and each round starts
        // from the three fixture buttons.
        auto paste = [&](const QByteArray &data) {
            clipboard.SetData(QStringLiteral("Dsn_ClipboardFormat"), data);
            f.select({});
            f.reg->PasteFromClipboard();
            const QList<QWidget *> pasted = f.reg->Selection();
            f.select({});
            qDeleteAll(pasted);
            return pasted.size();
        };

        // Every prefix shorter than the whole block fails once and pastes nothing.
        for (qsizetype length = 0; length < block.size(); ++length) {
            const int before = int(failed.size());
            QCOMPARE(paste(block.left(length)), 0);
            QCOMPARE(int(failed.size()), before + 1);
        }
        // Here each cut stream gets a header with a matching length, so it is the stream itself
        // that ends early.
        for (qsizetype length = 0; length < stream.size(); ++length) {
            const int before = int(failed.size());
            QCOMPARE(paste(MakeClipboardBlock(stream.left(length))), 0);
            QCOMPARE(int(failed.size()), before + 1);
        }

        // A fixed seed makes the 1500 damaged and 500 noise rounds repeatable.
        QRandomGenerator random(20261212);
        for (int round = 0; round < 1500; ++round) {
            QByteArray damaged = block;
            const int changes = 1 + int(random.bounded(4));
            for (int i = 0; i < changes; ++i)
                damaged[qsizetype(random.bounded(int(damaged.size())))] = char(random.bounded(256));
            // One to four random bytes are changed; at most the two copied controls may come out.
            QVERIFY(paste(damaged) <= 2);
        }
        for (int round = 0; round < 500; ++round) {
            // Noise is 0 to 63 bytes. Odd rounds wrap it as "TPF0" plus noise in a valid header,
            // so the stream reader sees it too.
            QByteArray noise(qsizetype(random.bounded(64)), Qt::Uninitialized);
            for (char &c : noise)
                c = char(random.bounded(256));
            if (round % 2)
                noise = MakeClipboardBlock("TPF0" + noise);
            QVERIFY(paste(noise) <= 2);
        }
        // All pasted controls were deleted, leaving the fixture's three buttons.
        QCOMPARE(buttons(f).size(), 3);
    }
};

ZENT_TEST_MAIN_GUI(TestClipboard)
#include "tst_clipboard.moc"

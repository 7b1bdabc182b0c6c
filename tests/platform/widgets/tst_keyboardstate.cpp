/*
 * Tests KeyboardStatePanel without a real keyboard: key codes go into keyPressed, and the lock
 * flags and label texts are read back. Each lock key flips only its own flag, another key leaves
 * all three flags as they were, and Insert swaps the insert label between INS and OVR.
 */
#include "ZentTest.h"

#include "platform/widgets/KeyboardStatePanel.h"

class TestKeyboardState : public QObject {
    Q_OBJECT
private slots:
    void startsWithLocksOffAndInsert();
    void lockKeysToggle();
    void insertKeySwitchesToOverwriteAndBack();
};

void TestKeyboardState::startsWithLocksOffAndInsert()
{
    KeyboardStatePanel panel;
    // The labels read CAPS, NUM, SCRL and INS while every lock is off.
    QCOMPARE(panel.capsText(), QStringLiteral("CAPS"));
    QCOMPARE(panel.numText(), QStringLiteral("NUM"));
    QCOMPARE(panel.scrollText(), QStringLiteral("SCRL"));
    QCOMPARE(panel.insertText(), QStringLiteral("INS"));
    QVERIFY(!panel.capsLock() && !panel.numLock() && !panel.scrollLock());
}

void TestKeyboardState::lockKeysToggle()
{
    KeyboardStatePanel panel;
    panel.keyPressed(Qt::Key_CapsLock);
    panel.keyPressed(Qt::Key_NumLock);
    // NumLock pressed twice is off again, and Key_A must leave the flags as they were.
    panel.keyPressed(Qt::Key_NumLock);
    panel.keyPressed(Qt::Key_ScrollLock);
    panel.keyPressed(Qt::Key_A);
    QVERIFY(panel.capsLock());
    QVERIFY(!panel.numLock());
    QVERIFY(panel.scrollLock());
}

void TestKeyboardState::insertKeySwitchesToOverwriteAndBack()
{
    KeyboardStatePanel panel;
    panel.keyPressed(Qt::Key_Insert);
    QCOMPARE(panel.insertText(), QStringLiteral("OVR"));
    panel.keyPressed(Qt::Key_Insert);
    QCOMPARE(panel.insertText(), QStringLiteral("INS"));
}

ZENT_TEST_MAIN_GUI(TestKeyboardState)
#include "tst_keyboardstate.moc"

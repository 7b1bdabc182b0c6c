#pragma once

#include "controls/widgets/PNGButton.h"
#include "designer/widgets/DsnList.h"
#include "designer/widgets/DsnMlRegister.h"
#include "designer/widgets/DsnStage.h"

#include <QTest>
#include <QWidget>

#include <memory>

// A shown window with a 400 x 300 stage, three push buttons on it and a
// program register bound to the stage, switched on when asked. Every stage
// event is written to log.
struct DesignFixture {
    enum Start { RegisterOff, RegisterOn };

    QWidget window;
    TDsnStage *stage;
    TPNGButton *b1;
    TPNGButton *b2;
    TPNGButton *b3;
    std::unique_ptr<TDsnDpRegister> reg;
    QStringList log;

    explicit DesignFixture(Start start = RegisterOff)
    {
        window.resize(420, 320);
        stage = new TDsnStage(&window);
        stage->setGeometry(10, 10, 400, 300);
        b1 = button(QStringLiteral("b1"), QRect(10, 10, 40, 30));
        b2 = button(QStringLiteral("b2"), QRect(100, 10, 40, 30));
        b3 = button(QStringLiteral("b3"), QRect(10, 100, 40, 30));
        reg = std::make_unique<TDsnDpRegister>(&window);
        reg->SetDsnStage(stage);

        stage->OnSelectQuery = [this](QObject *, QWidget *c, TSelectAccept &) { log << "select:" + name(c); };
        stage->OnMoveQuery = [this](QObject *, QWidget *c, bool &) { log << "move:" + name(c); };
        stage->OnBeforeMove = [this](QObject *) { log << QStringLiteral("before"); };
        stage->OnAfterMove = [this](QObject *) { log << QStringLiteral("after"); };

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (start == RegisterOn)
            reg->SetActive(true);
    }

    TPNGButton *button(const QString &objectName, const QRect &bounds)
    {
        auto *b = new TPNGButton(stage);
        b->setObjectName(objectName);
        b->setGeometry(bounds);
        b->show();
        return b;
    }

    static QString name(const QWidget *w)
    {
        if (!w)
            return QStringLiteral("-");
        return qobject_cast<const TDsnStage *>(w) ? QStringLiteral("stage") : w->objectName();
    }

    // A click on b1, then b2 added with Shift: both selected as a person
    // selects them.
    void clickB1ThenShiftB2()
    {
        QTest::mouseClick(stage, Qt::LeftButton, {}, QPoint(30, 20));
        QTest::mouseClick(stage, Qt::LeftButton, Qt::ShiftModifier, QPoint(110, 20));
    }

    // b1 taken at (20, 20) and held at (37, 45): a drag not yet ended.
    void holdB1MidDrag()
    {
        QTest::mousePress(stage, Qt::LeftButton, {}, QPoint(20, 20));
        QTest::mouseMove(stage, QPoint(37, 45));
    }

    // Makes the given controls the selection, as selecting from code does.
    void select(const QList<QWidget *> &controls)
    {
        TTargetList *list = reg->EnsureTargetList();
        list->Clear();
        for (QWidget *c : controls)
            list->Add(c);
        list->Update();
    }

    QStringList selection() const
    {
        QStringList names;
        for (QWidget *w : reg->Selection())
            names << name(w);
        return names;
    }
};

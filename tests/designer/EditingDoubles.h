#pragma once

#include "controls/widgets/PNGButton.h"
#include "designer/DsnClipboard.h"
#include "designer/widgets/DsnLinks.h"

#include <QMap>

// A clipboard of its own per test.
class MemoryClipboard : public TDsnClipboard {
public:
    QMap<QString, QByteArray> formats;
    bool HasFormat(const QString &format) const override { return formats.contains(format); }
    QByteArray Data(const QString &format) const override { return formats.value(format); }
    void SetData(const QString &format, const QByteArray &data) override { formats = {{format, data}}; }
};

// A palette whose push-button prototype can be armed; the prototype lies in
// a window of its own, as on the palette window.
class PrototypePalette : public TCustomCmpPlt {
public:
    QWidget deposit;
    TPNGButton *prototype;
    QWidget *armed = nullptr;
    QStringList calls;

    PrototypePalette()
    {
        prototype = new TPNGButton(&deposit);
        prototype->setObjectName(QStringLiteral("Dpst_TPNGButton"));
        prototype->setGeometry(0, 0, 9, 50);
    }
    void SetActive(bool active) override { calls << (active ? "on" : "off"); }
    QWidget *GetArmed() const override { return armed; }
    void Arm(QWidget *p) override { armed = p; }
    void SetArrow(QAbstractButton *) override {}
    void PressArrow() override { calls << QStringLiteral("arrow"); }
};

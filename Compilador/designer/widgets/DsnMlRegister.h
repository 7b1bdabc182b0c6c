#pragma once

#include "designer/widgets/DsnRegister.h"

class QPainter;

// The multi-selection register: Shift-click toggles a control in the
// selection, a drag on the empty stage or with Ctrl held draws a rubber band
// that selects every control it touches, and the right button never selects
// the stage. It raises no OnFreeSelectQuery.
class TDsnMlRegister : public TDsnRegister {
    Q_OBJECT
public:
    explicit TDsnMlRegister(QObject *owner = nullptr);
    ~TDsnMlRegister() override;

    void SetActive(bool active) override;
    void AgentMouseDown(QWidget *agentControl, QWidget *hit, TShiftState shift, QPoint point) override;
    void AgentMouseMove(QWidget *agentControl, QPoint point, TShiftState shift) override;
    void AgentMouseUp(QWidget *agentControl, QPoint point, TShiftState shift) override;

protected:
    bool MultiSelection() const override { return true; }

    virtual void BandBegin(QWidget *agentControl, QPoint point);
    virtual void BandMove(QWidget *agentControl, QPoint point);
    virtual void BandEnd(QWidget *agentControl, QPoint point);
    virtual std::unique_ptr<TMultiShape> CreateBandShape();

private:
    std::unique_ptr<TMultiShape> m_band;
    QPointer<QWidget> m_bandContainer;
    QPoint m_bandStart;
};

// Shows a multi-selection by grey corner marks instead of handle sets: the
// marks are painted on the stage's overlay while two or more controls are
// selected.
class TDsnGrRegister : public TDsnMlRegister {
    Q_OBJECT
public:
    using TDsnMlRegister::TDsnMlRegister;

    void SetActive(bool active) override;
    void HandlesShown() override;
    // Whether the grey marks of a multi-selection are painted.
    bool MarksShown() const { return m_marksShown; }
    // Four grey 6 x 6 squares inside the corners of every selected control.
    void PaintMarks(QPainter &painter) const;

protected:
    std::unique_ptr<TMultiHandler> CreateHandler() override;

private:
    void SetMarksShown(bool shown);

    bool m_marksShown = false;
};

// The register of the program's windows: eight grab handles instead of four.
class TDsnDpRegister : public TDsnGrRegister {
    Q_OBJECT
public:
    using TDsnGrRegister::TDsnGrRegister;

protected:
    std::unique_ptr<TMultiHandler> CreateHandler() override;
};

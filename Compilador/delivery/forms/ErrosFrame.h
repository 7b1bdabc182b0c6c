#pragma once

#include "delivery/ProjectVerification.h"

#include <QFrame>
#include <QList>
#include <QScrollArea>

class ElidedLabel;
class QLabel;
class QPushButton;
class QVBoxLayout;

// One problem as a row of the verification window: its severity word, its
// sentence and the button that opens the screen it lies on.
class TItemLogErro : public QFrame {
    Q_OBJECT
public:
    static constexpr int RowHeight = 24;

    TItemLogErro(const TLogError &problem, const ProblemText &text, QWidget *parent = nullptr);

    const TLogError &Problem() const { return m_problem; }
    QLabel *SeverityLabel() const { return m_severity; }
    ElidedLabel *MessageLabel() const { return m_message; }
    QPushButton *GoToErrorButton() const { return m_goTo; }

    // "Ir para o erro".
    void GoToError();

    // The font colour of a severity word.
    static QColor SeverityColor(int severity);

signals:
    void GoToErrorRequested(const TLogError &problem);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void LayOutParts();

    TLogError m_problem;
    QLabel *m_severity;
    ElidedLabel *m_message;
    QPushButton *m_goTo;
};

// The white list of problem rows in the lower part of the verification
// window, top-aligned in the order added.
class TErrosFrame : public QScrollArea {
    Q_OBJECT
public:
    explicit TErrosFrame(QWidget *parent = nullptr);

    TItemLogErro *AddRow(const TLogError &problem, const ProblemText &text);
    void ClearRows();
    const QList<TItemLogErro *> &Rows() const { return m_rows; }

signals:
    void GoToErrorRequested(const TLogError &problem);

private:
    QWidget *m_content;
    QVBoxLayout *m_layout;
    QList<TItemLogErro *> m_rows;
};

#pragma once

#include "designer/widgets/DsnLinks.h"

#include <QList>
#include <QPointer>
#include <QToolButton>

class QButtonGroup;
class TDsnButton;

// The component palette: toggle buttons of one group, one per kind of
// control plus an arrow for plain selecting. A kind's button arms its
// prototype for the next creation on a design stage; the register returns
// the palette to its arrow once a creation ends.
class TDsnPanel : public TCustomCmpPlt {
    Q_OBJECT
    Q_PROPERTY(int BtnWidth READ BtnWidth WRITE SetBtnWidth)
    Q_PROPERTY(int BtnHeight READ BtnHeight WRITE SetBtnHeight)
    Q_PROPERTY(bool BtnCaption READ BtnCaption WRITE SetBtnCaption)
public:
    // Every palette button joins this group, so exactly one of them is down.
    static constexpr int GroupIndex = 2301;
    static constexpr int CellSize = 41; // a 40-pixel button and its gap

    explicit TDsnPanel(QWidget *parent = nullptr);
    ~TDsnPanel() override;

    int BtnWidth() const { return m_btnWidth; }
    void SetBtnWidth(int width) { m_btnWidth = width; }
    int BtnHeight() const { return m_btnHeight; }
    void SetBtnHeight(int height) { m_btnHeight = height; }
    bool BtnCaption() const { return m_btnCaption; }
    void SetBtnCaption(bool on) { m_btnCaption = on; }

    // Where the buttons look their prototypes up at switch-on: the palette's
    // window unless an owner is given.
    QObject *PrototypeOwner() const;
    void SetPrototypeOwner(QObject *owner) { m_owner = owner; }

    const QList<TDsnButton *> &DsnButtons() const { return m_dsnButtons; }
    bool Active() const { return m_active; }
    QAbstractButton *Arrow() const { return m_arrow; }

    // On: the arrow goes down, every button binds its prototype and all are
    // enabled. Off: all are disabled; the prototypes stay bound.
    void SetActive(bool active) override;
    QWidget *GetArmed() const override { return m_armed; }
    // The arrow button or null disarms; any other component is armed.
    void Arm(QWidget *prototype) override;
    // Keeps a non-null arrow; an arrow of the palette's own kind is linked
    // back to this palette.
    void SetArrow(QAbstractButton *arrow) override;
    void PressArrow() override;

    // Puts button in the palette's single group.
    void JoinGroup(QAbstractButton *button);
    void AppendButton(TDsnButton *button);
    // Lays the kind buttons out in rows of 41-pixel cells, the first row
    // starting at its second cell (the arrow's is the first).
    void LayOutButtons();

private:
    int m_btnWidth = 90;
    int m_btnHeight = 50;
    bool m_btnCaption = true;
    bool m_active = false;
    QPointer<QObject> m_owner;
    QList<TDsnButton *> m_dsnButtons;
    QPointer<QAbstractButton> m_arrow;
    QPointer<QWidget> m_armed;
    QButtonGroup *m_group;
};

// A palette button that arms the prototype named by GeneName.
class TDsnButton : public QToolButton {
    Q_OBJECT
    Q_PROPERTY(QString GeneName READ GeneName WRITE SetGeneName)
public:
    static constexpr int MaxGeneNameLength = 255;

    // Joins palette (disabled until the palette is switched on).
    explicit TDsnButton(TDsnPanel *palette, const QString &geneName = QString());

    QString GeneName() const { return m_geneName; }
    // Longer names are cut to 255 characters.
    void SetGeneName(const QString &name) { m_geneName = name.left(MaxGeneNameLength); }
    TDsnPanel *Palette() const { return m_palette; }
    QWidget *Prototype() const { return m_prototype; }
    // Finds the prototype by GeneName among owner's components; null when
    // the name is empty or no such component exists.
    void BindPrototype(QObject *owner);

private:
    void Clicked();

    QString m_geneName;
    QPointer<TDsnPanel> m_palette;
    QPointer<QWidget> m_prototype;
};

// The palette's arrow: down while nothing is armed; clicking it disarms.
class TArrowButton : public QToolButton {
    Q_OBJECT
public:
    explicit TArrowButton(TDsnPanel *palette);

    TDsnPanel *Palette() const { return m_palette; }
    void SetPalette(TDsnPanel *palette) { m_palette = palette; }

private:
    QPointer<TDsnPanel> m_palette;
};

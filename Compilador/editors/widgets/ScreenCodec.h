#pragma once

#include "controls/widgets/DrawingOrder.h"
#include "core/model/Types_Zent.h"
#include "designer/widgets/DsnStage.h"

#include <QImage>
#include <QPointer>
#include <QString>

class QWidget;
class TBatteryMonitor;
class TFeedBackTrackBar;
class TKivWebBrowserPanel;
class TNImage;
class TPNGButton;
class TPNGFeedBack;
class TScreenControl;
class TSimpleClock;
class TWebMonitor;

// Component name prefixes of the eight kinds of screen object.
namespace ScreenObjectPrefix {
inline const QString Button = QStringLiteral("Botao_");
inline const QString FeedbackButton = QStringLiteral("BotaoFB_");
inline const QString Slider = QStringLiteral("FBTrack_");
inline const QString Camera = QStringLiteral("Camera_");
inline const QString WebPage = QStringLiteral("Web_");
inline const QString Clock = QStringLiteral("clock_");
inline const QString Battery = QStringLiteral("battery_");
inline const QString SignalMonitor = QStringLiteral("Sinal_");
} // namespace ScreenObjectPrefix

// Controls smaller than this (displayed pixels, either way) are not written
// into a screen record.
constexpr int MinimumStoredExtent = 16;

// True for a control of one of the eight screen-object classes (exact class).
bool IsScreenObject(const QObject *object);

// True for a control of one of the eight screen-object classes (exact class)
// whose displayed width and height are both above 15 pixels.
bool IsStorableScreenObject(const QWidget *widget);

// The screen editor's caption: the menu's name, " | " and the screen's name;
// just the screen's name when there is no such menu.
QString ScreenEditorCaption(const TMenu_Geral &menus, int menuIndex, const TJanelas &screen);

// Turns a screen record into controls on a design stage and the controls
// back into a record. The model keeps device pixels; the stage shows them
// times the zoom factor, so every length is converted on the way. Holds the
// editor's screen state the conversion needs: where the screen is in the
// model, the next object id, the drawing order of the controls and the copy
// built by the last store.
class TScreenCodec {
public:
    // Controls are made on stage; names are unique among the components of
    // owner (the stage itself when none is given).
    explicit TScreenCodec(TDsnStage *stage, QWidget *owner = nullptr);

    TDsnStage *Stage() const { return m_stage; }

    // A factor that is not a positive number is taken as 1.
    double ZoomFactor() const { return m_zoomFactor; }
    void SetZoomFactor(double factor);
    // The project's pictures folder, with its trailing '/'.
    QString ImagesFolder() const { return m_imagesFolder; }
    void SetImagesFolder(const QString &folder);
    // Whether loaded controls paint their order badge.
    bool ShowOrder() const { return m_showOrder; }
    void SetShowOrder(bool show) { m_showOrder = show; }

    int MenuIndex = 0;
    int ScreenIndex = 0;
    int ScreenId = 0;
    int NextObjectId = 0;

    // The controls in drawing order, back to front; a control's stored order
    // index is its position here.
    TScreenControlList &OrderList() { return m_orderList; }
    const TScreenControlList &OrderList() const { return m_orderList; }
    // The record the last store built (empty before the first).
    const TJanelas &StoredCopy() const { return m_storedCopy; }

    // Lengths between device and displayed pixels, nearest integer with
    // halves to even; unchanged at factor 1.
    int ScaleToZoom(int length) const;
    int UnscaleFromZoom(int length) const;
    void ScalePngToZoom(QImage &picture) const;
    // The picture named by a record, read from the pictures folder and scaled
    // to the zoom. Null for an empty name, a name that is not a bare file
    // name, a missing file, one of 8 bytes or less, or one that is no PNG.
    QImage LoadPicture(const QString &name) const;

    // Builds the stage from screen: colour, background and one control per
    // object, stacked in the stored drawing order. The stage keeps menus.
    void LoadScreen(TJanelas screen, TMenu_Geral *menus);
    // Rebuilds the stored copy from the controls and writes it over the
    // model's record of this screen. False, with the model untouched, when
    // the editor's menu or screen index names no screen of menus.
    bool SaveScreen(TMenu_Geral &menus);
    // The controls as a free-standing record, in component order; neither the
    // model nor the stored copy changes.
    void SnapshotScreen(TJanelas &screen, const TMenu_Geral &menus) const;

    // Writers: append a record built from the control and return its index.
    int SaveButton(const TPNGButton *control, TJanelas &screen) const;
    int SaveFeedbackButton(const TPNGFeedBack *control, TJanelas &screen) const;
    int SaveSlider(const TFeedBackTrackBar *control, TJanelas &screen) const;
    int SaveCamera(const TNImage *control, TJanelas &screen) const;
    int SaveWebPage(const TKivWebBrowserPanel *control, TJanelas &screen) const;
    int SaveClock(const TSimpleClock *control, TJanelas &screen) const;
    int SaveBattery(const TBatteryMonitor *control, TJanelas &screen) const;
    int SaveSignalMonitor(const TWebMonitor *control, TJanelas &screen) const;

    // Creators: a new control on the stage from the record, named, hinted
    // and showing the order badge as ShowOrder says. They do not touch
    // OrderList. menus gives a screen command its target's current label.
    TPNGButton *CreateButton(const TBotoes &record, const TMenu_Geral &menus);
    TPNGFeedBack *CreateFeedbackButton(const TBotoesFB &record);
    TFeedBackTrackBar *CreateSlider(const TTrackBars &record);
    TNImage *CreateCamera(const TCamera &record);
    TKivWebBrowserPanel *CreateWebPage(const TWeb &record);
    TSimpleClock *CreateClock(const TClocks &record);
    TBatteryMonitor *CreateBattery(const TBatteryMetter &record);
    TWebMonitor *CreateSignalMonitor(const TWebSignalMonitor &record);

    // A free name: prefix and the first number from the count of that kind
    // in the stored copy that no component of the owner has.
    QString NewComponentName(const QString &prefix, qsizetype storedCount) const;
    // The name a new control gets: its kind's prefix, numbered as above;
    // empty for a control of none of the eight kinds.
    QString NewNameFor(const QWidget *control) const;

private:
    // Header of a stored or snapshot record; false when the indexes name no
    // screen of menus (the name then stays empty).
    bool FillHeader(TJanelas &screen, const TMenu_Geral &menus) const;
    // The control's record through its kind's writer.
    void WriteObject(const TScreenControl *control, TJanelas &screen) const;
    // Position in OrderList; a control missing from it comes after all that
    // are there, in component order.
    int StoredOrder(const TScreenControl *control) const;
    void PlaceControl(TScreenControl *control, const QString &prefix, qsizetype storedCount,
                      const QString &hintLabel, bool hintShown, int handle);
    void SetBounds(TScreenControl *control, int left, int top, int width, int height) const;

    QPointer<TDsnStage> m_stage;
    QPointer<QWidget> m_owner;
    double m_zoomFactor = 1.0;
    QString m_imagesFolder;
    bool m_showOrder = true;
    TScreenControlList m_orderList;
    TJanelas m_storedCopy;
};

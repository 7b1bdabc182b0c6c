#pragma once

#include "controls/ControlRecordContext.h"
#include "controls/widgets/ControlKinds.h"
#include "controls/widgets/DrawingOrder.h"
#include "core/model/Types_Zent.h"
#include "designer/widgets/DsnStage.h"

#include <QImage>
#include <QPointer>
#include <QHash>
#include <QSet>
#include <QString>

class QWidget;
class TScreenControl;

// True for a control of one of the eight screen-object classes (exact class).
bool IsScreenObject(const QObject *object);

// The screen editor's caption: the menu's name, " | " and the screen's name;
// just the screen's name when there is no such menu.
QString ScreenEditorCaption(const TMenu_Geral &menus, int menuIndex, const TJanelas &screen);

// What an editor keeps of the screen it edits: where the screen is in the
// model, the next object id, the drawing order of the controls and the copy
// built by the last store. The editor owns it; the codec reads and fills it.
struct ScreenEditState {
    int MenuIndex = 0;
    int ScreenIndex = 0;
    int ScreenId = 0;
    int NextObjectId = 0;
    // The controls in drawing order, back to front; a control's stored order
    // index is its position here.
    TScreenControlList OrderList;
    // The record the last store built (empty before the first).
    TJanelas StoredCopy;
};

// Turns a screen record into controls on a design stage and the controls
// back into a record, kind by kind through the control kinds' rows. The
// model keeps device pixels; the stage shows them times the zoom factor, so
// every length is converted on the way. It keeps only its settings (stage,
// owner, zoom, pictures folder, order badges): the screen's state is the
// editor's, passed in.
class TScreenCodec {
public:
    // Controls are made on stage; names are unique among the components of
    // owner (the stage itself when none is given).
    explicit TScreenCodec(TDsnStage *stage, QWidget *owner = nullptr);

    TDsnStage *Stage() const { return m_stage; }

    // A factor that is not a positive number is taken as 1. The stage shows
    // its controls' project bounds at the same factor.
    double ZoomFactor() const { return m_context.zoomFactor(); }
    void SetZoomFactor(double factor)
    {
        m_context.setZoomFactor(factor);
        if (m_stage)
            m_stage->SetZoom(m_context.zoomFactor());
    }
    // The project's pictures folder, with its trailing '/'.
    QString ImagesFolder() const { return m_context.imagesFolder(); }
    void SetImagesFolder(const QString &folder) { m_context.setImagesFolder(folder); }
    // Whether loaded controls paint their order badge.
    bool ShowOrder() const { return m_showOrder; }
    void SetShowOrder(bool show) { m_showOrder = show; }

    // Lengths between device and displayed pixels, nearest integer with
    // halves to even; unchanged at factor 1.
    int ScaleToZoom(int length) const { return m_context.scaleToZoom(length); }
    int UnscaleFromZoom(int length) const { return m_context.unscaleFromZoom(length); }
    void ScalePngToZoom(QImage &picture) const { m_context.scalePngToZoom(picture); }
    // The picture named by a record, read from the pictures folder and scaled
    // to the zoom. Null for an empty name, a name that is not a bare file
    // name, a missing file, one of 8 bytes or less, or one that is no PNG.
    QImage LoadPicture(const QString &name) const { return m_context.loadPicture(name); }

    // Builds the stage from screen: colour, background and one control per
    // object, stacked in the stored drawing order, which becomes the state's
    // order list. The stage keeps menus.
    void LoadScreen(ScreenEditState &state, TJanelas screen, TMenu_Geral *menus) const;
    // Rebuilds the state's stored copy from the controls and writes it over
    // the model's record of the state's screen. False, with the model and
    // the state untouched, when the state's menu or screen index names no
    // screen of menus. Every control the stage shows is stored, however
    // small: one read that small, or shown smaller at a lower zoom, is the
    // user's all the same.
    bool SaveScreen(ScreenEditState &state, TMenu_Geral &menus) const;
    // The controls as a free-standing record, in component order, every one
    // as the store keeps it; neither the model nor the state changes.
    void SnapshotScreen(const ScreenEditState &state, TJanelas &screen, const TMenu_Geral &menus) const;

    // A new control on the stage from record `index` of the kind's array in
    // screen: named (numbered from the kind's count in storedCopy), hinted,
    // showing the order badge as ShowOrder says; the live class of the kind
    // when live is set. menus gives a screen command its target's current
    // label. It does not join an order list.
    TScreenControl *CreateObject(const ControlKind &kind, const TJanelas &screen, qsizetype index,
                                 const TJanelas &storedCopy, const TMenu_Geral &menus, bool live = false) const;
    // Appends the control's record to its kind's array in screen, at its
    // position in order; returns its index there, -1 for a control of no kind.
    int StoreObject(const TScreenControl *control, TJanelas &screen, const TScreenControlList &order) const;

    // A new control from a record of any kind, numbered from storedCopy.
    template <class R>
    TScreenControl *CreateFromRecord(const R &record, const TJanelas &storedCopy, const TMenu_Geral &menus = {}) const
    {
        return CreateFrom(*ControlKindOfRecord(typeid(R)), &record, record.handle, RecordObjectId(record),
                          RecordScreenId(record), storedCopy, menus, false);
    }

    // A free name: prefix and the first number from the count of that kind
    // in the stored copy that no component of the owner has.
    QString NewComponentName(const QString &prefix, qsizetype storedCount) const;
    // The name a new control gets: its kind's prefix, numbered as above;
    // empty for a control of none of the eight kinds.
    QString NewNameFor(const TJanelas &storedCopy, const QWidget *control) const;

private:
    // A control of the kind from one of its records, with the record's
    // order index and ids.
    TScreenControl *CreateFrom(const ControlKind &kind, const void *record, int handle, int objectId, int screenId,
                               const TJanelas &storedCopy, const TMenu_Geral &menus, bool live) const;
    // Header of a stored or snapshot record; false when the state's indexes
    // name no screen of menus (the name then stays empty).
    bool FillHeader(const ScreenEditState &state, TJanelas &screen, const TMenu_Geral &menus) const;
    // Position in order; a control missing from it comes after all that are
    // there, in component order.
    int StoredOrder(const TScreenControl *control, const TScreenControlList &order) const;

    QPointer<TDsnStage> m_stage;
    QPointer<QWidget> m_owner;
    ControlRecordContext m_context;
    // Pictures read during one load, shared by its controls.
    mutable std::shared_ptr<ControlRecordContext::PictureCache> m_loadPictures;
    // The component names in use during one load, case-folded: naming each
    // new control would otherwise search every component of the owner once
    // per number tried. Names only join the set during a load, so a prefix's
    // search from the same first number resumes after the number it gave
    // last instead of trying every lower number again.
    struct LoadNames {
        QSet<QString> used;
        QHash<QString, std::pair<qsizetype, qsizetype>> resumeAt; // prefix -> (first number, next to try)
    };
    mutable std::shared_ptr<LoadNames> m_loadNames;
    bool m_showOrder = true;
};

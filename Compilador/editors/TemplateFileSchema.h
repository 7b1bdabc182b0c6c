#pragma once

#include "core/files/ProjectFileSchema.h"
#include "editors/TemplateScreen.h"

#include <QString>

// Element and attribute names of the template file. Screens and objects use
// the project file's element names; most attribute names match it too, with
// a few of the template file's own ("b_height" of the battery, "wm_wssed").
namespace TemplateTag {
inline const QString TEMPLATES = QStringLiteral("TEMPLATES");
inline const QString RESOLUCAO = QStringLiteral("RESOLUCAO");
} // namespace TemplateTag

// The three position attributes an element starts with: its resolution's
// position, its template's position and its own position among its kind.
// They are written for the reader's eye only; positions come from document
// order when reading.
struct TemplatePositionNames {
    QString resolution;
    QString screen;
    QString own;
};

namespace TemplateSchema {
inline const QString r_indice = QStringLiteral("r_indice");
inline const QString jr_indice = QStringLiteral("jr_indice");
inline const QString j_indice = QStringLiteral("j_indice");

const AttributeTable<TipoResolucao> &Resolution(); // after "r_indice"
const AttributeTable<TipoJanela> &Screen();        // after "jr_indice", "j_indice"

// Object elements: position names, then the attributes of the table.
const TemplatePositionNames &ButtonPositions();
const AttributeTable<TipoBotaoN> &Button();
const TemplatePositionNames &FeedbackButtonPositions();
const AttributeTable<TipoBotaoFB> &FeedbackButton();
const TemplatePositionNames &TrackBarPositions();
const AttributeTable<TipoTrackFB> &TrackBar();
const TemplatePositionNames &ClockPositions();
const AttributeTable<TipoClock> &Clock();
const TemplatePositionNames &BatteryPositions();
const AttributeTable<TipoBattery> &Battery();
const TemplatePositionNames &CameraPositions();
const AttributeTable<TipoCamera> &Camera();
const TemplatePositionNames &WebPositions();
const AttributeTable<TipoWeb> &Web();
const TemplatePositionNames &SignalMonitorPositions();
const AttributeTable<TipoWebMonitor> &SignalMonitor();
} // namespace TemplateSchema

#pragma once

#include "core/files/ProjectFileSchema.h"

// The device file "screen.xml" speaks the project file's vocabulary (element
// and attribute names of the screen tree) with its own selection and order
// of attributes. Colours are written as three attributes, the name followed
// by r, g and b. Elements not listed here are the project file's
// (ProjectTag).
namespace DeviceTag {
inline const QString &MODULOS = ProjectTag::MODULOS;
inline const QString &MODULO = ProjectTag::MODULO;
} // namespace DeviceTag

namespace DeviceAttr {
inline const QString menu_child = QStringLiteral("menu_child"); // number of screens of the menu
inline const QString size_largura = QStringLiteral("size_largura");
inline const QString size_comprimento = QStringLiteral("size_comprimento");
} // namespace DeviceAttr

// Attributes of each element in writing order. Picture attributes are in
// the tables at their places; the writer writes one only when its picture
// was copied.
namespace DeviceSchema {
const AttributeTable<TMyMenu> &Menu(); // then menu_child
const AttributeTable<TJanelas> &Screen();
const AttributeTable<TBotoes> &Button();
const AttributeTable<TWeb> &Web();
const AttributeTable<TCamera> &Camera();
const AttributeTable<TBotoesFB> &FeedbackButton();
const AttributeTable<TTrackBars> &TrackBar();
const AttributeTable<TWebSignalMonitor> &SignalMonitor();
const AttributeTable<TClocks> &Clock();
const AttributeTable<TBatteryMetter> &Battery();
// The eight above, reached by record type.
const ObjectAttributeTables &Objects();
// The kinds in the order their elements stand in a screen.
const QList<const ScreenObjectKind *> &ObjectOrder();
const AttributeTable<TFuncoes> &ButtonAction();
const AttributeTable<TFuncoes> &TrackBarAction();
const AttributeTable<TModulosFeedBack> &Module();
} // namespace DeviceSchema

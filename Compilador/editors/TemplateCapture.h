#pragma once

#include "core/model/Types_Zent.h"
#include "editors/TemplateScreen.h"

#include <QSet>
#include <QSize>
#include <QString>

// Moving screen designs between a project and the template library: a
// capture turns a screen record into a template and files it under its
// resolution; a conversion turns a template back into a screen record. Both
// keep the look of a screen and drop every binding to the automation system.
namespace TemplateCapture {

// The resolution key of a device screen size: width "x" height.
QString ResolutionKey(QSize deviceSize);

// A key fits a screen when both its numbers are set and at most the
// screen's device width and height (a template fits every larger screen).
// W is the digits before the first "x", H what follows up to a further "x".
bool IsResolutionCompatible(const QString &key, QSize deviceSize);

// "T" + count (at least three digits) + "_" + menu name + "_" + screen name.
QString ProposedTemplateName(int templateCount, const QString &menuName, const QString &screenName);

// A template's name becomes the folder of its pictures beside the template
// file, so it must be one short, plain folder name.
constexpr int MaxTemplateNameLength = 80;
// Why a name cannot be a template's name, in a sentence for the user;
// empty when it can.
QString TemplateNameProblem(const QString &nome);

// A template of the screen record (device pixels) named nome, every object
// of the record in it, however small: the screen keeps them all, and
// applying the template replaces all a screen holds. Pictures are loaded
// from pictureFolder when the file is larger than 8 bytes, else a control's
// picture name is emptied (the background keeps its name). False, with
// error, when nome cannot name a template or a picture file exists but is
// no picture.
bool CaptureScreen(const TJanelas &screen, const QString &nome, const QString &pictureFolder, TipoJanela *captured,
                   QString *error);

// Files the template under the resolution of deviceSize (appended when
// new), replacing one of the same nome in place or appending it. The
// template's position in its resolution.
int FileTemplate(TipoTemplate &library, QSize deviceSize, TipoJanela captured);

// Whether the resolution of deviceSize holds a template named nome.
bool HasTemplate(const TipoTemplate &library, QSize deviceSize, const QString &nome);

// The owner screen record with colour, background and object arrays taken
// from the template: object ids run 0, 1, ... over buttons, feedback
// buttons, sliders, clocks, battery gauges and signal gauges with screenId
// as their screen; cameras and web pages keep their captured ids.
TJanelas TemplateToScreen(const TipoJanela &source, const TJanelas &owner, int screenId);

// Copies the pictures an applied screen names from templateFolder into
// imagesFolder under new names ("T_", "B_", "F_", "TB_" + menu + "_" +
// screen + "_" + n + ".png") and writes those names into the record. A
// picture missing in templateFolder keeps its name. The background takes the
// first free n; the others take objectSeed, which grows by one per picture
// and goes on past names that are not free. A name is free when no entry of
// imagesFolder and none of reservedNames has it (FreeFileNames): no file is
// ever written over.
bool CopyTemplateImages(TJanelas &screen, const QString &templateFolder, const QString &imagesFolder,
                        int menuIndex, int screenIndex, int &objectSeed, QString *error,
                        const QSet<QString> &reservedNames = {});

// The next object id of a screen: above every id its controls hold.
int NextObjectId(const TJanelas &screen);

} // namespace TemplateCapture

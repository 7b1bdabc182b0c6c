#pragma once

#include "core/model/Types_Zent.h"
#include "delivery/CompileProblems.h"
#include "delivery/CompileProject.h"

#include <QMetaType>
#include <QString>

#include <functional>
#include <optional>

// The verification of a compiled project: the duplicate-name check, the
// count of progress steps of a verification run, and the Portuguese
// sentences that describe each coded problem. The menus given are the
// compiled copy the problems were found on; an index that lies outside them
// gives empty texts, never a failure.

// What a problem says, built for display.
struct ProblemText {
    int severity = SeverityOther;
    QString message;
    QString place;          // "menu | screen"
    QString objectName;     // the component's name
    QString referencedName; // the picture, scene, sound... it refers to
};

// Describes a problem. False, with severity "other" and no message, for a
// code that has no sentence; such a problem is counted but not listed.
// The scenes name the scene of a scene problem.
bool BuildProblemMessage(const TLogError &problem, const TMenu_Geral &menus, const TCenas_Geral &scenes,
                         ProblemText *text);

// Menu name + " | " + screen name; empty when either index is outside.
QString DescribePlace(const TLogError &problem, const TMenu_Geral &menus);
// The name of the problem's object; none when the index is outside its
// kind's list, and always none for a screen.
std::optional<QString> DescribeObject(const TLogError &problem, const TMenu_Geral &menus);
// What the problem refers to, by object kind and category.
QString DescribeReference(const TLogError &problem, const TMenu_Geral &menus, const TCenas_Geral &scenes);
// "ERROR", "WARNING", "CAUTION" or "OTHER".
QString SeverityText(int severity);
// The severity a code is listed with: error below 0x10000, warning above,
// other for a code without a sentence.
int ProblemSeverity(int code);

// Progress steps of one verification run over these menus: the reference
// resolution, the device file, one step per menu and screen, and the
// duplicate-name check.
int CountProgressSteps(const TMenu_Geral &menus);

// Resolves and writes an expanded copy of the project's menus (see
// WriteDeviceModel), reporting to the sink it is given.
using DeviceModelWriter = std::function<CompileResult(const TMenu_Geral &expanded, ProblemSink *sink)>;

// One verification run over the expanded menus: resolve and write them, one
// progress step per menu and screen, then the duplicate-name check on the
// compiled copy. Stops after a failed write; the result's menus carry the
// name marks.
CompileResult RunVerification(const DeviceModelWriter &write, const TMenu_Geral &expanded, ProblemSink *sink);

// Marks (dup) every menu, screen and object whose name another one shares:
// menus among menus, screens within their menu, objects within their kind
// on their screen; exact comparison. Reports each marked screen (code 3)
// and each marked object (0x10402); marked menus are not reported. One
// progress step per screen and per object.
void CheckDuplicateNames(TMenu_Geral &menus, ProblemSink *sink);

// Where to go to show a problem: its screen, and its object when that
// still exists.
struct ErrorLocation {
    int menu = -1;
    int screen = -1;
    int screenId = -1;
    int objectKind = ObjectScreen;
    int component = -1; // -1: the screen itself
    int objectId = -1;
    QString objectName;
    bool hasObject() const { return component >= 0; }
    bool operator==(const ErrorLocation &) const = default;
};
Q_DECLARE_METATYPE(ErrorLocation)

// None when the problem's screen is not in the menus.
std::optional<ErrorLocation> LocateProblem(const TLogError &problem, const TMenu_Geral &menus);

#pragma once

#include "core/model/ProjectModel.h"

#include <QFlags>
#include <QString>

class QIODevice;

// Reads the sections of a project document (or of a module configuration,
// which shares their vocabulary) into a model in one streaming pass.
//
// Each section is the first element of its name anywhere in the document;
// menus, command classes, monitoring groups, scenes, modules and sounds are
// found at any depth below their section, while screens, objects, actions and
// the other item children count only as direct children of their parent.
// Unknown elements and attributes are skipped. Nesting depth is bounded only
// by memory: nothing here recurses.
namespace ProjectDocument {

enum Section : quint16 {
    Menus = 0x001,
    Commands = 0x002,
    Monitors = 0x004,
    Seed = 0x008,
    Size = 0x010,
    Properties = 0x020,
    Project = 0x040,
    Scenes = 0x080,
    IrModules = 0x100,
    ModuleNames = 0x200,
    RtcModules = 0x400,
    Sounds = 0x800,
    AllSections = 0xFFF,
};
Q_DECLARE_FLAGS(Sections, Section)

// Appends what the wanted sections hold to the model's arrays and sets the
// project values of the single-element sections that are present. Returns
// an empty text on success, else a Portuguese sentence saying what went
// wrong and where (without the file's name); the model is then partly filled
// and must be dropped.
QString Scan(QIODevice *device, Sections wanted, ProjectModel &model);

} // namespace ProjectDocument

Q_DECLARE_OPERATORS_FOR_FLAGS(ProjectDocument::Sections)

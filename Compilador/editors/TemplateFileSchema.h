#pragma once

#include "core/files/ProjectFileSchema.h"
#include "editors/TemplateScreen.h"

#include <QImage>
#include <QList>
#include <QString>

#include <initializer_list>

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

// One attribute of a template object: its name and field in the template
// file, and the field of the screen record that a capture copies into it
// and an applied template copies back (none for the template's own fields
// and for the ids, which go their own way).
template <class Object, class Record>
struct TemplateAttribute {
    using Kind = typename AttributeField<Object>::Kind;
    // Captured: both ways. AppliedOnly: a capture leaves the template's
    // field at its default, an applied template still gives it to the
    // record.
    enum Copy { Captured, AppliedOnly };

    TemplateAttribute(const QString &name, int Object::*object, int Record::*record = nullptr,
                      Kind kind = AttributeField<Object>::Number, Copy copy = Captured)
        : field(name, object, kind), recordNumber(record), captured(copy == Captured)
    {
    }
    TemplateAttribute(const QString &name, QString Object::*object, QString Record::*record = nullptr,
                      Copy copy = Captured)
        : field(name, object), recordText(record), captured(copy == Captured)
    {
    }

    AttributeField<Object> field;
    int Record::*recordNumber = nullptr;
    QString Record::*recordText = nullptr;
    bool captured = true;
};

// How templates hold the kind of screen object whose records are of type
// Record: its element's attributes in the template file and what a capture
// and an applied template do with its records.
template <class Record>
struct TemplateKind {
    using Object = TemplateObjectOf<Record>;
    using Attribute = TemplateAttribute<Object, Record>;
    // A picture file name of the object and the picture it names, which a
    // capture loads and the write of the current template stores.
    struct Picture {
        QString Object::*name = nullptr;
        QImage Object::*data = nullptr;
    };

    TemplatePositionNames positions{};
    // The element's attributes after its positions, in writing order.
    AttributeTable<Object> table{};
    QList<Attribute> attributes{};
    QList<Picture> pictures{};
    // The record's bindings to the automation system, which an applied
    // template leaves unset (-1).
    QList<int Record::*> unbound{};
    // Whether an applied template's records keep the ids they were captured
    // with; the others are numbered anew.
    bool keepsIds = false;
    // Pictures copied into a project with an applied template are named
    // with this prefix (see TemplateCapture::CopyTemplateImages).
    QString picturePrefix{};

    void setAttributes(std::initializer_list<Attribute> list)
    {
        attributes = list;
        table.clear();
        for (const Attribute &a : attributes)
            table.append(a.field);
    }

    // The template object of a record: the captured fields and the ids.
    void capture(const Record &record, Object &object) const
    {
        for (const Attribute &a : attributes) {
            if (!a.captured)
                continue;
            if (a.recordNumber)
                object.*a.field.number = record.*a.recordNumber;
            else if (a.recordText)
                object.*a.field.text = record.*a.recordText;
        }
        object.seed = RecordObjectId(record);
        object.wseed = RecordScreenId(record);
    }

    // The record of an applied template's object, unbound, without ids.
    void apply(const Object &object, Record &record) const
    {
        for (const Attribute &a : attributes) {
            if (a.recordNumber)
                record.*a.recordNumber = object.*a.field.number;
            else if (a.recordText)
                record.*a.recordText = object.*a.field.text;
        }
        for (int Record::*field : unbound)
            record.*field = -1;
    }
};

// Every kind's, reached by record type.
using TemplateKinds = PerScreenObjectKind<TemplateKind>;

namespace TemplateSchema {
inline const QString r_indice = QStringLiteral("r_indice");
inline const QString jr_indice = QStringLiteral("jr_indice");
inline const QString j_indice = QStringLiteral("j_indice");

const AttributeTable<TipoResolucao> &Resolution(); // after "r_indice"
const AttributeTable<TipoJanela> &Screen();        // after "jr_indice", "j_indice"

const TemplateKinds &Kinds();
template <class Record>
const TemplateKind<Record> &Kind()
{
    return std::get<TemplateKind<Record>>(Kinds());
}
} // namespace TemplateSchema

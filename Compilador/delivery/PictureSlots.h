#pragma once

#include "core/model/ScreenObjectKinds.h"
#include "delivery/CompileProblems.h"

#include <QList>
#include <QString>

// A picture field of a kind's records and the category its problems carry.
template <typename Record>
struct PictureSlot {
    QString Record::*field;
    ProblemCategory category;
};

// The picture fields of a kind of object, in the order its record names
// them: a feedback button's two are its on and off pictures.
template <typename Record>
QList<PictureSlot<Record>> PictureSlotsOf()
{
    QList<PictureSlot<Record>> pictures;
    for (QString Record::*field : RecordPictures<Record>)
        pictures.append({field, CategoryPicture});
    return pictures;
}

template <>
inline QList<PictureSlot<TBotoesFB>> PictureSlotsOf()
{
    return {{&TBotoesFB::imagemon, CategoryOnPicture}, {&TBotoesFB::imagemoff, CategoryOffPicture}};
}

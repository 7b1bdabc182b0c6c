/*
 * Gathers every picture name the screens use and combines them with the images folder's entries in
 * a FreeFileNames, which the two naming routines only read. Each routine starts from the usual
 * name form and counts upward until FreeFileNames reports a free name.
 */
#include "editors/NewPictureNames.h"

#include "core/model/ScreenObjectKinds.h"
#include "editors/EditingCommands.h"

#include <type_traits>

namespace NewPictureNames {

QSet<QString> PictureNamesOf(const TMenu_Geral &menus)
{
    QSet<QString> names;
    for (const TMyMenu &menu : menus) {
        for (const TJanelas &screen : menu.janelas) {
            if (!screen.imagem.isEmpty())
                names.insert(screen.imagem);
            ForEachScreenObject(screen, [&names](const auto &object) {
                using R = std::remove_cvref_t<decltype(object)>;
                // RecordPictures<R> lists the picture fields of each control kind as member
                // pointers.
                for (QString R::*picture : RecordPictures<R>) {
                    if (!(object.*picture).isEmpty())
                        names.insert(object.*picture);
                }
            });
        }
    }
    return names;
}

FreeFileNames TakenNames(const QString &imagesFolder, const TMenu_Geral &menus)
{
    FreeFileNames names(imagesFolder);
    names.reserve(PictureNamesOf(menus));
    return names;
}

QString BackgroundPictureName(const FreeFileNames &names, int screenId)
{
    QString name = EditingCommands::BackgroundPictureName(screenId);
    // When T_5.png is taken, the loop tries T_5_1.png, then T_5_2.png, and so on.
    for (int n = 1; !names.isFree(name); ++n)
        name = QStringLiteral("T_%1_%2.png").arg(screenId).arg(n);
    return name;
}

int ControlPictureSeed(const FreeFileNames &names, const QString &prefix, int screenId, int objectId, int seed)
{
    // Only the seed changes: a taken seed 3 gives 4, then 5, until a name is free.
    while (!names.isFree(EditingCommands::ControlPictureName(prefix, screenId, objectId, seed)))
        ++seed;
    return seed;
}

} // namespace NewPictureNames

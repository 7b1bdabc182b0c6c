#include "core/util/FolderNameCheck.h"

QString FolderNameProblem(const QString &name)
{
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("O nome não pode ser \".\" nem \"..\".");
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\'))
            return QStringLiteral("O nome não pode conter barras (\"/\" ou \"\\\").");
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("O nome não pode conter caracteres de controle.");
        if (QStringLiteral("<>:\"|?*").contains(c))
            return QStringLiteral("O nome não pode conter nenhum dos caracteres < > : \" | ? *");
    }
    return {};
}

bool IsPlainFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

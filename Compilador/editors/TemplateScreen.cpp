/*
 * Turns the text results of TemplateFile::Write and Read into ConversionError exceptions, and
 * forms a resolution's key.
 */
#include "editors/TemplateScreen.h"

#include "core/util/XmlAttributes.h"
#include "editors/TemplateFile.h"

using namespace Qt::StringLiterals;

namespace {

[[noreturn]] void raise(const QString &sentence, const QString &path, const QString &problem)
{
    // The thrown text is the sentence, a line break, then the path and the problem joined by ": ",
    // converted with toStdString.
    throw ConversionError((sentence + u'\n' + path + u": "_s + problem).toStdString());
}

} // namespace

QString TipoResolucao::FormatKey() const
{
    return QString::number(largura) + u'x' + QString::number(comprimento);
}

TipoTemplate::TipoTemplate(QObject *owner) : QObject(owner) {}

bool TipoTemplate::SaveTemplates(const QString &path)
{
    const QString problem = TemplateFile::Write(*this, path);
    if (!problem.isEmpty())
        raise(u"Não foi possivel gravar o arquivo de Template"_s, path, problem);
    return true;
}

bool TipoTemplate::LoadTemplates(const QString &path)
{
    // Reading into a local list and moving it in only after success is what keeps the library
    // unchanged when Read fails part way.
    TResolucaoList read;
    const QString problem = TemplateFile::Read(path, read);
    if (!problem.isEmpty())
        raise(u"Não foi possivel recuperar o arquivo de Template"_s, path, problem);
    resolutions = std::move(read);
    return true;
}

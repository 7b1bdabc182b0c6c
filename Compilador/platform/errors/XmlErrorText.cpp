#include "platform/errors/XmlErrorText.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace {

// Qt's texts for the faults a damaged or foreign file shows most, in the
// words Qt writes them (translated when its catalogue is loaded).
struct KnownText {
    const char *source;
    const char *reason;
};

constexpr KnownText KnownTexts[] = {
    {"Start tag expected.", "falta a marca de início de um elemento"},
    {"Premature end of document.", "o documento termina antes do fim"},
    {"Opening and ending tag mismatch.", "as marcas de início e de fim de um elemento não correspondem"},
    {"Extra content at end of document.", "há conteúdo depois do fim do documento"},
    {"Invalid XML character.", "caractere inválido"},
    {"Encountered incorrectly encoded content.", "o conteúdo não está na codificação declarada"},
    {"Invalid XML name.", "nome inválido"},
    {"Invalid entity value.", "valor de entidade inválido"},
    {"Invalid character reference.", "referência de caractere inválida"},
    {"Invalid document.", "documento inválido"},
    {"Unsupported XML version.", "versão de XML não suportada"},
    {"XML declaration not at start of document.", "a declaração XML não está no início do documento"},
    {"Recursive entity detected.", "entidade recursiva"},
    {"Sequence ']]>' not allowed in content.", "a sequência \"]]>\" não é permitida no conteúdo"},
    {"Invalid processing instruction name.", "nome de instrução de processamento inválido"},
    {"Expected character data.", "eram esperados dados de texto"},
};

} // namespace

QString XmlErrorText(const QXmlStreamReader &xml)
{
    if (!xml.hasError())
        return {};
    const QString text = xml.errorString();
    for (const KnownText &known : KnownTexts) {
        if (text == QLatin1String(known.source) || text == QCoreApplication::translate("QXmlStream", known.source))
            return QString::fromUtf8(known.reason);
    }
    // Texts that carry a name or a token of the document.
    static const QRegularExpression unexpected(QStringLiteral("^Unexpected '(.*)'\\.$"));
    static const QRegularExpression expected(QStringLiteral("^Expected (.*), but got '(.*)'\\.$"));
    static const QRegularExpression entity(QStringLiteral("^Entity '(.*)' not declared\\.$"));
    static const QRegularExpression attribute(QStringLiteral("^Attribute '(.*)' redefined\\.$"));
    if (const QRegularExpressionMatch match = unexpected.match(text); match.hasMatch())
        return QStringLiteral("\"%1\" inesperado").arg(match.captured(1));
    if (const QRegularExpressionMatch match = expected.match(text); match.hasMatch())
        return QStringLiteral("era esperado %1, mas veio \"%2\"")
            .arg(match.captured(1).replace(QStringLiteral(" or "), QStringLiteral(" ou ")), match.captured(2));
    if (const QRegularExpressionMatch match = entity.match(text); match.hasMatch())
        return QStringLiteral("a entidade \"%1\" não foi declarada").arg(match.captured(1));
    if (const QRegularExpressionMatch match = attribute.match(text); match.hasMatch())
        return QStringLiteral("o atributo \"%1\" aparece duas vezes").arg(match.captured(1));
    switch (xml.error()) {
    case QXmlStreamReader::PrematureEndOfDocumentError:
        return QStringLiteral("o documento termina antes do fim");
    case QXmlStreamReader::UnexpectedElementError:
        return QStringLiteral("elemento inesperado");
    case QXmlStreamReader::CustomError:
        return text; // raised by our own readers, in our words
    case QXmlStreamReader::NotWellFormedError:
    case QXmlStreamReader::NoError:
        break;
    }
    return QStringLiteral("o texto não segue as regras do XML");
}

#pragma once

#include <QString>

class QXmlStreamReader;

// Why an XML reader stopped, told in Portuguese: Qt's own texts are English
// ("Start tag expected."), and a message to the user is Portuguese
// throughout. Empty when the reader has no error.
QString XmlErrorText(const QXmlStreamReader &xml);

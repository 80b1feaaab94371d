#pragma once

#include <QByteArray>
#include <QList>

namespace quillet::test {

// A design file's bytes as saving it again after opening gives them: the bar-code code
// of a text record (its property line 18) is read as a number, so an empty one comes
// back as "0". Everything else is kept byte for byte.
inline QByteArray codesAsRead(const QByteArray &designFile)
{
    QList<QByteArray> lines = designFile.split('\n');
    bool inText = false;
    int property = -1; // the property line's number inside a text record, else -1
    for (QByteArray &line : lines) {
        const QByteArray value = line.endsWith('\r') ? line.chopped(1) : line;
        const QByteArray marker = value.trimmed().toUpper();
        if (marker == "*TEXT*" || marker == "*ROTATE*" || marker == "*GRAPHICS*" || marker == "*SHAPE*"
            || marker == "*LINE*") {
            inText = marker == "*TEXT*";
            property = -1;
        } else if (marker == "*PROPERTIES*") {
            property = inText ? 0 : -1;
        } else if (property >= 0 && ++property == 18 && value.isEmpty()) {
            line = line.endsWith('\r') ? QByteArray("0\r") : QByteArray("0");
        }
    }
    return lines.join('\n');
}

} // namespace quillet::test

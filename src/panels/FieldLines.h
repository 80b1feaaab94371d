#pragma once

#include <QString>

namespace quillet {

// A panel's text box shows one line per line; captions separate them with CR LF.
inline QString captionFromField(const QString &typed)
{
    QString caption = typed;
    caption.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    caption.replace(u'\n', QStringLiteral("\r\n"));
    return caption;
}

inline QString fieldFromCaption(const QString &caption)
{
    QString text = caption;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

} // namespace quillet

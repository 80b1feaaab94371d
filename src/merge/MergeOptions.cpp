/*
 * Converts a field delimiter to a readable name and parses names or single characters back. The
 * quoted form given to unnamed characters is not parsed here, so a caller has to strip the quotes
 * first.
 */
#include "merge/MergeOptions.h"

namespace quillet {

QString delimiterName(QChar delimiter)
{
    switch (delimiter.unicode()) {
    case u',':
        return QStringLiteral("comma");
    case u';':
        return QStringLiteral("semicolon");
    case u'\t':
        return QStringLiteral("tab");
    case u':':
        return QStringLiteral("colon");
    case u'|':
        return QStringLiteral("bar");
    default:
        return QStringLiteral("\"%1\"").arg(delimiter);
    }
}

QChar delimiterFromText(const QString &text)
{
    const QString name = text.trimmed().toLower();
    // The untrimmed text is compared too, because trimming turns a real tab character into an
    // empty name.
    if (name == u"tab" || name == u"\\t" || text == u"\t")
        return u'\t';
    if (name == u"comma")
        return u',';
    if (name == u"semicolon")
        return u';';
    if (name == u"colon")
        return u':';
    if (name == u"bar" || name == u"pipe")
        return u'|';
    // A quote or a line break can never separate fields.
    if (text.size() == 1 && text != u"\"" && text != u"\r" && text != u"\n")
        return text.at(0);
    return {};
}

} // namespace quillet

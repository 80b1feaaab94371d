/*
 * Composes the marked texts for merge fields and serial numbers, and holds the wording of the
 * questions and messages that go with them. Asking for a number runs the answer through
 * numberingText, so the blank check is made in one place.
 */
#include "panels/MergeFieldText.h"

#include "app/Prompts.h"

#include <QStringList>

namespace quillet {

QString importText(const QList<int> &fields)
{
    QStringList references;
    for (int field : fields)
        references << QStringLiteral("[%1]").arg(field);
    // Fields 3 and 7 give "*Import*[3]", CR LF, "[7]"; an empty list gives the prefix alone.
    return QStringLiteral("*Import*") + references.join(QStringLiteral("\r\n"));
}

QString numberingText(const QString &answer)
{
    // Trimming serves this test only; blanks around a real answer stay in the text.
    if (answer.trimmed().isEmpty())
        return {};
    return QStringLiteral("*Numbering* ") + answer;
}

std::optional<QString> askNumberingText()
{
    const std::optional<QString> answer = prompts().input(numberingPrompt(), numberingTitle(), QString());
    if (!answer)
        return std::nullopt;
    const QString text = numberingText(*answer);
    // An empty text can only mean a blank answer here, since any other answer carries the prefix.
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

QString numberingTitle()
{
    return QStringLiteral("Automatic Numbering");
}

QString numberingPrompt()
{
    return QStringLiteral("Enter the starting number.  The incrementing serial number may be a prefix, a suffix "
                          "or it may be embedded.")
           + QStringLiteral("  Leading zeros are retained as digit placeholders.") + QStringLiteral("\r\n")
           + QStringLiteral("Examples: 123, AA123, 123XX, AA123XX, AA0001XX.");
}

QString oneFieldOnlyMessage()
{
    return QStringLiteral("Select only one field.");
}

bool takesOneFieldOnly(const QString &tag)
{
    return tag == u"barcode" || tag == u"postnet";
}

} // namespace quillet

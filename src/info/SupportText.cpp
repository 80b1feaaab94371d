/*
 * Builds the plain text of the support window and the Tech Info box from the contacts and the
 * application state passed in. Nothing is stored, so each call reflects its arguments.
 */
#include "info/SupportText.h"

#include "app/AppState.h"

#include <QStringList>

namespace quillet {

QString supportText(const SupportContacts &contacts)
{
    const QStringList paragraphs = {
        QStringLiteral("For technical support....."),
        QStringLiteral("During your first 90 days, please call us at %1 (or the number supplied "
                       "with your documents), or send an e-mail message to %2.")
            .arg(contacts.telephone, contacts.email),
        QStringLiteral("After 90 days, users of the current version are supported by e-mail at %1.")
            .arg(contacts.email),
        QStringLiteral("Requests are normally answered within 24 hours."),
        QStringLiteral("Please read our newsletter at %1 for news flashes and upgrade announcements.")
            .arg(contacts.newsletter),
    };
    // The first line break ends a paragraph and the second makes the empty line; join puts none
    // after the last paragraph.
    return paragraphs.join(QStringLiteral("\r\n\r\n"));
}

QString techInfoText(const AppState &state)
{
    // The build date keeps its leading space: two spaces stand before the parenthesis.
    return QStringLiteral("Application: ") + state.productVersionText + u' ' + state.buildDateText;
}

} // namespace quillet

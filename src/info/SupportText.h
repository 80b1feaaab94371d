#pragma once

#include <QString>

namespace quillet {

struct AppState;

// Where users reach the maker; shown in the Technical Support window.
struct SupportContacts {
    QString telephone = QStringLiteral("+1 555 0100");
    QString email = QStringLiteral("support@velmora.example");
    QString newsletter = QStringLiteral("https://velmora.example/newsletter");
};

// The Technical Support window's text: five paragraphs, an empty line between each two.
QString supportText(const SupportContacts &contacts = {});

// The Tech Info box: "Application: " with the version and the build date.
QString techInfoText(const AppState &state);

} // namespace quillet

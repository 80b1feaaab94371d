#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace quillet {

// What a PDF printed from part of a merge file says about the run it belongs to, so that
// the parts a print farm printed can be joined only when they fit together: the same
// design and merge data (by their SHA-256), the records it holds, and the labels a sheet
// takes. It travels in the PDF's XMP metadata.
struct RunIdentity {
    QByteArray designHash;   // hex
    QByteArray dataHash;     // hex
    qint64 firstRecord = 0;
    qint64 lastRecord = 0;
    int labelsPerSheet = 0;
};

// The identity of a print of records first to last of dataFile with designFile; nothing
// when either file cannot be read.
std::optional<RunIdentity> runIdentityOf(const QString &designFile, const QString &dataFile,
                                         qint64 firstRecord, qint64 lastRecord, int labelsPerSheet);

QByteArray runIdentityXmp(const RunIdentity &identity);
std::optional<RunIdentity> runIdentityFromXmp(const QByteArray &xmp);

// Why parts with these identities, in this order, are not one run; empty when they are.
// names are the parts' file names, for the message.
QString runPartsProblem(const std::vector<std::optional<RunIdentity>> &parts,
                        const QStringList &names);

} // namespace quillet

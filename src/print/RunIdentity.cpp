/*
 * Ties a printed part to the run it came from and tells whether several parts make one run.
 * runIdentityOf hashes the design and merge files, runIdentityXmp writes the result as attributes
 * of an XMP packet, and runIdentityFromXmp reads it back as the optional that runPartsProblem
 * takes for each part. The functions share no state; writer and reader agree only through
 * kNamespace and the attribute names, so these must change together.
 */
#include "print/RunIdentity.h"

#include <QCryptographicHash>
#include <QFile>
#include <QStringList>
#include <QXmlStreamReader>
#include <vector>

namespace quillet {

namespace {

// The reader matches this URI and not the qr prefix, so packets written under another value read
// as having no identity.
constexpr auto kNamespace = "urn:quillet:print-run:1";

// Reads through the device, so a large merge file is not held in memory whole. An empty file still
// gives a hash; only a failed open or read gives nothing.
std::optional<QByteArray> sha256Of(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return std::nullopt;
    return hash.result().toHex();
}

} // namespace

std::optional<RunIdentity> runIdentityOf(const QString &designFile, const QString &dataFile,
                                         qint64 firstRecord, qint64 lastRecord, int labelsPerSheet)
{
    const std::optional<QByteArray> design = sha256Of(designFile);
    const std::optional<QByteArray> data = sha256Of(dataFile);
    if (!design || !data)
        return std::nullopt;
    return RunIdentity{*design, *data, firstRecord, lastRecord, labelsPerSheet};
}

// The values go in without XML escaping, which holds as long as the hashes are hex and the rest
// are numbers.
QByteArray runIdentityXmp(const RunIdentity &identity)
{
    return QByteArray("<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                      "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                      "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                      "<rdf:Description rdf:about=\"\" xmlns:qr=\"")
           + kNamespace + "\"\n qr:design=\"" + identity.designHash + "\" qr:data=\""
           + identity.dataHash + "\"\n qr:firstRecord=\"" + QByteArray::number(identity.firstRecord)
           + "\" qr:lastRecord=\"" + QByteArray::number(identity.lastRecord)
           + "\" qr:labelsPerSheet=\"" + QByteArray::number(identity.labelsPerSheet)
           + "\"/>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"r\"?>";
}

// Takes the first element carrying the design attribute, at any depth. Malformed XML ends the
// loop, because atEnd() turns true after an error.
std::optional<RunIdentity> runIdentityFromXmp(const QByteArray &xmp)
{
    QXmlStreamReader reader(xmp);
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        const QString ns = QString::fromLatin1(kNamespace);
        if (!attributes.hasAttribute(ns, QStringLiteral("design")))
            continue;
        RunIdentity identity;
        bool first = false, last = false, perSheet = false;
        identity.designHash = attributes.value(ns, QStringLiteral("design")).toLatin1();
        identity.dataHash = attributes.value(ns, QStringLiteral("data")).toLatin1();
        identity.firstRecord = attributes.value(ns, QStringLiteral("firstRecord")).toLongLong(&first);
        identity.lastRecord = attributes.value(ns, QStringLiteral("lastRecord")).toLongLong(&last);
        identity.labelsPerSheet = attributes.value(ns, QStringLiteral("labelsPerSheet")).toInt(&perSheet);
        // The flags tell a missing or non-numeric attribute from a real 0. An incomplete identity
        // ends the search with nothing.
        if (!first || !last || !perSheet || identity.designHash.isEmpty() || identity.dataHash.isEmpty())
            return std::nullopt;
        return identity;
    }
    return std::nullopt;
}

QString runPartsProblem(const std::vector<std::optional<RunIdentity>> &parts, const QStringList &names)
{
    if (parts.size() < 2)
        return QStringLiteral("--join needs two parts or more");
    // Every part is tested here first, because the loop below dereferences its neighbours without
    // asking.
    for (size_t at = 0; at < parts.size(); ++at) {
        if (!parts[at])
            return names.value(qsizetype(at))
                   + QStringLiteral(" was not printed by quillet --print with --merge and --records, so "
                                    "nothing says which run it belongs to");
    }
    const RunIdentity &first = *parts.front();
    for (size_t at = 1; at < parts.size(); ++at) {
        const RunIdentity &part = *parts[at];
        const RunIdentity &before = *parts[at - 1];
        const QString name = names.value(qsizetype(at));
        if (part.designHash != first.designHash)
            return name + QStringLiteral(" was printed from another design than ") + names.value(0);
        if (part.dataHash != first.dataHash)
            return name + QStringLiteral(" was printed from other merge data than ") + names.value(0);
        if (part.labelsPerSheet != first.labelsPerSheet)
            return name + QStringLiteral(" was printed on another sheet layout than ") + names.value(0);
        // Order counts: 1-100 then 101-250 passes (101 = 100 + 1), while a second part starting at
        // 100 overlaps and one starting at 102 leaves a gap. The first part need not start at
        // record 1.
        if (part.firstRecord != before.lastRecord + 1)
            return QStringLiteral("%1 holds records %2-%3, which do not follow records %4-%5 of %6")
                .arg(name)
                .arg(part.firstRecord)
                .arg(part.lastRecord)
                .arg(before.firstRecord)
                .arg(before.lastRecord)
                .arg(names.value(qsizetype(at - 1)));
    }
    return {};
}

} // namespace quillet

/*
 * Opens a zip archive through QuaZip and gives out its members as sequential devices that inflate
 * as they are read. WorkbookArchive refuses what a member's header already rules out, and
 * WorkbookMember then counts the real bytes against the size and ratio bounds. Members read
 * through the archive's own QuaZip and its current-file position, so the archive must outlive them
 * and one member should be finished before the next is looked up.
 */
#include "merge/WorkbookArchive.h"

#include "model/RegularFile.h"

#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>

namespace quillet {

namespace {

// Below this much inflated data any ratio is fine: small members of repeated markup
// compress far better than whole sheets do.
constexpr qint64 kRatioFloor = 1024 * 1024;

} // namespace

// Rounds nothing, so a message names the exact bound: 1,500,000 stays "1500000 bytes".
QString bytesText(qint64 bytes)
{
    constexpr qint64 mega = 1024 * 1024;
    return bytes >= mega && bytes % mega == 0 ? QStringLiteral("%1 MB").arg(bytes / mega)
                                              : QStringLiteral("%1 bytes").arg(bytes);
}

QString charactersText(qint64 characters)
{
    constexpr qint64 million = 1000000;
    return characters >= million && characters % million == 0 ? QStringLiteral("%1 million characters").arg(characters / million)
                                                        : QStringLiteral("%1 characters").arg(characters);
}

// QuaZipFile opens whichever file is current in zip, so the member must have been selected before
// start().
WorkbookMember::WorkbookMember(QuaZip *zip, const QString &member, qint64 maxBytes,
                               qint64 storedBytes, qint64 maxRatio)
    : m_file(std::make_unique<QuaZipFile>(zip)), m_member(member), m_maxBytes(maxBytes),
      m_storedBytes(storedBytes), m_maxRatio(maxRatio)
{
}

// Defined here because the header only forward-declares QuaZipFile, which unique_ptr needs
// complete to delete.
WorkbookMember::~WorkbookMember() = default;

bool WorkbookMember::start()
{
    if (!m_file->open(QIODevice::ReadOnly))
        return false;
    return QIODevice::open(QIODevice::ReadOnly);
}

// readData closes m_file itself at the member's end, hence the test.
void WorkbookMember::close()
{
    if (m_file->isOpen())
        m_file->close();
    QIODevice::close();
}

qint64 WorkbookMember::readData(char *data, qint64 maxSize)
{
    // A failure is repeated on every later read, so a caller that missed it once still meets it.
    if (m_failed)
        return -1;
    if (m_finished || maxSize <= 0)
        return 0; // QIODevice asks for nothing at times, which is no end
    const qint64 got = m_file->read(data, maxSize);
    if (got < 0)
        return fail(QStringLiteral("%1 is damaged").arg(m_member));
    m_inflated += got;
    // Checked before the bytes are returned, so a chunk that crosses the bound is not delivered.
    if (m_inflated > m_maxBytes)
        return fail(QStringLiteral("%1 is larger than %2 when unpacked").arg(m_member, bytesText(m_maxBytes)));
    // With a ratio of 500, a member stored in 4,000 bytes may inflate to 2,000,000. A stored size
    // of 0 counts as 1.
    if (m_inflated > kRatioFloor && m_inflated > m_maxRatio * qMax<qint64>(m_storedBytes, 1))
        return fail(QStringLiteral("%1 unpacks to more than %2 times its packed size")
                        .arg(m_member).arg(m_maxRatio));
    if (got == 0) {
        // The check sum is only known once the whole member has been inflated.
        m_finished = true;
        // QuaZip reports a check sum mismatch through getZipError() only after close(), so the
        // order matters.
        m_file->close();
        if (m_file->getZipError() != 0)
            return fail(QStringLiteral("%1 is damaged (its check sum does not match)").arg(m_member));
    }
    return got;
}

qint64 WorkbookMember::fail(const QString &why)
{
    m_failed = true;
    setErrorString(why);
    return -1;
}

WorkbookArchive::WorkbookArchive(const WorkbookLimits &limits) : m_limits(limits) {}

WorkbookArchive::~WorkbookArchive()
{
    // m_zip works on m_file, so it is closed while the file still exists.
    if (m_zip)
        m_zip->close();
}

bool WorkbookArchive::open(const QString &path)
{
    QString why;
    if (!openRegularFile(m_file, path, &why)) {
        m_error = why;
        return false;
    }
    m_zip = std::make_unique<QuaZip>(&m_file);
    if (!m_zip->open(QuaZip::mdUnzip)) {
        m_error = QStringLiteral("it is not a zip archive, or a damaged one");
        return false;
    }
    // The count comes from the archive's end record and bounds every walk of its
    // directory, so a huge one is refused before any walk.
    const int entries = m_zip->getEntriesCount();
    // QuaZip gives a negative count on error, which is refused with the same message.
    if (entries < 0 || entries > m_limits.maxEntries) {
        m_error = QStringLiteral("the archive has more than %1 members").arg(m_limits.maxEntries);
        return false;
    }
    return true;
}

bool WorkbookArchive::contains(const QString &member)
{
    // Also makes the member the archive's current file, which openMember relies on. Names match by
    // exact case.
    return m_zip && m_zip->setCurrentFile(member, QuaZip::csSensitive);
}

std::unique_ptr<WorkbookMember> WorkbookArchive::openMember(const QString &member, qint64 maxBytes)
{
    if (!contains(member)) {
        m_error = QStringLiteral("%1 is missing").arg(member);
        return nullptr;
    }
    QuaZipFileInfo64 info;
    if (!m_zip->getCurrentFileInfo(&info)) {
        m_error = QStringLiteral("%1 is damaged").arg(member);
        return nullptr;
    }
    if (info.isEncrypted()) {
        m_error = QStringLiteral("%1 is encrypted").arg(member);
        return nullptr;
    }
    if (info.method != 0 && info.method != Z_DEFLATED) {
        m_error = QStringLiteral("%1 is packed by a method other than deflate").arg(member);
        return nullptr;
    }
    // An early refusal from the size the header claims; readData still counts, since the claim may
    // be too low.
    if (info.uncompressedSize > quint64(maxBytes)) {
        m_error = QStringLiteral("%1 is larger than %2 when unpacked").arg(member, bytesText(maxBytes));
        return nullptr;
    }
    auto device = std::make_unique<WorkbookMember>(m_zip.get(), member, maxBytes,
                                                  qint64(qMin<quint64>(info.compressedSize, quint64(maxBytes))),
                                                  m_limits.maxRatio);
    // The device reads the file that contains() selected above.
    if (!device->start()) {
        m_error = QStringLiteral("%1 is damaged").arg(member);
        return nullptr;
    }
    return device;
}

// Gives the whole member or nothing: bytes gathered before a failure are dropped, while an empty
// member gives an empty array rather than nullopt.
std::optional<QByteArray> WorkbookArchive::readMember(const QString &member, qint64 maxBytes)
{
    const std::unique_ptr<WorkbookMember> device = openMember(member, maxBytes);
    if (!device)
        return std::nullopt;
    QByteArray bytes;
    char chunk[16384];
    for (;;) {
        const qint64 got = device->read(chunk, sizeof chunk);
        if (got < 0) {
            m_error = device->errorString();
            return std::nullopt;
        }
        if (got == 0)
            break;
        bytes.append(chunk, got);
    }
    return bytes;
}

} // namespace quillet

#pragma once

#include "merge/WorkbookReader.h"

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QString>
#include <memory>
#include <optional>

class QuaZip;
class QuaZipFile;

namespace quillet {

// A bound as the messages name it: "512 MB", "64 million characters".
QString bytesText(qint64 bytes);
QString charactersText(qint64 characters);

// One member of the archive, read inflated; a read fails (with errorString, and failed()
// true) at the first byte past maxBytes or the ratio bound, or when the member's check
// sum does not match at its end. A reader that reached the end must still ask failed().
class WorkbookMember : public QIODevice {
public:
    WorkbookMember(QuaZip *zip, const QString &member, qint64 maxBytes, qint64 storedBytes,
                   qint64 maxRatio);
    ~WorkbookMember() override;

    bool start();
    bool failed() const { return m_failed; }
    bool isSequential() const override { return true; }
    void close() override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    qint64 fail(const QString &why);

    std::unique_ptr<QuaZipFile> m_file;
    QString m_member;
    qint64 m_maxBytes;
    qint64 m_storedBytes;
    qint64 m_maxRatio;
    qint64 m_inflated = 0;
    bool m_finished = false;
    bool m_failed = false;
};

// The members of a workbook's zip archive, each read within a size and a ratio bound:
// the inflated bytes are counted as they come, whatever the archive claims.
class WorkbookArchive {
public:
    explicit WorkbookArchive(const WorkbookLimits &limits);
    ~WorkbookArchive();

    // False with error() set when the file is no zip archive or has too many members.
    bool open(const QString &path);
    bool contains(const QString &member);

    // The member as a bounded device; null with error() set when it cannot be opened.
    std::unique_ptr<WorkbookMember> openMember(const QString &member, qint64 maxBytes);
    // The whole member, for the small ones; null with error() set on failure.
    std::optional<QByteArray> readMember(const QString &member, qint64 maxBytes);

    QString error() const { return m_error; }

private:
    WorkbookLimits m_limits;
    QFile m_file;
    std::unique_ptr<QuaZip> m_zip;
    QString m_error;
};

} // namespace quillet

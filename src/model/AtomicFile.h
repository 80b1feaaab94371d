#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace quillet {

// A file written beside its target under a temporary name and moved into its place only
// once every byte is written and on the disk. Until commit() the old file is untouched,
// and a file that is never committed leaves nothing behind.
//
// The temporary file is named after the target ("card.frm.quillet-Xy12Ab"); a save
// removes what earlier saves of the same target left when they were killed mid-write.
// A target the user may not write is refused ("Permission denied"), although the folder
// would let it be replaced.
//
// A symbolic link is followed the way the kernel's link protection follows it: a link in
// a sticky folder anyone may write to (such as /tmp) is followed only when the user or
// the folder's owner made it. The target, when it exists, must be a regular file.
class AtomicFile final : public QIODevice {
public:
    explicit AtomicFile(QString path);
    ~AtomicFile() override;

    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    // Write-only; false with errorText() when the target may not or cannot be written.
    bool open(OpenMode mode) override;
    // Puts the written file in place; false with errorText() when anything failed, and
    // then the old file is as it was.
    bool commit();
    // Throws away what was written.
    void discard();

    bool isSequential() const override { return true; }
    // A write, the open or the commit failed.
    bool failed() const { return !m_error.isEmpty(); }
    // The reason, in the platform's words ("No space left on device").
    QString errorText() const { return m_error; }
    // The file the link (if any) leads to: the one that is replaced.
    QString targetPath() const { return m_target; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 length) override;

private:
    bool flushPending();
    void fail(const QString &reason);
    void failWithErrno(int error);

    QString m_path;
    QString m_target;
    QString m_temporary;
    int m_fd = -1;
    QByteArray m_pending;
    QString m_error;
};

// The start of the temporary files' names for a target file name: the name (cut to leave
// room in a folder entry) and ".quillet-", followed by six letters or digits.
QByteArray temporaryFilePrefix(const QString &fileName);

// The file that writing to path would replace, following links by the rule above;
// empty with *error set when a link may not be followed or the chain does not end.
QString resolveWriteTarget(const QString &path, QString *error);

} // namespace quillet

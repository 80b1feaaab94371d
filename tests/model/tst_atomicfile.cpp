#include "model/AtomicFile.h"
#include "model/TextFile.h"

#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"

#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace quillet;
using namespace quillet::test;

namespace {

// A folder like /tmp: sticky and writable by everyone.
QString makeSharedFolder(const TempFolder &folder)
{
    const QString shared = folder.path(QStringLiteral("shared"));
    QDir().mkpath(shared);
    ::chmod(QFile::encodeName(shared).constData(), 01777);
    return shared;
}

} // namespace

class AtomicFileTest : public QObject {
    Q_OBJECT
private slots:
    // A full disk (here: a file size limit) fails the save with the platform's reason
    // and leaves the old file and no temporary file behind.
    void failedWriteKeepsTheOldFile()
    {
        TempFolder folder;
        const QString path = folder.write(QStringLiteral("card.frm"), "old");
        QString error;
        {
            FileSizeLimit limit(1000);
            error = writeFileSafely(path, QByteArray(100000, 'x'));
        }
        QCOMPARE(error, QString::fromLocal8Bit(std::strerror(EFBIG)));
        QCOMPARE(folder.read(QStringLiteral("card.frm")), QByteArray("old"));
        QCOMPARE(QDir(folder.folder()).entryList(QDir::Files), QStringList{"card.frm"});
    }

    // The replaced file keeps the old one's permissions.
    void replacedFileKeepsItsMode()
    {
        TempFolder folder;
        const QString path = folder.write(QStringLiteral("card.frm"), "old");
        ::chmod(QFile::encodeName(path).constData(), 0640);
        QCOMPARE(writeFileSafely(path, "new"), QString());
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
        QCOMPARE(int(info.st_mode & 0777), 0640);
        QCOMPARE(folder.read(QStringLiteral("card.frm")), QByteArray("new"));
    }

    // A FIFO or a device is neither read nor replaced; the refusal is immediate.
    void nonRegularFilesAreRefused()
    {
        TempFolder folder;
        const QString fifo = folder.path(QStringLiteral("pipe.frm"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        // Returning at all shows that nothing blocked on the pipe or read without end.
        const ReadResult read = readTextFile(fifo);
        QVERIFY(!read.ok);
        QVERIFY(read.error.contains(QStringLiteral("not a regular file")));
        const ReadResult zero = readTextFile(QStringLiteral("/dev/zero"));
        QVERIFY(!zero.ok);
        QVERIFY(zero.error.contains(QStringLiteral("not a regular file")));

        QVERIFY(writeFileSafely(fifo, "data").contains(QStringLiteral("not a regular file")));
        QVERIFY(writeFileSafely(QStringLiteral("/dev/full"), "data")
                    .contains(QStringLiteral("not a regular file")));
        struct stat info {};
        QVERIFY(::stat("/dev/full", &info) == 0 && S_ISCHR(info.st_mode));
    }

    // A link the user made is followed: the link stays, its target gets the new text.
    void ownLinkIsFollowed()
    {
        TempFolder folder;
        const QString shared = makeSharedFolder(folder);
        const QString target = folder.write(QStringLiteral("real.frm"), "old");
        const QString link = shared + QStringLiteral("/link.frm");
        QVERIFY(QFile::link(target, link));
        QCOMPARE(writeFileSafely(link, "new"), QString());
        QCOMPARE(folder.read(QStringLiteral("real.frm")), QByteArray("new"));
        QVERIFY(QFileInfo(link).isSymLink());
    }

    // A link planted by another user in a sticky shared folder is not followed, as the
    // kernel's link protection would refuse it; its target is untouched.
    void plantedLinkInSharedFolderIsRefused()
    {
        if (::geteuid() != 0)
            QSKIP("making a link owned by another user needs root");
        TempFolder folder;
        const QString shared = makeSharedFolder(folder);
        const QString target = folder.write(QStringLiteral("victim.frm"), "precious");
        const QString link = shared + QStringLiteral("/card.frm");
        QVERIFY(QFile::link(target, link));
        QCOMPARE(::lchown(QFile::encodeName(link).constData(), 4242, 4242), 0);

        const QString error = writeFileSafely(link, "overwritten");
        QVERIFY2(error.contains(QStringLiteral("another user")), qPrintable(error));
        QCOMPARE(folder.read(QStringLiteral("victim.frm")), QByteArray("precious"));

        // The same link in a folder that is not shared is the owner's business.
        ::chmod(QFile::encodeName(shared).constData(), 0755);
        QCOMPARE(writeFileSafely(link, "allowed"), QString());
        QCOMPARE(folder.read(QStringLiteral("victim.frm")), QByteArray("allowed"));
    }

    // Nothing is committed: the old file stays and the temporary file goes.
    void uncommittedFileLeavesNothing()
    {
        TempFolder folder;
        folder.write(QStringLiteral("out.pdf"), "old");
        {
            AtomicFile file(folder.path(QStringLiteral("out.pdf")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write("half a document"), qint64(15));
        }
        QCOMPARE(folder.read(QStringLiteral("out.pdf")), QByteArray("old"));
        QCOMPARE(QDir(folder.folder()).entryList(QDir::Files), QStringList{"out.pdf"});
    }
};

QTEST_GUILESS_MAIN(AtomicFileTest)
#include "tst_atomicfile.moc"

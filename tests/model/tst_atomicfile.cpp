#include "model/AtomicFile.h"
#include "model/TextFile.h"

#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"
#include "support/Unprivileged.h"

#include <QtTest>

#include <sys/stat.h>
#include <sys/time.h>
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

void setModifiedTime(const QString &path, time_t seconds)
{
    const struct timeval times[2] = {{seconds, 0}, {seconds, 0}};
    ::lutimes(QFile::encodeName(path).constData(), times);
}

QStringList filesIn(const TempFolder &folder)
{
    return QDir(folder.folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                               | QDir::NoDotAndDotDot, QDir::Name);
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

    // A target the user may not write is refused although its folder would let it be
    // replaced; so is a new file in a folder the user may not write. The old file and the
    // folder stay as they were.
    void targetTheUserMayNotWriteIsRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("file of mode 0444") << "read-only file";
        QTest::newRow("new file in a folder of mode 0555") << "read-only folder";
        QTest::newRow("link to a file of mode 0444") << "link to read-only file";
    }

    void targetTheUserMayNotWriteIsRefused()
    {
        QFETCH(QString, kind);
        TempFolder folder;
        QDir().mkpath(folder.path("inner"));
        const QString old = folder.write("inner/card.frm", "precious");
        ::chmod(QFile::encodeName(old).constData(), 0444);
        QString target = old;
        if (kind == u"read-only folder") {
            target = folder.path("inner/new.frm");
            ::chmod(QFile::encodeName(folder.path("inner")).constData(), 0555);
        } else if (kind == u"link to read-only file") {
            target = folder.path("link.frm");
            QVERIFY(QFile::link(old, target));
        }
        AsUnprivilegedUser::hand(folder.folder());
        QString error;
        {
            AsUnprivilegedUser user;
            if (!user.ok())
                QSKIP("running as root and no unprivileged user could be taken");
            error = writeFileSafely(target, "overwritten");
        }
        const QStringList left = QDir(folder.path("inner")).entryList(QDir::Files | QDir::Hidden);
        ::chmod(QFile::encodeName(folder.path("inner")).constData(), 0755);   // for the clean-up
        QCOMPARE(error, QString::fromLocal8Bit(std::strerror(EACCES)));
        QCOMPARE(folder.read("inner/card.frm"), QByteArray("precious"));
        QCOMPARE(left, QStringList{"card.frm"});
    }

    // A save killed mid-write leaves its temporary file, named after the target; the next
    // save of that target removes such leftovers of its own from before this program
    // started, and nothing else.
    void nextSaveRemovesItsOwnStaleTemporaryFiles()
    {
        TempFolder folder;
        const QString path = folder.write("card.frm", "old");
        {
            AtomicFile unfinished(path);
            QVERIFY(unfinished.open(QIODevice::WriteOnly));
            QVERIFY(filesIn(folder).size() == 2);
            QVERIFY2(filesIn(folder).last().startsWith("card.frm.quillet-"), qPrintable(filesIn(folder).join(' ')));
        }
        const time_t past = ::time(nullptr) - 3600;
        const QStringList kept = {
            "card.frm.quillet-Fresh1",      // written after this program started
            "card.frm.quillet-Other1",      // another user's
            "card.frm.quillet-Linked",      // a link
            "card.frm.quillet-Folder",      // a folder
            "card.frm.quillet-short",       // not the temporary name's length
            "card.frm.quillet-ab_12c",      // not letters and digits
            "card.frm.quillet-Hard01",      // a second name of another file
            "other.frm.quillet-Stale1",     // another target's
            "card.frm.Stale1",              // not this program's mark
        };
        folder.write("card.frm.quillet-Stale1", "left by a killed save");
        folder.write("card.frm.quillet-Stale2", "");
        for (const QString &name : kept) {
            if (name.endsWith("Linked"))
                QVERIFY(QFile::link(path, folder.path(name)));
            else if (name.endsWith("Folder"))
                QVERIFY(QDir().mkdir(folder.path(name)));
            else if (name.endsWith("Hard01"))
                QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(folder.path(name)).constData()), 0);
            else
                folder.write(name, "keep");
        }
        for (const QString &name : filesIn(folder))
            if (!name.endsWith("Fresh1"))
                setModifiedTime(folder.path(name), past);
        if (::geteuid() == 0)
            QCOMPARE(::lchown(QFile::encodeName(folder.path("card.frm.quillet-Other1")).constData(), 4242, 4242), 0);
        else
            QVERIFY(QFile::remove(folder.path("card.frm.quillet-Other1")));

        QCOMPARE(writeFileSafely(path, "new"), QString());
        QStringList expected = kept;
        if (::geteuid() != 0)
            expected.removeAll("card.frm.quillet-Other1");
        expected << "card.frm";
        expected.sort();
        QStringList left = filesIn(folder);
        left.sort();
        QCOMPARE(left, expected);
        QCOMPARE(folder.read("card.frm"), QByteArray("new"));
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

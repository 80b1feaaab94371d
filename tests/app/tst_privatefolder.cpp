/*
 * Runs one data-driven test of makePrivateFolder against real folders, links, modes and owners on
 * disk. Each row names a kind of setup and the problem text expected, empty when the folder should
 * be made. The test builds that setup in a fresh temporary folder, asks for a folder below
 * quillet/recovery, then checks either the new folder's mode or the message returned. Rows that
 * need files of another user are skipped unless run as root.
 */
#include "app/PrivateFolder.h"

#include "support/TempFolder.h"

#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace quillet;
using namespace quillet::test;

namespace {

// Sets the mode outright, since the modes mkpath leaves depend on the umask. chmod follows links,
// so a link's target would be changed.
void setMode(const QString &path, mode_t mode)
{
    ::chmod(QFile::encodeName(path).constData(), mode);
}

bool giveToAnotherUser(const QString &path)
{
    // lchown changes a link itself where chown would change its target, so a planted link can have
    // another owner.
    return ::lchown(QFile::encodeName(path).constData(), 4242, 4242) == 0;
}

} // namespace

// The recovery folder is <data>/quillet/recovery/<program>: the last two are the program's
// own; <data> may be anywhere, also in a shared folder such as /tmp.
class PrivateFolderTest : public QObject {
    Q_OBJECT
private slots:
    void onlyFoldersNobodyElseCanChangeAreUsed_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("problem");   // "" for none; the path comes first
        QTest::addColumn<bool>("needsRoot");    // to make a file of another user
        QTest::newRow("made where nothing was") << "fresh" << "" << false;
        QTest::newRow("data folder in a sticky shared folder") << "sticky" << "" << false;
        QTest::newRow("the user's own link on the way") << "own link" << "" << false;
        QTest::newRow("recovery folder writable by others")
            << "open recovery" << "quillet/recovery can be changed by other users" << false;
        QTest::newRow("data folder writable by others, not sticky")
            << "open data" << "shared can be changed by other users" << false;
        QTest::newRow("recovery folder is a link")
            << "recovery link" << "quillet/recovery is a link, not a folder" << false;
        QTest::newRow("another user's link planted in the shared folder")
            << "planted link" << "shared/quillet is a link that another user made" << true;
        QTest::newRow("another user's folder planted in the shared folder")
            << "planted folder" << "shared/quillet belongs to another user" << true;
    }

    void onlyFoldersNobodyElseCanChangeAreUsed()
    {
        QFETCH(QString, kind);
        QFETCH(QString, problem);
        QFETCH(bool, needsRoot);
        if (needsRoot && ::geteuid() != 0)
            QSKIP("making a file of another user needs root");
        TempFolder temp;
        const QString shared = temp.path("shared");
        const QString theirs = temp.path("theirs");
        QVERIFY(QDir().mkpath(shared) && QDir().mkpath(theirs));
        // The sticky bit in 01777 lets anyone add entries but stops users from renaming or
        // removing those of others; plain 0777 does not.
        setMode(shared, kind == u"open data" ? 0777 : 01777);
        QString data = shared;
        if (kind == u"fresh") {
            // Neither home nor data exists yet, so the call has to make the whole path.
            data = temp.path("home/data");
        } else if (kind == u"own link") {
            QVERIFY(QDir().mkpath(temp.path("real")));
            QVERIFY(QFile::link(temp.path("real"), temp.path("data")));
            data = temp.path("data");
        } else if (kind == u"open recovery") {
            QVERIFY(QDir().mkpath(shared + "/quillet/recovery"));
            setMode(shared + "/quillet/recovery", 0777);
        } else if (kind == u"recovery link") {
            QVERIFY(QDir().mkpath(shared + "/quillet"));
            // The test's own user makes this link, so the refusal rests on its being a link, not
            // on its owner.
            QVERIFY(QFile::link(theirs, shared + "/quillet/recovery"));
        } else if (kind == u"planted link") {
            QVERIFY(QFile::link(theirs, shared + "/quillet"));
            QVERIFY(giveToAnotherUser(shared + "/quillet"));
            // The link's new owner does not carry over to its target, so the target is handed over
            // separately.
            QVERIFY(giveToAnotherUser(theirs));
            setMode(theirs, 0777);
        } else if (kind == u"planted folder") {
            QVERIFY(QDir().mkpath(shared + "/quillet"));
            QVERIFY(giveToAnotherUser(shared + "/quillet"));
            setMode(shared + "/quillet", 0777);
        }
        const QString recovery = data + "/quillet/recovery";
        const QString found = makePrivateFolder(recovery + "/1234-abcd", 2);
        if (problem.isEmpty()) {
            QCOMPARE(found, QString());
            struct stat info {};
            QCOMPARE(::stat(QFile::encodeName(recovery + "/1234-abcd").constData(), &info), 0);
            // The mask drops the file type bits; 0700 leaves access to the owner alone.
            QCOMPARE(int(info.st_mode & 0777), 0700);
        } else {
            // The message starts with a path that differs on each run, so only its end is
            // compared.
            QVERIFY2(found.endsWith(problem), qPrintable(found));
            QVERIFY2(found.startsWith(temp.folder()), qPrintable(found));
        }
        // Nothing is made in another user's folder.
        QVERIFY(QDir(theirs).isEmpty());
    }
};

QTEST_GUILESS_MAIN(PrivateFolderTest)
#include "tst_privatefolder.moc"

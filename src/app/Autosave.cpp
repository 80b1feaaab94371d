#include "app/Autosave.h"

#include "app/AppState.h"
#include "app/PrivateFolder.h"
#include "app/Prompts.h"
#include "model/AtomicFile.h"
#include "model/DesignFile.h"
#include "model/RegularFile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QUuid>
#include <algorithm>

namespace quillet {

namespace {

const QString kLockName = QStringLiteral("lock");
const QString kCopyName = QStringLiteral("design.frm");
const QString kAboutName = QStringLiteral("about.txt");
constexpr qint64 kAboutLimit = 64 * 1024;   // a file name and a time

// A lock is held for the program's lifetime, so age never makes it stale: only a
// program that is no longer running leaves a lock another may take.
std::unique_ptr<QLockFile> lockFolder(const QString &folder)
{
    auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(kLockName));
    lock->setStaleLockTime(0);
    // The zero wait makes a folder held by a running program fail at once instead of holding up
    // the caller.
    if (!lock->tryLock(0))
        return nullptr;
    return lock;
}

// What ties the user's file name to one copy: the copy and its details are two files,
// and a program that ends between their writes leaves one of them older than the other.
QByteArray fingerprintOf(const QString &copyFile)
{
    QFile copy(copyFile);
    if (!copy.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&copy);
    return hash.result().toHex();
}

// The user's file name, the copy's time and the copy's fingerprint, one a line.
bool writeAbout(const QString &folder, const QString &originalName, const QDateTime &when)
{
    const QByteArray fingerprint = fingerprintOf(QDir(folder).filePath(kCopyName));
    AtomicFile file(QDir(folder).filePath(kAboutName));
    if (fingerprint.isEmpty() || !file.open(QIODevice::WriteOnly))
        return false;
    file.write(originalName.toUtf8() + '\n' + when.toUTC().toString(Qt::ISODate).toUtf8() + '\n'
               + fingerprint + '\n');
    return file.commit();
}

std::optional<RecoveredCopy> readCopy(const QString &folder)
{
    const QDir dir(folder);
    if (!QFileInfo(dir.filePath(kCopyName)).isFile())
        return std::nullopt;
    RecoveredCopy copy{folder, dir.filePath(kCopyName), {}, {}};
    QFile about;
    if (openRegularFile(about, dir.filePath(kAboutName))) {
        const QList<QByteArray> lines = about.read(kAboutLimit).split('\n');
        // Details written for another copy (a newer copy whose details were not written
        // yet) name another design: the copy then opens as a design without a name. A
        // program that wrote no fingerprint wrote both files in one go.
        const QByteArray fingerprint = lines.value(2).trimmed();
        if (fingerprint.isEmpty() || fingerprint == fingerprintOf(copy.designCopy)) {
            copy.originalName = QString::fromUtf8(lines.value(0));
            copy.savedAt = QDateTime::fromString(QString::fromUtf8(lines.value(1)), Qt::ISODate);
        }
    }
    if (!copy.savedAt.isValid())
        copy.savedAt = QFileInfo(copy.designCopy).lastModified();
    return copy;
}

} // namespace

QString Autosave::defaultRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
           + QStringLiteral("/recovery");
}

Autosave::Autosave(AppState &state, const QString &root, QObject *parent)
    : QObject(parent), m_state(state), m_root(root)
{
    const QString name = QStringLiteral("%1-%2").arg(QCoreApplication::applicationPid())
                             .arg(QUuid::createUuid().toString(QUuid::Id128).left(8));
    m_folder = QDir(m_root).filePath(name);
    // The copies are the user's unsaved designs: they go only where no other user can
    // read them, swap the folder or plant a file.
    m_lastError = makePrivateFolder(m_folder, 2);
    if (m_lastError.isEmpty()) {
        m_lock = lockFolder(m_folder);
        if (!m_lock)
            m_lastError = QStringLiteral("%1 cannot be locked").arg(QDir::toNativeSeparators(m_folder));
    }
    m_periodic.setInterval(60 * 1000);
    m_quiet.setInterval(1000);
    m_quiet.setSingleShot(true);
    connect(&m_periodic, &QTimer::timeout, this, &Autosave::writeNow);
    connect(&m_quiet, &QTimer::timeout, this, &Autosave::writeNow);
    m_periodic.start();
}

// Without a clean exit (removeCopy) the copy stays for the next start.
Autosave::~Autosave() = default;

void Autosave::setIntervals(int periodicMs, int quietMs)
{
    m_periodic.start(periodicMs);
    m_quiet.setInterval(quietMs);
}

QString Autosave::copyFile() const
{
    return QDir(m_folder).filePath(kCopyName);
}

void Autosave::noteChange()
{
    // Starting a running timer begins its interval again, so changes less than a second apart give
    // one copy, a second after the last.
    m_quiet.start();
}

void Autosave::writeNow()
{
    if (m_state.modified != 1) {
        if (m_lock) {
            QFile::remove(copyFile());
            QFile::remove(QDir(m_folder).filePath(kAboutName));
        }
        return;
    }
    if (m_lock) {
        const QDateTime now = QDateTime::currentDateTime();
        m_lastError = writeDesignFile(copyFile(), m_state.design, m_state.sheetFormat);
        if (m_lastError.isEmpty() && !writeAbout(m_folder, m_state.designFileName, now))
            m_lastError = QStringLiteral("the copy's details were not written");
    }
    // Said once, when changes first go unprotected, and again only after a copy worked.
    if (m_lastError.isEmpty()) {
        m_warned = false;
    } else if (!m_warned) {
        m_warned = true;
        emit unprotected(unprotectedText(m_lastError));
    }
}

QString Autosave::unprotectedText(const QString &reason)
{
    return QStringLiteral("Unsaved changes are not being protected: no recovery copy can be "
                          "written (%1).").arg(reason);
}

void Autosave::removeCopy()
{
    m_periodic.stop();
    m_quiet.stop();
    if (!m_lock)
        return;
    // The lock file lies inside the folder, so it is let go before the folder is removed. With
    // m_lock empty, a later writeNow() returns early.
    m_lock->unlock();
    m_lock.reset();
    QDir(m_folder).removeRecursively();
}

QList<RecoveredCopy> Autosave::orphanedCopies()
{
    QList<RecoveredCopy> copies;
    // Copies in a folder other users can change may have been planted there.
    if (!m_lock)
        return copies;
    const QFileInfoList folders =
        QDir(m_root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo &info : folders) {
        const QString folder = info.absoluteFilePath();
        if (folder == QFileInfo(m_folder).absoluteFilePath())
            continue;
        if (std::any_of(m_adopted.begin(), m_adopted.end(),
                        [&](const auto &adopted) { return adopted.first == folder; }))
            continue;
        std::unique_ptr<QLockFile> lock = lockFolder(folder);
        if (!lock)
            continue; // a running program's own copy
        if (const auto copy = readCopy(folder)) {
            copies.append(*copy);
            m_adopted.emplace_back(folder, std::move(lock));
        } else {
            // A program that ended with nothing unsaved.
            lock->unlock();
            QDir(folder).removeRecursively();
        }
    }
    std::sort(copies.begin(), copies.end(),
              [](const RecoveredCopy &a, const RecoveredCopy &b) { return a.savedAt > b.savedAt; });
    return copies;
}

void Autosave::discard(const RecoveredCopy &copy)
{
    release(copy);
    QDir(copy.folder).removeRecursively();
}

void Autosave::release(const RecoveredCopy &copy)
{
    for (auto it = m_adopted.begin(); it != m_adopted.end(); ++it) {
        if (it->first == copy.folder) {
            it->second->unlock();
            // erase() makes the iterator invalid, so the search must end here. A copy not held by
            // this program falls through the loop and changes nothing.
            m_adopted.erase(it);
            return;
        }
    }
}

QString recoveryTitle()
{
    return QStringLiteral("Recover Design");
}

QString recoveryPrompt(const RecoveredCopy &copy)
{
    const QString name = copy.originalName.isEmpty()
                             ? QStringLiteral("An unsaved design")
                             : QStringLiteral("The design %1").arg(QDir::toNativeSeparators(copy.originalName));
    // One arg() call takes both values, so a %2 inside a file name stays as it is and is not
    // replaced by the date.
    return QStringLiteral("%1 was not saved when Quillet last ended. A copy from %2 was kept.\n\n"
                          "Recover it, or discard the copy?")
        .arg(name, copy.savedAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

QString unreadableCopyPrompt(const RecoveredCopy &copy, const QString &reason)
{
    const QString name = copy.originalName.isEmpty() ? QStringLiteral("an unsaved design")
                                                     : QDir::toNativeSeparators(copy.originalName);
    return QStringLiteral("The recovered copy of %1 cannot be read.\n\n(%2)\n\nDiscard the copy? "
                          "No keeps it for the next start.")
        .arg(name, reason);
}

bool offerRecovery(Autosave &autosave, const RecoveryLoader &load)
{
    bool recovered = false;
    for (const RecoveredCopy &copy : autosave.orphanedCopies()) {
        if (recovered) {
            autosave.release(copy);
            continue;
        }
        const PromptAnswer answer = prompts().message(recoveryPrompt(copy), recoveryTitle(),
                                                      PromptIcon::Question, PromptButtons::RecoverDiscard);
        QString unreadable;
        if (answer == PromptAnswer::Yes && load(copy, &unreadable)) {
            recovered = true;
            // The recovered design is this program's copy before the old one goes, and the
            // old one goes only when the new one holds at least as much.
            const qint64 before = QFileInfo(copy.designCopy).size();
            autosave.writeNow();
            if (autosave.lastError().isEmpty() && QFileInfo(autosave.copyFile()).size() >= before)
                autosave.discard(copy);
            else
                autosave.release(copy);
        } else if (answer == PromptAnswer::Yes) {
            // A copy that cannot be read is named as the copy it is, and may go.
            const PromptAnswer discard = prompts().message(unreadableCopyPrompt(copy, unreadable),
                                                           recoveryTitle(), PromptIcon::Exclamation,
                                                           PromptButtons::YesNo);
            if (discard == PromptAnswer::Yes)
                autosave.discard(copy);
            else
                autosave.release(copy);
        } else if (answer == PromptAnswer::No) {
            autosave.discard(copy);
        } else {
            autosave.release(copy);
        }
    }
    return recovered;
}

} // namespace quillet

#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLockFile;

namespace quillet {

struct AppState;

// A copy of the design that a program left behind when it ended without a clean exit.
struct RecoveredCopy {
    QString folder;       // the copy's own folder, locked by this program while it is offered
    QString designCopy;   // the design file written there
    QString originalName; // the user's file, empty for a design never saved
    QDateTime savedAt;    // when the copy was written
};

// Keeps a copy of a design with unsaved changes in the user's data folder, written the
// way File > Save writes (never over the user's file): every minute, and once the changes
// have rested a second. Each program has a folder of its own, locked for its lifetime,
// so a second program never takes the first one's copy; a clean exit removes it.
class Autosave : public QObject {
    Q_OBJECT
public:
    explicit Autosave(AppState &state, const QString &root = defaultRoot(), QObject *parent = nullptr);
    ~Autosave() override;

    // <the user's data folder>/recovery
    static QString defaultRoot();

    // A change was made: a copy follows once the changes rest for the quiet time.
    void noteChange();
    // Writes the copy now while there are unsaved changes, removes it when there are none.
    void writeNow();
    // The clean exit: the copy and its folder go.
    void removeCopy();
    void setIntervals(int periodicMs, int quietMs);

    QString folder() const { return m_folder; }
    QString copyFile() const;
    // The error of the last copy that could not be written (or why there is no folder
    // for copies); empty after a good one.
    QString lastError() const { return m_lastError; }
    // What the hint line says while unsaved changes have no copy.
    static QString unprotectedText(const QString &reason);

    // The copies of programs that are no longer running, newest first; each stays locked
    // by this program until it is discarded or released.
    QList<RecoveredCopy> orphanedCopies();
    // Removes a copy that was recovered or refused.
    void discard(const RecoveredCopy &copy);
    // Leaves a copy for the next start.
    void release(const RecoveredCopy &copy);

signals:
    // Unsaved changes got no copy (a full or read-only disk, a folder that is not the
    // user's own): once, until a copy is written again.
    void unprotected(const QString &text);

private:
    AppState &m_state;
    QString m_root;
    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
    std::vector<std::pair<QString, std::unique_ptr<QLockFile>>> m_adopted;
    QTimer m_periodic;
    QTimer m_quiet;
    QString m_lastError;
    bool m_warned = false;
};

// What the start-up shows for a recovered copy.
QString recoveryPrompt(const RecoveredCopy &copy);
QString recoveryTitle();

// What the start-up asks about a copy that cannot be read.
QString unreadableCopyPrompt(const RecoveredCopy &copy, const QString &reason);

// Puts a copy into the editor; false with the reason when the copy cannot be read.
using RecoveryLoader = std::function<bool(const RecoveredCopy &, QString *why)>;

// Offers each orphaned copy with "Recover" / "Discard". load() puts a copy into the
// editor; once one is recovered the others wait for the next start (the editor holds one
// design). A question closed without an answer keeps the copy. A copy that cannot be read
// is named as the recovered copy and may be discarded. The old copy is removed only once
// this program's copy of the recovered design holds as much. True when one was recovered.
bool offerRecovery(Autosave &autosave, const RecoveryLoader &load);

} // namespace quillet

#pragma once

#include <QByteArray>
#include <QDirIterator>
#include <QFile>
#include <QString>

#include <grp.h>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

namespace quillet::test {

// Root writes files of mode 0444 and enters any folder, so the cases about permissions
// run as an ordinary user: as it is when the tests are not run by root, or as "nobody"
// (uid and gid 65534) for the length of this object when they are. Only the effective
// ids change, so the test gets root back at the end.
class AsUnprivilegedUser {
public:
    static constexpr uid_t kNobody = 65534;

    // Gives a folder and everything in it to the user the test will run as.
    static void hand(const QString &folder)
    {
        if (::geteuid() != 0)
            return;
        ::lchown(QFile::encodeName(folder).constData(), kNobody, kNobody);
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            ::lchown(QFile::encodeName(it.next()).constData(), kNobody, kNobody);
    }

    AsUnprivilegedUser()
    {
        if (::geteuid() != 0)
            return;
        const int count = ::getgroups(0, nullptr);
        m_groups.resize(size_t(count > 0 ? count : 0));
        if (count > 0)
            ::getgroups(count, m_groups.data());
        m_switched = ::setgroups(0, nullptr) == 0 && ::setegid(kNobody) == 0 && ::seteuid(kNobody) == 0;
    }
    ~AsUnprivilegedUser()
    {
        if (::geteuid() == kNobody || m_switched) {
            ::seteuid(0);
            ::setegid(0);
            ::setgroups(m_groups.size(), m_groups.data());
        }
    }
    AsUnprivilegedUser(const AsUnprivilegedUser &) = delete;
    AsUnprivilegedUser &operator=(const AsUnprivilegedUser &) = delete;

    // False when the test runs as root and could not become an ordinary user.
    bool ok() const { return ::geteuid() != 0; }

private:
    std::vector<gid_t> m_groups;
    bool m_switched = false;
};

} // namespace quillet::test

#pragma once

#include "support/Deflate.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>
#include <zlib.h>

#include <optional>

namespace quillet::test {

// One member of a zip archive a test writes. A claimed size or check sum other than the
// true one makes the member lie about itself, as a hostile archive does.
struct ZipMember {
    QString name;
    QByteArray bytes;
    bool stored = false;
    std::optional<quint64> claimedSize;
    std::optional<quint32> claimedCrc;
};

// The bytes as a raw deflate stream (no zlib header), as zip members hold them.
inline QByteArray rawDeflate(const QByteArray &bytes)
{
    return deflated(bytes, -MAX_WBITS);
}

inline bool writeZip(const QString &path, const QList<ZipMember> &members)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    for (const ZipMember &member : members) {
        QuaZipFile file(&zip);
        QuaZipNewInfo info(member.name);
        const int method = member.stored ? 0 : Z_DEFLATED;
        bool opened = false;
        if (member.claimedSize || member.claimedCrc) {
            const quint32 crc = member.claimedCrc.value_or(
                quint32(crc32(0, reinterpret_cast<const Bytef *>(member.bytes.constData()), uInt(member.bytes.size()))));
            info.uncompressedSize = ulong(member.claimedSize.value_or(quint64(member.bytes.size())));
            opened = file.open(QIODevice::WriteOnly, info, nullptr, crc, method, Z_BEST_COMPRESSION, true);
            if (opened)
                file.write(member.stored ? member.bytes : rawDeflate(member.bytes));
        } else {
            opened = file.open(QIODevice::WriteOnly, info, nullptr, 0, method, Z_BEST_COMPRESSION);
            if (opened)
                file.write(member.bytes);
        }
        if (!opened)
            return false;
        file.close();
        if (file.getZipError() != 0)
            return false;
    }
    zip.close();
    return zip.getZipError() == 0;
}

} // namespace quillet::test

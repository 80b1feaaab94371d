#pragma once

#include <QByteArray>
#include <zlib.h>

namespace quillet::test {

// The bytes deflated in one go: windowBits MAX_WBITS + 16 gives a gzip stream, -MAX_WBITS
// a raw one (as zip members hold them).
inline QByteArray deflated(const QByteArray &bytes, int windowBits, int level = Z_BEST_COMPRESSION,
                           int memoryLevel = 8)
{
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, windowBits, memoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    QByteArray out(qsizetype(deflateBound(&stream, uLong(bytes.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.truncate(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

} // namespace quillet::test

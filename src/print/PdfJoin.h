#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <vector>

namespace quillet {

// One PDF file as this program's writer lays it out: numbered objects listed in a
// classic cross-reference table, a catalogue and one page tree.
class PdfPart {
public:
    // Empty when the bytes are such a PDF; else why not.
    QString read(QByteArray bytes);

    qsizetype pageCount() const { return qsizetype(m_pages.size()); }
    // The XMP packet the catalogue names (uncompressed), or nothing.
    QByteArray metadata() const;

private:
    friend class PdfJoiner;
    struct Object {
        qsizetype start = 0;   // of "N G obj"
        qsizetype end = 0;     // past "endobj"
    };
    QByteArray objectText(int number) const;
    QByteArray m_bytes;
    std::vector<Object> m_objects;   // by object number; end == 0 for none
    int m_info = 0;
    int m_root = 0;
    int m_pagesRoot = 0;
    int m_metadata = 0;
    std::vector<int> m_pages;        // page objects in order
    std::vector<int> m_pageNodes;    // the page tree's own nodes
};

// Joins parts' pages, in order, into one document: each part's objects are copied as
// they are (streams byte for byte) under new numbers, under one page tree; the document
// information of the first part is kept. Parts are added one at a time, so only one is
// held in memory.
class PdfJoiner {
public:
    explicit PdfJoiner(QIODevice &out);
    // Writes the part's objects; the reason when a write failed.
    QString add(const PdfPart &part);
    // The document's XMP metadata (an uncompressed packet), written with the catalogue.
    void setMetadata(QByteArray xmp) { m_metadata = std::move(xmp); }
    // The page tree and the cross-reference table; the reason when a write failed.
    QString finish();

private:
    static constexpr int kInfo = 1, kCatalog = 2, kPages = 3;
    static constexpr qsizetype kFlushAt = 1 << 20;
    void flush(bool always);
    void beginObject(int number);

    QIODevice &m_out;
    QByteArray m_buffer;
    qint64 m_written = 0;
    bool m_failed = false;
    int m_parts = 0;
    int m_next = kPages + 1;
    std::vector<qint64> m_offsets{0};   // of object n at [n]
    std::vector<int> m_pages;
    QByteArray m_metadata;
};

// The files' pages joined in order; empty on success, else the reason.
QString joinPdfFiles(const QStringList &files, QIODevice &out, const QByteArray &xmp = {});

} // namespace quillet

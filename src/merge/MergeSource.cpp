/*
 * Puts import files, delimited files and rows in memory behind the one MergeSource interface.
 * openMergeSource chooses the source by the resolved format and returns it standing at the first
 * data record, or null on failure. The two file sources hand their work to a reader, while the
 * table source walks a list by index. Delimited records and table rows both go through
 * storeImportFields, which moves them to entries counted from 1.
 */
#include "merge/MergeSource.h"

#include "merge/DelimitedReader.h"
#include "merge/ImportReader.h"
#include "merge/WorkbookCache.h"

namespace quillet {

namespace {

// The program's own import files, read as they always were.
class ImportFileSource final : public MergeSource {
public:
    bool open(const QString &path) { return m_reader.open(path); }
    bool atEnd() const override { return m_reader.atEnd(); }
    bool readRecord(ImportFields *fields) override
    {
        const std::optional<QString> record = m_reader.readImportRecord();
        if (!record)
            return false;
        // The record has been consumed by now, so null fields save only the splitting; the
        // position moves on either way.
        if (fields)
            splitImportRecord(*record, *fields);
        return true;
    }
    qint64 position() const override { return m_reader.position(); }
    bool seek(qint64 position) override { return m_reader.seek(position); }
    bool lastRecordCut() const override { return m_reader.lastRecordCut(); }
    void setMaxRecordBytes(qint64 bytes) override { m_reader.setMaxRecordBytes(bytes); }

private:
    ImportReader m_reader;
};

class DelimitedSource final : public MergeSource {
public:
    bool open(const QString &path, const ResolvedMerge &how, QString *error)
    {
        if (!m_reader.open(path, how, error))
            return false;
        // Reading the header during open leaves the reader behind it, so the first readRecord call
        // yields data and not the names.
        if (how.header)
            m_reader.readRecord(&m_fieldNames);
        return true;
    }
    bool atEnd() const override { return m_reader.atEnd(); }
    bool readRecord(ImportFields *fields) override
    {
        if (!m_reader.readRecord(fields ? &m_fields : nullptr))
            return false;
        if (fields)
            storeImportFields(m_fields, *fields);
        return true;
    }
    qint64 position() const override { return m_reader.position(); }
    bool seek(qint64 position) override { return m_reader.seek(position); }
    bool lastRecordCut() const override { return m_reader.lastRecordCut(); }
    void setMaxRecordBytes(qint64 bytes) override { m_reader.setMaxRecordBytes(bytes); }
    qsizetype lastFieldCount() const override { return m_reader.lastFieldCount(); }

private:
    DelimitedReader m_reader;
    QStringList m_fields;   // reused for every record
};

class TableSource final : public MergeSource {
public:
    TableSource(QList<QStringList> rows, bool header) : m_rows(std::move(rows))
    {
        if (header && !m_rows.isEmpty()) {
            m_fieldNames = m_rows.constFirst();
            m_first = 1;
        }
        m_at = m_first;
    }
    bool atEnd() const override { return m_at >= m_rows.size(); }
    bool readRecord(ImportFields *fields) override
    {
        if (atEnd())
            return false;
        // Taken before the null test, so lastFieldCount is also right for a record that was passed
        // over.
        m_lastCount = m_rows.at(m_at).size();
        if (fields)
            storeImportFields(m_rows.at(m_at), *fields);
        ++m_at;
        return true;
    }
    qint64 position() const override { return m_at; }
    bool seek(qint64 position) override
    {
        // A header row cannot be sought, but the place after the last row can, since position()
        // returns it at the end. With a header and three data rows, 1 to 4 are accepted.
        if (position < m_first || position > m_rows.size())
            return false;
        m_at = position;
        return true;
    }
    qsizetype lastFieldCount() const override { return m_lastCount; }

private:
    QList<QStringList> m_rows;
    // Index of the first data row: 1 when row 0 is the header, else 0.
    qsizetype m_first = 0;
    qsizetype m_at = 0;
    qsizetype m_lastCount = 0;
};

} // namespace

void storeImportFields(const QStringList &fields, ImportFields &into)
{
    // Emptied first, so that a short record does not keep the last fields of a longer one before
    // it.
    into.fill(QString());
    // Entry 0 is never filled, which leaves size() - 1 places; three fields go to entries 1 to 3,
    // and fields beyond the last place are dropped.
    const qsizetype count = std::min<qsizetype>(fields.size(), qsizetype(into.size()) - 1);
    for (qsizetype at = 0; at < count; ++at)
        into[size_t(at) + 1] = fields.at(at);
}

std::unique_ptr<MergeSource> makeTableSource(QList<QStringList> rows, bool header)
{
    return std::make_unique<TableSource>(std::move(rows), header);
}

std::unique_ptr<MergeSource> openMergeSource(const QString &path, const ResolvedMerge &how, QString *error)
{
    switch (how.format) {
    // A format still at Detect is opened as an import file.
    case MergeFormat::Detect:
    case MergeFormat::ImportFile: {
        auto source = std::make_unique<ImportFileSource>();
        if (!source->open(path))
            return nullptr;
        return source;
    }
    case MergeFormat::Delimited: {
        auto source = std::make_unique<DelimitedSource>();
        if (!source->open(path, how, error))
            return nullptr;
        return source;
    }
    case MergeFormat::Workbook: {
        // A workbook's sheet is read whole into rows (once for every reader of a print).
        WorkbookTable table = cachedWorkbook(path, how.sheet);
        if (!table.error.isEmpty()) {
            if (error)
                *error = table.error;
            return nullptr;
        }
        // The header row is still among the rows; TableSource takes it off.
        return makeTableSource(std::move(table.rows), how.header);
    }
    }
    return nullptr;
}

} // namespace quillet

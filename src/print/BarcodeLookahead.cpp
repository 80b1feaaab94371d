#include "print/BarcodeLookahead.h"

#include "merge/ImportReader.h"
#include "print/ObjectRenderer.h"

#include <QThread>

namespace quillet {

namespace {

bool dataChangesByLabel(const QString &caption)
{
    const QString start = caption.left(12).toUpper();
    return start.startsWith(QLatin1StringView("*IMPORT*"))
           || start.startsWith(QLatin1StringView("*NUMBERING*"));
}

} // namespace

BarcodeLookahead::BarcodeLookahead(const FormDesign &design,
                                   const std::vector<int> &barcodeIndexes, const Start &start)
{
    for (int index : barcodeIndexes) {
        const TextObject *object = design.text(index);
        const std::optional<BarcodeSpec> spec = object ? barcodeSpecOf(object->tag) : std::nullopt;
        // A text line is measured with the program's fonts, which stay on the run's thread;
        // those symbols are quick to encode anyway.
        if (!spec || symbolHasTextLine(*spec) || !dataChangesByLabel(object->caption))
            continue;
        m_tracked.push_back({object->caption, *spec, QSizeF(object->width, object->height)});
    }
    if (m_tracked.empty() || QThread::idealThreadCount() < 2)
        return;
    m_thread = std::thread([this, start] { work(start); });
}

void BarcodeLookahead::Graveyard::bury(const AheadSymbol *ahead)
{
    const std::lock_guard lock(m_mutex);
    m_buried.push_back(ahead);
}

void BarcodeLookahead::Graveyard::clear()
{
    {
        const std::lock_guard lock(m_mutex);
        m_clearing.swap(m_buried);
    }
    for (const AheadSymbol *ahead : m_clearing)
        delete ahead;
    m_clearing.clear();
}

BarcodeLookahead::~BarcodeLookahead()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_moved.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    for (size_t at = m_takenAt; at < m_taken.size(); ++at)
        delete m_taken[at].ahead;
    for (const Encoded &encoded : m_ready)
        delete encoded.ahead;
}

void BarcodeLookahead::startLabel()
{
    if (!isRunning())
        return;
    const qint64 label = m_runLabel.fetch_add(1);
    // Both threads take the lock only once every batch of labels: a run that met the
    // helper at every label would spend its time waking up.
    const qint64 resumeAt = m_resumeAt.load();
    if (resumeAt >= 0 && label + 1 >= resumeAt) {
        { const std::lock_guard lock(m_mutex); }
        m_moved.notify_all();
    }
    const auto skipPassed = [&] {
        for (; m_takenAt < m_taken.size() && m_taken[m_takenAt].label < label; ++m_takenAt)
            m_graveyard->bury(m_taken[m_takenAt].ahead);
    };
    skipPassed();
    if (m_takenAt == m_taken.size()) {
        m_taken.clear();
        m_takenAt = 0;
        {
            const std::lock_guard lock(m_mutex);
            m_taken.swap(m_ready);
        }
        skipPassed();
    }
    const auto bury = [graveyard = m_graveyard](const AheadSymbol *ahead) { graveyard->bury(ahead); };
    for (; m_takenAt < m_taken.size() && m_taken[m_takenAt].label == label; ++m_takenAt) {
        const Encoded &encoded = m_taken[m_takenAt];
        const Tracked &tracked = m_tracked[encoded.tracked];
        const std::shared_ptr<const AheadSymbol> owner(encoded.ahead, bury);
        // The encoder's key is this thread's own copy of the data.
        const QString &data = encoded.ahead->data;
        rememberBarcode(tracked.spec, QString(data.constData(), data.size()), tracked.box,
                        std::shared_ptr<const BarcodeSymbol>(owner, &encoded.ahead->symbol));
    }
}

void BarcodeLookahead::work(Start start)
{
    encodeAhead(std::move(start));
    {
        const std::lock_guard lock(m_mutex);
        m_finished = true;
    }
    m_handedOn.notify_all();
}

void BarcodeLookahead::encodeAhead(Start start)
{
    ImportReader reader;
    const bool merging = !start.importFile.isEmpty();
    if (merging && (!reader.open(start.importFile) || !reader.seek(start.importOffset)))
        return;
    ImportFields fields;
    std::vector<QString> previous(m_tracked.size());
    std::vector<Encoded> batch;
    const auto handOver = [&](qint64 labelsDone) {
        m_graveyard->clear();
        {
            const std::lock_guard lock(m_mutex);
            m_ready.insert(m_ready.end(), batch.begin(), batch.end());
            m_handedOver = labelsDone;
        }
        batch.clear();
        m_handedOn.notify_all();
    };
    double labelCounter = start.labelCounter;
    for (qint64 label = 0;; ++label) {
        if (label >= m_runLabel.load() + kWindow) {
            handOver(label);
            // A full window waits until the run has used half of it.
            std::unique_lock lock(m_mutex);
            m_resumeAt = label - kWindow / 2;
            m_moved.wait(lock, [&] { return m_stop || m_runLabel.load() >= m_resumeAt.load(); });
            m_resumeAt = -1;
        }
        if (m_stop.load())
            return;
        const bool behind = label < m_runLabel.load();
        // The run takes one record and one serial number a label, as here.
        if (merging) {
            std::optional<QString> record;
            if (!reader.atEnd() && (!start.recordsLeft || *start.recordsLeft > 0))
                record = reader.readImportRecord();
            if (!record) {
                handOver(label);
                return;
            }
            if (start.recordsLeft)
                --*start.recordsLeft;
            splitImportRecord(*record, fields);
        }
        labelCounter += 1;
        for (size_t at = 0; at < m_tracked.size(); ++at) {
            const Tracked &tracked = m_tracked[at];
            QString data = textObjectText(tracked.caption, fields, labelCounter);
            // The same data as the label before is still in the run's encoder.
            if (behind || data == previous[at])
                continue;
            previous[at] = data;
            BarcodeSymbol symbol = encodeBarcode(tracked.spec, data, tracked.box);
            batch.push_back({label, at, new AheadSymbol{std::move(data), std::move(symbol)}});
        }
        if (batch.size() >= kBatch)
            handOver(label + 1);
    }
}

void BarcodeLookahead::waitUntilEncoded(qint64 labels)
{
    std::unique_lock lock(m_mutex);
    m_handedOn.wait(lock, [&] { return !isRunning() || m_finished || m_handedOver >= labels; });
}

} // namespace quillet

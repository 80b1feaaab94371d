#include "print/BarcodeLookahead.h"

#include "merge/MergeSource.h"
#include "print/ObjectRenderer.h"

#include <QThread>
#include <deque>
#include <system_error>

namespace quillet {

namespace {

std::atomic<qint64> s_symbolsAlive = 0;

} // namespace

BarcodeLookahead::AheadSymbol::AheadSymbol(QString data, BarcodeSymbol symbol)
    : data(std::move(data)), symbol(std::move(symbol))
{
    ++s_symbolsAlive;
}

BarcodeLookahead::AheadSymbol::~AheadSymbol()
{
    --s_symbolsAlive;
}

qint64 BarcodeLookahead::AheadSymbol::bytes() const
{
    return qint64(sizeof(AheadSymbol)) + data.capacity() * qint64(sizeof(QChar))
           + qint64(symbol.marks.capacity() * sizeof(SymbolMark))
           + qint64(symbol.cells.capacity() * sizeof(QRectF));
}

qint64 BarcodeLookahead::symbolsAlive()
{
    return s_symbolsAlive;
}

BarcodeLookahead::BarcodeLookahead(const FormDesign &design,
                                   const std::vector<int> &barcodeIndexes, const Start &start)
{
    for (int index : barcodeIndexes) {
        const TextObject *object = design.text(index);
        const std::optional<BarcodeSpec> spec = object ? barcodeSpecOf(object->tag) : std::nullopt;
        // A text line is measured with the program's fonts, which stay on the run's thread;
        // those symbols are quick to encode anyway.
        if (!spec || symbolHasTextLine(*spec) || !textObjectTextVaries(object->caption))
            continue;
        m_tracked.push_back({object->caption, *spec, QSizeF(object->width, object->height)});
    }
    if (m_tracked.empty() || QThread::idealThreadCount() < 2)
        return;
    // A label's symbols handed over, and those of its other bar-code objects, must all fit
    // among the run's recent symbols, or they push each other out before they are drawn.
    keepRecentBarcodes(m_tracked.size() + barcodeIndexes.size() + 8);
    try {
        m_thread = std::thread([this, start] { work(start); });
    } catch (const std::system_error &) {
        // No thread to be had (the process is at its limit): the run encodes everything itself.
    }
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

void BarcodeLookahead::waitForRun(qint64 label)
{
    std::unique_lock lock(m_mutex);
    m_resumeAt = label;
    m_handedOn.notify_all();
    m_moved.wait(lock, [&] { return m_stop || m_runLabel.load() >= m_resumeAt.load(); });
    m_resumeAt = -1;
}

void BarcodeLookahead::encodeAhead(Start start)
{
    const bool merging = !start.importFile.isEmpty();
    std::unique_ptr<MergeSource> reader;
    if (merging) {
        reader = openMergeSource(start.importFile, start.how);
        if (!reader || !reader->seek(start.importOffset))
            return;
    }
    ImportFields fields;
    std::vector<QString> previous(m_tracked.size());
    std::vector<Encoded> batch;
    // The symbols made for labels the run has not reached yet, and their bytes: what a
    // run that takes its symbols lets go of is bounded by its own recent symbols.
    std::deque<std::pair<qint64, qint64>> notTaken;   // label, bytes
    qint64 bytesAhead = 0;
    const auto countTaken = [&] {
        const qint64 runLabel = m_runLabel.load();
        for (; !notTaken.empty() && notTaken.front().first < runLabel; notTaken.pop_front())
            bytesAhead -= notTaken.front().second;
    };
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
        // A full window waits until the run has used half of it, and so do symbols that take
        // too much memory (large symbols, long records).
        if (label >= m_runLabel.load() + kWindow) {
            handOver(label);
            waitForRun(label - kWindow / 2);
        } else if (countTaken(), bytesAhead >= kMaxBytesAhead) {
            handOver(label);
            const qint64 runLabel = m_runLabel.load();
            waitForRun(std::max(runLabel + 1, runLabel + (label - runLabel) / 2));
        }
        if (m_stop.load()) {
            for (const Encoded &encoded : batch)
                delete encoded.ahead;
            return;
        }
        const bool behind = label < m_runLabel.load();
        // The run takes one record and one serial number a label, as here.
        if (merging) {
            const bool record = !reader->atEnd() && (!start.recordsLeft || *start.recordsLeft > 0)
                                && reader->readRecord(&fields);
            if (!record) {
                handOver(label);
                return;
            }
            if (start.recordsLeft)
                --*start.recordsLeft;
        }
        labelCounter += 1;
        for (size_t at = 0; at < m_tracked.size(); ++at) {
            const Tracked &tracked = m_tracked[at];
            QString data = textObjectText(tracked.caption, fields, labelCounter);
            // The same data as the label before is still among the run's recent symbols;
            // data longer than any of these symbologies holds fails at once for the run too.
            if (behind || data == previous[at] || data.size() > kLongestData)
                continue;
            previous[at] = data;
            auto *ahead = new AheadSymbol(data, encodeBarcodeAfresh(tracked.spec, data, tracked.box));
            notTaken.emplace_back(label, ahead->bytes());
            bytesAhead += notTaken.back().second;
            batch.push_back({label, at, ahead});
        }
        // A run close behind gets each label as soon as it is ready.
        if (batch.size() >= kBatch || (!batch.empty() && label + 1 - m_runLabel.load() < qint64(kBatch)))
            handOver(label + 1);
    }
}

void BarcodeLookahead::waitUntilEncoded(qint64 labels)
{
    std::unique_lock lock(m_mutex);
    m_handedOn.wait(lock, [&] {
        return !isRunning() || m_finished || m_handedOver >= labels || m_resumeAt >= 0;
    });
}

} // namespace quillet

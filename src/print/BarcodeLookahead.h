#pragma once

#include "merge/MergeOptions.h"
#include "model/BarcodeTag.h"
#include "model/FormDesign.h"
#include "print/BarcodeEncoder.h"

#include <QSizeF>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace quillet {

// Encodes the merged bar codes of the labels a print run reaches next on a second
// thread, while the run draws the labels before them. A QR Code takes libzint longer to
// encode than the rest of its label takes to print, so a run of merged matrix symbols
// would otherwise spend most of its time waiting for the encoder.
//
// The helper reads the import file itself, with its own reader, from where the run
// starts, and fills the placeholders as the run will (one record and one serial number
// a label). What it hands over is only a suggestion: each symbol is keyed by its exact
// data, so a label whose data turns out different (the file changed under the run)
// is simply encoded by the run as before.
class BarcodeLookahead {
public:
    struct Start {
        QString importFile;                  // empty: no record is merged
        qint64 importOffset = 0;             // where the run's first record starts
        std::optional<qint64> recordsLeft;   // of a record range
        double labelCounter = 0;             // labels started before the run's first
        ResolvedMerge how;                   // how the run reads the import file
    };

    // Starts no thread when no bar-code object's data changes from label to label, or
    // when the machine has a single processor.
    BarcodeLookahead(const FormDesign &design, const std::vector<int> &barcodeIndexes,
                     const Start &start);
    ~BarcodeLookahead();
    BarcodeLookahead(const BarcodeLookahead &) = delete;
    BarcodeLookahead &operator=(const BarcodeLookahead &) = delete;

    bool isRunning() const { return m_thread.joinable(); }

    // The run has reached its next label: the symbols encoded for it go to this
    // thread's encoder, and the helper may move on. Never waits for the helper.
    void startLabel();

    // Waits until the helper has handed over the symbols of the first `labels` labels, is
    // waiting for the run, or has stopped (tests: a run that does not wait finds what is
    // ready).
    void waitUntilEncoded(qint64 labels);
    // Symbols made by helpers and not yet freed, in the whole program (tests).
    static qint64 symbolsAlive();

    // Labels ahead of the run the helper encodes at most, and how many it hands over at once.
    static constexpr qint64 kWindow = 64;
    static constexpr size_t kBatch = 8;
    // The memory of the symbols made for labels the run has not reached yet, at most, and
    // the longest data the helper encodes: no symbology it serves holds more.
    static constexpr qint64 kMaxBytesAhead = 32 * 1024 * 1024;
    static constexpr qsizetype kLongestData = 8 * 1024;

private:
    struct Tracked {
        QString caption;
        BarcodeSpec spec;
        QSizeF box;
    };
    // A symbol the helper made, with the data it was made for; allocated and freed by the
    // helper only. The two threads free nothing of each other's: a block freed by the
    // thread that did not allocate it makes both queue up on the allocator's lock.
    struct AheadSymbol {
        AheadSymbol(QString data, BarcodeSymbol symbol);
        ~AheadSymbol();
        AheadSymbol(const AheadSymbol &) = delete;
        AheadSymbol &operator=(const AheadSymbol &) = delete;
        qint64 bytes() const;

        QString data;
        BarcodeSymbol symbol;
    };
    struct Encoded {
        qint64 label;
        size_t tracked;
        const AheadSymbol *ahead;
    };
    // Where the run's thread leaves the helper's symbols it is done with.
    class Graveyard {
    public:
        ~Graveyard() { clear(); }
        void bury(const AheadSymbol *ahead);
        void clear();

    private:
        std::mutex m_mutex;
        std::vector<const AheadSymbol *> m_buried;
        std::vector<const AheadSymbol *> m_clearing;
    };

    void work(Start start);
    void encodeAhead(Start start);
    void waitForRun(qint64 label);

    std::vector<Tracked> m_tracked;
    std::shared_ptr<Graveyard> m_graveyard = std::make_shared<Graveyard>();
    std::mutex m_mutex;
    std::condition_variable m_moved;     // the run moved on (the helper waits)
    std::condition_variable m_handedOn;  // the helper handed symbols over (tests wait)
    // Handed over in label order (under the lock); the run swaps it for its emptied
    // m_taken, so both keep their storage.
    std::vector<Encoded> m_ready;
    std::vector<Encoded> m_taken;        // the run's own
    size_t m_takenAt = 0;
    std::atomic<qint64> m_runLabel = 0;  // the label the run is at (counted from 0)
    std::atomic<qint64> m_resumeAt = -1; // while the helper waits: the run label it waits for
    std::atomic<bool> m_stop = false;
    qint64 m_handedOver = 0;             // labels the helper is done with (under the lock)
    bool m_finished = false;             // the helper has stopped (under the lock)
    std::thread m_thread;
};

} // namespace quillet

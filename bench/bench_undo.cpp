// The undo history's cost: pushing steps (moves of objects through the editing path), the
// memory the history holds, and undoing and redoing them all.
//   bench_undo [OBJECTS] [STEPS]      (default 2000 10000)
#include "app/AppState.h"
#include "editor/DesignEdits.h"
#include "editor/DesignHistory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <fstream>

using namespace quillet;

namespace {

// Resident memory of this process in kB, from /proc (0 where there is none).
long residentKb()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    // The first two numbers in statm are the total and the resident size in pages; if either
    // cannot be read the answer is 0.
    if (!(statm >> pages >> resident))
        return 0;
    // Pages are taken as 4 kB, so 1000 resident pages give 4000.
    return resident * 4;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int objects = argc > 1 ? std::atoi(argv[1]) : 2000;
    const int steps = argc > 2 ? std::atoi(argv[2]) : 10000;
    AppState state;
    for (int i = 1; i <= objects; ++i) {
        const int index = *state.design.allocate(IndexSpace::Label);
        state.design.createText(index);
        TextObject &label = *state.design.text(index);
        label.tag = QStringLiteral("text");
        label.caption = QStringLiteral("Label %1 with some text").arg(i);
        label.left = (i % 50) * 200;
        label.top = (i / 50) * 100;
    }
    DesignEdits edits(state);
    // The labels above went straight into the design, not through edits, and the history starts
    // after them, so the loops below deal with moves alone.
    DesignHistory history(state, edits);

    const long before = residentKb();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < steps; ++i) {
        // Goes round the labels, relying on their indexes running from 1 to objects: with 2000 of
        // them, step 1999 moves label 2000 and step 2000 moves label 1 again.
        const ObjectRef ref{IndexSpace::Label, 1 + i % objects};
        const DesignObject &object = *state.design.object(ref);
        edits.moveObject(ref, QPointF(object.left + 1, object.top));
    }
    const double pushMs = timer.nsecsElapsed() / 1e6;
    const long after = residentKb();
    timer.restart();
    int undone = 0;
    // undone ends up as the number of steps the history kept, which is reported beside the number
    // pushed.
    while (history.canUndo()) {
        history.undo();
        ++undone;
    }
    const double undoMs = timer.nsecsElapsed() / 1e6;
    timer.restart();
    while (history.canRedo())
        history.redo();
    const double redoMs = timer.nsecsElapsed() / 1e6;

    std::printf("objects %d, steps pushed %d, kept %d\n", objects, steps, undone);
    std::printf("push  %.1f ms (%.2f us a step)\n", pushMs, pushMs * 1000 / steps);
    std::printf("undo  %.1f ms for all kept steps, redo %.1f ms\n", undoMs, redoMs);
    // A growth of 2000 kB over 10000 kept steps is 204.8 bytes each; with none kept, 0 is printed
    // instead of dividing by zero.
    std::printf("memory held by the history: %ld kB (%.0f bytes a kept step)\n", after - before,
                undone ? (after - before) * 1024.0 / undone : 0.0);
    return 0;
}

// The Merge File Editor's loader: file text to grid rows, and the rows written back
// as the editor's Save writes them.
#include "FuzzSupport.h"

#include "merge/MergeFileCodec.h"
#include "model/TextFile.h"

#include <cstdlib>

using namespace quillet;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::silenceQtMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = decodeText(fuzz::bytesOf(data, size));
    const std::vector<MergeRow> rows = loadMergeGrid(text);
    // One row a record at most, plus the five blank rows after a load.
    if (rows.size() > size_t(text.size()) + 6)
        std::abort();
    const QString saved = mergeGridText(rows);
    (void)loadMergeGrid(saved);
    return 0;
}

/*
 * Joins several PDF files into one by working on their text, without interpreting page content.
 * joinPdfFiles takes the files one after another: PdfPart::read finds the objects through the
 * cross-reference table and lists the pages, then PdfJoiner::add copies the objects out under new
 * numbers. Both lean on rewriteReferences, the small tokenizer that tells a real "N G R" from
 * look-alikes in strings and comments. The joiner gathers page numbers and byte offsets as it
 * goes, so finish has to come last, when it writes the catalogue, the single page tree and the
 * table from them.
 */
#include "print/PdfJoin.h"

#include <QByteArrayView>
#include <QFile>
#include <algorithm>
#include <functional>

namespace quillet {

namespace {

bool isWhite(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

bool isDelimiter(char c)
{
    return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{'
           || c == '}' || c == '/' || c == '%';
}

// The empty check matters because all_of is true for an empty range. A sign or a decimal point
// makes the answer false, so "-5" and "1.0" can't become part of a reference.
bool isDigits(QByteArrayView token)
{
    return !token.isEmpty()
           && std::all_of(token.begin(), token.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Walks the text of one object up to its stream (if any), handing each indirect
// reference "N G R" to renumber and copying everything else as it stands. Strings and
// comments are copied whole, so nothing inside them is taken for a reference. Returns
// where the walk stopped: at the "stream" keyword, or the end.
qsizetype rewriteReferences(QByteArrayView text, QByteArray &out,
                            const std::function<int(int)> &renumber)
{
    // A number token already copied to out: where it starts there, its value and its place in the
    // count of tokens. The starting indexes are negative, so an "R" among the first two tokens
    // matches nothing.
    struct Number { qsizetype outAt; qint64 value; qsizetype tokenIndex; };
    Number last{-1, 0, -2};
    Number beforeLast{-1, 0, -3};
    qsizetype tokenIndex = 0;
    qsizetype at = 0;
    const qsizetype size = text.size();
    while (at < size) {
        const char c = text[at];
        if (isWhite(c)) {
            out.append(c);
            ++at;
            continue;
        }
        // Strings, names and delimiters count as tokens too, so "5 0 (x) R" isn't a reference: the
        // numbers are no longer the two tokens right before the R.
        ++tokenIndex;
        if (c == '(') {
            const qsizetype from = at++;
            int depth = 1;
            while (at < size && depth > 0) {
                // A backslash takes the next character with it, so an escaped bracket doesn't
                // change the depth. A backslash at the very end carries at one past size, which
                // the min below brings back.
                if (text[at] == '\\')
                    at += 2;
                else {
                    depth += text[at] == '(' ? 1 : text[at] == ')' ? -1 : 0;
                    ++at;
                }
            }
            at = std::min(at, size);
            out.append(text.sliced(from, at - from));
            continue;
        }
        if (c == '%') {
            const qsizetype from = at;
            while (at < size && text[at] != '\n' && text[at] != '\r')
                ++at;
            out.append(text.sliced(from, at - from));
            continue;
        }
        // A single "<" opens a hexadecimal string, copied up to its ">"; "<<" opens a dictionary
        // and is left to the delimiter branch, so that its contents are walked.
        if (c == '<' && !(at + 1 < size && text[at + 1] == '<')) {
            const qsizetype from = at;
            while (at < size && text[at] != '>')
                ++at;
            at = std::min(at + 1, size);
            out.append(text.sliced(from, at - from));
            continue;
        }
        if (isDelimiter(c) && c != '/') {
            const qsizetype run = (c == '<' || c == '>') && at + 1 < size && text[at + 1] == c ? 2 : 1;
            out.append(text.sliced(at, run));
            at += run;
            continue;
        }
        // A name or a run of regular characters.
        const qsizetype from = at;
        if (c == '/')
            ++at;
        while (at < size && !isWhite(text[at]) && !isDelimiter(text[at]))
            ++at;
        const QByteArrayView token = text.sliced(from, at - from);
        // The keyword is not copied to out: the caller gets its position and decides what to do
        // with the rest. "endstream" is a different token and doesn't stop the walk.
        if (token == "stream")
            return from;
        // The two numbers are already in out, so out is cut back to where the first began and the
        // new reference written there. With 12 renumbered to 57, "12 0 R" becomes "57 0 R". The
        // generation is always written as 0, to match the "0 obj" of beginObject.
        if (token == "R" && last.tokenIndex == tokenIndex - 1 && beforeLast.tokenIndex == tokenIndex - 2) {
            out.truncate(beforeLast.outAt);
            out.append(QByteArray::number(renumber(int(beforeLast.value))));
            out.append(" 0 R");
            last = beforeLast = Number{-1, 0, -3};
            continue;
        }
        // At most nine digits, so the value fits an int when it is handed to renumber. The pair
        // slides along: in "1 5 0 R" it ends up as 5 and 0, and the 1 stays as it is.
        if (isDigits(token) && token.size() < 10) {
            beforeLast = last;
            last = Number{out.size(), token.toLongLong(), tokenIndex};
        }
        out.append(token);
    }
    return size;
}

// The numbers of the references "N G R" in a short text, in order.
std::vector<int> referencesIn(QByteArrayView text)
{
    // Runs the same walk with a renumber that only records the numbers and returns them unchanged;
    // the rewritten text is thrown away.
    std::vector<int> found;
    QByteArray ignored;
    rewriteReferences(text, ignored, [&found](int number) {
        found.push_back(number);
        return number;
    });
    return found;
}

// The reference after a key in a dictionary's text ("/Pages 3 0 R"), or 0.
int referenceAfter(QByteArrayView text, QByteArrayView key)
{
    qsizetype at = 0;
    while ((at = text.indexOf(key, at)) >= 0) {
        at += key.size();
        if (at < text.size() && !isWhite(text[at]) && !isDelimiter(text[at]))
            continue;   // a longer name
        while (at < text.size() && isWhite(text[at]))
            ++at;
        if (at >= text.size() || text[at] < '0' || text[at] > '9')
            return 0;   // not a reference
        const std::vector<int> references =
            referencesIn(text.sliced(at, std::min<qsizetype>(40, text.size() - at)));
        return references.empty() ? 0 : references.front();
    }
    return 0;
}

// The dictionary text of an object: from "obj" to its stream or "endobj".
QByteArrayView dictionaryOf(QByteArrayView object)
{
    // The result is a view into object, so the caller must keep those bytes alive while using it.
    const qsizetype open = object.indexOf(QByteArrayView("obj"));
    if (open < 0)
        return {};
    const QByteArrayView body = object.sliced(open + 3);
    QByteArray ignored;
    // The tokenizer finds the end, not a plain search, so the word "stream" inside a string
    // doesn't cut the dictionary short. Only when there is no stream is the text cut at the last
    // "endobj".
    qsizetype end = rewriteReferences(body, ignored, [](int n) { return n; });
    const qsizetype endobj = body.lastIndexOf(QByteArrayView("endobj"));
    if (end == body.size() && endobj >= 0)
        end = endobj;
    return body.first(end);
}

bool isPageTreeNode(QByteArrayView dictionary)
{
    qsizetype at = dictionary.indexOf(QByteArrayView("/Type"));
    if (at < 0)
        return false;
    at += 5;
    while (at < dictionary.size() && isWhite(dictionary[at]))
        ++at;
    // A leaf's "/Page" is too short to match, and the character after "/Pages" must end the name,
    // so a longer name doesn't match either.
    const QByteArrayView value = dictionary.sliced(at);
    return value.startsWith(QByteArrayView("/Pages"))
           && (value.size() == 6 || isWhite(value[6]) || isDelimiter(value[6]));
}

} // namespace

QByteArray PdfPart::objectText(int number) const
{
    // Number 0 stands for "no such reference" throughout, so a missing key, a number past the
    // table and a free entry all give an empty text here.
    if (number <= 0 || size_t(number) >= m_objects.size() || m_objects[size_t(number)].end == 0)
        return {};
    const Object &object = m_objects[size_t(number)];
    return m_bytes.sliced(object.start, object.end - object.start);
}

QString PdfPart::read(QByteArray bytes)
{
    m_bytes = std::move(bytes);
    m_objects.clear();
    m_pages.clear();
    m_pageNodes.clear();
    if (!m_bytes.startsWith("%PDF-"))
        return QStringLiteral("it is not a PDF file");
    const qsizetype tail = std::max<qsizetype>(0, m_bytes.size() - 1024);
    const qsizetype startxref = m_bytes.lastIndexOf("startxref");
    // A missing keyword gives -1, which is below tail as well, so one test covers both absent and
    // too far from the end.
    if (startxref < tail)
        return QStringLiteral("it has no cross-reference table at its end");
    qsizetype at = startxref + 9;
    while (at < m_bytes.size() && isWhite(m_bytes[at]))
        ++at;
    const QByteArrayView rest = QByteArrayView(m_bytes).sliced(at);
    qsizetype digits = 0;
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9')
        ++digits;
    const qint64 xrefAt = rest.first(digits).toLongLong();
    // No digits at all read as 0 and are refused here. So is a cross-reference stream, which
    // begins with an object header and not with "xref".
    if (xrefAt <= 0 || xrefAt >= m_bytes.size() || !QByteArrayView(m_bytes).sliced(xrefAt).startsWith("xref"))
        return QStringLiteral("its cross-reference table is not a plain table (written by another program?)");

    // The table: subsections "first count", then count entries of 20 bytes.
    std::vector<std::pair<qsizetype, int>> starts;   // offset, object number
    const qsizetype trailer = m_bytes.indexOf("trailer", xrefAt);
    if (trailer < 0)
        return QStringLiteral("it has no trailer");
    // With white space collapsed, each entry is three words: offset, generation and "n" or "f". A
    // subsection "0 3" therefore takes 2 + 3 * 3 = 11 words, which is what the bounds check below
    // counts.
    const QList<QByteArray> lines = m_bytes.sliced(xrefAt + 4, trailer - xrefAt - 4).simplified().split(' ');
    for (qsizetype i = 0; i + 1 < lines.size();) {
        bool okFirst = false, okCount = false;
        const int first = lines[i].toInt(&okFirst);
        const int count = lines[i + 1].toInt(&okCount);
        if (!okFirst || !okCount || count < 0 || i + 2 + qsizetype(count) * 3 > lines.size())
            return QStringLiteral("its cross-reference table cannot be read");
        i += 2;
        for (int entry = 0; entry < count; ++entry, i += 3) {
            if (lines[i + 2] != "n")
                continue;
            const qint64 offset = lines[i].toLongLong();
            if (offset <= 0 || offset >= xrefAt)
                return QStringLiteral("its cross-reference table points outside the file");
            starts.emplace_back(qsizetype(offset), first + entry);
        }
    }
    if (starts.empty())
        return QStringLiteral("it holds no objects");
    // The table gives only where objects start. Sorted by offset, each object is taken to end
    // where the next one starts, and the last one at the table itself.
    std::sort(starts.begin(), starts.end());
    int highest = 0;
    for (const auto &[offset, number] : starts)
        highest = std::max(highest, number);
    // m_objects is sized by the highest number, not by how many objects there are, so one huge
    // number would ask for a huge allocation.
    if (highest > 50'000'000)
        return QStringLiteral("it numbers its objects past what a join takes");
    m_objects.assign(size_t(highest) + 1, {});
    for (size_t i = 0; i < starts.size(); ++i) {
        const qsizetype end = i + 1 < starts.size() ? starts[i + 1].first : xrefAt;
        m_objects[size_t(starts[i].second)] = {starts[i].first, end};
    }

    const QByteArrayView trailerText = QByteArrayView(m_bytes).sliced(trailer, startxref - trailer);
    m_root = referenceAfter(trailerText, "/Root");
    m_info = referenceAfter(trailerText, "/Info");
    const QByteArray root = objectText(m_root);
    if (root.isEmpty())
        return QStringLiteral("it has no catalogue");
    m_pagesRoot = referenceAfter(dictionaryOf(root), "/Pages");
    m_metadata = referenceAfter(dictionaryOf(root), "/Metadata");

    // The pages in order: the leaves of the page tree, nodes expanded depth first.
    std::vector<int> pending{m_pagesRoot};
    std::vector<bool> seen(m_objects.size(), false);
    while (!pending.empty()) {
        const int node = pending.back();
        pending.pop_back();
        const QByteArray text = objectText(node);
        // The empty test must come first: it rules out numbers outside the table before seen is
        // indexed. Meeting an object twice is refused, which also ends a tree that loops back on
        // itself.
        if (text.isEmpty() || seen[size_t(node)])
            return QStringLiteral("its page tree is damaged");
        seen[size_t(node)] = true;
        const QByteArrayView dictionary = dictionaryOf(text);
        if (!isPageTreeNode(dictionary)) {
            m_pages.push_back(node);
            continue;
        }
        const qsizetype kids = dictionary.indexOf(QByteArrayView("/Kids"));
        const qsizetype open = kids < 0 ? -1 : dictionary.indexOf('[', kids);
        const qsizetype close = open < 0 ? -1 : dictionary.indexOf(']', open);
        if (close < 0)
            return QStringLiteral("its page tree is damaged");
        std::vector<int> children = referencesIn(dictionary.sliced(open + 1, close - open - 1));
        pending.insert(pending.end(), children.rbegin(), children.rend());
        m_pageNodes.push_back(node);
    }
    if (m_pages.empty())
        return QStringLiteral("it has no pages");
    return {};
}

QByteArray PdfPart::metadata() const
{
    const QByteArray text = objectText(m_metadata);
    const qsizetype begin = text.indexOf("<?xpacket begin");
    const qsizetype end = text.indexOf("<?xpacket end");
    // A part without metadata has an empty text, so begin is -1. A missing end mark is -1 too,
    // which is below any valid begin.
    if (begin < 0 || end < begin)
        return {};
    return text.sliced(begin, end - begin);
}

PdfJoiner::PdfJoiner(QIODevice &out) : m_out(out)
{
    m_buffer.reserve(kFlushAt);
    m_buffer.append("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
}

// Offsets are m_written plus the buffer's size, so flushing between objects doesn't shift them.
// After one failed or short write nothing more is written; add and finish report it.
void PdfJoiner::flush(bool always)
{
    if (m_failed || (!always && m_buffer.size() < kFlushAt))
        return;
    if (m_out.write(m_buffer) != m_buffer.size())
        m_failed = true;
    m_written += m_buffer.size();
    m_buffer.clear();
}

// Must be called before any byte of the object is appended, since it records the current position
// as the object's offset. An offset of 0 means "not written", which can't clash because the file
// header comes first.
void PdfJoiner::beginObject(int number)
{
    if (size_t(number) >= m_offsets.size())
        m_offsets.resize(size_t(number) + 1, 0);
    m_offsets[size_t(number)] = m_written + m_buffer.size();
    m_buffer.append(QByteArray::number(number));
    m_buffer.append(" 0 obj");
}

QString PdfJoiner::add(const PdfPart &part)
{
    // New numbers for what this part brings: everything but its catalogue, its page
    // tree's nodes, its metadata and (after the first part) its document information.
    std::vector<int> renumbered(part.m_objects.size(), 0);
    std::vector<bool> dropped(part.m_objects.size(), false);
    for (int node : part.m_pageNodes)
        dropped[size_t(node)] = true;
    for (int number : {part.m_root, part.m_metadata}) {
        if (number > 0)
            dropped[size_t(number)] = true;
    }
    for (size_t n = 1; n < part.m_objects.size(); ++n) {
        if (part.m_objects[n].end == 0 || dropped[n])
            continue;
        // Say each part has information 1, catalogue 2, tree node 3, page 4 and content 5. The
        // first part's 1, 4 and 5 keep their numbers; in the second part 1 is left out and 4 and 5
        // become 6 and 7.
        if (int(n) == part.m_info)
            renumbered[n] = m_parts == 0 ? kInfo : 0;
        else
            renumbered[n] = m_next++;
    }
    // The nodes themselves aren't copied, but references to them must lead somewhere: each page's
    // /Parent now names the one new tree.
    for (int node : part.m_pageNodes)
        renumbered[size_t(node)] = kPages;
    const auto renumber = [&renumbered](int number) {
        return number > 0 && size_t(number) < renumbered.size() ? renumbered[size_t(number)] : 0;
    };
    ++m_parts;
    for (size_t n = 1; n < part.m_objects.size(); ++n) {
        if (renumbered[n] == 0 || renumbered[n] == kPages)
            continue;
        const PdfPart::Object &object = part.m_objects[n];
        const QByteArrayView text =
            QByteArrayView(part.m_bytes).sliced(object.start, object.end - object.start);
        const qsizetype open = text.indexOf(QByteArrayView("obj"));
        if (open < 0)
            return QStringLiteral("an object of part %1 cannot be read").arg(m_parts);
        beginObject(renumbered[n]);
        // The dictionary gets the new numbers; a stream's bytes are copied as they are.
        const QByteArrayView body = text.sliced(open + 3);
        // The walk appends straight to m_buffer and may cut it back at a reference, so the buffer
        // must not be flushed before the object is complete.
        const qsizetype stream = rewriteReferences(body, m_buffer, renumber);
        m_buffer.append(body.sliced(stream));
        flush(false);
    }
    for (int page : part.m_pages)
        m_pages.push_back(renumbered[size_t(page)]);
    return m_failed ? m_out.errorString() : QString();
}

QString PdfJoiner::finish()
{
    int metadata = 0;
    if (!m_metadata.isEmpty()) {
        // Takes its number before the table is sized from m_next below.
        metadata = m_next++;
        beginObject(metadata);
        m_buffer.append("\n<<\n/Type /Metadata\n/Subtype /XML\n/Length ");
        m_buffer.append(QByteArray::number(m_metadata.size()));
        m_buffer.append("\n>>\nstream\n");
        m_buffer.append(m_metadata);
        m_buffer.append("\nendstream\nendobj\n");
    }
    beginObject(kCatalog);
    // The 3 here, and the 1 and 2 in the trailer, are kPages, kInfo and kCatalog written out;
    // change them together.
    m_buffer.append("\n<<\n/Type /Catalog\n/Pages 3 0 R\n");
    if (metadata > 0) {
        m_buffer.append("/Metadata ");
        m_buffer.append(QByteArray::number(metadata));
        m_buffer.append(" 0 R\n");
    }
    m_buffer.append(">>\nendobj\n");
    beginObject(kPages);
    // The tree is flat, with each page a direct child, so /Count is simply the number of kids.
    m_buffer.append("\n<<\n/Type /Pages\n/Kids [\n");
    for (int page : m_pages) {
        m_buffer.append(QByteArray::number(page));
        m_buffer.append(" 0 R\n");
        flush(false);
    }
    m_buffer.append("]\n/Count ");
    m_buffer.append(QByteArray::number(qsizetype(m_pages.size())));
    m_buffer.append("\n>>\nendobj\n");

    // Taken before the table's first byte is appended, as startxref must point at the word "xref".
    const qint64 xref = m_written + m_buffer.size();
    m_offsets.resize(size_t(m_next), 0);
    m_buffer.append("xref\n0 ");
    m_buffer.append(QByteArray::number(qsizetype(m_offsets.size())));
    m_buffer.append("\n0000000000 65535 f \n");
    char entry[32];
    for (size_t n = 1; n < m_offsets.size(); ++n) {
        // Number 1 ends up here when the first part has no document information; the trailer then
        // leaves out /Info.
        if (m_offsets[n] == 0)
            std::snprintf(entry, sizeof entry, "0000000000 00000 f \n");
        else
            std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", static_cast<long long>(m_offsets[n]));
        // Readers find entries by position, so each must be exactly 20 bytes: 10 digits, a space,
        // 5 digits, a space, the letter, a space and a newline.
        m_buffer.append(entry, 20);
        flush(false);
    }
    m_buffer.append("trailer\n<<\n/Size ");
    m_buffer.append(QByteArray::number(qsizetype(m_offsets.size())));
    if (m_offsets.size() > size_t(kInfo) && m_offsets[kInfo] != 0)
        m_buffer.append("\n/Info 1 0 R");
    m_buffer.append("\n/Root 2 0 R\n>>\nstartxref\n");
    m_buffer.append(QByteArray::number(xref));
    m_buffer.append("\n%%EOF\n");
    flush(true);
    return m_failed ? m_out.errorString() : QString();
}

// The output must already be open for writing. Blocks may reach it before a later file turns out
// to be unreadable, so after an error the caller has to discard what was written.
QString joinPdfFiles(const QStringList &files, QIODevice &out, const QByteArray &xmp)
{
    if (files.isEmpty())
        return QStringLiteral("there is nothing to join");
    PdfJoiner joiner(out);
    joiner.setMetadata(xmp);
    for (const QString &name : files) {
        PdfPart part;
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly))
            return name + QStringLiteral(": ") + file.errorString();
        if (const QString problem = part.read(file.readAll()); !problem.isEmpty())
            return name + QStringLiteral(": ") + problem;
        if (const QString problem = joiner.add(part); !problem.isEmpty())
            return problem;
    }
    return joiner.finish();
}

} // namespace quillet

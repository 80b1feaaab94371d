/*
 * Turns the bytes of paper-size and template XML files into papers and label products, with
 * lengths in twips. Both public readers follow one sequence: openRoot checks the root element, a
 * loop goes through its children, and finishedCleanly reads the rest before the results are handed
 * over. TemplateReader moves the caller's own stream, so its read must leave that stream at the
 * end of the Template element. An entry with a Problem costs one note and the others go on, while
 * damaged XML discards the whole file's entries.
 */
#include "formats/StockFileReader.h"

#include "formats/StockLength.h"

#include <QXmlStreamReader>
#include <optional>

namespace quillet {

namespace {

// Bounds of reason: a sheet up to 100 inches across and a thousand labels a side.
constexpr double kMaxLength = 144000;
constexpr int kMaxGrid = 1000;

// Why the element being read cannot be used; the first reason found is kept.
struct Problem {
    QString reason;
    void set(const QString &why)
    {
        if (reason.isEmpty())
            reason = why;
    }
    explicit operator bool() const { return !reason.isEmpty(); }
};

QString fileNote(const QString &fileName, const QString &why)
{
    return fileName + QStringLiteral(": skipped, ") + why;
}

// A length attribute within [minimum, kMaxLength]; nothing (and a problem) when it is
// missing, not a length or out of range; fallback when it may be left out.
std::optional<double> lengthOf(const QXmlStreamAttributes &attributes, QLatin1StringView name, Problem &problem,
                               double minimum, std::optional<double> fallback = std::nullopt)
{
    // The fallback stands in for an absent attribute, not for a bad one: without x0 the margin is
    // 0, but x0="abc" is a problem. The fallback itself is not checked against the range.
    if (!attributes.hasAttribute(name)) {
        if (!fallback)
            problem.set(QStringLiteral("no %1").arg(name));
        return fallback;
    }
    const auto twips = stockLengthTwips(attributes.value(name));
    if (!twips) {
        problem.set(QStringLiteral("%1 \"%2\" is not a length").arg(name, attributes.value(name)));
        return std::nullopt;
    }
    // The minimum depends on the use: 1 twip for sizes, 0 for pitches, and -kMaxLength for
    // margins, which may be negative.
    if (*twips < minimum || *twips > kMaxLength) {
        problem.set(QStringLiteral("%1 \"%2\" is out of range").arg(name, attributes.value(name)));
        return std::nullopt;
    }
    return twips;
}

// A missing attribute reads as empty text, which does not convert, so the count is required. The 1
// returned on failure merely lets reading go on; the problem recorded here rejects the template
// later.
int countOf(const QXmlStreamAttributes &attributes, QLatin1StringView name, Problem &problem)
{
    bool ok = false;
    const int count = attributes.value(name).trimmed().toInt(&ok);
    if (!ok || count < 1 || count > kMaxGrid) {
        problem.set(QStringLiteral("%1 \"%2\" is not a count from 1 to %3").arg(name, attributes.value(name)).arg(kMaxGrid));
        return 1;
    }
    return count;
}

// Inches when the length says "in"; millimetres for mm and cm; points follow the paper.
bool measuredInInches(QStringView length, const QString &paperId)
{
    // "2.5in" is inches and "25mm" is not, whatever the paper. "180pt" is inches on paper
    // "US-Letter" and millimetres on "A4" or with an empty id.
    length = length.trimmed();
    if (length.endsWith(u"in", Qt::CaseInsensitive))
        return true;
    if (length.endsWith(u"mm", Qt::CaseInsensitive) || length.endsWith(u"cm", Qt::CaseInsensitive))
        return false;
    return paperId.startsWith(u"US-", Qt::CaseInsensitive);
}

QString descriptionOf(const QXmlStreamAttributes &attributes)
{
    // The underscored attribute wins if both are present; when it is empty or absent the plain one
    // is used.
    const QStringView translatable = attributes.value(QLatin1StringView("_description"));
    return (translatable.isEmpty() ? attributes.value(QLatin1StringView("description")) : translatable)
        .trimmed()
        .toString();
}

class TemplateReader {
public:
    // Keeps references to both arguments, so the stream and the papers must outlive the reader.
    TemplateReader(QXmlStreamReader &xml, const StockPapers &papers) : m_xml(xml), m_papers(papers) {}

    // Reads one Template element to its end; nothing when it is not usable (problem says why).
    std::optional<StockProduct> read(Problem &problem)
    {
        // Taken before any further read, because the stream offers the attributes of its current
        // element and the loop below moves it on.
        const QXmlStreamAttributes attributes = m_xml.attributes();
        StockProduct product;
        product.brand = attributes.value(QLatin1StringView("brand")).trimmed().toString();
        product.part = attributes.value(QLatin1StringView("part")).trimmed().toString();
        product.description = descriptionOf(attributes);
        product.equivalentOf = attributes.value(QLatin1StringView("equiv")).trimmed().toString();
        product.paperId = attributes.value(QLatin1StringView("size")).trimmed().toString();
        // Records the problem without returning. The element still has to be read to its end, or
        // the caller's loop would go on in the middle of this template.
        if (product.brand.isEmpty() || product.part.isEmpty())
            problem.set(QStringLiteral("a template without brand or part"));
        readPaper(attributes, product, problem);

        int shapes = 0;
        // Stops at the end tag of Template. That works because both branches use up each child
        // completely, through skipCurrentElement or readLabel.
        while (m_xml.readNextStartElement()) {
            if (!m_xml.name().startsWith(u"Label-")) {
                m_xml.skipCurrentElement();
                continue;
            }
            // The first shape supplies the size and layouts. Further ones are counted for
            // shapeCount but their content is skipped.
            if (++shapes == 1)
                readLabel(product, problem);
            else
                m_xml.skipCurrentElement();
        }
        // After an XML error problem may still be empty, so the caller has to ask the stream
        // before it uses the reason.
        if (m_xml.hasError() || problem)
            return std::nullopt;
        // A template without a shape is accepted if it names an equivalent. It leaves here with no
        // size or layout, and the catalogue fills these in from the other product.
        if (shapes == 0) {
            if (product.equivalentOf.isEmpty())
                problem.set(QStringLiteral("no label shape"));
            return problem ? std::nullopt : std::optional(product);
        }
        product.equivalentOf.clear();   // a product with its own labels stands for itself
        product.shapeCount = shapes;
        if (product.layouts.empty()) {
            problem.set(QStringLiteral("no layout"));
            return std::nullopt;
        }
        return product;
    }

private:
    void readPaper(const QXmlStreamAttributes &attributes, StockProduct &product, Problem &problem)
    {
        // An empty id or "Other" means the template gives its own paper size. Without a width the
        // paper stays unset, which is no problem; with a width, a usable height is required too.
        if (product.paperId.isEmpty() || product.paperId.compare(u"Other", Qt::CaseInsensitive) == 0) {
            if (!attributes.hasAttribute(QLatin1StringView("width")))
                return;
            const auto width = lengthOf(attributes, QLatin1StringView("width"), problem, 1);
            const auto height = lengthOf(attributes, QLatin1StringView("height"), problem, 1);
            if (!width || !height)
                return;
            product.paper = QSizeF(*width, *height);
            // The empty id makes a width in points count as millimetres. The unit of the width is
            // used for both numbers of the name, even if the height was written in another.
            const bool inches = measuredInInches(attributes.value(QLatin1StringView("width")), QString());
            product.paperName = stockLengthText(*width, inches) + QStringLiteral(" × ")
                                + stockLengthText(*height, inches) + (inches ? QStringLiteral(" in") : QStringLiteral(" mm"));
            return;
        }
        // An id that is not among the papers does not reject the template: the id serves as the
        // name and the size stays unset.
        const auto known = m_papers.constFind(product.paperId);
        if (known != m_papers.constEnd()) {
            product.paperName = known->name;
            product.paper = known->size;
        } else {
            product.paperName = product.paperId;
        }
    }

    void readLabel(StockProduct &product, Problem &problem)
    {
        const QXmlStreamAttributes attributes = m_xml.attributes();
        // A view into the stream's own text, so it is used up before the loop below moves the
        // stream on.
        const QStringView kind = m_xml.name();
        QStringView unitLength = attributes.value(QLatin1StringView("width"));
        if (kind == u"Label-rectangle" || kind == u"Label-ellipse") {
            product.shape = kind == u"Label-ellipse" ? StockShape::Ellipse : StockShape::Rectangle;
            // The 0 of value_or does not reach a finished product, because lengthOf has then
            // recorded a problem and read returns nothing.
            product.labelWidth = lengthOf(attributes, QLatin1StringView("width"), problem, 1).value_or(0);
            product.labelHeight = lengthOf(attributes, QLatin1StringView("height"), problem, 1).value_or(0);
        } else if (kind == u"Label-round" || kind == u"Label-cd") {
            product.shape = kind == u"Label-cd" ? StockShape::Cd : StockShape::Round;
            unitLength = attributes.value(QLatin1StringView("radius"));
            // A radius of 1440 twips makes both sides 2880 unless width or height says otherwise.
            // A bad radius gives a diameter of 0, but its message is the one reported, since
            // Problem keeps the first reason.
            const double diameter = 2 * lengthOf(attributes, QLatin1StringView("radius"), problem, 1).value_or(0);
            // A CD label may be clipped to a card narrower than the disc.
            product.labelWidth = lengthOf(attributes, QLatin1StringView("width"), problem, 1, diameter).value_or(0);
            product.labelHeight = lengthOf(attributes, QLatin1StringView("height"), problem, 1, diameter).value_or(0);
        } else {
            problem.set(QStringLiteral("unknown label shape %1").arg(kind));
        }
        // Uses the attribute that gave the size, radius for round shapes and width for the others.
        // The paper id matters when that length names neither inches, millimetres nor centimetres.
        product.inches = measuredInInches(unitLength, product.paperId);

        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == u"Layout")
                readLayout(product, problem);
            // Needed for Layout elements as well: readLayout looks at the attributes and does not
            // move the stream. Several layouts are kept in file order.
            m_xml.skipCurrentElement();
        }
    }

    void readLayout(StockProduct &product, Problem &problem)
    {
        const QXmlStreamAttributes attributes = m_xml.attributes();
        StockLayout layout;
        // Both counts are required, while origin and pitch may be left out and are then 0. A
        // negative origin is accepted down to -kMaxLength; a negative pitch is a problem.
        layout.columns = countOf(attributes, QLatin1StringView("nx"), problem);
        layout.rows = countOf(attributes, QLatin1StringView("ny"), problem);
        layout.left = lengthOf(attributes, QLatin1StringView("x0"), problem, -kMaxLength, 0.0).value_or(0);
        layout.top = lengthOf(attributes, QLatin1StringView("y0"), problem, -kMaxLength, 0.0).value_or(0);
        layout.columnPitch = lengthOf(attributes, QLatin1StringView("dx"), problem, 0, 0.0).value_or(0);
        layout.rowPitch = lengthOf(attributes, QLatin1StringView("dy"), problem, 0, 0.0).value_or(0);
        product.layouts.push_back(layout);
    }

    QXmlStreamReader &m_xml;
    const StockPapers &m_papers;
};

// Opens the document and checks its root element; false (with a note) when it is not
// the expected kind of file.
bool openRoot(QXmlStreamReader &xml, QStringView root, const QString &fileName, QStringList &notes)
{
    // Entities declared inside a file are expanded; a few are plenty for a catalogue.
    xml.setEntityExpansionLimit(256);
    // Fails for empty input as well as for damaged XML, since neither yields a root element.
    if (!xml.readNextStartElement()) {
        notes << fileNote(fileName, QStringLiteral("not well-formed XML at line %1: %2")
                                        .arg(xml.lineNumber())
                                        .arg(xml.errorString()));
        return false;
    }
    if (xml.name() != root) {
        notes << fileNote(fileName, QStringLiteral("its root element is %1, not %2").arg(xml.name(), root));
        return false;
    }
    return true;
}

// Reads to the end of the document, so that damage after the last entry is found too.
bool finishedCleanly(QXmlStreamReader &xml, const QString &fileName, QStringList &notes)
{
    // The callers' loops end in the same way at the closing root tag and at an XML error. Reading
    // on to the end tells the two apart.
    while (!xml.atEnd())
        xml.readNext();
    if (!xml.hasError())
        return true;
    notes << fileNote(fileName, QStringLiteral("not well-formed XML at line %1: %2")
                                    .arg(xml.lineNumber())
                                    .arg(xml.errorString()));
    return false;
}

} // namespace

void readStockPapers(const QByteArray &bytes, const QString &fileName, StockPapers &papers, QStringList &notes)
{
    QXmlStreamReader xml(bytes);
    if (!openRoot(xml, u"Glabels-paper-sizes", fileName, notes))
        return;
    // Collected apart from papers and merged at the end, so a file that turns out to be damaged
    // adds none of its sizes.
    StockPapers found;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"Paper-size") {
            const QXmlStreamAttributes attributes = xml.attributes();
            Problem problem;
            const auto width = lengthOf(attributes, QLatin1StringView("width"), problem, 1);
            const auto height = lengthOf(attributes, QLatin1StringView("height"), problem, 1);
            const QString id = attributes.value(QLatin1StringView("id")).trimmed().toString();
            QString name = attributes.value(QLatin1StringView("_name")).trimmed().toString();
            if (name.isEmpty())
                name = attributes.value(QLatin1StringView("name")).trimmed().toString();
            if (id.isEmpty())
                problem.set(QStringLiteral("a paper size without id"));
            // With no problem recorded both lengths hold a value, because lengthOf without a
            // fallback reports each case in which it returns nothing. The size below relies on
            // that.
            if (problem)
                notes << fileNote(fileName + QStringLiteral(": ") + id, problem.reason);
            else
                found.insert(id, {name.isEmpty() ? id : name, QSizeF(*width, *height)});
        }
        // Runs for paper sizes and unknown elements alike, and takes the stream to the end of the
        // child so that the loop finds the next one.
        xml.skipCurrentElement();
    }
    if (finishedCleanly(xml, fileName, notes))
        papers.insert(found);
}

std::vector<StockProduct> readStockTemplates(const QByteArray &bytes, const QString &fileName,
                                             const StockPapers &papers, QStringList &notes)
{
    QXmlStreamReader xml(bytes);
    if (!openRoot(xml, u"Glabels-templates", fileName, notes))
        return {};
    std::vector<StockProduct> products;
    // Held back until the whole file has been read. A damaged file then gives the single note
    // about its XML and none about its templates.
    QStringList skipped;
    TemplateReader reader(xml, papers);
    while (xml.readNextStartElement()) {
        if (xml.name() != u"Template") {
            xml.skipCurrentElement();
            continue;
        }
        const QXmlStreamAttributes attributes = xml.attributes();
        // Put together before reader.read, which moves the stream past these attributes and
        // returns no product to name if it fails.
        const QString name = (attributes.value(QLatin1StringView("brand")).toString() + u' '
                              + attributes.value(QLatin1StringView("part")).toString())
                                 .trimmed();
        Problem problem;
        if (auto product = reader.read(problem)) {
            product->sourceFile = fileName;
            // On an XML error nothing is noted here: the reason may be empty, and finishedCleanly
            // reports the damage with its line.
            products.push_back(std::move(*product));
        } else if (!xml.hasError()) {
            skipped << fileNote(fileName + QStringLiteral(": ") + (name.isEmpty() ? QStringLiteral("a template") : name),
                                problem.reason);
        }
    }
    // Products read before the damage are given up too, so a file counts as a whole or not at all.
    if (!finishedCleanly(xml, fileName, notes))
        return {};
    notes << skipped;
    return products;
}

} // namespace quillet

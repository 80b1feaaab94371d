#pragma once

#include "merge/WorkbookArchive.h"

#include <QString>
#include <QXmlStreamReader>

namespace quillet {

// Pulls the XML of one workbook member token by token within the nesting bound, and
// refuses document type declarations (the only way to entity expansions) outright.
class WorkbookXml {
public:
    WorkbookXml(WorkbookMember &member, const QString &name, int maxDepth);

    // The next token; false at the end of the document or at the first problem.
    bool next();
    // The end of the document was reached and the member's bytes were whole.
    bool finishedWell();
    QString error() const { return m_error; }

    QXmlStreamReader &xml() { return m_xml; }
    // Depth of the element just started or ended (the root element is 1).
    int depth() const { return m_depth; }
    bool isStart() const { return m_xml.tokenType() == QXmlStreamReader::StartElement; }
    bool isEnd() const { return m_xml.tokenType() == QXmlStreamReader::EndElement; }
    bool isText() const { return m_xml.tokenType() == QXmlStreamReader::Characters; }
    QStringView name() const { return m_xml.name(); }
    // The value of the current element's attribute of that local name, whatever its prefix.
    QString attribute(QStringView localName) const;
    QString attribute(QStringView namespaceUri, QStringView localName) const;

private:
    bool fail(const QString &why);

    WorkbookMember &m_member;
    QString m_name;
    int m_maxDepth;
    QXmlStreamReader m_xml;
    int m_depth = 0;
    bool m_endPending = false;
    bool m_done = false;
    bool m_ended = false;
    QString m_error;
};

} // namespace quillet

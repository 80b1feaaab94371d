/*
 * Steps through a member's XML with QXmlStreamReader, tracking element depth and turning each kind
 * of stop into one stored message. Callers loop on next() and then ask finishedWell(), because
 * next() returns false both at the document's end and on failure. The member is held by reference
 * and must outlive the reader.
 */
#include "merge/WorkbookXml.h"

namespace quillet {

WorkbookXml::WorkbookXml(WorkbookMember &member, const QString &name, int maxDepth)
    : m_member(member), m_name(name), m_maxDepth(maxDepth), m_xml(&member)
{
    m_xml.setNamespaceProcessing(true);
}

bool WorkbookXml::next()
{
    if (m_done)
        return false;
    // An end tag's depth is its element's, so the count drops before the next token.
    if (m_endPending) {
        // For a root holding one child, the depths reported are 1, 2, 2, 1: each end tag matches
        // its start.
        --m_depth;
        m_endPending = false;
    }
    switch (m_xml.readNext()) {
    case QXmlStreamReader::StartElement:
        if (++m_depth > m_maxDepth)
            return fail(QStringLiteral("%1 nests elements more than %2 deep").arg(m_name).arg(m_maxDepth));
        return true;
    case QXmlStreamReader::EndElement:
        m_endPending = true;
        return true;
    case QXmlStreamReader::DTD:
        return fail(QStringLiteral("%1 has a document type declaration").arg(m_name));
    case QXmlStreamReader::EntityReference:
        return fail(QStringLiteral("%1 refers to an undeclared entity").arg(m_name));
    case QXmlStreamReader::EndDocument:
        m_done = true;
        // m_done is set by failures too; only m_ended tells a true end.
        m_ended = true;
        return false;
    case QXmlStreamReader::Invalid:
        // The parser sees a failed read merely as broken XML, so the member's own reason is asked
        // for first.
        if (m_member.failed())
            return fail(m_member.errorString());
        return fail(QStringLiteral("%1 is not well-formed XML (line %2: %3)")
                        .arg(m_name)
                        .arg(m_xml.lineNumber())
                        .arg(m_xml.errorString()));
    default:
        return true;
    }
}

bool WorkbookXml::finishedWell()
{
    // Runs through tokens the caller left unread, under the same checks.
    while (next()) {
    }
    if (!m_ended)
        return false;
    // The parser may stop before the member's last bytes; the check sum needs them all.
    char rest[4096];
    while (m_member.read(rest, sizeof rest) > 0) {
    }
    if (m_member.failed())
        return fail(m_member.errorString());
    return true;
}

// Gives an empty string for a missing attribute as for an empty one.
QString WorkbookXml::attribute(QStringView localName) const
{
    for (const QXmlStreamAttribute &attribute : m_xml.attributes()) {
        if (attribute.name() == localName)
            return attribute.value().toString();
    }
    return {};
}

QString WorkbookXml::attribute(QStringView namespaceUri, QStringView localName) const
{
    for (const QXmlStreamAttribute &attribute : m_xml.attributes()) {
        if (attribute.name() == localName && attribute.namespaceUri() == namespaceUri)
            return attribute.value().toString();
    }
    return {};
}

// Keeps the first reason and stops next() for good.
bool WorkbookXml::fail(const QString &why)
{
    if (m_error.isEmpty())
        m_error = why;
    m_done = true;
    return false;
}

} // namespace quillet

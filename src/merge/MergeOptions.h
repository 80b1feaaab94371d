#pragma once

#include <QString>

namespace quillet {

// Which reader a merge file is read with.
enum class MergeFormat {
    Detect,       // from the file's extension and content
    ImportFile,   // the program's own text import format (ImportReader)
    Delimited,    // CSV, TSV, semicolon or colon files by the common quoting rules
    Workbook,     // a spreadsheet workbook's sheet, read whole into a table
};

enum class HeaderChoice { Detect, Yes, No };

// The bytes of a delimited file as text.
enum class TextEncoding { Utf8, Utf16LE, Utf16BE, Windows1252 };

// What the user asked for; anything left at Detect is decided from the file.
struct MergeOptions {
    MergeFormat format = MergeFormat::Detect;
    QChar delimiter;              // null: detected (delimited files only)
    HeaderChoice header = HeaderChoice::Detect;
    int sheet = 0;                // of a workbook

    bool operator==(const MergeOptions &) const = default;
};

// How a file is read once everything is decided; each reader of the same file (the
// run, its bar-code helper, a preview's page) reads it this same way.
struct ResolvedMerge {
    MergeFormat format = MergeFormat::ImportFile;
    QChar delimiter = u',';
    bool header = false;
    TextEncoding encoding = TextEncoding::Utf8;
    qint64 bomBytes = 0;          // a byte-order mark before the first record
    int sheet = 0;

    bool operator==(const ResolvedMerge &) const = default;
};

// "comma", "semicolon", "tab", "colon", or the character in quotes.
QString delimiterName(QChar delimiter);
// The command line's and the settings' forms: ",", ";", ":", "tab" or "\t", "comma",
// "semicolon", "colon", any other single character; a null QChar when not one of them.
QChar delimiterFromText(const QString &text);

} // namespace quillet

// Reads rich text (RTF) into a QTextDocument: groups and destinations, the font and colour tables,
// character and paragraph formatting, special characters, \'hh and \uN, PNG and JPEG pictures.
#pragma once

#include <QByteArray>

class QTextDocument;

namespace zumo {

class RtfImporter {
public:
    enum class Result {
        Complete, // read up to the closing brace of the document group
        Damaged,  // truncated or malformed: the document holds everything read before the fault
        NotRtf,   // the data does not begin with "{\rtf": the document is left empty
    };

    // Replaces the content of `document` with the rich text in `rtf`. Time and memory grow linearly
    // with the input; nesting deeper than MaxGroupDepth ends the reading as Damaged.
    static Result Import(const QByteArray& rtf, QTextDocument& document);

    static constexpr int MaxGroupDepth = 1000;
};

} // namespace zumo

// Text helpers shared by the whole suite: replacing, splitting, quoting, tags, stored line breaks.
#pragma once

#include "platform/core/CString.h"

// The first occurrence of search becomes replacement.
void ReplaceFirst(CString& text, const CString& search, const CString& replacement);
// Replaces the first occurrence again and again, so that an occurrence a replacement forms with the
// text around it is replaced too ("abb", "ab" -> "a" gives "a"). Occurrences made only of inserted
// text are left alone, so the loop always ends. True when at least one occurrence was replaced.
bool ReplaceAll(CString& text, const CString& search, const CString& replacement);
void ReplaceRepeated(CString& text, const CString& search, const CString& replacement);
// Like ReplaceAll, with occurrences found without regard to case.
bool ReplaceAllNoCase(CString& text, const CString& search, const CString& replacement);

// A leading double quote is removed and the text cut before its last double quote.
void UnquoteString(CString& text);
// For texts of more than two characters: a leading, then a trailing double quote is removed.
void RemoveQuotes(CString& text);
// item = the text before the first ";" (else before a CR, else the whole list); the list keeps the rest.
void SplitAtSemicolon(CString& item, CString& list);
// head = the text before the first separator; the text keeps what follows it (or becomes empty).
void SplitAtSeparator(CString& head, CString& text, const CString& separator);
// When the text holds the separator: head = the text before it, the text keeps what follows; true.
// Otherwise both stay as they were.
bool SplitAtFirst(CString& head, CString& text, const CString& separator);
void RemoveControlChars(CString& text);
// The trimmed text between <tag> and </tag>; empty when either is missing or they are out of order.
void GetTagText(const CString& text, const CString& tag, CString& value);
// Encodes the German umlauts, sharp s and ":" as %XX for web addresses.
void EncodeUmlautsForUrl(CString& text);
// The value of an environment variable (fixed places mapped); false and empty when it is not set.
bool GetEnvironmentVar(CString& value, const CString& name);
// Stored form of a multi-line text: outer line breaks dropped, CR removed, LF written as "<BR>".
void LineBreaksToBR(CString& text);
// True when the text holds a CR or LF: only then does LineBreaksToBR change it. Inline, as it is
// asked for every text a record stores.
inline bool HoldsLineBreaks(const CString& text)
{
    return CString::HoldsBreakOr(text.Units(), text.GetLength(), u'\n');
}
// `stored` set to the stored form of `text` (LineBreaksToBR), and given back.
const CString& StoredFormOfLineBreaks(const CString& text, CString& stored);
// The stored form of `text` (LineBreaksToBR) without a copy of a text that holds no line break: the
// text itself then, else `stored`, which takes the stored form.
inline const CString& StoredLineBreaks(const CString& text, CString& stored)
{
    return HoldsLineBreaks(text) ? StoredFormOfLineBreaks(text, stored) : text;
}

// One byte per code unit (U+0000..U+00FF) from a zero-terminated 8-bit text.
void AnsiToCString(const char* bytes, CString& text);
// Zero-fills the buffer, then copies the low bytes of the first min(size, length) code units.
void CStringToAnsi(const CString& text, int bufferSize, char* buffer);

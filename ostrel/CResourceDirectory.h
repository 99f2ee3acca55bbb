// CResourceDirectory: the directory of a help container (".qbvf"), held in memory.
//
// File layout (all text UTF-16LE without byte-order mark, numbers as decimal digits):
//   bytes 0-95   header: 13-character tag, separator, 10-digit number (ignored), separator,
//                10-digit byte offset of the directory, rest ignored
//   bytes 96...  entry data: an entry's bytes lie at 96 + its data offset
//   directory    equal-length records; record 0 is "name;r;r;record length;record count;r;"
// Every other record is 128 characters: name + "*" padded to 96, "FILE%04d", size "%08d", "0",
// scrambled flag, data offset "%010u", "00", CR LF. Entry 1 is the help configuration, 2 a list
// text, 3 the contents list, 4 and on the content files (names relative, parts joined by "\").
//
// Reading is checked: a directory that declares more than kMaxRecords records, a record length
// outside 1..512 bytes, or records beyond the end of the file makes Read fail with count 0.
#pragma once

#include "platform/core/CFile.h"
#include "platform/core/CObject.h"
#include "platform/core/CString.h"

#include <QByteArray>

#include <array>
#include <climits>

class CResourceDirectory : public CObject {
public:
    static constexpr int kMaxRecords = 2000;
    static constexpr int kRecordChars = 128;
    static constexpr int kNameChars = 96;
    static constexpr int kHeaderBytes = 96;
    static constexpr int kMaxRecordBytes = 512;

    CResourceDirectory() { Reset(); }

    // Placeholder records everywhere, then record 0 "ZUMO_DIR": count 1.
    void Reset();
    // Formats the record for position count, stores it at index and adds its size. An offset of 0
    // at an index above 1 is written as the total size before the addition. Out-of-range indexes
    // are ignored.
    void AddRecord(int index, const CString& name, unsigned offset, int size, bool scrambled);

    // False when the header cannot be read.
    bool ReadHeader(CFile& file, int& firstNumber, int& directoryOffset);
    // Resets, then reads header and directory. False (count 0) on a short or malformed directory.
    bool Read(CFile& file);
    // Parses record 0; numbers the parse does not reach stay 0.
    void ParseDirectoryRecord(int& reserved1, int& reserved2, int& recordLength, int& recordCount,
                              int& reserved3) const;

    // Field readers: nothing (0, empty, false) for an index below 0 or above count.
    int GetEntryName(int index, CString& name) const;
    int GetEntryFileId(int index, CString& text) const;
    int GetEntrySize(int index) const;
    bool GetEntryFlag(int index) const;
    bool IsEntryScrambled(int index) const;
    int GetEntryOffset(int index) const;

    // The first record whose name equals the given one exactly (case-sensitive), else -1.
    int FindEntry(const CString& name) const;
    int LookupEntry(const CString& name, CString& nameOut, CString& fileId, int& size, int& offset, bool& flag,
                    bool& scrambled) const;

    int GetCount() const { return m_count; }
    int GetTotalSize() const { return m_totalSize; }
    int GetRecordLength() const { return m_recordLength; }
    const CString& GetRecord(int index) const { return m_records[static_cast<std::size_t>(index)]; }

private:
    bool IsReadable(int index) const { return index >= 0 && index <= m_count && index < kMaxRecords; }
    int ReadNumberField(int index, int first, int length) const;

    int m_count = 0;
    int m_totalSize = 0;
    int m_recordLength = kRecordChars;
    std::array<CString, kMaxRecords> m_records;
};

// The 128-character record of an entry at a position; the scrambled flag is "1" only from position 4 on.
CString FormatDirectoryRecord(int position, const CString& name, int size, unsigned offset, bool scrambled);

// UTF-16LE bytes as text, cut at the first NUL and after maxChars characters.
CString DecodeUtf16Text(const QByteArray& bytes, int maxChars = INT_MAX);

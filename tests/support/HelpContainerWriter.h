// Builds help containers in the reader's layout for the tests: header, entry data from byte 96,
// then the directory (record 0 and one 256-byte record per entry).
#pragma once

#include "ostrel/CFileScrambler.h"
#include "ostrel/CResourceDirectory.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace zumo::test {

inline QByteArray Utf16(const CString& text)
{
    QByteArray bytes;
    for (int i = 0; i < text.GetLength(); ++i) {
        bytes.append(static_cast<char>(text[i] & 0xFF));
        bytes.append(static_cast<char>(text[i] >> 8));
    }
    return bytes;
}

struct ContainerEntry {
    CString name;
    QByteArray bytes;
    bool scrambled = false;
};

class ContainerWriter {
public:
    // Entries 1 to 3 start empty; Add appends content entries from index 4 on.
    ContainerWriter() : m_entries(3) {}

    void SetFixed(int index, const CString& name, const QByteArray& bytes) { m_entries[index - 1] = {name, bytes}; }
    void Add(const CString& name, const QByteArray& bytes, bool scrambled = false)
    {
        m_entries.push_back({name, bytes, scrambled});
    }
    // Scrambled entries are stored XORed with this scrambler's key.
    void SetScrambler(const CFileScrambler* scrambler) { m_scrambler = scrambler; }
    // Record 0 text before the five numbers' values are appended; tests change it to break it.
    void SetDirectoryRecordOverride(const CString& record) { m_recordOverride = record; }

    QByteArray Build() const
    {
        QByteArray data;
        CResourceDirectory directory;
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            QByteArray bytes = m_entries[i].bytes;
            if (m_entries[i].scrambled && m_scrambler)
                ScrambleBuffer(reinterpret_cast<BYTE*>(bytes.data()), static_cast<int>(bytes.size()), *m_scrambler);
            directory.AddRecord(static_cast<int>(i) + 1, m_entries[i].name, static_cast<unsigned>(data.size()),
                                static_cast<int>(bytes.size()), m_entries[i].scrambled);
            data += bytes;
        }
        const int count = directory.GetCount();
        CString record0 = m_recordOverride.IsEmpty() ? CString::Formatted("ZUMO_DIR;0;0;256;%d;0;", count) : m_recordOverride;
        while (record0.GetLength() < 126)
            record0 += ' ';
        record0 += "\r\n";
        QByteArray directoryBytes = Utf16(record0);
        for (int i = 1; i < count; ++i)
            directoryBytes += Utf16(directory.GetRecord(i));

        const int directoryOffset = 96 + static_cast<int>(data.size());
        CString header = CString::Formatted("QBVF-CONTAINE|%010d|%010d", 1, directoryOffset);
        while (header.GetLength() < 48)
            header += ' ';
        return Utf16(header) + data + directoryBytes;
    }

private:
    std::vector<ContainerEntry> m_entries;
    const CFileScrambler* m_scrambler = nullptr;
    CString m_recordOverride;
};

} // namespace zumo::test

#include "CResourceDirectory.h"

#include <QByteArray>

#include <climits>

namespace {

// Signed decimal after leading white space; reading stops at the first non-digit, no digits give 0.
// Values beyond the int range are clamped.
int ReadDecimal(const CString& text)
{
    int i = 0;
    const int length = text.GetLength();
    while (i < length && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
        ++i;
    bool negative = false;
    if (i < length && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < length && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > INT_MAX)
            return negative ? INT_MIN : INT_MAX;
    }
    return static_cast<int>(negative ? -value : value);
}

// Reads exactly `count` bytes at the file position; false when the file ends before.
bool ReadExactly(CFile& file, QByteArray& bytes, int count)
{
    bytes.resize(count);
    try {
        return file.Read(bytes.data(), static_cast<UINT>(count)) == static_cast<UINT>(count);
    } catch (const CFileException&) {
        return false;
    }
}

bool SeekTo(CFile& file, long long position)
{
    try {
        if (position < 0 || static_cast<ULONGLONG>(position) > file.GetLength())
            return false;
        file.Seek(position, CFile::begin);
        return true;
    } catch (const CFileException&) {
        return false;
    }
}

} // namespace

CString DecodeUtf16Text(const QByteArray& bytes, int maxChars)
{
    std::u16string text;
    for (int i = 0; i + 1 < bytes.size() && static_cast<int>(text.size()) < maxChars; i += 2) {
        const char16_t c = static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                                 (static_cast<unsigned char>(bytes[i + 1]) << 8));
        if (c == 0)
            break;
        text += c;
    }
    return CString(std::u16string_view(text));
}

CString FormatDirectoryRecord(int position, const CString& name, int size, unsigned offset, bool scrambled)
{
    CString nameField = name.Left(CResourceDirectory::kNameChars);
    if (nameField.GetLength() < CResourceDirectory::kNameChars)
        nameField += "*";
    const CString record = CString::Formatted("%s%s%s%c%c%s%s", CString::Formatted("%-96s", nameField),
                                              CString::Formatted("FILE%04d", position),
                                              CString::Formatted("%08d", size), WCHAR('0'),
                                              WCHAR(scrambled && position > 3 ? '1' : '0'),
                                              CString::Formatted("%010u", offset), CString("0000000000"));
    CString cut = record.Left(CResourceDirectory::kRecordChars);
    while (cut.GetLength() < CResourceDirectory::kRecordChars)
        cut += ' ';
    cut.SetAt(126, '\r');
    cut.SetAt(127, '\n');
    return cut;
}

void CResourceDirectory::Reset()
{
    for (int i = 0; i < kMaxRecords; ++i)
        m_records[static_cast<std::size_t>(i)] = FormatDirectoryRecord(i, CString(), 0, 0, false);
    m_count = 0;
    m_totalSize = 0;
    m_recordLength = kRecordChars;
    AddRecord(0, "ZUMO_DIR", 0, 0, false);
}

void CResourceDirectory::AddRecord(int index, const CString& name, unsigned offset, int size, bool scrambled)
{
    if (index < 0 || index >= kMaxRecords || m_count >= kMaxRecords)
        return;
    if (offset == 0 && index > 1)
        offset = static_cast<unsigned>(m_totalSize);
    m_records[static_cast<std::size_t>(index)] = FormatDirectoryRecord(m_count, name, size, offset, scrambled);
    m_totalSize += size;
    ++m_count;
}

bool CResourceDirectory::ReadHeader(CFile& file, int& firstNumber, int& directoryOffset)
{
    QByteArray bytes;
    if (!SeekTo(file, 0) || !ReadExactly(file, bytes, kHeaderBytes))
        return false;
    CString header = DecodeUtf16Text(bytes, kHeaderBytes / 2);
    header.Trim();
    firstNumber = ReadDecimal(header.Mid(14, 10));
    directoryOffset = ReadDecimal(header.Mid(25, 10));
    return true;
}

void CResourceDirectory::ParseDirectoryRecord(int& reserved1, int& reserved2, int& recordLength, int& recordCount,
                                              int& reserved3) const
{
    reserved1 = reserved2 = recordLength = recordCount = reserved3 = 0;
    int* numbers[] = {&reserved1, &reserved2, &recordLength, &recordCount, &reserved3};
    const CString& record = m_records[0];
    int at = record.Find(';');
    if (at <= 0)
        return;
    ++at;
    for (int* number : numbers) {
        const int end = record.Find(';', at);
        if (end <= at)
            return;
        *number = ReadDecimal(record.Mid(at, end - at));
        at = end + 1;
    }
}

bool CResourceDirectory::Read(CFile& file)
{
    Reset();
    int firstNumber = 0;
    int directoryOffset = 0;
    QByteArray bytes;
    if (!ReadHeader(file, firstNumber, directoryOffset) || !SeekTo(file, directoryOffset)) {
        m_count = 0;
        return false;
    }
    // Record 0 is read from up to 512 bytes; a shorter rest of the file still holds it.
    try {
        bytes.resize(kMaxRecordBytes);
        bytes.resize(static_cast<qsizetype>(file.Read(bytes.data(), kMaxRecordBytes)));
    } catch (const CFileException&) {
        m_count = 0;
        return false;
    }
    m_records[0] = DecodeUtf16Text(bytes, kRecordChars);

    int reserved1 = 0, reserved2 = 0, recordLength = 0, recordCount = 0, reserved3 = 0;
    ParseDirectoryRecord(reserved1, reserved2, recordLength, recordCount, reserved3);
    m_count = 0;
    m_totalSize = 0;
    if (recordCount == 0)
        return true;
    const long long end = static_cast<long long>(directoryOffset) + static_cast<long long>(recordLength) * recordCount;
    if (recordCount < 0 || recordCount > kMaxRecords || recordLength <= 0 || recordLength > kMaxRecordBytes ||
        end > static_cast<long long>(file.GetLength()) || !SeekTo(file, directoryOffset))
        return false;
    m_recordLength = recordLength / 2;
    for (int i = 0; i < recordCount; ++i) {
        if (!ReadExactly(file, bytes, recordLength)) {
            m_count = 0;
            return false;
        }
        m_records[static_cast<std::size_t>(i)] = DecodeUtf16Text(bytes, kRecordChars);
        ++m_count;
        const int size = GetEntrySize(i);
        m_totalSize = size > 0 && m_totalSize <= INT_MAX - size ? m_totalSize + size : m_totalSize;
    }
    return true;
}

int CResourceDirectory::ReadNumberField(int index, int first, int length) const
{
    if (!IsReadable(index))
        return 0;
    return ReadDecimal(m_records[static_cast<std::size_t>(index)].Mid(first, length));
}

int CResourceDirectory::GetEntryName(int index, CString& name) const
{
    name.Empty();
    if (!IsReadable(index))
        return 0;
    name = m_records[static_cast<std::size_t>(index)].Left(kNameChars);
    const int star = name.Find('*');
    if (star > 0)
        name = name.Left(star);
    return name.GetLength();
}

int CResourceDirectory::GetEntryFileId(int index, CString& text) const
{
    text.Empty();
    if (!IsReadable(index))
        return 0;
    text = m_records[static_cast<std::size_t>(index)].Mid(96, 8);
    return text.GetLength();
}

int CResourceDirectory::GetEntrySize(int index) const
{
    return ReadNumberField(index, 104, 8);
}

bool CResourceDirectory::GetEntryFlag(int index) const
{
    return IsReadable(index) && m_records[static_cast<std::size_t>(index)].Mid(112, 1) == "1";
}

bool CResourceDirectory::IsEntryScrambled(int index) const
{
    return IsReadable(index) && m_records[static_cast<std::size_t>(index)].Mid(113, 1) == "1";
}

int CResourceDirectory::GetEntryOffset(int index) const
{
    return ReadNumberField(index, 114, 10);
}

int CResourceDirectory::FindEntry(const CString& name) const
{
    CString entryName;
    for (int i = 0; i < m_count; ++i) {
        GetEntryName(i, entryName);
        if (entryName == name)
            return i;
    }
    return -1;
}

int CResourceDirectory::LookupEntry(const CString& name, CString& nameOut, CString& fileId, int& size, int& offset,
                                    bool& flag, bool& scrambled) const
{
    const int index = FindEntry(name);
    if (index < 0)
        return 0;
    GetEntryName(index, nameOut);
    GetEntryFileId(index, fileId);
    size = GetEntrySize(index);
    offset = GetEntryOffset(index);
    flag = GetEntryFlag(index);
    scrambled = IsEntryScrambled(index);
    return 1;
}

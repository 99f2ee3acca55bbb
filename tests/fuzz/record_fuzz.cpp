// Fuzz target: the settings record readers and writers on any text.
//
// The input is UTF-8 text. It is read as a record with every reader, walked entry by entry, and its
// pieces (split at U+0001) are written as the values of a new record, which must read back exactly.
#include "FuzzFiles.h"

#include "foundation/Record.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

const char* const kKeys[] = {"NAME", "TEXT", "POSITION", "COLOR", "LINK", "FUNC", "ENABLE", "A"};

void ReadEveryWay(const CString& record)
{
    for (const char* key : kKeys) {
        GetRecordString(record, key, CString("default"));
        GetRecordInt(record, key, 7);
        GetRecordBool(record, key, true);
        GetRecordColor(record, key, RGB(1, 2, 3));
        const RECT fallback{1, 2, 30, 40};
        const RECT rect = GetRecordRect(record, key, fallback);
        // A rectangle read is empty, the default, or one with a size.
        const bool empty = rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0;
        FUZZ_CHECK(empty || (rect.right > rect.left && rect.bottom > rect.top));
        CString changed = record;
        SetRecordString(changed, key, "v");
        SetRecordRect(changed, key, fallback);
    }

    // The walk ends, and every step moves forward.
    int position = 0;
    CString key;
    CString value;
    for (;;) {
        const int before = position;
        NextRecordEntry(record, position, key, value);
        if (position == before)
            break;
        FUZZ_CHECK(position > before && position <= record.GetLength());
    }
    CString rest = record;
    while (!rest.IsEmpty()) {
        const int length = rest.GetLength();
        TakeRecordEntry(rest, key, value);
        if (rest.GetLength() == length)
            break;
    }

    CString list = record;
    int number = 0;
    for (int i = 0; i < 64 && TakeListInt(list, number); ++i) {
    }
    ParseLeadingInt(record);
}

// Values without separators, written as a record, read back as they were written.
void RoundTrip(const CString& text)
{
    std::vector<CString> values;
    for (const QString& piece : text.toQString().split(QChar(1)))
        values.emplace_back(piece);
    CString record;
    for (std::size_t i = 0; i < values.size() && i < 16; ++i) {
        values[i].Remove(RECORD_SEPARATOR);
        values[i].Remove(NESTED_RECORD_SEPARATOR);
        AddRecordString(record, CString::Formatted("K%d", int(i)), values[i]);
    }
    for (std::size_t i = 0; i < values.size() && i < 16; ++i)
        FUZZ_CHECK(GetRecordString(record, CString::Formatted("K%d", int(i)), CString("missing")) == values[i]);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CString text = CString::FromUtf8(std::string(reinterpret_cast<const char*>(data), size));
    ReadEveryWay(text);
    CString nested = text;
    ReplaceChar(nested, NESTED_RECORD_SEPARATOR, RECORD_SEPARATOR);
    ReadEveryWay(nested);
    RoundTrip(text);
    return 0;
}

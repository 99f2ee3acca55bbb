// Fuzz target: the update manager's reading of an update description, on any page.
//
// The input is the page's bytes, decoded as the HTTP client decodes a text page. The values must lie
// inside the page (INFO) and inside INFO (VERSION, DATE, FILES), trimmed; the file count cannot
// exceed the names FILES holds; every name taken as a plain file name stays inside its folder.
#include "FuzzFiles.h"

#include "tools/nobrak/CUpdate.h"

#include "foundation/StringHelpers.h"
#include "platform/core/AnsiCodePage.h"
#include "platform/core/PathRules.h"

#include <cstddef>
#include <cstdint>

namespace {

// The white space the text class trims.
bool IsWhite(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f';
}

bool Trimmed(const CString& value)
{
    const QString& text = value.toQString();
    return text.isEmpty() || (!IsWhite(text.front()) && !IsWhite(text.back()));
}

bool Contains(const CString& text, const CString& part)
{
    return part.IsEmpty() || text.Find(part) >= 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CUpdate update;
    update.m_strPage = zumo::cp1252::Decode(reinterpret_cast<const char*>(data), static_cast<int>(size));
    update.Parse();

    FUZZ_CHECK(Contains(update.m_strPage, update.m_strInfo));
    for (const CString* value : {&update.m_strInfo, &update.m_strVersion, &update.m_strDate, &update.m_strFiles}) {
        FUZZ_CHECK(Trimmed(*value));
        FUZZ_CHECK(Contains(update.m_strInfo, *value));
    }
    FUZZ_CHECK(update.m_nFileCount >= 0 && update.m_nFileCount <= update.m_strFiles.GetLength());

    const CString folder(u"/tmp/zumo-fuzz-download");
    CString rest = update.m_strFiles;
    for (int i = 0; i < update.m_nFileCount; ++i) {
        CString name;
        SplitAtSeparator(name, rest, CString(u"|"));
        FUZZ_CHECK(!name.IsEmpty());
        if (!IsPlainFileName(name))
            continue;
        FUZZ_CHECK(!zumo::path::HasDotDotComponent(name) && !zumo::path::IsFullPathText(name));
        FUZZ_CHECK(zumo::path::FolderPrefixLength(folder + "\\" + name, folder) == folder.GetLength());
    }
    return 0;
}

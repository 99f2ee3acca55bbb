/*
 * Copies the player's version resource into memory, overwrites four of its texts in place and
 * writes the block back in a single resource update. SetBlock has to accept the block first;
 * FindVersionValue then turns a key into offsets and character counts, and SetVersionValue writes
 * strictly within them. The file is changed only when the final EndUpdateResourceW commits.
 */
#include "CVersionCompiler.h"

#include "velmora/shell/CAppState.h"

#include "platform/core/MessageBox.h"
#include "platform/core/Resource.h"
#include "platform/core/VersionBlock.h"

#include <QtEndian>

#include <algorithm>

namespace {

struct PatchTexts {
    const char* noBlock;
    const char* cannotOpen;
    const char* cannotAdd;
    const char* cannotCommit;
};

const PatchTexts kEnglish{"The menu application has no file information that could be changed.",
                          "Could not open file for writing.", "Could not add resource.",
                          "Could not write changes to file."};
const PatchTexts kGerman{"Die Menü-Applikation hat keine Datei-Informationen, die geändert werden könnten.",
                         "Die Datei konnte nicht zum Schreiben geöffnet werden.",
                         "Die Ressource konnte nicht hinzugefügt werden.",
                         "Die Änderungen konnten nicht in die Datei geschrieben werden."};

// HasAppState is tested first, so patching also works without an application state and then
// reports in English.
const PatchTexts& Texts()
{
    return HasAppState() && AppState().SelectsGerman() ? kGerman : kEnglish;
}

void Fail(const char* text, const CString& playerPath)
{
    AfxMessageBox(CString(text) + "\n" + playerPath, MB_OK | MB_ICONEXCLAMATION);
}

// The player's version block, or empty.
QByteArray LoadVersionBlock(const CString& playerPath)
{
    // Loaded as a data file, the player's code is not run; only its resources can be read.
    HMODULE module = LoadLibraryExW(playerPath, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module)
        return {};
    QByteArray block;
    if (HRSRC resource = FindResourceW(module, MAKEINTRESOURCE(VS_VERSION_INFO), RT_VERSION)) {
        const DWORD size = SizeofResource(module, resource);
        // The bytes are copied because the resource pointer becomes invalid with FreeLibrary. The
        // module must also be released before the update, which needs to write the same file.
        if (const void* data = LockResource(LoadResource(module, resource)); data && size > 0)
            block = QByteArray(static_cast<const char*>(data), static_cast<qsizetype>(size));
    }
    FreeLibrary(module);
    return block;
}

} // namespace

bool CVersionCompiler::SetBlock(const QByteArray& block)
{
    // A resource may carry padding behind the block's own length.
    if (block.size() > kBlockSize || block.isEmpty() || zumo::VersionBlockLength(block.constData(), block.size()) == 0)
        return false;
    m_block = block;
    return true;
}

std::vector<CVersionCompiler::ValuePlace> CVersionCompiler::FindVersionValue(const CString& key) const
{
    std::vector<ValuePlace> places;
    if (m_block.isEmpty())
        return places;
    const char* block = m_block.constData();
    for (const QString& table : zumo::VersionStringTables(block)) {
        zumo::VersionBlockValue value;
        if (!zumo::QueryVersionBlock(block, "\\StringFileInfo\\" + table + "\\" + key.toQString(), value))
            continue;
        // An empty value points at a shared empty text outside the block: nothing to write into.
        if (value.data < block || value.data >= block + m_block.size() || value.length == 0)
            continue;
        ValuePlace place;
        place.offset = static_cast<int>(value.data - block);
        // Capped by the bytes left in the block: at offset 3990 of 4000 there is room for 5
        // characters, even if the value claims 20.
        const int room = std::min<int>(static_cast<int>(value.length), (m_block.size() - place.offset) / 2);
        // Counts up to the first zero, so a stored "Demo" with its terminator gives 4 and the
        // terminator is never overwritten.
        while (place.length < room && place.length < kMaxValueLength &&
               qFromLittleEndian<quint16>(block + place.offset + 2 * place.length) != 0)
            ++place.length;
        if (place.length > 0)
            places.push_back(place);
    }
    return places;
}

bool CVersionCompiler::SetVersionValue(const CString& key, const CString& text)
{
    const std::vector<ValuePlace> places = FindVersionValue(key);
    const QString units = text.toQString();
    for (const ValuePlace& place : places) {
        // Places are offsets because data() may move a shared byte array to a copy of its own,
        // which would leave pointers aimed at the old one.
        char* at = m_block.data() + place.offset;
        // With 4 characters of room, "ABCDEF" is stored as "ABCD", and "AB" as "AB" followed by
        // two zeros.
        for (int i = 0; i < place.length; ++i)
            qToLittleEndian<quint16>(i < units.size() ? units[i].unicode() : 0, at + 2 * i);
    }
    return !places.empty();
}

bool PatchVersionResource(const CString& playerPath, const CString& company, const CString& description,
                          const CString& appName, const CString& copyright)
{
    const PatchTexts& texts = Texts();
    CVersionCompiler compiler;
    if (!compiler.SetBlock(LoadVersionBlock(playerPath))) {
        Fail(texts.noBlock, playerPath);
        return false;
    }
    // The results are not needed: a key without a writable value is skipped and the others are
    // still patched.
    compiler.SetVersionValue("CompanyName", company);
    compiler.SetVersionValue("FileDescription", description);
    compiler.SetVersionValue("LegalCopyright", copyright);
    compiler.SetVersionValue("InternalName", appName);

    // FALSE keeps the player's existing resources; TRUE would delete them all.
    HANDLE update = BeginUpdateResourceW(playerPath, FALSE);
    if (!update) {
        Fail(texts.cannotOpen, playerPath);
        return false;
    }
    const QByteArray& block = compiler.GetBlock();
    if (!UpdateResourceW(update, RT_VERSION, VS_VERSION_INFO, 0, block.constData(), static_cast<DWORD>(block.size()))) {
        // TRUE discards the pending update and closes the handle, so the player stays unchanged.
        EndUpdateResourceW(update, TRUE);
        Fail(texts.cannotAdd, playerPath);
        return false;
    }
    if (!EndUpdateResourceW(update, FALSE)) {
        Fail(texts.cannotCommit, playerPath);
        return false;
    }
    return true;
}

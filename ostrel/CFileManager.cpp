/*
 * Reads a help container: a header, a directory of entries, and the entries' bytes, whose offsets
 * count from the end of the header. Entries are either written out as files below a target folder
 * or decoded in memory as text. Both ways work through m_directory, which is filled again from the
 * container on each call, so it describes the container read last. On extraction, entries marked
 * as scrambled are run through the key that SetPassword builds, so the password has to be set
 * before.
 */
#include "CFileManager.h"

#include "foundation/CByteBuffer2.h"
#include "foundation/FileHelpers.h"
#include "platform/core/AnsiCodePage.h"
#include "platform/core/PathRules.h"

#include <QByteArray>

#include <algorithm>

namespace {

const UINT kOpenForReading = CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary;

// Bytes [96 + offset, 96 + offset + size) must lie inside the file.
bool EntryInsideFile(CFile& file, int offset, int size)
{
    if (offset < 0 || size < 0)
        return false;
    // Summed as long long, since offset and size come from the container and could overflow an int
    // together.
    const long long end = static_cast<long long>(CResourceDirectory::kHeaderBytes) + offset + size;
    return static_cast<ULONGLONG>(end) <= file.GetLength();
}

bool ReadAt(CFile& file, long long position, BYTE* buffer, int size)
{
    // A short read and a thrown CFileException both end as false, so callers have one failure to
    // handle.
    try {
        file.Seek(position, CFile::begin);
        return file.Read(buffer, static_cast<UINT>(size)) == static_cast<UINT>(size);
    } catch (const CFileException&) {
        return false;
    }
}

} // namespace

CString DecodeHelpText(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return CString();
    // 0xFE and 0xFF are the first bytes of the two UTF-16 byte-order marks; a lower first byte
    // means 8-bit text. The cast matters: where char is signed, every byte would compare as less
    // than 0xFE.
    if (static_cast<unsigned char>(bytes[0]) < 0xFE)
        return zumo::cp1252::Decode(bytes);
    return DecodeUtf16Text(bytes);
}

CFileManager::CFileManager()
{
    m_directory.Reset();
}

void CFileManager::SetPassword(const CString& password)
{
    m_passwordSet = 1;
    m_password = password;
    BuildScramblerKey(m_scrambler, password, CString());
}

bool CFileManager::ReadDirectory(const CString& containerPath)
{
    CFile file;
    if (!file.Open(containerPath, kOpenForReading))
        return false;
    return m_directory.Read(file);
}

// Needs manager.m_directory already read from the container that `file` has open. The name and the
// byte range are checked before anything is created on disk. An index out of range gives false
// without a message.
bool ExtractContainerEntry(CFileManager& manager, int index, CFile& file, const CString& targetFolder,
                           CString& errorText)
{
    const CResourceDirectory& directory = manager.m_directory;
    if (index < 0 || index >= directory.GetCount())
        return false;
    CString name;
    directory.GetEntryName(index, name);
    const int size = directory.GetEntrySize(index);
    const bool scrambled = directory.IsEntryScrambled(index);
    const int offset = directory.GetEntryOffset(index);
    if (!zumo::path::IsSafeRelativeName(name)) {
        errorText.Format("Fehler\n\nUnzulässiger Eintrag im Hilfe-Container:\n%s", name);
        return false;
    }
    // Checked ahead of the allocation, so that a damaged size cannot ask for more memory than the
    // file has bytes.
    if (!EntryInsideFile(file, offset, size)) {
        errorText.Format("Fehler\n\nDer Hilfe-Container ist beschädigt:\n%s", name);
        return false;
    }
    const CString targetPath = targetFolder + "\\" + name;
    // An entry name may hold folders of its own: "img\a.png" below "C:\Out" needs "C:\Out\img".
    // Either slash can come last, and the one joined in above makes sure that there is one.
    const int lastSeparator = std::max(targetPath.ReverseFind('\\'), targetPath.ReverseFind('/'));
    const CString folder = targetPath.Left(lastSeparator);
    if (!CreateFolderPath(folder)) {
        errorText.Format("Fehler\n\nDer Zielpfad kann nicht erstellt werden:\n%s", folder);
        return false;
    }
    // Allocated before the target is opened, because modeCreate empties an existing file: when
    // memory runs out, the old file is still intact.
    CByteBuffer2 buffer;
    if (!buffer.Allocate(static_cast<DWORD>(size), false)) {
        errorText = "Nicht genügend Speicher vorhanden";
        return false;
    }
    CFile target;
    if (!target.Open(targetPath, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyNone | CFile::typeBinary)) {
        errorText = "Zieldatei kann nicht erstellt werden";
        return false;
    }
    try {
        if (size > 0 && ReadAt(file, CResourceDirectory::kHeaderBytes + static_cast<long long>(offset), buffer.GetData(),
                               size)) {
            if (scrambled)
                ScrambleBuffer(buffer.GetData(), size, manager.m_scrambler);
            target.Write(buffer.GetData(), static_cast<UINT>(size));
        }
        // Closed inside the try, as closing can throw too; Abort in the handler closes the file
        // without throwing.
        target.Close();
    } catch (const CFileException&) {
        target.Abort();
        errorText = "Zieldatei kann nicht erstellt werden";
        return false;
    }
    return true;
}

bool CFileManager::ExtractAll(const CString& containerPath, const CString& targetFolder, CString& errorText)
{
    CFile file;
    if (!file.Open(containerPath, kOpenForReading))
        return false;
    m_directory.Read(file);
    if (m_directory.GetCount() <= 4)
        return false;
    // Entries 1 to 3 are the texts that ReadFixedEntry serves, so extraction starts at 4. An entry
    // that fails does not stop the others, and errorText ends up with the message of the last
    // failure.
    for (int index = 4; index < m_directory.GetCount(); ++index)
        ExtractContainerEntry(*this, index, file, targetFolder, errorText);
    return true;
}

bool CFileManager::ReadEntryText(const CString& containerPath, const CString& entryName, CString& text,
                                 CString& errorText)
{
    // Emptied first, so that a failure leaves no text of an earlier call behind. Only a failed
    // allocation sets errorText; a missing, oversized or empty entry just gives false.
    text.Empty();
    CFile file;
    if (!file.Open(containerPath, kOpenForReading) || !m_directory.Read(file))
        return false;
    CString name;
    CString fileId;
    int size = 0;
    int offset = 0;
    bool flag = false;
    bool scrambled = false;
    if (!m_directory.LookupEntry(entryName, name, fileId, size, offset, flag, scrambled))
        return false;
    if (size > kMaxTextBytes || !EntryInsideFile(file, offset, size))
        return false;
    CByteBuffer2 buffer;
    if (!buffer.Allocate(static_cast<DWORD>(size), false)) {
        errorText = "Nicht genügend Speicher vorhanden";
        return false;
    }
    if (size > 0 && !ReadAt(file, CResourceDirectory::kHeaderBytes + static_cast<long long>(offset), buffer.GetData(),
                            size))
        return false;
    text = DecodeHelpText(QByteArray(reinterpret_cast<const char*>(buffer.GetData()), size));
    return !text.IsEmpty();
}

// Turns a fixed position into the entry's name and reads by that name. ReadEntryText fills
// m_directory again, which is why the name is held in a local here.
bool CFileManager::ReadFixedEntry(int index, const CString& containerPath, CString& text, CString& errorText)
{
    text.Empty();
    if (!ReadDirectory(containerPath))
        return false;
    CString name;
    // The count is tested first, so GetEntryName is not asked for a position past the end.
    if (m_directory.GetCount() <= index || m_directory.GetEntryName(index, name) == 0)
        return false;
    return ReadEntryText(containerPath, name, text, errorText);
}

bool CFileManager::ReadConfigurationText(const CString& containerPath, CString& text, CString& errorText)
{
    return ReadFixedEntry(1, containerPath, text, errorText);
}

bool CFileManager::ReadTopicListText(const CString& containerPath, CString& text, CString& errorText)
{
    return ReadFixedEntry(2, containerPath, text, errorText);
}

bool CFileManager::ReadTextListText(const CString& containerPath, CString& text, CString& errorText)
{
    return ReadFixedEntry(3, containerPath, text, errorText);
}

// CFileManager: opens a help container, reads its directory, extracts its content entries into a
// folder and reads its fixed text entries (see CResourceDirectory.h for the layout).
//
// Every operation that takes a container path opens the file read-only itself and closes it before
// it returns; the directory read last stays in the object (entry 4 is the first content entry).
// A container that cannot be opened makes every reading operation return false without an error
// text. Safety: an entry whose name would leave the target folder (a ".." part, a leading separator,
// a drive) or whose data lies outside the file is not written, and sets an error text.
#pragma once

#include "CFileScrambler.h"
#include "CResourceDirectory.h"

#include "platform/core/CFile.h"
#include "platform/core/CObject.h"
#include "platform/core/CString.h"

#include <QByteArray>

class CFileManager : public CObject {
public:
    // Text entries larger than this are not read.
    static constexpr int kMaxTextBytes = 16777216;

    CFileManager();

    // Keeps the (transformed) documentation password and builds the key from it.
    void SetPassword(const CString& password);
    bool IsPasswordSet() const { return m_passwordSet != 0; }

    // False when the file cannot be opened or its directory is damaged.
    bool ReadDirectory(const CString& containerPath);
    // Extracts entries 4 to count-1 into the folder; a failed entry does not stop the loop and the
    // error text keeps the last failure. True when at least one entry was processed.
    bool ExtractAll(const CString& containerPath, const CString& targetFolder, CString& errorText);
    // Reads an entry by its exact name as text: ANSI (first byte below 0xFE) or UTF-16LE up to the
    // first NUL, the byte-order mark kept. Scrambling is not undone. True when the text is not empty.
    bool ReadEntryText(const CString& containerPath, const CString& entryName, CString& text, CString& errorText);
    // Entries 1, 2 and 3.
    bool ReadConfigurationText(const CString& containerPath, CString& text, CString& errorText);
    bool ReadTopicListText(const CString& containerPath, CString& text, CString& errorText);
    bool ReadTextListText(const CString& containerPath, CString& text, CString& errorText);

    const CResourceDirectory& GetDirectory() const { return m_directory; }

private:
    friend bool ExtractContainerEntry(CFileManager& manager, int index, CFile& file, const CString& targetFolder,
                                      CString& errorText);
    bool ReadFixedEntry(int index, const CString& containerPath, CString& text, CString& errorText);

    CResourceDirectory m_directory;
    int m_passwordSet = 0;
    CString m_password;
    CFileScrambler m_scrambler;
};

// Writes entry `index` of the open container to targetFolder + "\" + its name, creating the
// folders of the name. An entry whose bytes cannot all be read gives an empty file (still true).
bool ExtractContainerEntry(CFileManager& manager, int index, CFile& file, const CString& targetFolder,
                           CString& errorText);

// Bytes of a text entry or resource as text: first byte below 0xFE ANSI (Windows-1252), otherwise
// UTF-16LE up to the end or the first NUL, the byte-order mark remaining the first character.
CString DecodeHelpText(const QByteArray& bytes);

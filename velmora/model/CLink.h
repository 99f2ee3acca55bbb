// CLink: the action an active page object carries, stored as a settings record of its own.
#pragma once

#include "foundation/OptionList.h"
#include "platform/core/CObject.h"
#include "platform/core/CString.h"

#include <string_view>

class RecordWriter;

// Link functions, in the order of the function list.
enum LinkFunction {
    LINK_UNDEF = 0,
    LINK_OPENDOC,
    LINK_STARTEXE,
    LINK_IMAGE_VIEWER,
    LINK_SUBMENU,
    LINK_EMAIL,
    LINK_FIND,
    LINK_EXPLORE,
    LINK_EXIT,
    LINK_UNPACK,
    LINK_PLAYSOUND,
    LINK_MESSAGEBOX,
    LINK_POPUPMENU,
    LINK_LISTBOX,
};

class CLink : public CObject {
public:
    CLink();

    // Empties every text and sets the function back to UNDEF.
    void Reset();
    // Sets the file fields and the function by name, then applies the batch rule. Separators of the
    // record form are removed from the texts.
    void Set(const CString& docFile, const CString& paramFile, const CString& exeFile, const CString& folderFile,
             const CString& function, const CString& errorFile);
    // A STARTEXE link to a .bat program runs it through "%COMSPEC%" with "/C <program>".
    void ApplyBatchRule();
    void SetTextAndTooltip(const CString& linkText, const CString& tooltip);
    CLink& Assign(const CLink& source);
    // Replaces every occurrence of search in the five file fields.
    void ReplaceInFiles(const CString& search, const CString& replacement);

    // Appends the nine keys of the link record to a key list.
    static void GetKeyList(CString& keyList);
    // Builds the link record: LINKTEXT (line breaks as "<BR>"), FUNC, DOC_FILE, EXE_FILE, PARAM_FILE,
    // FOLDER_FILE, ERROR_FILE, TOOLTIP, OPTION.
    void WriteRecord(CString& record) const;
    // Appends the link record as the value of the entry `key` of another record: the same as
    // AddRecordString(record, key, link) for `link` from WriteRecord passed through
    // ReplaceChar(link, RECORD_SEPARATOR, NESTED_RECORD_SEPARATOR).
    void WriteNestedRecord(CString& record, const char* key) const;
    // The same entry among the entries a writer appends.
    void WriteNestedRecord(RecordWriter& writer, std::u16string_view key) const;
    void ReadRecord(const CString& record);
    // Replaces the values of the link keys the record already holds; absent keys stay absent.
    void UpdateRecord(CString& record) const;

    // Description of a link function for the link editors: English when the language text begins with
    // "E", German otherwise.
    static CString GetFunctionDescription(const CString& language, int function);

    int GetFunction() const { return m_Function.GetIndex(); }
    const CString& GetFunctionName() const { return m_Function.GetCurrentName(); }
    void SetFunction(const CString& name) { m_Function.SetName(name); }
    void SetFunction(int index) { m_Function.SetIndex(index); }

    CString m_strLinkText; // may hold line breaks
    OptionList m_Function;
    CString m_strDocFile;
    CString m_strParamFile;
    CString m_strExeFile;
    CString m_strFolderFile;
    CString m_strErrorFile;
    CString m_strTooltip;
    CString m_strOption; // "COPYAPP" or "MEDIAPLAYER" from the builders that made the link

private:
    // The record's entries in their order, as plain or as nested entries.
    template <bool nested> void WriteEntries(RecordWriter& writer) const;
    // The nested entries behind the entry's "KEY=", and the separator that ends the entry.
    void WriteNestedEntries(RecordWriter& writer) const;
};

// Numbered German and English message texts by category, shown in the application's message box.
#pragma once

#include "foundation/CHashMap.h"
#include "foundation/MessageTableEntry.h"
#include "platform/core/CObject.h"
#include "platform/core/CString.h"

class CMessageManager : public CObject {
public:
    CMessageManager() = default;
    CMessageManager(const CMessageManager&) = delete;
    CMessageManager& operator=(const CMessageManager&) = delete;
    ~CMessageManager() override = default;

    // A language text beginning with "G" selects German texts and prefixes; anything else English.
    void SetLanguage(const CString& language);
    const CString& GetLanguage() const { return m_strLanguage; }
    // Adds the texts of the table that matches the language set so far, under "category-number".
    void AddCategory(const CString& category, const MessageTableEntry* german, const MessageTableEntry* english);

    // The text with its markers expanded; false when the key is missing or its text is empty.
    bool GetMessageText(const CString& category, int number, CString& text) const;

    void ShowError(const CString& category, int number) const;
    // The argument takes the place of the text's first "%s"; a text without one is shown unchanged.
    void ShowErrorArg(const CString& category, int number, const CString& argument) const;
    // Shows the text after the note prefix; returns the button, or IDCANCEL when the text is missing.
    int Ask(const CString& category, int number, UINT type) const;
    // Asks a PROJECT text without prefix, with Yes and No and the question icon.
    int AskProject(int number = 1) const;
    int AskText(const CString& text, UINT type) const;
    void ShowErrorText(const CString& text) const;

    const CString& GetErrorPrefix() const { return m_strErrorPrefix; }
    const CString& GetNotePrefix() const { return m_strNotePrefix; }

private:
    CString m_strLanguage;
    WCHAR m_chLanguage = 0;
    CHashMap m_map;
    CString m_strErrorPrefix = CString("Error\n\n");
    CString m_strNotePrefix = CString("Please note\n\n");
};

// OptionList: an enumerated setting stored with its allowed names, "NAME0,NAME1,...,|DEFAULT".
#pragma once

#include "platform/core/CString.h"

class OptionList {
public:
    // Takes "NAME0,NAME1,...,|DEFAULT"; a text without ",|" leaves the list as it was.
    void Parse(const CString& text);

    // The name at the current index.
    CString GetName() const;
    // The name at an index; an index without a name gives the default name.
    CString GetNameAt(int index) const;
    // The index of a name (the empty text stands for the default); an unknown name gives 0.
    int IndexOf(const CString& name) const;
    // Keeps the given text as the current name, also when it is not in the list.
    void SetName(const CString& name);
    void SetIndex(int index);
    // Compares the current name with a text, case-sensitively.
    bool IsName(const CString& text) const;
    void UpdateMaxIndex();

    int GetIndex() const { return m_index; }
    int GetDefaultIndex() const { return m_defaultIndex; }
    int GetMaxIndex() const { return m_maxIndex; }
    const CString& GetNameList() const { return m_names; }
    const CString& GetCurrentName() const { return m_name; }
    const CString& GetDefaultName() const { return m_defaultName; }

private:
    CString m_names;
    CString m_name;
    CString m_defaultName;
    int m_index = 0;
    int m_defaultIndex = 0;
    int m_maxIndex = 0;
};

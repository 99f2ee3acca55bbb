// The seams every property dialog test uses: scripted dialogs, intercepted message and common dialogs,
// and English descriptions (German where a case asks for it).
#pragma once

#include "foundation/Record.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/CommonDialogInterceptor.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/StringTable.h"

#include <gtest/gtest.h>

class PropertyDialogFixture : public ::testing::Test {
protected:
    void SetUp() override { zumo::SetResourceLanguage(LANG_ENGLISH); }
    void TearDown() override { zumo::SetResourceLanguage(LANG_NEUTRAL); }

    // A record of KEY=value entries, written in the given order.
    static CString Record(std::initializer_list<std::pair<const char*, const char*>> entries)
    {
        CString record;
        for (const auto& [key, value] : entries)
            AddRecordString(record, CString(key), CString(value));
        return record;
    }
    static CString Value(const CString& record, const char* key)
    {
        return GetRecordString(record, CString(key), CString("<missing>"));
    }
    // The keys of a record in their order, joined by ",".
    static CString Keys(const CString& record)
    {
        CString keys;
        CString key;
        CString value;
        int position = 0;
        while (NextRecordEntry(record, position, key, value))
            keys += (keys.IsEmpty() ? CString() : CString(",")) + key;
        return keys;
    }

    zumo::DialogInterceptor m_dialogs;
    zumo::MessageBoxInterceptor m_boxes;
    zumo::CommonDialogInterceptor m_common;
};

// Running a property dialog on a record: the object and settings dialogs read a record with
// LoadFromRecord and write their values with SaveToRecord.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/MessageBox.h"

// Loads the record into the dialog and shows it modally. On OK the dialog saves its values into the
// record and the answer is true; on any other answer the record stays as it was.
template <class Dialog> bool EditRecordInDialog(Dialog& dialog, CString& record)
{
    dialog.LoadFromRecord(record);
    if (dialog.DoModal() != IDOK)
        return false;
    dialog.SaveToRecord(record);
    return true;
}

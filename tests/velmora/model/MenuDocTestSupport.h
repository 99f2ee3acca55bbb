// Helpers of the tests of the object manager, the page file and the menu document.
#pragma once

#include "FakePageWindow.h"
#include "RecordLiteral.h"

#include "velmora/model/CObjManager.h"
#include "velmora/model/CUIBasisObj.h"
#include "velmora/model/CUIButton.h"
#include "velmora/model/CUIListbox.h"
#include "velmora/model/CUIPopupMenu.h"

#include "platform/core/MessageBox.h"

#include <map>
#include <vector>

// A page window that shows the object manager's limit text as the editor view does.
class LimitShowingWindow : public FakePageWindow {
public:
    LRESULT SendPageMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        FakePageWindow::SendPageMessage(message, wParam, lParam);
        if (message == WM_COMMAND && wParam == ID_OBJECT_LIMIT && manager && !manager->GetLimitText().IsEmpty()) {
            AfxMessageBox(manager->GetLimitText());
            manager->ClearLimitText();
        }
        return 0;
    }

    CObjManager* manager = nullptr;
};

// The manager set up as the editor view sets it up for a page of 620 x 450.
inline void SetUpEditor(CObjManager& objects, LimitShowingWindow& window, const CString& projectFolder = CString())
{
    window.manager = &objects;
    objects.m_pWnd = &window;
    objects.m_bEditMode = true;
    objects.m_nLimitCommandId = ID_OBJECT_LIMIT;
    objects.m_rectBounds = CRect(0, 0, 620, 435);
    objects.m_Grid.m_rectBounds = objects.m_rectBounds;
    objects.m_strProjectFolder = projectFolder;
}

// The full record of an object as the editor copies it: a button's list box or popup menu follows it.
inline CString FullRecord(const CUIBasisObj* object)
{
    CString record;
    object->WriteRecord(record);
    if (const auto* button = dynamic_cast<const CUIButton*>(object)) {
        if (button->HasListbox() && button->GetListbox()) {
            CString list;
            button->GetListbox()->WriteRecord(list);
            record += "LISTBOX=" + list;
        } else if (button->HasPopupMenu() && button->GetPopupMenu()) {
            record += "POPUPMENU=" + button->GetPopupMenu()->GetItemsText();
        }
    }
    return record;
}

// The records of a page's objects by kind, in array order: what a save and a load must keep.
inline std::map<CString, std::vector<CString>> RecordsByKind(const CObjManager& objects)
{
    std::map<CString, std::vector<CString>> kinds;
    for (int i = 0; i < objects.GetObjectCount(); ++i) {
        const CUIBasisObj* object = objects.GetObject(i);
        kinds[object->GetTypeName()].push_back(FullRecord(object));
    }
    return kinds;
}

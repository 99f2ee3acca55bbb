/*
 * Small helpers for page dialogs: they build descriptions, apply enabling rules, and pass picture
 * limits to the image browser and its result back.
 */
#include "PageDialogItems.h"

#include "CImageOpen.h"

#include "foundation/CMessageManager.h"
#include "platform/ui/CWnd.h"

namespace pagedlg {

zumo::DialogTemplate Describe(UINT id, WORD language, const char* caption)
{
    zumo::DialogTemplate d;
    d.id = id;
    d.language = language;
    d.caption = CString(caption);
    return d;
}

zumo::DialogTemplate Describe(UINT id, WORD language, const char* caption, std::vector<zumo::DialogItem> items)
{
    zumo::DialogTemplate d = Describe(id, language, caption);
    d.items = std::move(items);
    return d;
}

void ApplyEnabling(CWnd& dialog, const Enabling& enabling)
{
    for (const auto& [id, enabled] : enabling)
        if (CWnd* control = dialog.GetDlgItem(id))
            control->EnableWindow(enabled ? TRUE : FALSE);
}

// The four limits are plain integers in the order minimum, maximum, width before height; an exact
// 480 x 320 picture needs 480, 480, 320, 320. The choice is written only after OK, so a cancel
// keeps the earlier one.
bool ChooseImage(CWnd* parent, const CString& path, const CString& kind, CMessageManager* messages, int minWidth,
                 int maxWidth, int minHeight, int maxHeight, ImageChoice& choice)
{
    CImageOpen browser(parent);
    browser.m_strPicturePath = path;
    browser.m_strKind = kind;
    browser.m_pMessages = messages;
    browser.m_nMinWidth = minWidth;
    browser.m_nMaxWidth = maxWidth;
    browser.m_nMinHeight = minHeight;
    browser.m_nMaxHeight = maxHeight;
    if (browser.DoModal() != IDOK)
        return false;
    choice.path = browser.m_strPicturePath;
    choice.width = browser.m_nPictureWidth;
    choice.height = browser.m_nPictureHeight;
    return true;
}

void ShowNoPicture(CMessageManager* messages)
{
    // Without a message manager nothing is shown, and the caller is not told.
    if (messages)
        messages->ShowError(CString("GRAFIK"), 3);
}

} // namespace pagedlg

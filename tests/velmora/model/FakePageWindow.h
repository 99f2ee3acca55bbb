// A page window for tests: records what page objects ask of it.
#pragma once

#include "velmora/model/IPageWindow.h"
#include "velmora/model/UIObjNotify.h"

#include "platform/core/CRect.h"
#include "platform/core/CString.h"
#include "platform/ui/Cursor.h"

#include <vector>

// One message as the fake saw it. The block's code and text are copied out, so a test can check
// them after the sender's block is gone.
struct SentMessage {
    UINT message = 0;
    WPARAM wParam = 0;
    int code = 0; // code of a notification block, 0 otherwise
    CString text; // text of a notification block
};

class FakePageWindow : public IPageWindow {
public:
    struct Invalidation {
        CRect rect;
        bool erase = false;
    };

    // Keeps calls in order, repeats included.
    void InvalidatePageRect(const RECT& rect, bool erase) override { invalidated.push_back({CRect(rect), erase}); }
    void InvalidatePage(bool) override { ++wholePageInvalidations; }
    void UpdatePage() override { ++updates; }
    void CapturePageMouse() override { captured = true; }
    // A flag, not a count: two captures and one release leave it false.
    void ReleasePageMouse() override { captured = false; }
    // Stores the pointer alone, so the name must outlive the check.
    void SetPageCursor(LPCWSTR name) override { cursor = name; }
    LRESULT SendPageMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        SentMessage sent{message, wParam, 0, CString()};
        // Other messages use lParam differently, so it is read as a block for these two only, and
        // not when it is zero.
        if ((message == WM_NOTIFY || message == WM_UIOBJ_NOTIFY) && lParam) {
            const UIOBJ_NOTIFYBLOCK* block = FromLParam(lParam);
            sent.code = block->code;
            sent.text = CString(block->pszText);
        }
        messages.push_back(sent);
        return 0;
    }
    bool IsPageEditMode() const override { return editMode; }
    CWnd* GetPageWnd() const override { return nullptr; }

    // Needs an exact match of rectangle and erase flag; a larger rectangle covering this one does
    // not count.
    bool WasInvalidated(const CRect& rect, bool erase) const
    {
        for (const Invalidation& i : invalidated)
            if (i.rect == rect && i.erase == erase)
                return true;
        return false;
    }
    // Forgets the recorded calls but leaves captured, cursor and editMode, which are state rather
    // than history.
    void Clear()
    {
        invalidated.clear();
        messages.clear();
        updates = 0;
        wholePageInvalidations = 0;
    }

    std::vector<Invalidation> invalidated;
    std::vector<SentMessage> messages;
    int updates = 0;
    int wholePageInvalidations = 0;
    bool captured = false;
    LPCWSTR cursor = nullptr;
    bool editMode = true;
};

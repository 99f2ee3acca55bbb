// CMenuPreview: the menu page composed from the chosen resource sets, drawn in a control.
//
// Rules callers rely on:
// - SetResource loads the pictures of the set's kind (each only when its path names an existing
//   file, and marked loaded only when the picture has a valid size): 1 the background, 2 the title
//   bar and, when the set names one, its close button (else the close button stays), 3 the menu
//   bar, 4 the button. What was loaded stays until the object ends, so sets of different kinds add
//   up to one page; the preview keeps no reference to the set.
// - Paint: grey RGB(224, 224, 224) framed black; before any set the instruction text (313 and 314)
//   word-wrapped into (20, 50)-(500, 350); then each loaded part: the background stretched over the
//   area, the title bar at (0, 0), its close button with its top right corner at the title bar's,
//   the menu bar below the title bar, the button six times at x 20, y 80 to 380 in steps of 60.
// - Attach creates the preview's window inside a control (the placeholder of the dialog or form);
//   shown, it takes 600 x 450 pixels at its place. Detach drops the window, keeping the state.
#pragma once

#include "tools/tamblo/CUIButton.h"

#include "foundation/CPicture.h"
#include "platform/core/CRect.h"

#include <memory>

class CDC;
class CMenuResource;
class CWnd;

class CMenuPreview : public CObject {
public:
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 450;

    CMenuPreview();
    ~CMenuPreview() override;

    void SetResource(const CMenuResource& set);
    void Paint(CDC* dc, const CRect& client);

    bool Attach(CWnd* control);
    void Detach();
    CWnd* GetWindow() const;

    bool HasContent() const { return m_bContent; }
    bool IsBackgroundLoaded() const { return m_bBackground; }
    bool IsTitleBarLoaded() const { return m_bTitleBar; }
    bool IsCloseButtonLoaded() const { return m_bCloseButton; }
    bool IsMenuBarLoaded() const { return m_bMenuBar; }
    bool IsButtonLoaded() const { return m_bButton; }
    const CString& GetCloseButtonPath() const { return m_strCloseButton; }
    const CString& GetInstruction() const { return m_strInstruction; }

private:
    class Window;
    static bool LoadPart(const CString& path, CString& storedPath, CPicture& picture, bool& loaded);

    bool m_bContent = false;
    CString m_strInstruction;
    CString m_strBackground;
    CPicture m_background;
    bool m_bBackground = false;
    CString m_strTitleBar;
    CPicture m_titleBar;
    bool m_bTitleBar = false;
    CString m_strCloseButton;
    CPicture m_closeButton;
    bool m_bCloseButton = false;
    CString m_strMenuBar;
    CPicture m_menuBar;
    bool m_bMenuBar = false;
    CString m_strButton;
    CUIButton m_button;
    bool m_bButton = false;
    std::unique_ptr<Window> m_pWindow;
};

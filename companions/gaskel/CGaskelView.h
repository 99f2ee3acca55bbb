// CGaskelView: shows Gaskel's document read-only in a rich-edit control (CGaskelEditCtrl) that fills
// the view.
//
// Rules callers rely on:
// - Each document shown is streamed in again (OnInitialUpdate): RTF by the document's flag, else plain
//   text in "Courier New" with the window's text colour and no bold, italic, underline or strike-out.
//   Without a document path the built-in about text is shown. The control stays read-only.
// - Embedded objects (pictures) never stay selected: after a left click or double click, after the
//   button goes up and while the mouse moves with the button held, a selection of one or more
//   objects collapses to the start of the text. The mouse's own handling runs after the handler, so
//   the test after it runs from a posted message.
// - The right button opens the context menu (Select All, Copy, Print, Exit) 3 pixels right of and
//   below the mouse, in the language of the application's language text.
// - Print (57607) asks the print dialog first, Print Direct (57608) prints at once, Print Preview
//   (57609) shows the pages (platform/ui/Printing.h); the pages have margins of 720 twips.
// - Dropped files: the first one (when its name has at most 260 characters) becomes the application's pending file and
// command 310 is posted
//   to the main window; the others are ignored.
#pragma once

#include "companions/gaskel/CGaskelEditCtrl.h"

#include "platform/core/CString.h"
#include "platform/ui/CView.h"
#include "platform/ui/Printing.h"

#include <memory>

class CGaskelDoc;

class CGaskelView : public CView {
    DECLARE_DYNCREATE(CGaskelView)
public:
    // Posted to the control: the selection test once the mouse's own handling has run.
    static constexpr UINT kCheckSelection = WM_USER + 310;
    // The print margins on all four sides, in twips.
    static constexpr int kPrintMargin = 720;

    CGaskelView();
    ~CGaskelView() override;

    CGaskelDoc* GetDocument() const;
    CRichEditCtrl& GetRichEditCtrl() { return *m_edit; }

    void OnInitialUpdate() override;

    // Collapses a selection of embedded objects (selection types 2 and 8) to the start of the text.
    void KeepObjectsUnselected();
    // The context menu for a right click at the point (client coordinates of the control).
    void ShowContextMenu(CPoint point);
    void DropFiles(HDROP drop);
    // The document's title and the view's print margins.
    zumo::PrintJob PrintJob() const;

protected:
    void OnDraw(CDC* dc) override;
    int OnCreate(LPCREATESTRUCT cs) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnDropFiles(HDROP drop) override;

private:
    // Streams the text (one byte per character) into the control as RTF.
    void StreamInText(const CString& text, UINT format);
    static DWORD StreamTextCallback(DWORD_PTR cookie, BYTE* buffer, LONG size, LONG* copied);

    std::unique_ptr<CGaskelEditCtrl> m_edit;
    CString m_strStreamText;
};

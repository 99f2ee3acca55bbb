// CUITextViewer: the scrollable text area, a read-only rich-text child window of the page window that
// shows a plain-text, UTF-16 or RTF file, with optional scroll bars and frame.
#pragma once

#include "CUIBasisObj.h"

#include <memory>

class CZUMO_RichEditCtrl;

class CUITextViewer : public CUIBasisObj {
    DECLARE_DYNAMIC(CUITextViewer)

public:
    CUITextViewer();
    ~CUITextViewer() override;

    // Reads the record and creates the text window over POSITION, disabled until the first paint.
    void Create(const CString& record, IPageWindow* pWnd, int id, const RECT& bounds);
    // The record with the rectangle as POSITION; the text window is made anew.
    void ApplyRecord(const CString& record, const RECT& rect);
    // POSITION (default 200 x 200), BHSCROLL, BVSCROLL, BFRAME, BKCOLOR, TEXTFILE and the base entries.
    void ReadTextRecord(const CString& record);
    // Streams the file into the text window: RTF for the extension rtf, plain text otherwise.
    bool LoadText(const CString& file);

    // The first paint enables the window in a test run; in the editor it stays disabled.
    void Draw(CDC* pDC) override;
    // At least 100 x 100; the text window follows.
    void SetPosition(int left, int top, int right, int bottom, bool updateNow) override;
    // Appends POSITION, BHSCROLL, BVSCROLL, BKCOLOR, BFRAME, TEXTFILE and the base entries.
    void WriteRecord(CString& record) const override;
    static void GetKeyList(CString& keyList);

    // Style of the text window for the frame and scroll bar settings.
    static DWORD GetWindowStyle(bool frame, bool vScroll, bool hScroll);
    CZUMO_RichEditCtrl* GetTextWindow() const { return m_pTextWnd.get(); }

    static constexpr int MIN_SIZE = 100;

    bool m_bHScroll = true;
    bool m_bVScroll = true;
    bool m_bFrame = true;
    COLORREF m_crBk = RGB(255, 255, 255);
    CString m_strTextFile;
    bool m_bEnabledSet = false; // the text window's enabled state was set since it was made

private:
    void DestroyTextWindow();

    std::unique_ptr<CZUMO_RichEditCtrl> m_pTextWnd;
};

// CHtmlView: the view of an HTML viewer, in place of the class library's browser-control view.
//
// Navigate2 shows a local file (a program path, "\" or "/", or a file: address): an ".htm" or ".html"
// page as HTML (its charset, else UTF-8 when the bytes are valid UTF-8, else the ANSI code page),
// a picture (gif, jpg, jpeg, png, bmp, ico) on a page of its own, a file of another extension (but
// ".txt") whose text begins with "<html", "<head", "<body" or "<!DOCTYPE html" as HTML too, anything
// else as plain text (UTF-16 or UTF-8 by byte-order mark, else the ANSI code page). Pages run no scripts and fetch
// nothing from the net: pictures and style sheets come only from local files. An http:, https:, ftp: or mailto: address
// goes to the desktop's browser (ShellExecuteW "open") and the view shows a page that links it. A clicked link takes
// the same way. A file that does not exist leaves the view as it was. The view copies the selected text on
// ID_EDIT_COPY. "about:blank" shows an empty page; a local file followed by "#anchor" (when the whole
// text names no file) shows the file scrolled to the anchor. After every page it shows (Navigate2,
// GoBack, GoForward, a clicked link), OnDocumentComplete follows with the location (GetLocationURL)
// from the event loop, as a browser's event follows the loading: the call that navigated has returned
// by then. GoBack and GoForward walk the pages shown, as a browser's history does: a new page drops
// the pages ahead (the page shown again is a reload); returning to a web address shows its link page
// without handing it to the desktop again. The browser's own context menu shows unless the view's
// OnShowContextMenu takes it.
#pragma once

#include "CView.h"

#include <vector>

class CHtmlView : public CView {
    DECLARE_DYNAMIC(CHtmlView)
public:
    CHtmlView();
    ~CHtmlView() override;

    void Navigate2(const CString& url);
    // What Navigate2 showed last: the file as a program path with "/", or the web address; empty
    // before the first page.
    CString GetLocationURL() const;
    // The title of the page shown (its <title>), else the file name or the web address.
    CString GetLocationName() const;
    // The text of the page shown, as a reader sees it.
    CString GetPageText() const;

    // FALSE when there is no page behind (ahead).
    BOOL GoBack();
    BOOL GoForward();

    // Selects the next occurrence of the text after the selection (before it, backwards), going round
    // the page once; FALSE when the page does not hold it.
    BOOL FindText(const CString& text, BOOL matchCase, BOOL forward);
    CString GetSelectedText() const;
    // The find dialog for the page (HtmlFindDialog.h), modal.
    void OnFindOnPage();

protected:
    virtual void OnDocumentComplete(const CString& url);
    // The browser asks before it shows its own context menu (Copy, Select All, ...) at the point
    // (client coordinates): TRUE when the view shows a menu of its own, or none, and the browser's is
    // not shown. FALSE by default.
    virtual BOOL OnShowContextMenu(CPoint point);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    QWidget* CreateWidget(QWidget* parent) override;
    void OnDraw(CDC* dc) override;
    // The browser paints the page itself.
    void OnPaint() override;

private:
    // Shows the page; false when it names no file that can be read. A web address goes to the
    // desktop's browser only when handOnAddress (not again when the history returns to it).
    bool Show(const CString& url, bool handOnAddress);

    // Posts the OnDocumentComplete of the location shown.
    void QueueDocumentComplete();

    CString m_location;
    // The locations whose OnDocumentComplete is still to come, in order.
    std::vector<CString> m_completed;
    std::vector<CString> m_history;
    int m_historyIndex = -1;
};

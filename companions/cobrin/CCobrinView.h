// CCobrinView: Cobrin's view, an HTML view (platform/ui/CHtmlView.h). At its first update it sizes the
// window's client area to CLIENT= when asked, then shows the document's file, else the web address,
// else the about page. A dropped file that exists is shown without changing the document or the title.
// Print (57607) prints the page shown after the print dialog (platform/ui/Printing.h).
#pragma once

#include "platform/ui/CHtmlView.h"

class CCobrinView : public CHtmlView {
    DECLARE_DYNCREATE(CCobrinView)
public:
    // The end-to-end tests' seam: writes a picture of the window to the file that ZUMO_COBRIN_SNAPSHOT
    // names (zumo::SaveWindowSnapshot); the application posts it once the window is shown.
    static constexpr UINT kSnapshotCommand = 32801;

    CCobrinView();
    void OnInitialUpdate() override;

    // What OnInitialUpdate shows: the document's file, else the application's document path, else its
    // web address; empty for the about page.
    CString PageToShow() const;

protected:
    int OnCreate(LPCREATESTRUCT cs) override;
    void OnDropFiles(HDROP dropInfo) override;

private:
    void SizeClientArea();
};

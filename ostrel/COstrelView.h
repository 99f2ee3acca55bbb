// COstrelView: the help viewer's HTML view. It shows the pages extracted into the working folder and
// carries out the navigation commands; after every page it selects the shown page in the contents tree.
//
// What the frame must provide: the view's parent frame implements HelpViewPanes (the settings, the
// three trees, the pane operations). The initial update fills the contents and favourites trees, gives
// the title option to the search pane and navigates to the start page; it posts 314 and 316 (file
// list, configuration dump) when requested, and 328 when the container is protected and its password
// was not accepted. Command 328 shows string 174 and posts ID_APP_EXIT to the main window. Command
// 32782 opens the page's find dialog; a right click shows the context menu 119. Print (57607) prints
// the shown page after the print dialog, Print Preview (57609) shows its pages (platform/ui/Printing.h).
// Page names are web addresses ("http://", "https://", navigated unchanged) or paths relative to the
// working folder. Show commands do nothing while the initial update runs, without a selected item or
// without a working folder.
#pragma once

#include "HelpViewPanes.h"

#include "platform/ui/CHtmlView.h"
#include "platform/ui/Printing.h"

class COstrelView : public CHtmlView {
    DECLARE_DYNCREATE(COstrelView)

public:
    // Commands of the view (the frame routes them here).
    static constexpr UINT ID_SHOW_REQUESTED = 312;
    static constexpr UINT ID_SHOW_CONTENTS = 313;
    static constexpr UINT ID_EXPORT_FILE_LIST = 314;
    static constexpr UINT ID_SAVE_CONFIGURATION = 316;
    static constexpr UINT ID_SHOW_FAVOURITE = 321;
    static constexpr UINT ID_SHOW_RESULT = 326;
    static constexpr UINT ID_PASSWORD_FAILED = 328;
    static constexpr UINT ID_BACK = 32774;
    static constexpr UINT ID_FORWARD = 32775;
    static constexpr UINT ID_HOME = 32778;
    static constexpr UINT ID_FIND_ON_PAGE = 32782;
    static constexpr UINT ID_NEXT_PAGE = 32791;
    static constexpr UINT ID_PREVIOUS_PAGE = 32792;
    static constexpr UINT ID_FILE_PRINT = 57607;
    static constexpr UINT ID_FILE_PRINT_PREVIEW = 57609;
    // The context menu of the page (Cut, Copy, Paste): the first popup of menu resource 119.
    static constexpr UINT IDR_EDIT_MENU = 119;
    // String 174, the notice before the program ends after a failed password.
    static constexpr UINT IDS_PASSWORD_FAILED = 174;

    COstrelView();

    void OnInitialUpdate() override;
    bool IsInitialising() const { return m_bInitialising; }

    void ShowRequestedPage();
    void ShowHomePage();
    void OnPasswordFailed();

    // Menu 119 at the point (client coordinates); its commands go to the main window. Nothing when the
    // program has no such menu.
    void ShowContextMenu(CPoint point);

protected:
    void OnDocumentComplete(const CString& url) override;
    void OnRButtonUp(UINT flags, CPoint point) override;
    // The browser's own menu is never shown: menu 119 comes with the right button's release.
    BOOL OnShowContextMenu(CPoint point) override;

private:
    HelpViewPanes* Panes() const;
    // The shown page's title names the print job.
    zumo::PrintJob PrintJobOfPage() const;
    // The family of 313, 321 and 326: the target of the tree's selected item.
    void ShowSelected(HelpTree* tree, bool contentsTree);
    // A web address unchanged; otherwise, with a working folder, the page joined to it.
    void NavigatePage(const CString& page);

    bool m_bInitialising = false;
};

// Registers the view's texts (string 174) in both languages (idempotent).
void RegisterViewTexts();

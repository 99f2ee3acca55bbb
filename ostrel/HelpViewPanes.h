// HelpViewPanes: what the help view (COstrelView) needs of its main frame. The frame that holds the
// view implements it; the view finds it as its parent frame. Each call is the frame's operation of the
// same name: the trees of the contents, favourites and search panes, the contents pane's next-page and
// previous-page selection, the search pane's results title, the favourites list, the page the
// frame's messages requested, and the file list export and configuration dump. The trees are the
// panes' ZUMO_TreeCtrl seen through TopicTreeAccess (the search pane's GetResults is one already).
#pragma once

#include "HelpSettings.h"
#include "HelpTree.h"

#include "platform/core/CString.h"

class HelpViewPanes {
public:
    virtual ~HelpViewPanes() = default;

    // The run's settings (the application's help state).
    virtual HelpSettings& GetHelpSettings() = 0;
    // Null when the pane has no tree.
    virtual HelpTree* GetContentsTree() = 0;
    virtual HelpTree* GetFavouritesTree() = 0;
    virtual HelpTree* GetResultsTree() = 0;
    // CFileView::SelectNextPage / SelectPreviousPage of the contents pane.
    virtual void SelectNextPage() = 0;
    virtual void SelectPreviousPage() = 0;
    // CSearchView::SetResultsTitle.
    virtual void SetResultsTitle(const CString& title) = 0;
    // LoadFavourites: the favourites list (the project's own entry, then the favourites file).
    virtual void LoadFavourites(CTextList& list) = 0;
    // The requested page of the frame (a page path relative to the working folder).
    virtual CString GetRequestedPage() = 0;
    // ExportFileList (command 314) and SaveConfigurationDump (command 316).
    virtual void ExportFileList() = 0;
    virtual void SaveConfigurationDump() = 0;
};

#include "COstrelView.h"

#include "OstrelFileHelpers.h"

#include "foundation/PathHelpers.h"
#include "foundation/StringHelpers.h"
#include "platform/core/CFile.h"
#include "platform/core/FileSystem.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/CommandIds.h"
#include "platform/ui/Printing.h"
#include "platform/ui/StringTable.h"

#include <chrono>
#include <thread>

IMPLEMENT_DYNCREATE(COstrelView, CHtmlView)

namespace {

bool IsWebPage(const CString& page)
{
    return page.Left(7) == "http://" || page.Left(8) == "https://";
}

// Test seam: with ZUMO_OSTREL_PAGE_LOG naming a file, every shown page is appended to it, one UTF-8
// line each, so a test sees where messages from other programs took the viewer.
void LogShownPage(const CString& page)
{
    CString log;
    if (!GetEnvironmentVar(log, "ZUMO_OSTREL_PAGE_LOG") || log.IsEmpty())
        return;
    CFile file;
    if (!file.Open(log, CFile::modeWrite | CFile::modeCreate | CFile::modeNoTruncate))
        return;
    const std::string line = page.toStdString() + "\n";
    try {
        file.SeekToEnd();
        file.Write(line.data(), static_cast<UINT>(line.size()));
    } catch (...) {
        // A log that cannot be written changes nothing the viewer shows.
    }
}

} // namespace

void RegisterViewTexts()
{
    static const bool registered = [] {
        zumo::StringTable::Add(LANG_ENGLISH, {{COstrelView::IDS_PASSWORD_FAILED,
                                               "The password is not entered correctly,\n the program terminates."}});
        zumo::StringTable::Add(LANG_GERMAN, {{COstrelView::IDS_PASSWORD_FAILED,
                                              "Das Passwort wurde nicht korrekt eingegeben,\ndas Programm wird daher "
                                              "beendet"}});
        return true;
    }();
    (void)registered;
}

COstrelView::COstrelView()
{
    RegisterViewTexts();
    AddCommandHandler(ID_SHOW_REQUESTED, [this] { ShowRequestedPage(); });
    AddCommandHandler(ID_SHOW_CONTENTS, [this] {
        if (HelpViewPanes* panes = Panes())
            ShowSelected(panes->GetContentsTree(), true);
    });
    AddCommandHandler(ID_SHOW_FAVOURITE, [this] {
        if (HelpViewPanes* panes = Panes())
            ShowSelected(panes->GetFavouritesTree(), false);
    });
    AddCommandHandler(ID_SHOW_RESULT, [this] {
        if (HelpViewPanes* panes = Panes())
            ShowSelected(panes->GetResultsTree(), false);
    });
    AddCommandHandler(ID_BACK, [this] { GoBack(); });
    AddCommandHandler(ID_FORWARD, [this] { GoForward(); });
    AddCommandHandler(ID_HOME, [this] { ShowHomePage(); });
    AddCommandHandler(ID_FIND_ON_PAGE, [this] { OnFindOnPage(); });
    AddCommandHandler(ID_NEXT_PAGE, [this] {
        if (HelpViewPanes* panes = Panes())
            panes->SelectNextPage();
    });
    AddCommandHandler(ID_PREVIOUS_PAGE, [this] {
        if (HelpViewPanes* panes = Panes())
            panes->SelectPreviousPage();
    });
    AddCommandHandler(ID_EXPORT_FILE_LIST, [this] {
        if (HelpViewPanes* panes = Panes())
            panes->ExportFileList();
    });
    AddCommandHandler(ID_SAVE_CONFIGURATION, [this] {
        if (HelpViewPanes* panes = Panes())
            panes->SaveConfigurationDump();
    });
    AddCommandHandler(ID_PASSWORD_FAILED, [this] { OnPasswordFailed(); });
    AddCommandHandler(ID_FILE_PRINT, [this] { zumo::PrintTextWindow(*this, PrintJobOfPage(), true); });
    AddCommandHandler(ID_FILE_PRINT_PREVIEW, [this] { zumo::PreviewTextWindow(*this, PrintJobOfPage()); });
}

zumo::PrintJob COstrelView::PrintJobOfPage() const
{
    zumo::PrintJob job;
    job.title = GetLocationName();
    return job;
}

HelpViewPanes* COstrelView::Panes() const
{
    return dynamic_cast<HelpViewPanes*>(GetParentFrame());
}

void COstrelView::OnInitialUpdate()
{
    m_bInitialising = true;
    CHtmlView::OnInitialUpdate();
    HelpViewPanes* panes = Panes();
    if (!panes) {
        m_bInitialising = false;
        return;
    }
    HelpSettings& settings = panes->GetHelpSettings();
    const bool passwordFailed = settings.isProtected && !settings.passwordAccepted;
    if (!passwordFailed) {
        HelpTree* contents = panes->GetContentsTree();
        if (contents && !settings.contentsList.IsEmpty())
            contents->LoadFromList(settings.contentsList);
        if (HelpTree* favourites = panes->GetFavouritesTree()) {
            CTextList favouritesList;
            panes->LoadFavourites(favouritesList);
            favourites->LoadFromList(favouritesList);
        }
        panes->SetResultsTitle(settings.titleOption);

        CString address("about:blank");
        if (!settings.startPage.IsEmpty()) {
            if (IsWebPage(settings.startPage))
                address = settings.startPage;
            else if (zumo::fs::IsFile(settings.startPage))
                address = settings.startPage + settings.fragment;
        }
        Navigate2(address);
        if (CDocument* document = GetDocument())
            document->SetTitle(settings.titleOption);
    }
    m_bInitialising = false;
    if (settings.fileListRequest)
        PostMessage(WM_COMMAND, ID_EXPORT_FILE_LIST, 0);
    if (settings.configurationRequest)
        PostMessage(WM_COMMAND, ID_SAVE_CONFIGURATION, 0);
    if (passwordFailed)
        PostMessage(WM_COMMAND, ID_PASSWORD_FAILED, 0);
}

void COstrelView::OnDocumentComplete(const CString& url)
{
    HelpViewPanes* panes = Panes();
    if (panes) {
        CString page(url);
        const CString& folder = panes->GetHelpSettings().workingFolder;
        if (!IsWebPage(page) && !folder.IsEmpty())
            MakeRelativePath(page, folder);
        LogShownPage(page);
        if (HelpTree* contents = panes->GetContentsTree()) {
            // A page shown at an anchor is the page: when no item names it with its "#" part, the one
            // without it is selected.
            const int hash = page.Find(u'#');
            if (contents->GetNavigationFlag())
                contents->SetNavigationFlag(false);
            else if (!contents->SelectItemByPage(page) && hash > 0)
                contents->SelectItemByPage(page.Left(hash));
        }
    }
    CHtmlView::OnDocumentComplete(url);
}

void COstrelView::NavigatePage(const CString& page)
{
    if (IsWebPage(page)) {
        Navigate2(page);
        return;
    }
    HelpViewPanes* panes = Panes();
    const CString folder = panes ? panes->GetHelpSettings().workingFolder : CString();
    if (!folder.IsEmpty())
        Navigate2(BuildPath(folder, page));
}

void COstrelView::ShowSelected(HelpTree* tree, bool contentsTree)
{
    if (m_bInitialising || !tree)
        return;
    const CString target = contentsTree ? tree->GetSelectedPage() : tree->GetSelectedItemPage();
    if (!target.IsEmpty())
        NavigatePage(target);
}

void COstrelView::ShowRequestedPage()
{
    HelpViewPanes* panes = Panes();
    if (m_bInitialising || !panes)
        return;
    const CString requested = panes->GetRequestedPage();
    const CString& folder = panes->GetHelpSettings().workingFolder;
    if (!requested.IsEmpty() && !folder.IsEmpty())
        Navigate2(BuildPath(folder, requested));
}

void COstrelView::ShowHomePage()
{
    HelpViewPanes* panes = Panes();
    if (!panes)
        return;
    const HelpSettings& settings = panes->GetHelpSettings();
    if (!settings.defaultTopic.IsEmpty() && !settings.workingFolder.IsEmpty())
        Navigate2(BuildPath(settings.workingFolder, settings.defaultTopic));
}

void COstrelView::OnRButtonUp(UINT flags, CPoint point)
{
    ShowContextMenu(point);
    CHtmlView::OnRButtonUp(flags, point);
}

BOOL COstrelView::OnShowContextMenu(CPoint)
{
    return TRUE;
}

void COstrelView::ShowContextMenu(CPoint point)
{
    CMenu menu;
    if (!menu.LoadMenu(IDR_EDIT_MENU))
        return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup)
        return;
    ClientToScreen(&point);
    CWnd* owner = AfxGetMainWnd();
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, owner ? owner : this);
}

void COstrelView::OnPasswordFailed()
{
    HelpViewPanes* panes = Panes();
    const bool german = panes && panes->GetHelpSettings().IsGermanUi();
    CString text;
    zumo::StringTable::Find(german ? LANG_GERMAN : LANG_ENGLISH, IDS_PASSWORD_FAILED, text);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    AfxMessageBox(text);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (CWnd* main = AfxGetMainWnd())
        main->PostMessage(WM_COMMAND, ID_APP_EXIT, 0);
}

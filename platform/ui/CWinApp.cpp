/*
 * Holds the application object and runs the program around it. AfxWinMain makes the Qt application
 * if needed, then calls InitInstance, Run and ExitInstance on the object that registered itself in
 * g_app. Run combines Qt's event loop with idle passes that refresh the command states. Opening
 * goes through the document templates, of which the first serves new files and files not yet open,
 * while settings and the recent file list go through the shared profile.
 */
#include "CWinApp.h"

#include "CDocTemplate.h"
#include "CDocument.h"
#include "CFileDialog.h"
#include "CFrameWnd.h"
#include "CommandIds.h"

#include "CView.h"

#include "platform/core/FileSystem.h"
#include "platform/core/PathRules.h"
#include "platform/core/Registry.h"
#include "platform/core/TravellingPlugins.h"

#include <QApplication>
#include <QTimer>
#include <QTimerEvent>

#include <algorithm>

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

namespace {

CWinApp* g_app = nullptr;

} // namespace

CWinApp* AfxGetApp()
{
    return g_app;
}

CWnd* AfxGetMainWnd()
{
    return g_app ? g_app->m_pMainWnd : nullptr;
}

CWinApp::CWinApp(const CString& appName) : m_pszAppName(appName)
{
    // The application object must exist before AfxWinMain runs, since that finds it only through
    // this pointer.
    g_app = this;
    AddCommandRangeHandler(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, [this](UINT id) { OnOpenRecentFile(id); });
    // Exit closes the main window; posted, so that the frame whose route runs the command is not
    // destroyed beneath it.
    AddCommandHandler(ID_APP_EXIT, [this] {
        if (m_pMainWnd)
            m_pMainWnd->PostMessage(WM_CLOSE);
    });
}

CWinApp::~CWinApp()
{
    // The templates given to AddDocTemplate belong to the application, so they must come from new
    // and not be deleted elsewhere.
    for (CDocTemplate* docTemplate : m_templates)
        delete docTemplate;
    if (g_app == this)
        g_app = nullptr;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    SaveStdProfileSettings();
    return 0;
}

BOOL CWinApp::OnIdle(LONG count)
{
    if (count <= 0)
        if (auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd))
            frame->UpdateCommandUIs();
    // The base asks for one more pass after pass 0 and ends at pass 1. Command states are
    // refreshed only in pass 0.
    return count < 1;
}

LONG CWinApp::RunIdle(LONG maxPasses)
{
    LONG count = 0;
    // With the base OnIdle and a limit of 10, pass 0 continues and pass 1 stops, so the result is
    // 2, the passes made.
    while (count < maxPasses && OnIdle(count))
        ++count;
    return count + 1;
}

namespace {

// Starts the idle passes again when an event arrives after they ended: any event of the main thread
// but the idle timer's own ticks and what the passes themselves send, so an idle phase ends for good
// until the next message instead of waking the loop again and again.
class IdleRestarter : public QObject {
public:
    IdleRestarter(QTimer& idle, LONG& count) : m_idle(idle), m_count(count) {}
    // Set by Run around OnIdle, so that events sent by a pass do not start the next idle phase.
    bool m_bInPass = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_bInPass && !m_idle.isActive() &&
            !(event->type() == QEvent::Timer && static_cast<QTimerEvent*>(event)->timerId() == m_idle.timerId())) {
            // Back to 0, so that the new phase begins with the pass that refreshes the command
            // states.
            m_count = 0;
            m_idle.start();
        }
        // The base answer lets the event go on to its receiver; the filter only watches.
        return QObject::eventFilter(watched, event);
    }

private:
    // Both refer to locals of Run, so the filter must not outlive that call.
    QTimer& m_idle;
    LONG& m_count;
};

} // namespace

int CWinApp::Run()
{
    // Without a main window there is nothing to wait for, so the loop is skipped and only the exit
    // work runs.
    if (!m_pMainWnd)
        return ExitInstance();
    QTimer idle;
    // A zero interval fires whenever the event queue has been worked off, which is what makes
    // these passes idle ones.
    idle.setInterval(0);
    LONG count = 0;
    IdleRestarter restarter(idle, count);
    QObject::connect(&idle, &QTimer::timeout, &idle, [&] {
        restarter.m_bInPass = true;
        const BOOL more = OnIdle(count++);
        restarter.m_bInPass = false;
        if (!more)
            idle.stop();
    });
    // A filter on the application object sees the events of all objects in the main thread, not
    // just those of one window.
    QCoreApplication::instance()->installEventFilter(&restarter);
    idle.start();
    m_running = true;
    QApplication::exec();
    m_running = false;
    // Removed before the exit work, so that events sent there do not restart the timer.
    QCoreApplication::instance()->removeEventFilter(&restarter);
    return ExitInstance();
}

void CWinApp::SetRegistryKey(const CString& company)
{
    m_pszRegistryKey = company;
    zumo::registry::TheAppProfile().SetRegistryKey(company);
    // The name is read at this moment; a later change of m_pszAppName does not reach the profile
    // from here.
    zumo::registry::TheAppProfile().SetProfileName(m_pszAppName);
}

void CWinApp::LoadStdProfileSettings(UINT maxMRU)
{
    // At most 16 entries, because the menu commands run from ID_FILE_MRU_FILE1 to
    // ID_FILE_MRU_FILE16. A request for 20 gives 16.
    m_pRecentFileList = std::make_unique<CRecentFileList>(0, CString(u"Recent File List"), CString(u"File%d"),
                                                          static_cast<int>(std::min<UINT>(maxMRU, 16)));
    m_pRecentFileList->ReadList();
}

void CWinApp::SaveStdProfileSettings()
{
    if (m_pRecentFileList)
        m_pRecentFileList->WriteList();
}

CString CWinApp::GetProfileString(const CString& section, const CString& entry, const CString& defaultValue)
{
    return zumo::registry::TheAppProfile().GetProfileStringW(section, entry, defaultValue);
}

UINT CWinApp::GetProfileInt(const CString& section, const CString& entry, int defaultValue)
{
    return zumo::registry::TheAppProfile().GetProfileIntW(section, entry, defaultValue);
}

BOOL CWinApp::WriteProfileString(const CString& section, const CString& entry, const CString& value)
{
    return zumo::registry::TheAppProfile().WriteProfileStringW(section, entry, value);
}

BOOL CWinApp::WriteProfileString(const CString& section, std::nullptr_t, std::nullptr_t)
{
    // By the Windows convention, a null entry removes the whole section.
    return zumo::registry::TheAppProfile().WriteProfileStringW(section, nullptr, nullptr);
}

BOOL CWinApp::WriteProfileInt(const CString& section, const CString& entry, int value)
{
    return zumo::registry::TheAppProfile().WriteProfileIntW(section, entry, value);
}

void CWinApp::AddToRecentFileList(const CString& path)
{
    if (m_pRecentFileList)
        m_pRecentFileList->Add(path);
}

void CWinApp::AddDocTemplate(CDocTemplate* docTemplate)
{
    if (docTemplate)
        m_templates.push_back(docTemplate);
}

CDocument* CWinApp::OpenDocumentFile(const CString& path, BOOL addToMRU)
{
    for (CDocTemplate* docTemplate : m_templates)
        for (CDocument* doc : docTemplate->Documents())
            if (!doc->GetPathName().IsEmpty() && zumo::path::SamePath(doc->GetPathName(), path)) {
                POSITION position = doc->GetFirstViewPosition();
                if (CView* view = doc->GetNextView(position))
                    if (CFrameWnd* frame = view->GetParentFrame())
                        frame->ActivateFrame();
                if (addToMRU)
                    AddToRecentFileList(doc->GetPathName());
                return doc;
            }
    if (m_templates.empty())
        return nullptr;
    // The first template takes the file, whatever its extension; the others are not asked.
    return m_templates.front()->OpenDocumentFile(path, addToMRU, TRUE);
}

void CWinApp::OnFileNew()
{
    // An empty path asks for a new document. This two-argument call picks the overload whose flag
    // is makeVisible, not addToMRU.
    if (!m_templates.empty())
        m_templates.front()->OpenDocumentFile(CString(), TRUE);
}

void CWinApp::OnFileOpen()
{
    CString filter;
    CString extension;
    if (!m_templates.empty()) {
        m_templates.front()->GetDocString(filter, CDocTemplate::filterName);
        m_templates.front()->GetDocString(extension, CDocTemplate::filterExt);
    }
    // A name "Text (*.txt)" with extension ".txt" becomes "Text (*.txt)|*.txt||", the pair and
    // closing bars the dialog expects. If either part is missing, no pattern is added.
    if (!filter.IsEmpty() && !extension.IsEmpty())
        filter += CString(u"|*") + extension + CString(u"||");
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                       filter.IsEmpty() ? nullptr : filter.GetString());
    if (dialog.DoModal() == IDOK)
        OpenDocumentFile(dialog.GetPathName());
}

BOOL CWinApp::OnOpenRecentFile(UINT id)
{
    // ID_FILE_MRU_FILE1 is index 0. The check below rejects a command beyond the present entries.
    const int index = static_cast<int>(id - ID_FILE_MRU_FILE1);
    if (!m_pRecentFileList || index >= m_pRecentFileList->GetCount())
        return FALSE;
    // A copy, because opening the file can reorder the list.
    const CString path = (*m_pRecentFileList)[index];
    if (!OpenDocumentFile(path)) {
        m_pRecentFileList->Remove(index);
        return FALSE;
    }
    return TRUE;
}

BOOL CWinApp::SaveAllModified()
{
    for (CDocTemplate* docTemplate : m_templates)
        if (!docTemplate->SaveAllModified())
            return FALSE;
    return TRUE;
}

void CWinApp::CloseAllDocuments(BOOL endSession)
{
    for (CDocTemplate* docTemplate : m_templates)
        docTemplate->CloseAllDocuments(endSession);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info)
{
    ::ParseCommandLine(info);
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& info)
{
    switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        // Without templates there is nothing to create, which counts as success so that startup
        // can go on.
        if (m_templates.empty())
            return TRUE;
        return m_templates.front()->OpenDocumentFile(CString(), TRUE) != nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(info.m_strFileName) != nullptr;
    default:
        return TRUE;
    }
}

int AfxWinMain(int argc, char** argv)
{
    std::unique_ptr<QApplication> toolkit;
    if (!QCoreApplication::instance()) {
        // Comes before the QApplication, whose constructor already loads the platform plugin.
        zumo::UseTravellingPlugins();
        toolkit = std::make_unique<QApplication>(argc, argv);
    }
    CWinApp* app = AfxGetApp();
    if (!app)
        return 1;
    if (!app->m_pszAppName.IsEmpty())
        QCoreApplication::setApplicationName(app->m_pszAppName.toQString());
    // A failed start never enters the loop: the window, if made, is destroyed, and ExitInstance
    // supplies the exit code.
    if (!app->InitInstance()) {
        if (CWnd* main = app->m_pMainWnd)
            main->DestroyWindow();
        return app->ExitInstance();
    }
    return app->Run();
}

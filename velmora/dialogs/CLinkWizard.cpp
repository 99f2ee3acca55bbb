/*
 * Runs the link wizard and turns its answers into a CLink. DoModal clears the answers of an
 * earlier run, shows the sheet and, after Finish, calls TakeResult. The pages and the wizard share
 * the answer members; KindOfFile, PageAfterFile, ViewerPreset and ViewerRadios hold the decisions
 * that depend on the file. ComposeResult turns the answers into result texts, which TakeResult
 * expands and stores in m_link, so it has to run before the sheet closes with ID_WIZFINISH.
 */
#include "CLinkWizard.h"

#include "LinkEditorStrings.h"

#include "velmora/shell/CAppState.h"
#include "velmora/shell/LinkPlaceholders.h"

#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CWaitCursor.h"

namespace {

bool ExtensionIn(const CString& path, std::initializer_list<const char*> extensions)
{
    for (const char* extension : extensions)
        if (HasFileExtension(path, CString(extension)))
            return true;
    return false;
}

CString InBrackets(const CString& path)
{
    return CString("<") + path + ">";
}

} // namespace

// The pages receive the wizard while it is still being built. The result and answer members are
// declared after the pages and do not exist yet, so a page constructor may keep the reference but
// must not read them.
CLinkWizard::CLinkWizard(const CString& caption, CWnd* parent)
    : CPropertySheet(caption, parent), m_pageFile(*this), m_pageExeParam(*this), m_pageViewer(*this),
      m_pageUserViewer(*this), m_pageMsg(*this), m_pageFinish(*this)
{
    RegisterLinkEditorStrings();
    // The order of these calls gives the page indexes; DoModal relies on the File page being 0.
    AddPage(&m_pageFile);
    AddPage(&m_pageExeParam);
    AddPage(&m_pageViewer);
    AddPage(&m_pageUserViewer);
    AddPage(&m_pageMsg);
    AddPage(&m_pageFinish);
    SetWizardMode();
}

bool CLinkWizard::ChooseExistingFile(CWnd* parent, const CString& filter, const CString& startFolder, CString& path)
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter.GetString(), parent);
    // The dialog structure only borrows this pointer, so startFolder must stay unchanged until
    // DoModal returns.
    if (!startFolder.IsEmpty())
        dialog.m_ofn.lpstrInitialDir = startFolder.GetString();
    if (dialog.DoModal() != IDOK)
        return false;
    const CString chosen = dialog.GetPathName();
    // The dialog flags do not demand an existing file, so a typed name is checked here. On failure
    // path keeps its old value.
    if (!FileExists(chosen))
        return false;
    path = chosen;
    return true;
}

// KIND_NONE is not returned from here; it is the value DoModal sets before a file has been judged.
// Extensions without a rule, such as "bmp", give KIND_OTHER.
CLinkWizard::FileKind CLinkWizard::KindOfFile(const CString& path)
{
    if (HasFileExtension(path, CString("exe")))
        return KIND_PROGRAM;
    if (HasFileExtension(path, CString("bat")))
        return KIND_BATCH;
    if (HasFileExtension(path, CString("rtf")))
        return KIND_RTF;
    if (ExtensionIn(path, {"htm", "html", "txt", "gif", "jpg", "png", "pdf"}))
        return KIND_HTML_VIEWABLE;
    if (HasFileExtension(path, CString("msi")))
        return KIND_INSTALLER;
    return KIND_OTHER;
}

UINT CLinkWizard::PageAfterFile(FileKind kind)
{
    switch (kind) {
    case KIND_PROGRAM:
        return CLinkWizardExeParam::IDD;
    case KIND_BATCH:
        // A batch file needs no further answers, since ComposeResult builds its whole command from
        // the path.
        return CLinkWizardFinish::IDD;
    default:
        return CLinkWizardViewer::IDD;
    }
}

// The numbers are those ComposeResult reads: mode 0 opens the document, 1 opens it with a viewer
// named, 2 starts the viewer as a program. "a.txt" gives mode 2 with viewer 0, "a.rtf" mode 2 with
// viewer 1, and "a.htm" falls to the last case, mode 0 with viewer 3.
void CLinkWizard::ViewerPreset(const CString& fileName, FileKind kind, int& mode, int& viewer)
{
    if (ExtensionIn(fileName, {"txt", "gif", "jpg", "png"})) {
        mode = 2;
        viewer = 0;
    } else if (HasFileExtension(fileName, CString("pdf"))) {
        mode = 0;
        viewer = 0;
    } else if (kind == KIND_RTF) {
        mode = 2;
        viewer = 1;
    } else {
        mode = 0;
        viewer = 3;
    }
}

// Mode 0 uses no viewer, so all four radios go off and the stored choice stays. For an RTF file
// whose mode has just changed to 2, viewer becomes 1 and only radios 1 and 3 stay enabled.
void CLinkWizard::ViewerRadios(int mode, FileKind kind, bool onChange, int& viewer, bool enabled[4])
{
    const bool on = mode != 0;
    for (int i = 0; i < 4; ++i)
        enabled[i] = on;
    if (!on)
        return;
    // A changed mode points the viewer at the one that can show the document: the HTML viewer for
    // the documents it shows (info.htm included), the RTF viewer for RTF, else the own viewer.
    if (onChange)
        viewer = kind == KIND_HTML_VIEWABLE ? 0 : kind == KIND_RTF ? 1 : 3;
    if (kind == KIND_HTML_VIEWABLE) {
        enabled[1] = false;
    } else if (kind == KIND_RTF) {
        enabled[0] = false;
        if (onChange)
            enabled[2] = false;
    } else {
        enabled[0] = false;
        enabled[1] = false;
        if (onChange)
            enabled[2] = false;
    }
}

INT_PTR CLinkWizard::DoModal()
{
    // The object can be run again, so answers and page texts are cleared first. m_strChosenFile is
    // kept, because it carries the preset from SetFile to the File page.
    m_kind = KIND_NONE;
    m_nViewerMode = 0;
    m_nViewer = 0;
    m_bOwnViewerChosen = 0;
    m_nErrorMode = 1;
    m_bViewerInitialised = 0;
    m_strOwnViewer.Empty();
    m_strParameter.Empty();
    m_strErrorFile.Empty();
    m_strErrorProgram.Empty();
    m_strFileName.Empty();
    m_pageFile.m_strPath = m_strChosenFile;
    m_pageExeParam.m_strParameter.Empty();
    m_pageUserViewer.m_strProgram.Empty();
    m_pageMsg.m_nMode = 1;
    m_pageMsg.m_strFile.Empty();
    m_pageMsg.m_strProgram.Empty();
    if (m_bListboxMode && !m_strChosenFile.IsEmpty()) {
        // The preset file fixes the extension for this run: "a.pdf" gives "PDF".
        GetFileExtension(m_strChosenFile, m_strRequiredExt);
        m_strRequiredExt.MakeUpper();
    }
    // Every run starts on the File page, also when an earlier run ended elsewhere.
    SetActivePage(0);
    const INT_PTR result = CPropertySheet::DoModal();
    // Without Finish, m_link keeps its former content.
    if (result != ID_WIZFINISH)
        return result;
    TakeResult();
    if (m_bListboxMode) {
        if (m_link.GetFunction() == LINK_OPENDOC) {
            // The path is saved before the placeholder overwrites it in the link, so GetChosenFile
            // can still return it.
            m_strChosenFile = m_link.m_strDocFile;
            m_link.m_strDocFile = "%LISTBOX%";
        } else if (m_link.GetFunction() == LINK_STARTEXE) {
            m_strChosenFile = m_link.m_strExeFile;
            m_link.m_strExeFile = "%LISTBOX%";
        }
        if (!m_link.m_strParamFile.IsEmpty())
            m_link.m_strParamFile = "%LISTBOX%";
    }
    return result;
}

void CLinkWizard::ComposeResult()
{
    // The texts are emptied first because each branch below fills only some of them, and an
    // earlier answer would otherwise remain.
    m_strResultDocument.Empty();
    m_strResultProgram.Empty();
    m_strResultParameter.Empty();
    m_strResultFolder.Empty();
    m_strResultError.Empty();
    const CString& file = m_strChosenFile;
    CString viewer;
    switch (m_nViewer) {
    case 0:
        viewer = "%COBRIN%";
        break;
    case 1:
        viewer = "%GASKEL%";
        break;
    case 2:
        viewer = "%OS%iexplore.exe";
        break;
    default:
        viewer = m_strOwnViewer;
        break;
    }
    // For these files the own viewer is used in mode 2 whatever m_nViewer holds.
    if (m_kind == KIND_OTHER && m_nViewerMode == 2)
        viewer = m_strOwnViewer;
    // Programs, batch files and installers are decided before the viewer mode, so that mode has no
    // effect on them. "setup.msi" always becomes msiexec.exe with "/a <setup.msi>".
    if (m_kind == KIND_PROGRAM) {
        m_nResultFunction = LINK_STARTEXE;
        m_strResultProgram = file;
        m_strResultParameter = m_strParameter;
    } else if (m_kind == KIND_BATCH) {
        m_nResultFunction = LINK_STARTEXE;
        m_strResultProgram = "%COMSPEC%";
        m_strResultParameter = CString("/C ") + InBrackets(file);
    } else if (m_kind == KIND_INSTALLER) {
        m_nResultFunction = LINK_STARTEXE;
        m_strResultProgram = "%OS%msiexec.exe";
        m_strResultParameter = CString("/a ") + InBrackets(file);
    } else if (m_nViewerMode == 0) {
        m_nResultFunction = LINK_OPENDOC;
        m_strResultDocument = file;
    } else if (m_nViewerMode == 1) {
        m_nResultFunction = LINK_OPENDOC;
        m_strResultDocument = file;
        m_strResultProgram = viewer;
        m_strResultParameter = InBrackets(file);
    } else {
        m_nResultFunction = LINK_STARTEXE;
        m_strResultProgram = viewer;
        m_strResultParameter = InBrackets(file);
    }
    // This text is for display in the user's language; TakeResult works from the index instead.
    m_strResultFunction = CLink::GetFunctionDescription(AppState().GetUiLanguage(), m_nResultFunction);
    // An error file takes precedence over an error program.
    m_strResultError = m_strErrorFile.IsEmpty() ? m_strErrorProgram : m_strErrorFile;
}

void CLinkWizard::TakeResult()
{
    CWaitCursor wait;
    CAppState& app = AppState();
    // The list holds pointers, so the loop rewrites the result members in place. Placeholders are
    // expanded before the root folder is replaced, so that a root path produced by the expansion
    // is also stored as "%CURRENTDIR%".
    CString* texts[] = {&m_strResultDocument, &m_strResultProgram, &m_strResultError, &m_strResultParameter};
    for (CString* text : texts) {
        *text = ExpandLinkPlaceholders(app, *text, CString());
        ReplaceRootWithCurrentDir(app, *text);
    }
    // CLink::Set takes the function by name, so this temporary link serves only to look up the
    // name for the index.
    CLink functions;
    const CString name = functions.m_Function.GetNameAt(m_nResultFunction);
    m_link.Set(m_strResultDocument, m_strResultParameter, m_strResultProgram, m_strResultFolder, name,
               m_strResultError);
}

/*
 * Holds one document's path, title, modified flag and views, and carries its contents to and from
 * files. Opening and saving run Serialize, which derived classes fill, over an archive and report
 * file failures in a message box. Views and document refer to each other through AddView and
 * RemoveView. Closing destroys the views with their frames, empties the contents and deletes the
 * document when m_bAutoDelete is set, so callers must not use it afterwards.
 */
#include "CDocument.h"

#include "CDocTemplate.h"
#include "CFileDialog.h"
#include "CFrameWnd.h"
#include "CView.h"
#include "CWinApp.h"
#include "StringTable.h"

#include "platform/core/CArchive.h"
#include "platform/core/CFile.h"
#include "platform/core/MessageBox.h"
#include "platform/core/PathRules.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

namespace {

CString FileNameOf(const CString& path)
{
    // Without a separator cut stays -1 and the whole text is returned; with the last one at index
    // 7 the name starts at 8.
    int cut = -1;
    for (int i = 0; i < path.GetLength(); ++i)
        if (zumo::path::IsSeparator(path[i]))
            cut = i;
    return path.Mid(cut + 1);
}

bool German()
{
    return zumo::ResourceLanguage() == LANG_GERMAN;
}

enum class FileFailure { Open, Read, Save };

void ReportFileFailure(FileFailure failure, const CString& path)
{
    // Rows follow the order of FileFailure, columns are English then German; a new failure needs
    // its row in the same place.
    static const char16_t* const texts[3][2] = {
        {u"Cannot open the file:\n", u"Die Datei kann nicht geöffnet werden:\n"},
        {u"Cannot read the file:\n", u"Die Datei kann nicht gelesen werden:\n"},
        {u"Cannot save the file:\n", u"Die Datei kann nicht gespeichert werden:\n"},
    };
    AfxMessageBox(CString(texts[static_cast<int>(failure)][German() ? 1 : 0]) + path, MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

CDocument::CDocument() = default;

CDocument::~CDocument()
{
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(const CString& path)
{
    CFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &error)) {
        ReportFileFailure(FileFailure::Open, path);
        return FALSE;
    }
    // Emptied only once the file is open, so a path that cannot be opened leaves the present
    // contents in place. A file error while reading empties them again, so no half-read document
    // remains.
    DeleteContents();
    try {
        CArchive archive(&file, CArchive::load);
        Serialize(archive);
    } catch (const CFileException&) {
        DeleteContents();
        ReportFileFailure(FileFailure::Read, path);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(const CString& path)
{
    CFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite)) {
        ReportFileFailure(FileFailure::Save, path);
        return FALSE;
    }
    try {
        CArchive archive(&file, CArchive::store);
        Serialize(archive);
        // Flushed and closed inside the try, so a write error that shows up only now is still
        // reported and the modified flag stays set.
        archive.Flush();
        file.Close();
    } catch (const CFileException&) {
        ReportFileFailure(FileFailure::Save, path);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    // The frames go first (their views leave the list as they are destroyed); a view may share a frame.
    const bool autoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE; // views leaving must not close the document again
    // Each pass takes at least the front view off the list, so the loop ends. Destroying a frame
    // may delete the view, so the test at the end compares its pointer with the list before using
    // it.
    while (!m_viewList.empty()) {
        CView* view = m_viewList.front();
        CFrameWnd* frame = view->GetParentFrame();
        if (frame && frame->GetSafeHwnd())
            frame->DestroyWindow();
        else
            view->DestroyWindow();
        if (!m_viewList.empty() && m_viewList.front() == view)
            RemoveView(view); // a view without window
    }
    m_bAutoDelete = autoDelete;
    DeleteContents();
    if (m_bAutoDelete)
        delete this;
}

void CDocument::DeleteContents() {}

void CDocument::Serialize(CArchive&) {}

BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    CString name = m_strPathName.IsEmpty() ? m_strTitle : FileNameOf(m_strPathName);
    if (name.IsEmpty())
        name = German() ? CString(u"Unbenannt") : CString(u"Untitled");
    const CString text = German() ? CString(u"Änderungen an ") + name + CString(u" speichern?")
                                  : CString(u"Save changes to ") + name + CString(u"?");
    switch (AfxMessageBox(text, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        // A cancelled file dialog or a failed save returns FALSE just as Cancel does. Answering No
        // returns TRUE and leaves the modified flag set.
        return DoFileSave();
    default:
        return TRUE;
    }
}

BOOL CDocument::CanCloseFrame(CFrameWnd* frame)
{
    // Another frame of the document keeps it open: no question.
    for (CView* view : m_viewList)
        if (view->GetParentFrame() != frame)
            return TRUE;
    return SaveModified();
}

BOOL CDocument::IsModified()
{
    return m_bModified;
}

void CDocument::SetModifiedFlag(BOOL modified)
{
    m_bModified = modified;
}

void CDocument::SetPathName(const CString& path, BOOL addToMRU)
{
    m_strPathName = path;
    SetTitle(FileNameOf(path));
    if (addToMRU)
        if (CWinApp* app = AfxGetApp())
            app->AddToRecentFileList(path);
}

void CDocument::SetTitle(const CString& title)
{
    m_strTitle = title;
    for (CView* view : m_viewList)
        if (CFrameWnd* frame = view->GetParentFrame())
            frame->OnUpdateFrameTitle(TRUE);
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* hintObject)
{
    // OnUpdate may add or remove views, so a copy is walked. With a null sender every view is
    // updated.
    const std::vector<CView*> views = m_viewList;
    for (CView* view : views)
        if (view != sender)
            view->OnUpdate(sender, hint, hintObject);
}

void CDocument::AddView(CView* view)
{
    if (std::find(m_viewList.begin(), m_viewList.end(), view) != m_viewList.end())
        return;
    m_viewList.push_back(view);
    view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view)
{
    const auto it = std::find(m_viewList.begin(), m_viewList.end(), view);
    if (it == m_viewList.end())
        return;
    m_viewList.erase(it);
    // The link is cut before the document may close; the closing call comes last because it can
    // delete this object.
    view->m_pDocument = nullptr;
    // A document whose last view went away closes.
    if (m_viewList.empty() && m_bAutoDelete)
        OnCloseDocument();
}

POSITION CDocument::GetFirstViewPosition() const
{
    return m_viewList.empty() ? nullptr : reinterpret_cast<POSITION>(std::uintptr_t{1});
}

CView* CDocument::GetNextView(POSITION& position) const
{
    // Positions are indexes plus one, as in CDocTemplate::GetNextDoc. A null position wraps to a
    // huge index here, which the next test turns away.
    const auto index = reinterpret_cast<std::uintptr_t>(position) - 1;
    if (!position || index >= m_viewList.size()) {
        position = nullptr;
        return nullptr;
    }
    position = index + 1 < m_viewList.size() ? reinterpret_cast<POSITION>(index + 2) : nullptr;
    return m_viewList[index];
}

BOOL CDocument::DoFileSave()
{
    return DoSave(m_strPathName);
}

BOOL CDocument::DoSave(const CString& path, BOOL replace)
{
    CString target = path;
    if (target.IsEmpty()) {
        CString filter;
        CString extension;
        if (m_pDocTemplate) {
            m_pDocTemplate->GetDocString(filter, CDocTemplate::filterName);
            m_pDocTemplate->GetDocString(extension, CDocTemplate::filterExt);
        }
        // The name "Text (*.txt)" with the extension ".txt" gives "Text (*.txt)|*.txt||"; the
        // default extension below loses its dot and becomes "txt".
        if (!filter.IsEmpty() && !extension.IsEmpty())
            filter += CString(u"|*") + extension + CString(u"||");
        const CString defaultExtension = extension.Left(1) == CString(u".") ? extension.Mid(1) : extension;
        CFileDialog dialog(FALSE, defaultExtension.GetString(), m_strTitle.GetString(),
                           OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter.GetString());
        if (dialog.DoModal() != IDOK)
            return FALSE;
        target = dialog.GetPathName();
    }
    if (!OnSaveDocument(target))
        return FALSE;
    // With replace FALSE the file is written but the document keeps its own path and title.
    if (replace)
        SetPathName(target);
    return TRUE;
}

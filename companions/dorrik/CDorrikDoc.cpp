/*
 * Connects the framework's document steps to one CFileArchive. Loading enters through Serialize,
 * which passes the file's path to OpenArchive; that tries LoadArchive, asks for a password if the
 * archive wants one, and tries again. New Archive writes an empty file first and only then
 * replaces the held archive and opens the file the normal way. m_bOpen tells the view and the save
 * code whether m_archive may be used, so it changes together with the archive's content.
 */
#include "companions/dorrik/CDorrikDoc.h"

#include "companions/dorrik/CPasswordDlg.h"
#include "companions/dorrik/DorrikTexts.h"

#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "platform/core/CArchive.h"
#include "platform/core/CFile.h"
#include "platform/core/FileSystem.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/CommandIds.h"

IMPLEMENT_DYNCREATE(CDorrikDoc, CDocument)

CDorrikDoc::CDorrikDoc()
{
    dorrik::RegisterDorrikResources();
    AddCommandHandler(ID_FILE_NEW, [this] { OnNewArchive(); });
    AddCommandHandler(ID_FILE_SAVE, [this] { DoFileSave(); });
}

BOOL CDorrikDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    m_strPassword.Empty();
    m_bProtected = false;
    return TRUE;
}

// The password and m_bProtected are left alone here; OnNewDocument and a loading Serialize clear
// them.
void CDorrikDoc::DeleteContents()
{
    m_archive.Reset();
    m_strArchivePath.Empty();
    m_strBaseFolder.Empty();
    m_bOpen = false;
    CDocument::DeleteContents();
}

void CDorrikDoc::OnNewArchive()
{
    SaveModified(); // its answer does not stop the command
    CFileDialog dialog(FALSE, u"", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       u"Archive Files (zumoar)|*.zumoar||");
    if (dialog.DoModal() != IDOK)
        return;
    const CString path = dialog.GetPathName();
    // The file must be creatable; an existing one keeps its bytes until the new archive replaces it.
    const bool existed = FileExists(path);
    {
        CFile file;
        if (!file.Open(path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite)) {
            dorrik::ShowMessage(dorrik::IDS_CANNOT_CREATE);
            return;
        }
        // Closed before Save, which puts the finished archive in this file's place.
        file.Close();
    }
    // The empty archive is written before the document lets go of the one it holds.
    CString folder;
    GetFolderPart(path, folder);
    {
        CFileArchive empty;
        empty.SetBaseFolder(folder);
        empty.SetPassword(CString());
        if (!empty.Save(path)) {
            // Only a file that this command created is deleted again; one that was there before
            // stays.
            if (!existed)
                DeleteFileW(path);
            dorrik::ShowMessage(dorrik::IDS_CANNOT_CREATE);
            return;
        }
    }
    OnNewDocument();
    m_strArchivePath = path;
    m_strBaseFolder = folder;
    m_bOpen = true;
    m_archive.SetBaseFolder(m_strBaseFolder);
    m_archive.SetPassword(CString());
    // Cleared before the file is opened again below, so that the framework has no reason to ask
    // about saving the document just set up.
    SetModifiedFlag(FALSE);
    AfxGetApp()->OpenDocumentFile(path);
}

void CDorrikDoc::Serialize(CArchive& ar)
{
    if (ar.IsLoading()) {
        m_strPassword.Empty();
        m_bProtected = false;
        // The archive is read by path, not from ar. A failure is not passed on: the load ends
        // normally and the document stays without archive.
        OpenArchive(ar.GetFile()->GetFilePath());
        return;
    }
    if (m_bOpen)
        m_archive.Write(*ar.GetFile());
    SetModifiedFlag(FALSE);
}

BOOL CDorrikDoc::OnSaveDocument(const CString& path)
{
    if (!m_bOpen || !m_archive.IsWritable()) {
        dorrik::ShowMessage(dorrik::IDS_NO_ARCHIVE_OPEN);
        return FALSE;
    }
    // A failed save returns before the modified flag is cleared, so the changes still count as
    // unsaved.
    if (!m_archive.Save(path)) {
        dorrik::ShowMessage(dorrik::IDS_CANNOT_CREATE);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

bool CDorrikDoc::LoadArchive(const CString& path)
{
    m_archive.SetPassword(CString());
    if (!m_archive.Load(path, true, m_strPassword))
        return false;
    m_strArchivePath = path;
    GetFolderPart(path, m_strBaseFolder);
    m_bOpen = true;
    // Only ever set here; callers that start afresh clear it first.
    if (!m_strPassword.IsEmpty())
        m_bProtected = true;
    return true;
}

bool CDorrikDoc::OpenArchive(const CString& path)
{
    if (LoadArchive(path))
        return true;
    if (m_archive.IsWrongPassword()) {
        CPasswordDlg dialog;
        dialog.m_bEnterOnly = true;
        if (dialog.DoModal() == IDOK) {
            // CheckPassword works on what the failed load left in m_archive, so the Reset below
            // must not move ahead of it. The password is stored before the second LoadArchive
            // because that reads it from m_strPassword.
            if (m_archive.CheckPassword(dialog.m_strPassword)) {
                m_strPassword = dialog.m_strPassword;
                if (LoadArchive(path))
                    return true;
            } else {
                dorrik::ShowMessage(dorrik::IDS_WRONG_PASSWORD);
            }
        }
    }
    // What a failed load read stays out of the document.
    m_archive.Reset();
    m_bOpen = false;
    return false;
}

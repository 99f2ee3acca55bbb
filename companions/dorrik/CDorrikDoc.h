// CDorrikDoc: one archive as the document (foundation/CFileArchive.h).
//
// Rules callers rely on:
// - The document holds an archive (m_bOpen) from a successful New Archive or load until the next new
//   document or load; without one the archive stays empty and nothing is saved.
// - Loading a protected archive asks for its password once (CPasswordDlg, enter-only); a wrong one
//   brings message 1116 and leaves the document without archive. Other failures say nothing.
// - m_bProtected is set only by loading with a password; encoding with a new one leaves it.
// - Saving writes the archive beside the old file and renames it over it, so a failed save or a save
//   without archive leaves the file as it was.
#pragma once

#include "foundation/CFileArchive.h"
#include "platform/core/CString.h"
#include "platform/ui/CDocument.h"

class CDorrikDoc : public CDocument {
    DECLARE_DYNCREATE(CDorrikDoc)
public:
    CDorrikDoc();

    BOOL OnNewDocument() override;
    void DeleteContents() override;
    void Serialize(CArchive& ar) override;
    BOOL OnSaveDocument(const CString& path) override;

    // Loads the archive with the document's password; asks for one when the archive wants it.
    bool OpenArchive(const CString& path);
    // New Archive (57600): asks for the file, writes an empty archive there and opens it.
    void OnNewArchive();

    CFileArchive m_archive;
    CString m_strArchivePath;
    CString m_strBaseFolder;
    bool m_bOpen = false;
    CString m_strPassword;
    bool m_bProtected = false;

private:
    bool LoadArchive(const CString& path);
};

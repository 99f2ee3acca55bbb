/*
 * Loads a file's bytes unchanged into memory and decides by its name whether they are RTF or plain
 * text; the view reads both when it fills its control. DeleteContents puts back the empty state,
 * with the RTF flag set and no path.
 */
#include "companions/gaskel/CGaskelDoc.h"

#include "platform/core/CArchive.h"
#include "platform/core/CFile.h"

IMPLEMENT_DYNCREATE(CGaskelDoc, CDocument)

namespace {

// Files are read in pieces of this size.
constexpr UINT kReadPiece = 64 * 1024;

} // namespace

// For "C:\A.RTF" the match is at 4, and 4 + 4 equals the length 8. Only the first match counts.
bool CGaskelDoc::IsRtfPath(const CString& upperPath)
{
    const int at = upperPath.Find(CString(".RTF"));
    return at >= 0 && at + 4 == upperPath.GetLength();
}

void CGaskelDoc::Serialize(CArchive& ar)
{
    if (!ar.IsLoading())
        return; // a viewer never writes its document
    CString path = ar.GetFile()->GetFilePath();
    path.MakeUpper();
    m_bPlainText = true;
    m_bRTF = false;
    if (IsRtfPath(path)) {
        m_bRTF = true;
        m_bPlainText = false;
    }
    m_strDocumentPath = path;
    m_content.clear();
    QByteArray piece(kReadPiece, '\0');
    // A piece may come back shorter than asked for; only a read of 0 bytes ends the loop.
    for (;;) {
        const UINT read = ar.Read(piece.data(), kReadPiece);
        if (read == 0)
            break;
        m_content.append(piece.constData(), read);
    }
}

BOOL CGaskelDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    m_strDocumentPath.Empty();
    return TRUE;
}

void CGaskelDoc::DeleteContents()
{
    m_content.clear();
    m_strDocumentPath.Empty();
    m_bPlainText = false;
    m_bRTF = true;
    CDocument::DeleteContents();
}

BOOL CGaskelDoc::CanCloseFrame(CFrameWnd* frame)
{
    SetModifiedFlag(FALSE);
    return CDocument::CanCloseFrame(frame);
}

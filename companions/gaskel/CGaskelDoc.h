// CGaskelDoc: the one document Gaskel shows, read-only: an RTF file or a plain text.
//
// Loading takes the bytes of the file whole. The file is RTF when the first ".RTF" of its
// upper-cased path ends the path (REPORT.RTF.TXT and X.RTF1.RTF are plain text); the view streams
// the bytes in by that flag. A new document has no path and no content. The document is never
// modified, so closing never offers to save.
#pragma once

#include "platform/core/CString.h"
#include "platform/ui/CDocument.h"

#include <QByteArray>

class CGaskelDoc : public CDocument {
    DECLARE_DYNCREATE(CGaskelDoc)
public:
    // True when the upper-cased path names an RTF file by the rule above.
    static bool IsRtfPath(const CString& upperPath);

    void Serialize(CArchive& ar) override;
    BOOL OnNewDocument() override;
    void DeleteContents() override;
    BOOL CanCloseFrame(CFrameWnd* frame) override;

    // The path of the loaded file, upper-cased; empty for a new document.
    const CString& DocumentPath() const { return m_strDocumentPath; }
    bool IsPlainText() const { return m_bPlainText; }
    bool IsRtf() const { return m_bRTF; }
    const QByteArray& Content() const { return m_content; }

private:
    CString m_strDocumentPath;
    bool m_bPlainText = false;
    bool m_bRTF = true;
    QByteArray m_content;
};

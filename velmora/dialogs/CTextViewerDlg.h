// CTextViewerDlg: the text viewer link dialog. It links a document to the RTF viewer (RTF files) or to
// the HTML viewer (HTML, text, picture, PDF and SWF files): the document, the button text and the
// viewer's command-line options (CCobrinSettingsDlg).
//
// Calling order: construct, set the root folder and the page, LoadFromLink for an existing link, DoModal;
// on IDOK the caller takes the button text and GetViewerParameters.
// Rules callers rely on:
// - The viewer parameters are the document path in double quotes, a blank and the options; double
//   quotes inside the path are removed, so a file name cannot end the quoted value.
// - With a page set, a document chosen outside the root folder is copied into the project's FILES
//   folder, and every chosen document is stored in its "%CURRENTDIR%" form. Copies made during a run that does not end
//   with IDOK are removed again, unless a file of that name was in the FILES folder before.
// - Programs and batch files (EXE, BAT) are refused with string 1427.
#pragma once

#include "platform/ui/CDialogEx.h"

#include <vector>

class CLink;
class CMenuPage;

constexpr UINT IDD_TEXTVIEWER_LINK = 360;
constexpr int IDC_TEXTVIEWER_DOCUMENT = 1016;
constexpr int IDC_TEXTVIEWER_BUTTONTEXT = 1135;
constexpr int IDC_TEXTVIEWER_BROWSE = 1201;
constexpr int IDC_TEXTVIEWER_SETTINGS = 1146;
constexpr int IDC_TEXTVIEWER_VIEWER = 1149;

class CTextViewerDlg : public CDialogEx {
public:
    explicit CTextViewerDlg(CWnd* parent = nullptr);

    INT_PTR DoModal() override;

    void LoadFromLink(const CLink& link);
    void GetViewerParameters(CString& parameters) const;
    // The file dialog's filter for the flags.
    CString GetDocumentFilter() const;
    // The viewer named in text 1149.
    CString GetViewerName() const;

    CString m_strRootFolder;
    CMenuPage* m_pPage = nullptr;
    CString m_strViewerOptions;
    bool m_bRtf = false;
    bool m_bHtml = false;
    CString m_strDocumentPath;
    CString m_strButtonText;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    void OnBrowse();
    void OnSettings();
    // Deletes the copies this run made into the project.
    void RemoveCopies();

    CString m_strViewerName;
    std::vector<CString> m_copies;
};

void RegisterTextViewerDialog();

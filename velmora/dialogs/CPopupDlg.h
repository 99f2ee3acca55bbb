// CPopupDlg: the button text, tooltip and up to 30 lines of a popup menu button; each line carries a
// link of its own, edited in the button property sheet's "Popup" mode.
//
// Lines text: one line per entry, "TEXT=" + text + separator + "LINK=" + link record + separator + "\n";
// a line's text never holds a line break (breaks typed into an item text become "<BR>").
// Calling order: construct, set the page, for an existing button the lines text in, button text and
// tooltip; DoModal; on IDOK StoreToLink. Image files that the sheet steps copied into the project's
// RESOURCE folder during a run that is then cancelled are removed again, unless they were there before.
#pragma once

#include "velmora/model/CLink.h"

#include "platform/ui/CDialogEx.h"

#include <vector>

class CMenuPage;

class CPopupDlg : public CDialogEx {
public:
    static constexpr UINT IDD = 361;
    static constexpr int kButtonText = 1084;
    static constexpr int kTooltip = 1119;
    static constexpr int kLinesLabel = 1086;
    static constexpr int kList = 1069;
    static constexpr int kAdd = 1079;
    static constexpr int kEdit = 1080;
    static constexpr int kDelete = 1071;
    static constexpr int kUp = 1087;
    static constexpr int kDown = 1088;
    static constexpr int kMaxLines = 30;

    explicit CPopupDlg(CWnd* parent = nullptr);

    void StoreToLink(CLink& link, CString& linesOut);

    // The entries of a lines text: each line with a TEXT, in order (at most 30).
    void ReadLines(const CString& lines);
    CString BuildLines() const;
    // An item text as one line: CR LF, CR and LF become "<BR>".
    static CString ItemText(const CString& text);
    void DeleteSelected();
    void MoveSelected(int step);
    int GetLineCount() const { return int(m_texts.size()); }
    // Copies a line's image file into the project's RESOURCE folder (through the page when `usePage`
    // and a page is set) and remembers a copy that was not there before, for Cancel to remove.
    void CopyImage(CString& path, bool usePage);

    CMenuPage* m_pPage = nullptr;
    CString m_strRootFolder;
    std::vector<CString> m_texts;
    std::vector<CString> m_records;
    int m_nSelected = -1;
    CString m_strLinesOut;
    CString m_strLinesIn;
    CLink m_link;
    CString m_strButtonText;
    CString m_strTooltip;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    void OnAdd();
    void OnEditLine();
    void FillList();
    void ReadSelection();
    void UpdateButtons();

    std::vector<CString> m_copiedFiles;
};

void RegisterPopupDialog();

// CListBoxDlg: a list box of a menu page, which lists the files of one type in one folder of the
// project, and the link of its button, in which "%LISTBOX%" stands for the selected file.
//
// The list folder must lie inside the root folder (matched at a separator boundary, 1312; the root
// itself 1345). A new subfolder is one plain name below the root (blanks become "_"; a name with a
// separator or ".." is refused with 1349), so the folder created and FOLDER are the same.
// Calling order: construct, LoadFromRecord, set the root folder and the page, DoModal, on IDOK
// SaveToRecord.
#pragma once

#include "velmora/model/CLink.h"

#include "platform/core/CRect.h"
#include "platform/ui/CDialogEx.h"

class CMenuPage;

class CListBoxDlg : public CDialogEx {
public:
    static constexpr UINT IDD = 362;
    static constexpr int kX = 1073;
    static constexpr int kY = 1074;
    static constexpr int kWidth = 1075;
    static constexpr int kHeight = 1076;
    static constexpr int kFolderName = 1000;
    static constexpr int kCreate = 1117;
    static constexpr int kExplorer = 1116;
    static constexpr int kFolder = 1061;
    static constexpr int kBrowseFolder = 1094;
    static constexpr int kFileType = 1016;
    static constexpr int kBrowseFile = 1202;
    static constexpr int kSetLink = 1062;

    explicit CListBoxDlg(CWnd* parent = nullptr);

    void LoadFromRecord(const CString& record, const CLink& link);
    void SaveToRecord(CString& record, CLink& link);

    // The first file of the folder that matches "*." + type ("*" for any); empty when there is none.
    static CString FirstFile(const CString& folder, const CString& type);
    // "%LISTBOX%" into the link's program (STARTEXE) for the type exe, else into its document (OPENDOC).
    void SetPlaceholder();
    // Resets the link for a new file type (parameter and folder emptied, then SetPlaceholder).
    void ResetLinkForType();
    // Creates root\name; false after message 1348 or 1349.
    bool CreateListFolder();
    // The OK completion of the link; false (after 1347) without folder or file type.
    bool CompleteLink();

    CString m_strRootFolder;
    CMenuPage* m_pPage = nullptr;
    CRect m_rect;
    CLink m_link;
    CString m_strFileType;
    CString m_strExampleFile;
    int m_nX = 0;
    int m_nY = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    CString m_strFolder;
    CString m_strFileTypeText;
    CString m_strFolderName;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    void TypedFolderCheck(const CString& type);
    void OnBrowseFolder();
    void OnBrowseFile();
    void OnSetLink();
};

void RegisterListBoxDialog();

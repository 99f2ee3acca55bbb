// CSubmenuSelectDlg: lists the project's submenu pages (sorted) and lets the author open one,
// delete one or make one the template of new submenu pages.
//
// The caller sets the page list ("|"-terminated names) and the template file, runs DoModal and on
// IDOK reads the selection and the three flags, of which at most one is set; all clear means OK was
// pressed with a selection. Every action first needs a selected page (string 1420); deleting asks
// NOTE 7 first and stays open on No. Nothing here touches a file.
#pragma once

#include "platform/ui/CDialogEx.h"

#include <vector>

class CSubmenuSelectDlg : public CDialogEx {
public:
    enum { IDD = 357 };
    static constexpr int kList = 1069;
    static constexpr int kOpen = 1070;
    static constexpr int kDelete = 1071;
    static constexpr int kUseAsTemplate = 1238;
    static constexpr int kTemplate = 1239;

    explicit CSubmenuSelectDlg(CWnd* parent = nullptr);

    // The names of the page list up to the first empty one, in list order.
    static std::vector<CString> PageNames(const CString& pageList);
    // "-" without a template file, else its name without folder and extension.
    static CString TemplateDisplay(const CString& templateFile);

    CString m_strPageList;
    CString m_strTemplateFile;
    int m_nOpen = 0;
    int m_nDelete = 0;
    int m_nTemplate = 0;
    CString m_strSelection;
    CString m_strTemplateDisplay = CString("-");

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    // Reads the controls; false after string 1420 when no page is selected.
    bool ReadSelection();
    void OnOpen();
    void OnDelete();
    void OnUseAsTemplate();
};

// Registers the dialog's German and English descriptions; idempotent.
void RegisterSubmenuSelectDialog();

// CButPage_Link: the "Link properties" page of the button property sheet. The author chooses the link
// function and fills document, program, parameter, folder and error handling, directly, through the
// browsers or with the link wizard. A button of a special kind (viewer, e-mail, web link, message box,
// popup menu, list box...) shows its kind and a "Properties..." button instead (kind mode), until
// Reset; the link fields stay disabled for the whole run when the sheet's link is not editable.
//
// Browse rules (shared with the link dialog, CLinkDlg.h): the document may not be a program (1309), the
// program must be one (.exe or .bat, 1310), the error file must be .txt, .htm, .html or .exe (1313); a
// chosen folder must lie inside the start folder, matched at a separator boundary (1312). Stored paths
// are prepared with ExpandLinkPlaceholders and name the root folder as "%CURRENTDIR%"; a parameter is
// stored in angle brackets. Without a chosen function the field browsers show 1314 and do nothing.
#pragma once

#include "velmora/model/CLink.h"

#include "platform/ui/CPropertyPage.h"

class CAppState;
class CButtonPropertySheet;
class CComboBox;

enum class LinkField { Document, Program, Parameter, Folder, Error };

class CButPage_Link : public CPropertyPage {
public:
    static constexpr UINT IDD = 411;
    static constexpr int kFunction = 1057;
    static constexpr int kDocument = 1058;
    static constexpr int kProgram = 1059;
    static constexpr int kParameter = 1060;
    static constexpr int kFolder = 1061;
    static constexpr int kError = 1110;
    static constexpr int kBrowseDocument = 1030;
    static constexpr int kBrowseProgram = 1032;
    static constexpr int kBrowseParameter = 1034;
    static constexpr int kBrowseFolder = 1037;
    static constexpr int kBrowseError = 1038;
    static constexpr int kWizard = 1109;
    static constexpr int kWizardGroup = 1516;
    static constexpr int kWizardIcon = 1517;
    static constexpr int kWizardText = 1518;
    static constexpr int kProperties = 1147;
    static constexpr int kKindLabel = 1148;
    static constexpr int kReset = 1530;

    explicit CButPage_Link(CButtonPropertySheet& sheet);

    // The function descriptions of the UI language for the indexes that have one (0 to 11).
    static void FillFunctionCombo(CComboBox& combo, const CString& language);
    // The name of a function index in the link function list.
    static CString FunctionNameAt(int index);
    // 0 when a chosen file may stand in the field, else the id of the message that refuses it. An
    // archive link ("<archive>.zumoar?<entry>") is judged by its entry.
    static UINT CheckChosenFile(LinkField field, const CString& path);
    static bool IsArchiveLink(const CString& path);
    // A chosen file in its stored form (a parameter in angle brackets).
    static CString StoredPath(CAppState& app, LinkField field, const CString& path);
    // True, and the stored form, when the folder lies inside `root` at a separator boundary.
    static bool StoredFolder(const CAppState& app, const CString& root, const CString& folder, CString& stored);
    // A program STARTEXE accepts: .exe or .bat, or beginning with "%LISTBOX%" or "%COMSPEC%".
    static bool IsAcceptedProgram(const CString& program);
    // The file dialog or folder browser of a field, starting in the folder: the chosen path, or false.
    // Files must exist. With `archives` the file selection dialog also offers archive entries.
    static bool ChooseForField(CWnd* parent, LinkField field, const CString& startFolder, CString& path, bool archives);
    // A browse button of either link editor: ChooseForField, then the field's rule. A folder must lie
    // inside `folderRoot` (else 1312), a file must fit its field (CheckChosenFile); a refusal shows its
    // message. True, with the choice in its stored form (StoredFolder, StoredPath), when the field takes it.
    static bool BrowseStoredValue(CWnd* parent, LinkField field, const CString& startFolder, const CString& folderRoot,
                                  bool archives, CString& stored);
    // The link wizard of either link editor, with its hand-over values, on `presetFile`. On Finish: true,
    // `link` the wizard's link with its paths made relative, `presetFile` the file chosen in the wizard;
    // otherwise false, both unchanged.
    static bool RunLinkWizard(CWnd* parent, const CString& startFolder, const CString& restrictFolder, int restrict,
                              int listboxMode, CString& presetFile, CLink& link);

    // The e-mail function's dialog on the fields: an address is offered when it holds "@" after its first
    // character, subject and text when the parameter holds "|" after its first character. On OK the
    // document is the address, the parameter subject + "|" + text, program and folder are emptied.
    static bool EditEmail(CWnd* parent, CString& document, CString& parameter, CString& program, CString& folder,
                          const CString& text);

    // Kind mode and link mode of the page (shown windows only).
    void ShowKindMode();
    void ShowLinkMode();

    BOOL OnApply() override;

    CString m_strStartFolder;
    CString m_strRestrictFolder;
    int m_bRestrict = 0;
    CString m_strPresetFile;
    int m_bListboxMode = 0;
    CLink m_link;
    int m_bLinkFieldsEnabled = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    void OnFunctionChanged();
    void OnEmail();
    void Browse(LinkField field);
    void OnWizard();
    void OnReset();
    void SelectFunction(int index);
    void EnableFields();
    void Enable(int id, bool enable);
    void Show(int id, bool show);

    CButtonPropertySheet& m_sheet;
    CString m_strWizardGroup;
    CString m_strWizardText;
    CString m_strWizardButton;
};

void RegisterButtonLinkPage();

/*
 * Runs the dialog that takes the name of a new project. A single function turns a set of texts
 * into the dialog template, and the constructor registers the result for both languages, so the
 * template exists before a caller can show the dialog. While it is open, the members and the edit
 * controls are matched through DoDataExchange, and OK closes it only once the shared name check
 * has accepted folder and name together.
 */
#include "CProjectNewDlg.h"

#include "velmora/deploy/DialogRows.h"

#include "DialogLanguages.h"

#include "ProjectNameCheck.h"

#include "platform/core/ShellExecute.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CEdit.h"

namespace {

using zumo::ControlKind;
using zumo::DialogItem;
using zumo::DialogTemplate;

struct Texts {
    const char* caption;
    const char* name;
    const char* repository;
    const char* explorer;
};

const Texts kEnglish{"Create new project", "Project name:", "Repository folder:", "Explorer"};
const Texts kGerman{"Neues Projekt erstellen", "Projektname:", "Projektordner:", "Explorer"};

DialogTemplate Describe(WORD language, const Texts& t)
{
    DialogTemplate d;
    d.id = CProjectNewDlg::IDD;
    d.language = language;
    d.caption = t.caption;
    DialogItem name = MakeDialogItem(ControlKind::Edit, CProjectNewDlg::kName, "", ES_AUTOHSCROLL | WS_BORDER);
    name.label = t.name;
    name.width = 200;
    d.items.push_back(name);
    // Read-only, so the folder can be scrolled and copied but not typed over; the exchange on OK
    // reads back the text the caller set.
    DialogItem repository =
        MakeDialogItem(ControlKind::Edit, CProjectNewDlg::kRepository, "", ES_READONLY | ES_AUTOHSCROLL | WS_BORDER);
    repository.label = t.repository;
    repository.width = 200;
    d.items.push_back(repository);
    DialogItem explorer = MakeDialogItem(ControlKind::PushButton, CProjectNewDlg::kExplorer, t.explorer);
    explorer.beside = true;
    d.items.push_back(explorer);
    d.buttons = OkCancel(language);
    return d;
}

} // namespace

void RegisterProjectNewDialog()
{
    RegisterInBothLanguages<Describe>(kEnglish, kGerman);
}

void ExploreFolder(CWnd* owner, const CString& folder)
{
    // A null owner becomes a null window handle, which ShellExecute accepts as no parent window.
    ShellExecuteW(owner ? owner->GetSafeHwnd() : nullptr, CString("explore"), folder, CString(), folder, SW_SHOWNORMAL);
}

CProjectNewDlg::CProjectNewDlg(CWnd* parent) : CDialogEx(IDD, parent)
{
    RegisterProjectNewDialog();
    RegisterProjectNameTexts();
}

void CProjectNewDlg::DoDataExchange(CDataExchange* dx)
{
    CDialogEx::DoDataExchange(dx);
    DDX_Text(dx, kName, m_strName);
    DDX_Text(dx, kRepository, m_strRepository);
}

BOOL CProjectNewDlg::OnInitDialog()
{
    // The folder is read from the member at the moment of the click, not when the command is
    // mapped.
    MapCommand(kExplorer, BN_CLICKED, [this] { ExploreFolder(this, m_strRepository); });
    return CDialogEx::OnInitDialog();
}

void CProjectNewDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (CheckNewProjectName(m_strRepository, m_strName))
        EndDialog(IDOK);
}

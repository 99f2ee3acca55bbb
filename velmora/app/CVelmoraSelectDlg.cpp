/*
 * Asks how a new project is to start and turns the chosen radio button into one index, from which
 * the three flags follow. A click and the OK button both end in TakeChoice, so index and flags
 * agree on either path; OK first reads the index back through DoDataExchange.
 */
#include "velmora/app/CVelmoraSelectDlg.h"

#include "velmora/dialogs/DialogLanguages.h"

#include "platform/ui/CButton.h"
#include "platform/ui/CDataExchange.h"

namespace {

using zumo::ControlKind;
using zumo::DialogTemplate;
using zumo::MakeDialogItem;

struct Texts {
    const char* caption;
    const char* wizard;
    const char* empty;
    const char* tmpl;
    const char* cancel;
};

const Texts kEnglish{"Create a new project", "Create new project with help of the project wizard.",
                     "Create a simple (empty) menu project.", "Create new project with help of templates (Tamblo)",
                     "Cancel"};
const Texts kGerman{"Ein neues Projekt erstellen", "Neues Projekt mit Hilfe des Projekt-Assistenten erstellen.",
                    "Ein einfaches (leeres) Menü-Projekt erstellen.",
                    "Neues Projekt mit Hilfe von Vorlagen erstellen (Tamblo)", "Abbrechen"};

// One description serves both languages: RegisterInBothLanguages takes this function as its
// template argument and the two text tables as data.
DialogTemplate Describe(WORD language, const Texts& t)
{
    DialogTemplate d;
    d.id = CVelmoraSelectDlg::IDD;
    d.language = language;
    d.caption = t.caption;
    // WS_GROUP opens the radio group that DDX_Radio counts through, so the order of these three
    // items must match the indexes in TakeChoice.
    d.items.push_back(
        MakeDialogItem(ControlKind::RadioButton, CVelmoraSelectDlg::kWizard, t.wizard, BS_AUTORADIOBUTTON | WS_GROUP));
    d.items.push_back(MakeDialogItem(ControlKind::RadioButton, CVelmoraSelectDlg::kEmpty, t.empty, BS_AUTORADIOBUTTON));
    d.items.push_back(
        MakeDialogItem(ControlKind::RadioButton, CVelmoraSelectDlg::kTemplate, t.tmpl, BS_AUTORADIOBUTTON));
    d.buttons.push_back(MakeDialogItem(ControlKind::PushButton, IDOK, "OK", BS_DEFPUSHBUTTON));
    d.buttons.push_back(MakeDialogItem(ControlKind::PushButton, IDCANCEL, t.cancel));
    return d;
}

} // namespace

void RegisterVelmoraSelectDialog()
{
    RegisterInBothLanguages<Describe>(kEnglish, kGerman);
}

CVelmoraSelectDlg::CVelmoraSelectDlg(CWnd* parent) : CDialogEx(IDD, parent)
{
    RegisterVelmoraSelectDialog();
}

void CVelmoraSelectDlg::TakeChoice()
{
    m_bWizard = m_nChoice == 0;
    m_bEmpty = m_nChoice == 1;
    m_bTemplate = m_nChoice == 2;
}

void CVelmoraSelectDlg::DoDataExchange(CDataExchange* dx)
{
    CDialogEx::DoDataExchange(dx);
    DDX_Radio(dx, kWizard, m_nChoice);
}

BOOL CVelmoraSelectDlg::OnInitDialog()
{
    // The position is the choice index: a click on kEmpty, at position 1, sets m_nChoice to 1 and
    // so m_bEmpty.
    const int ids[] = {kWizard, kEmpty, kTemplate};
    for (int i = 0; i < 3; ++i)
        MapCommand(ids[i], BN_CLICKED, [this, i] {
            m_nChoice = i;
            TakeChoice();
        });
    return CDialogEx::OnInitDialog();
}

void CVelmoraSelectDlg::OnOK()
{
    // A failed exchange keeps the dialog open.
    if (!UpdateData(TRUE))
        return;
    TakeChoice();
    EndDialog(IDOK);
}

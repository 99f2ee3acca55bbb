/*
 * Shows a fixed explanation of the tab order in German or English, with an OK and a Cancel button.
 * The constructor registers the description, and since the class adds no handlers or data, the
 * result of DoModal is all that a caller gets back.
 */
#include "CTabOrderInfoDlg.h"

#include "PageDialogItems.h"
#include "PropertyDialogHelpers.h"

namespace {

using propdlg::Sized;
using zumo::ControlKind;
using zumo::DialogTemplate;
using zumo::MakeDialogItem;

// Each entry of the list becomes a static control of its own with the same size, 240 x 30, so a
// longer paragraph has to fit into that box.
DialogTemplate Describe(WORD language, const char* caption, std::initializer_list<const char*> lines)
{
    DialogTemplate d = pagedlg::Describe(CTabOrderInfoDlg::IDD, language, caption);
    for (const char* line : lines)
        d.items.push_back(Sized(MakeDialogItem(ControlKind::Static, IDC_STATIC, CString(line)), 240, 30));
    d.buttons = propdlg::OkCancel(language);
    return d;
}

} // namespace

void RegisterTabOrderInfoDialog()
{
    // Adjacent literals are joined by the compiler and only a comma starts a new paragraph. Both
    // languages have four paragraphs, and a lost comma would silently merge two of them.
    DialogTemplate::RegisterOnce([](WORD language) {
        if (language == LANG_GERMAN)
            return Describe(
                LANG_GERMAN, "Aktivierungsreihenfolge / Tabulatorreihenfolge",
                {"Die Aktivierungsreihenfolge bestimmt, in welcher Reihenfolge die Schaltflächen mit der "
                 "Tabulatortaste "
                 "ausgewählt werden.",
                 "Die Aktivierungsreihenfolge bestimmt auch die Positionen der Schaltflächen, wenn sie automatisch "
                 "horizontal oder vertikal ausgerichtet werden.",
                 "Um die Aktivierungsreihenfolge zu ändern, werden die Schaltflächen in der gewünschten Reihenfolge "
                 "angeklickt.",
                 "Der Vorgang wird durch einen Klick auf eine freie Fensterfläche beendet."});
        return Describe(
            LANG_ENGLISH, "Activation sequence / Tab order",
            {"The activation sequence determines which order the buttons are selected by pressing the tab key.",
             "The activation sequence also dictates the button positions when they are aligned automatically, "
             "either horizontally or vertically.",
             "To alter the activation sequence the buttons are clicked on in the order that you want.",
             "The process is terminated by a click on an empty window area."});
    });
}

CTabOrderInfoDlg::CTabOrderInfoDlg(CWnd* parent) : CDialogEx(IDD, parent)
{
    RegisterTabOrderInfoDialog();
}

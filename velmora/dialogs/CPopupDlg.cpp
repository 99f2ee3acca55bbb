/*
 * Edits the lines of a popup menu as two parallel lists, m_texts for display and m_records for the
 * link data, with m_nSelected as the index into both. ReadLines fills them when the dialog opens,
 * the button handlers change them and call FillList to rebuild the list box, and OnOK joins them
 * into m_strLinesOut. StoreToLink hands that text out, so it belongs after a successful OK.
 * Pictures are copied into the project while lines are still being edited; m_copiedFiles remembers
 * the new ones so that OnCancel can delete them.
 */
#include "CPopupDlg.h"

#include "CButtonPropertySheet.h"
#include "DialogLanguages.h"
#include "LinkEditorStrings.h"
#include "PropertyDialogHelpers.h"

#include "velmora/model/CMenuPage.h"
#include "velmora/model/RecordText.h"
#include "velmora/shell/CAppState.h"
#include "velmora/shell/LinkPlaceholders.h"

#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "foundation/Record.h"
#include "foundation/StringHelpers.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/StringTable.h"

#include <algorithm>

namespace {

using propdlg::Beside;
using propdlg::Labelled;
using propdlg::Sized;
using zumo::ControlKind;
using zumo::DialogTemplate;
using zumo::MakeDialogItem;

// The text in lines is a format whose %d OnInitDialog replaces with kMaxLines, so a translation
// must keep exactly that one placeholder.
struct Texts {
    const char* caption;
    const char* intro;
    const char* button;
    const char* tooltip;
    const char* lines;
    const char* add;
    const char* edit;
    const char* remove;
    const char* up;
    const char* down;
};

const Texts kEnglish{"Create Popup Menu",
                     "A popup menu is linked to a button. If the button is pressed, the popup menu opens below it.",
                     "Button text:",
                     "Tooltip:",
                     "Popup menu lines (max.%d lines)",
                     "Add new entry",
                     "Edit entry",
                     "Delete entry",
                     "Move line up",
                     "Move line down"};
const Texts kGerman{"Popup Menu erstellen",
                    "Ein Popup-Menü gehört zu einer Schaltfläche. Wird sie gedrückt, öffnet sich das Menü darunter.",
                    "Schaltflächentext:",
                    "Tooltip:",
                    "Zeilen des Popup-Menüs (max.%d Zeilen)",
                    "Neuen Eintrag hinzufügen",
                    "Eintrag bearbeiten",
                    "Eintrag löschen",
                    "Zeile nach oben",
                    "Zeile nach unten"};

DialogTemplate Describe(WORD language, const Texts& t)
{
    DialogTemplate d;
    d.id = CPopupDlg::IDD;
    d.language = language;
    d.caption = t.caption;
    d.items = {Sized(MakeDialogItem(ControlKind::Static, IDC_STATIC, t.intro), 280, 16),
               Labelled(Sized(MakeDialogItem(ControlKind::Edit, CPopupDlg::kButtonText), 200), t.button),
               Labelled(Sized(MakeDialogItem(ControlKind::Edit, CPopupDlg::kTooltip), 200), t.tooltip),
               Sized(MakeDialogItem(ControlKind::Static, CPopupDlg::kLinesLabel, t.lines), 200),
               Sized(MakeDialogItem(ControlKind::ListBox, CPopupDlg::kList, CString(), WS_VSCROLL), 180, 90),
               Beside(MakeDialogItem(ControlKind::PushButton, CPopupDlg::kAdd, t.add)),
               MakeDialogItem(ControlKind::PushButton, CPopupDlg::kEdit, t.edit),
               Beside(MakeDialogItem(ControlKind::PushButton, CPopupDlg::kDelete, t.remove)),
               Beside(MakeDialogItem(ControlKind::PushButton, CPopupDlg::kUp, t.up)),
               Beside(MakeDialogItem(ControlKind::PushButton, CPopupDlg::kDown, t.down))};
    d.buttons = propdlg::OkCancel(language);
    return d;
}

} // namespace

void RegisterPopupDialog()
{
    RegisterInBothLanguages<&Describe>(kEnglish, kGerman);
}

CPopupDlg::CPopupDlg(CWnd* parent) : CDialogEx(IDD, parent)
{
    RegisterPopupDialog();
    RegisterLinkEditorStrings();
    MapCommand(kAdd, BN_CLICKED, [this] { OnAdd(); });
    MapCommand(kEdit, BN_CLICKED, [this] { OnEditLine(); });
    MapCommand(kList, LBN_DBLCLK, [this] { OnEditLine(); });
    MapCommand(kList, LBN_SELCHANGE, [this] {
        ReadSelection();
        UpdateButtons();
    });
    // The handlers for Delete, Up and Down share one order: read the selection from the box,
    // change the two lists, then refill the box. Refilling first would overwrite the user's
    // selection with the old m_nSelected.
    MapCommand(kDelete, BN_CLICKED, [this] {
        ReadSelection();
        DeleteSelected();
        FillList();
    });
    MapCommand(kUp, BN_CLICKED, [this] {
        ReadSelection();
        MoveSelected(-1);
        FillList();
    });
    MapCommand(kDown, BN_CLICKED, [this] {
        ReadSelection();
        MoveSelected(1);
        FillList();
    });
    MapCommand(kButtonText, EN_CHANGE, [this] { UpdateButtons(); });
}

// The pair "\r\n" has to be replaced before the single characters. "A\r\nB" becomes "A<BR>B"; with
// "\r" replaced first it would end as "A<BR><BR>B".
CString CPopupDlg::ItemText(const CString& text)
{
    CString result(text);
    result.Replace(CString("\r\n"), CString("<BR>"));
    result.Replace(CString("\r"), CString("<BR>"));
    result.Replace(CString("\n"), CString("<BR>"));
    return result;
}

// Replaces the present lines. A line without TEXT is skipped and does not count towards kMaxLines;
// once the limit is reached the rest of the input is dropped. The first line is selected, or -1 is
// set when there is none.
void CPopupDlg::ReadLines(const CString& lines)
{
    m_texts.clear();
    m_records.clear();
    CString rest(lines);
    while (!rest.IsEmpty() && int(m_texts.size()) < kMaxLines) {
        CString line;
        SplitAtSeparator(line, rest, CString("\n"));
        const CString text = GetRecordString(line, CString("TEXT"), CString());
        if (text.IsEmpty())
            continue;
        m_texts.push_back(text);
        m_records.push_back(line);
    }
    m_nSelected = m_texts.empty() ? -1 : 0;
}

// "\n" ends an entry here and is the separator ReadLines splits at, which is why ItemText takes
// line breaks out of the texts that are added or edited.
CString CPopupDlg::BuildLines() const
{
    CString lines;
    for (std::size_t i = 0; i < m_texts.size(); ++i) {
        AddRecordString(lines, CString("TEXT"), m_texts[i]);
        AddRecordString(lines, CString("LINK"), m_records[i]);
        lines += "\n";
    }
    return lines;
}

void CPopupDlg::DeleteSelected()
{
    if (m_nSelected < 0 || m_nSelected >= GetLineCount())
        return;
    m_texts.erase(m_texts.begin() + m_nSelected);
    m_records.erase(m_records.begin() + m_nSelected);
    // Keeps the selection at the same place, or moves it to the new last line: deleting index 2 of
    // three lines gives min(2, 1) = 1. Deleting the only line gives min(0, -1) = -1, the value for
    // no selection.
    m_nSelected = std::min(m_nSelected, GetLineCount() - 1);
}

void CPopupDlg::MoveSelected(int step)
{
    const int target = m_nSelected + step;
    // The test of m_nSelected itself is needed because no selection with step 1 gives target 0,
    // which would pass the range test. A move beyond either end does nothing.
    if (m_nSelected < 0 || target < 0 || target >= GetLineCount())
        return;
    std::swap(m_texts[m_nSelected], m_texts[target]);
    std::swap(m_records[m_nSelected], m_records[target]);
    m_nSelected = target;
}

// Builds the link from a reset m_link, so nothing but the button text, tooltip and function is set
// in what the caller's link receives. The lines are those of the last accepted OnOK; later changes
// to the lists are not in them.
void CPopupDlg::StoreToLink(CLink& link, CString& linesOut)
{
    m_link.Reset();
    m_link.m_strLinkText = m_strButtonText;
    m_link.m_strTooltip = m_strTooltip;
    m_link.SetFunction(LINK_POPUPMENU);
    link.Assign(m_link);
    linesOut = m_strLinesOut;
}

BOOL CPopupDlg::OnInitDialog()
{
    // With a page its project folder replaces m_strRootFolder; without one the value already in
    // the member is used by CopyImage.
    if (m_pPage)
        m_strRootFolder = m_pPage->m_strProjectFolder;
    CDialogEx::OnInitDialog();
    CString label;
    // The control's own text serves as the format, so the label comes out in the language of the
    // description that was loaded.
    label.Format(GetDlgItemText(kLinesLabel), kMaxLines);
    SetDlgItemText(kLinesLabel, label);
    if (!m_strLinesIn.IsEmpty())
        ReadLines(m_strLinesIn);
    FillList();
    return TRUE;
}

void CPopupDlg::DoDataExchange(CDataExchange* dx)
{
    CDialogEx::DoDataExchange(dx);
    DDX_Text(dx, kButtonText, m_strButtonText);
    DDX_Text(dx, kTooltip, m_strTooltip);
    // Separators are removed only on the way from the controls to the members, because these texts
    // later go into records.
    if (dx->m_bSaveAndValidate) {
        RemoveRecordSeparators(m_strButtonText);
        RemoveRecordSeparators(m_strTooltip);
    }
}

// The box is rebuilt from m_texts in the same order, and ReadSelection uses the box position
// directly as an index. A sorted list box would break that match.
void CPopupDlg::FillList()
{
    auto* list = dynamic_cast<CListBox*>(GetDlgItem(kList));
    if (!list)
        return;
    list->ResetContent();
    for (const CString& text : m_texts)
        list->AddString(text);
    // An index of -1 leaves the box without a selection.
    list->SetCurSel(m_nSelected);
    UpdateButtons();
}

// GetCurSel gives -1 when no line is selected, the same value the other methods test for.
void CPopupDlg::ReadSelection()
{
    if (auto* list = dynamic_cast<CListBox*>(GetDlgItem(kList)))
        m_nSelected = list->GetCurSel();
}

// Depends on the number of lines and not on which one is selected. With two or more lines Up stays
// enabled on the first line as well, and MoveSelected turns that click into a no-op.
void CPopupDlg::UpdateButtons()
{
    const int count = GetLineCount();
    for (const auto& [id, least] : {std::pair{kEdit, 1}, std::pair{kDelete, 1}, std::pair{kUp, 2}, std::pair{kDown, 2}})
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(count >= least);
}

// Copies the picture into the project and changes path to the copied file's path. An empty path or
// a failed copy leaves m_copiedFiles as it is.
void CPopupDlg::CopyImage(CString& path, bool usePage)
{
    if (path.IsEmpty())
        return;
    // The target's name is chosen by the copy; a file that existed before is never removed.
    CString resourceFolder;
    BuildPath(m_strRootFolder, CString("RESOURCE"), resourceFolder);
    CString name;
    GetFileNamePart(path, name);
    CString before;
    BuildPath(resourceFolder, name, before);
    // Must be found out before the copy, since afterwards a file of that name may exist because of
    // the copy itself.
    const bool existed = FileExists(before);
    // The page does the copy only when it is both wanted and present; an edit without a page takes
    // the same way as a new line.
    const bool copied = usePage && m_pPage ? m_pPage->CopyFileToProject(path, CString("RESOURCE"))
                                           : CopyResourceToProject(AppState(), path);
    if (!copied)
        return;
    // Resolved in a separate string, so that path keeps the form the copy gave it while the file
    // test and OnCancel work with the resolved one.
    CString target(path);
    ResolveCurrentDirPath(AppState(), target);
    // If logo.png was already in RESOURCE and the copy ends at that same path, it is not noted and
    // survives Cancel. If the copy ends under another name, that file is noted for deletion.
    if (FileExists(target) && !(existed && target == before))
        m_copiedFiles.push_back(target);
}

void CPopupDlg::OnAdd()
{
    if (!UpdateData(TRUE))
        return;
    if (m_strButtonText.IsEmpty()) {
        ShowLinkEditorMessage(IDS_POPUP_NO_BUTTON_TEXT);
        return;
    }
    // The limit is tested before the sheet opens, so the user does not fill in a line that could
    // not be added.
    if (GetLineCount() >= kMaxLines) {
        CString text;
        text.Format(LoadString(IDS_POPUP_MAX_ITEMS), kMaxLines);
        AfxMessageBox(text);
        return;
    }
    CButtonPropertySheet sheet(CString("Popup"), this);
    sheet.m_bLinkOnly = 1;
    sheet.m_pPage = m_pPage;
    if (sheet.DoModal() != IDOK)
        return;
    // Comes before GetLink because it can change the sheet's picture path.
    CopyImage(sheet.m_strImageFile, false);
    CLink link;
    sheet.GetLink(link);
    CString record;
    link.WriteRecord(record);
    // Text and record are pushed as a pair; the two lists must have equal length, as every other
    // method uses one index for both.
    m_texts.push_back(ItemText(link.m_strLinkText));
    m_records.push_back(record);
    m_nSelected = GetLineCount() - 1;
    FillList();
}

// Also reached by a double click in the list, so it reads the selection itself and returns when
// there is none. The line is replaced in place and keeps its position in the menu; cancelling the
// sheet changes nothing.
void CPopupDlg::OnEditLine()
{
    ReadSelection();
    if (m_nSelected < 0 || m_nSelected >= GetLineCount())
        return;
    CLink link;
    link.ReadRecord(m_records[m_nSelected]);
    CButtonPropertySheet sheet(CString("Popup"), this);
    sheet.m_bLinkOnly = 1;
    sheet.m_pPage = m_pPage;
    sheet.SetLink(link);
    if (sheet.DoModal() != IDOK)
        return;
    CopyImage(sheet.m_strImageFile, true);
    CLink edited;
    sheet.GetLink(edited);
    CString record;
    edited.WriteRecord(record);
    m_records[m_nSelected] = record;
    const CString text = ItemText(edited.m_strLinkText);
    if (text != m_texts[m_nSelected])
        m_texts[m_nSelected] = text;
    FillList();
}

// Each refusal shows its message and leaves the dialog open with m_strLinesOut untouched. The
// copied pictures stay in the project, since this path never goes through m_copiedFiles.
void CPopupDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_strButtonText.IsEmpty()) {
        ShowLinkEditorMessage(IDS_ENTER_BUTTON_TEXT_FIRST);
        return;
    }
    if (m_texts.empty()) {
        ShowLinkEditorMessage(IDS_POPUP_NO_LINE);
        return;
    }
    m_strLinesOut = BuildLines();
    EndDialog(IDOK);
}

void CPopupDlg::OnCancel()
{
    // Removes the pictures this dialog brought into the project, because the lines that refer to
    // them are given up. Clearing the list keeps a later cancel from deleting the same paths
    // again.
    for (const CString& file : m_copiedFiles)
        DeleteFileChecked(file);
    m_copiedFiles.clear();
    CDialogEx::OnCancel();
}

/*
 * Runs a set of pages as a tabbed dialog or as a wizard. BuildWindow lays out the window, and each
 * page change then ends in Activate, which creates the page's window on demand, asks the page, and
 * brings stack, tabs and caption into line with m_active. Tab clicks arrive through SelectTab and
 * wizard buttons through OnCommand; both paths first ask the current page to let go. The pages are
 * held as plain pointers and not deleted here, so they must outlive their use by the sheet.
 */
#include "CPropertySheet.h"

#include "CButton.h"
#include "DialogBuilder.h"
#include "StringTable.h"

#include <QBoxLayout>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>

#include <algorithm>
#include <memory>

namespace {

CString SheetText(const char* german, const char* english)
{
    return CString(QString::fromUtf8(zumo::ResourceLanguage() == LANG_GERMAN ? german : english));
}

QFrame* Line(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

// The start index is stored unchecked, as no page has been added yet; BuildWindow falls back to
// page 0 when it names none.
CPropertySheet::CPropertySheet(const CString& caption, CWnd* parent, UINT selectPage)
    : CDialog(0, parent), m_caption(caption), m_active(static_cast<int>(selectPage))
{
}

// The qualified call bypasses the override, whose loop would touch those pages.
CPropertySheet::~CPropertySheet()
{
    // The pages may be gone already (members of a derived sheet end first): their windows went with them.
    CDialog::DestroyWindow();
}

void CPropertySheet::AddPage(CPropertyPage* page)
{
    // A page may appear only once, since GetPageIndex finds it by its pointer.
    if (!page || GetPageIndex(page) >= 0)
        return;
    m_pages.push_back(page);
    // A page added while the window is open needs its tab at once, because tab numbers and page
    // indices must match.
    if (m_tabs && !m_wizard)
        m_tabs->addTab(page->GetCaption().toQString());
}

CPropertyPage* CPropertySheet::GetPage(int index) const
{
    return index >= 0 && index < GetPageCount() ? m_pages[static_cast<std::size_t>(index)] : nullptr;
}

int CPropertySheet::GetPageIndex(const CPropertyPage* page) const
{
    for (int i = 0; i < GetPageCount(); ++i)
        if (m_pages[static_cast<std::size_t>(i)] == page)
            return i;
    return -1;
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    return GetPage(m_active);
}

// Without a window the choice is only stored for BuildWindow. With one the page is activated at
// once, and the page being left is not asked through OnKillActive.
BOOL CPropertySheet::SetActivePage(int index)
{
    if (!GetPage(index))
        return FALSE;
    if (!GetSafeHwnd()) {
        m_active = index;
        return TRUE;
    }
    return Activate(index);
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* page)
{
    // An unknown page gives index -1, which the other overload refuses.
    return SetActivePage(GetPageIndex(page));
}

void CPropertySheet::SetTitle(const CString& caption)
{
    m_caption = caption;
    ShowCaption();
}

// Has to come before the window is built, because the layout and the set of buttons are chosen
// then.
void CPropertySheet::SetWizardMode()
{
    m_wizard = true;
}

// BuildWindow starts each run with Back and Next before the first page is activated, so a page
// chooses its buttons in OnSetActive.
void CPropertySheet::SetWizardButtons(DWORD flags)
{
    m_wizardButtons = flags;
    if (!m_wizard || !GetSafeHwnd())
        return;
    if (CWnd* back = GetDlgItem(ID_WIZBACK))
        back->EnableWindow((flags & PSWIZB_BACK) != 0);
    if (CWnd* next = GetDlgItem(ID_WIZNEXT))
        next->EnableWindow((flags & PSWIZB_NEXT) != 0);
    if (CWnd* finish = GetDlgItem(ID_WIZFINISH)) {
        // PSWIZB_DISABLEDFINISH shows the button greyed; with neither flag it is hidden.
        finish->ShowWindow(flags & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH) ? SW_SHOW : SW_HIDE);
        finish->EnableWindow((flags & PSWIZB_FINISH) != 0);
    }
    UpdateDefaultButton();
}

void CPropertySheet::UpdateDefaultButton()
{
    if (!m_wizard)
        SetDefID(IDOK);
    else if (!(m_wizardButtons & PSWIZB_NEXT) && (m_wizardButtons & PSWIZB_FINISH))
        SetDefID(ID_WIZFINISH);
    else
        SetDefID(ID_WIZNEXT);
}

void CPropertySheet::ShowCaption()
{
    CPropertyPage* page = GetActivePage();
    // A sheet without a caption of its own borrows the active page's, so its title changes from
    // page to page.
    if (GetSafeHwnd())
        SetWindowText(m_caption.IsEmpty() && page ? page->GetCaption() : m_caption);
    if (m_heading)
        m_heading->setText(page ? page->GetCaption().toQString() : QString());
}

CButton* CPropertySheet::AddButton(int id, const CString& text)
{
    auto button = std::make_unique<CButton>();
    // The empty rectangle is enough, as the row's layout places the button.
    if (!button->Create(text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, RECT{}, this, static_cast<UINT>(id)))
        return nullptr;
    CButton* raw = button.get();
    AddControl(std::move(button));
    return raw;
}

BOOL CPropertySheet::BuildWindow(CWnd* parent)
{
    if (m_pages.empty() || GetSafeHwnd())
        return FALSE;
    if (!CreateDialogWindow(m_caption, parent))
        return FALSE;
    QWidget* window = GetWidget();
    int perFourX = 0;
    int perEightY = 0;
    zumo::DialogBuilder::BaseUnits(*this, perFourX, perEightY);
    // Distances are in dialog units, four across and eight down to a base unit: with a base width
    // of 8 pixels, 7 units make 14 pixels. Multiplying before dividing keeps the fraction from
    // being lost early.
    const int margin = 7 * perFourX / 4;
    auto* root = new QVBoxLayout(window);
    root->setContentsMargins(margin, 7 * perEightY / 8, margin, 7 * perEightY / 8);
    root->setSpacing(4 * perEightY / 8);
    m_stack = new QStackedWidget(window);
    if (m_wizard) {
        m_heading = new QLabel(window);
        QFont bold = m_heading->font();
        bold.setBold(true);
        m_heading->setFont(bold);
        root->addWidget(m_heading);
        root->addWidget(Line(window));
        root->addWidget(m_stack, 1);
        root->addWidget(Line(window));
    } else {
        m_tabs = new QTabBar(window);
        m_tabs->setExpanding(false);
        m_tabs->setDrawBase(false);
        for (CPropertyPage* page : m_pages)
            m_tabs->addTab(page->GetCaption().toQString());
        // Connected after the tabs are added, because adding the first one selects it and would
        // otherwise count as a click.
        QObject::connect(m_tabs, &QTabBar::currentChanged, window, [this](int index) {
            if (index != m_active)
                SelectTab(index);
        });
        m_stack->setFrameShape(QFrame::StyledPanel);
        auto* tabbed = new QVBoxLayout();
        tabbed->setSpacing(0);
        tabbed->addWidget(m_tabs);
        tabbed->addWidget(m_stack, 1);
        root->addLayout(tabbed, 1);
    }
    auto* row = new QHBoxLayout();
    row->setSpacing(4 * perFourX / 4);
    row->addStretch(1);
    std::vector<std::pair<int, CString>> buttons;
    if (m_wizard)
        buttons = {{ID_WIZBACK, SheetText("< Zurück", "< Back")},
                   {ID_WIZNEXT, SheetText("Weiter >", "Next >")},
                   {ID_WIZFINISH, SheetText("Fertig stellen", "Finish")},
                   {IDCANCEL, SheetText("Abbrechen", "Cancel")}};
    else
        buttons = {{IDOK, CString("OK")}, {IDCANCEL, SheetText("Abbrechen", "Cancel")}};
    for (const auto& [id, text] : buttons) {
        CButton* button = AddButton(id, text);
        if (!button) {
            // Takes down the half-built window, so that a later attempt is not refused as already
            // open.
            DestroyWindow();
            return FALSE;
        }
        QWidget* widget = button->GetWidget();
        // At least 50 dialog units wide, more when the text needs it.
        widget->setMinimumWidth(std::max(50 * perFourX / 4, widget->sizeHint().width()));
        // Finish keeps its place while hidden, so the buttons stay where they are from page to page.
        QSizePolicy policy = widget->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        widget->setSizePolicy(policy);
        row->addWidget(widget);
    }
    root->addLayout(row);

    m_activated.clear();
    m_wizardButtons = PSWIZB_BACK | PSWIZB_NEXT;
    SetWizardButtons(m_wizardButtons);
    UpdateDefaultButton();
    // The start page is put aside and m_active set to -1, so that a refused activation falls back
    // to no page instead of one that was never shown. When the start page refuses, the first page
    // is tried.
    const int start = GetPage(m_active) ? m_active : 0;
    m_active = -1;
    if (!Activate(start) && !Activate(0)) {
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

BOOL CPropertySheet::Activate(int index)
{
    CPropertyPage* page = GetPage(index);
    if (!page || !GetSafeHwnd())
        return FALSE;
    // The window is made on the first visit and reused on later ones, so a page that is never
    // visited has none.
    if (!page->GetSafeHwnd()) {
        if (!page->CreatePage(*this))
            return FALSE;
        m_stack->addWidget(page->GetWidget());
    }
    const int previous = m_active;
    // Set before the call, so that a page asking for the active page in OnSetActive finds itself;
    // a refusal puts the previous index back.
    m_active = index;
    if (!page->OnSetActive()) {
        m_active = previous;
        return FALSE;
    }
    // The page's handler may have closed the sheet, and then the widgets used below are gone.
    if (!GetSafeHwnd() || !page->GetSafeHwnd())
        return FALSE;
    m_activated.push_back(page->GetTemplateId());
    m_stack->setCurrentWidget(page->GetWidget());
    if (m_tabs) {
        // The tab bar only follows m_active here, so its change must not come back as a user's
        // click.
        const QSignalBlocker blocker(m_tabs);
        m_tabs->setCurrentIndex(index);
    }
    ShowCaption();
    // A larger page enlarges the window.
    QWidget* window = GetWidget();
    // Grows but never shrinks: a window of 400 by 300 with a hint of 350 by 360 becomes 400 by
    // 360.
    window->resize(window->size().expandedTo(window->sizeHint()));
    CWnd* focus = GetFocus();
    // Focus that already lies on one of the page's controls, perhaps set by its OnSetActive, is
    // left there.
    if (!focus || focus->GetParent() != page)
        page->NextDlgCtrl();
    return TRUE;
}

BOOL CPropertySheet::SelectTab(int index)
{
    if (m_wizard || !GetPage(index) || !GetSafeHwnd())
        return FALSE;
    if (index == m_active)
        return TRUE;
    CPropertyPage* page = GetActivePage();
    // The old page must let go before the new one is activated; when it refuses, Activate is not
    // reached.
    BOOL changed = (!page || page->OnKillActive()) && Activate(index);
    // The bar already shows the clicked tab, so after a refusal it has to be set back to the page
    // that is still active. The pointer is tested again because the handlers may have closed the
    // sheet.
    if (m_tabs) {
        const QSignalBlocker blocker(m_tabs);
        m_tabs->setCurrentIndex(m_active);
    }
    return changed;
}

BOOL CPropertySheet::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The active page took the focus.
    return FALSE;
}

void CPropertySheet::Step(bool forward)
{
    CPropertyPage* page = GetActivePage();
    CWnd* button = GetDlgItem(forward ? ID_WIZNEXT : ID_WIZBACK);
    // Tested here as well because the command can arrive without a click on the button.
    if (!page || !button || !button->IsWindowEnabled())
        return;
    const LRESULT target = forward ? page->OnWizardNext() : page->OnWizardBack();
    if (target == -1)
        return;
    int index = -1;
    if (target == 0) {
        // From page 2 forward gives 3. Beyond either end no page exists, and the check below ends
        // the step.
        index = m_active + (forward ? 1 : -1);
    } else {
        // An id that no page has leaves the index at -1, so the wizard stays where it is.
        for (int i = 0; i < GetPageCount(); ++i)
            if (static_cast<LRESULT>(m_pages[static_cast<std::size_t>(i)]->GetTemplateId()) == target)
                index = i;
    }
    // The target is checked first, so the page's controls are not read for a move that cannot
    // happen.
    if (!GetPage(index) || !page->OnKillActive())
        return;
    Activate(index);
}

void CPropertySheet::Finish()
{
    CPropertyPage* page = GetActivePage();
    CWnd* button = GetDlgItem(ID_WIZFINISH);
    // Tests the button's own hidden state, which SetWizardButtons sets.
    if (!page || !button || !button->IsWindowEnabled() || button->GetWidget()->isHidden())
        return;
    if (page->OnWizardFinish() && page->OnKillActive())
        EndDialog(ID_WIZFINISH);
}

void CPropertySheet::OnOK()
{
    // A wizard ends through Finish or Cancel, so OK has no effect in it.
    if (m_wizard)
        return;
    if (CPropertyPage* page = GetActivePage(); page && !page->OnKillActive())
        return;
    // Pages never visited have no controls to read and are skipped. A refusal stops the loop, but
    // the pages before it have already applied their data.
    for (CPropertyPage* page : m_pages)
        if (page->GetSafeHwnd() && !page->OnApply())
            return;
    EndDialog(IDOK);
}

void CPropertySheet::OnCancel()
{
    EndDialog(IDCANCEL);
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Only wizard buttons are handled here; OK, Cancel and all other commands go to the base
    // class.
    if (HIWORD(wParam) == BN_CLICKED && m_wizard) {
        switch (LOWORD(wParam)) {
        case ID_WIZBACK:
            Step(false);
            return TRUE;
        case ID_WIZNEXT:
            Step(true);
            return TRUE;
        case ID_WIZFINISH:
            Finish();
            return TRUE;
        default:
            break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CPropertySheet::DestroyWindow()
{
    if (!GetSafeHwnd())
        return FALSE;
    // The pages close first, while the sheet's window that contains theirs still exists.
    for (CPropertyPage* page : m_pages)
        page->DestroyWindow();
    // These widgets belong to the window and end with it. AddPage and ShowCaption test the
    // pointers, so they must not be left dangling.
    m_tabs = nullptr;
    m_stack = nullptr;
    m_heading = nullptr;
    return CDialog::DestroyWindow();
}

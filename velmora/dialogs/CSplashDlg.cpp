/*
 * Edits the splash screen settings held in a record. LoadFromRecord fills the members,
 * DoDataExchange moves them to and from the controls, and SaveToRecord writes them out again.
 * Which controls can be used is computed from the members alone, so each click handler first reads
 * the controls and then applies the enabling. OK reads the controls, runs the rules on the members
 * and closes only when these pass.
 */
#include "CSplashDlg.h"

#include "DialogLanguages.h"
#include "PageDialogItems.h"
#include "PropertyDialogHelpers.h"

#include "foundation/CMessageManager.h"
#include "foundation/FileHelpers.h"
#include "foundation/Record.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CEdit.h"

#include <algorithm>

namespace {

using propdlg::Beside;
using propdlg::Labelled;
using propdlg::Sized;
using zumo::ControlKind;
using zumo::DialogTemplate;
using zumo::MakeDialogItem;

struct Texts {
    const char* caption;
    const char* enable;
    const char* image;
    const char* autoClose;
    const char* duration;
};

const Texts kEnglish{"Splash Screen", "Show a splash screen before the menu window",
                     "Image file (200 - 400 pixel):", "Close the splash screen automatically",
                     "Display time in seconds (3 - 15):"};
const Texts kGerman{"Splash Screen", "Vor dem Menüfenster einen Splash Screen zeigen",
                    "Grafikdatei (200 - 400 Pixel):", "Splash Screen automatisch schließen",
                    "Anzeigedauer in Sekunden (3 - 15):"};

DialogTemplate Describe(WORD language, const Texts& t)
{
    DialogTemplate d = pagedlg::Describe(CSplashDlg::IDD, language, t.caption);
    d.items.push_back(MakeDialogItem(ControlKind::CheckBox, CSplashDlg::kEnable, t.enable));
    d.items.push_back(
        Labelled(Sized(MakeDialogItem(ControlKind::Edit, CSplashDlg::kImageFile, "", ES_AUTOHSCROLL | WS_BORDER), 180),
                 t.image));
    d.items.push_back(Beside(MakeDialogItem(ControlKind::PushButton, CSplashDlg::kImageButton, "...")));
    d.items.push_back(MakeDialogItem(ControlKind::CheckBox, CSplashDlg::kAutoClose, t.autoClose));
    d.items.push_back(Labelled(
        Sized(MakeDialogItem(ControlKind::Edit, CSplashDlg::kDuration, "", ES_NUMBER | WS_BORDER), 30), t.duration));
    d.buttons = propdlg::OkCancel(language);
    return d;
}

} // namespace

void RegisterSplashDialog()
{
    RegisterInBothLanguages<Describe>(kEnglish, kGerman);
}

CSplashDlg::CSplashDlg(CWnd* parent) : CDialogEx(IDD, parent)
{
    RegisterSplashDialog();
    // The enabling is computed from the members, so the new check state has to be read first.
    MapCommand(kEnable, BN_CLICKED, [this] {
        if (UpdateData(TRUE))
            pagedlg::ApplyEnabling(*this, SplashEnabling());
    });
    // Only the display time depends on this box, so the shorter list is enough here.
    MapCommand(kAutoClose, BN_CLICKED, [this] {
        if (UpdateData(TRUE))
            pagedlg::ApplyEnabling(*this, DurationEnabling());
    });
    MapCommand(kImageButton, BN_CLICKED, [this] { OnImageBrowse(); });
}

void CSplashDlg::LoadFromRecord(const CString& record)
{
    m_nEnable = GetRecordBool(record, "ENABLE", false) ? 1 : 0;
    m_strImageFile = GetRecordString(record, "BGIMAGEFILE", "");
    m_nAutoClose = GetRecordBool(record, "AUTOCLOSE", false) ? 1 : 0;
    // A negative number is raised to 0 before the cast. Otherwise -1 would turn into a huge
    // unsigned value, which the clamp on OK would bring to 15 instead of 3.
    m_nDuration = static_cast<UINT>(std::max(GetRecordInt(record, "DURATION", 5), 0));
}

void CSplashDlg::SaveToRecord(CString& record) const
{
    // Whatever the caller's string held is dropped; the record ends up with just these four
    // fields.
    record.Empty();
    AddRecordBool(record, "ENABLE", m_nEnable != 0);
    AddRecordString(record, "BGIMAGEFILE", m_strImageFile);
    AddRecordBool(record, "AUTOCLOSE", m_nAutoClose != 0);
    AddRecordInt(record, "DURATION", static_cast<int>(m_nDuration));
}

bool CSplashDlg::ApplyOkRules()
{
    // The picture is checked only while the splash screen is on; when it is off, an empty or
    // missing file passes and the path is kept as it is. Without a message manager a refusal still
    // returns false, but shows nothing.
    if (m_nEnable) {
        if (m_strImageFile.IsEmpty()) {
            if (m_pMessages)
                m_pMessages->ShowError("GRAFIK", 3);
            return false;
        }
        if (!FileExists(m_strImageFile)) {
            if (m_pMessages)
                m_pMessages->ShowErrorArg("FILE", 6, m_strImageFile);
            return false;
        }
    }
    // With auto-close on, 2 becomes 3, 20 becomes 15 and 5 stays. With it off the number is left
    // as entered. This does not depend on whether the splash screen itself is on.
    if (m_nAutoClose)
        m_nDuration = std::clamp(m_nDuration, kMinDuration, kMaxDuration);
    return true;
}

CSplashDlg::Enabling CSplashDlg::SplashEnabling() const
{
    // The kEnable box is not in the list, so it stays usable to switch the rest back on. With the
    // splash screen on and auto-close off, the file, its button and the auto-close box are enabled
    // and the display time is disabled.
    Enabling enabling = {{kImageFile, m_nEnable != 0}, {kImageButton, m_nEnable != 0}, {kAutoClose, m_nEnable != 0}};
    const Enabling duration = DurationEnabling();
    enabling.insert(enabling.end(), duration.begin(), duration.end());
    return enabling;
}

CSplashDlg::Enabling CSplashDlg::DurationEnabling() const
{
    // Both boxes must be checked, so switching the splash screen off also disables the time while
    // the auto-close check itself is kept.
    return {{kDuration, m_nEnable != 0 && m_nAutoClose != 0}};
}

BOOL CSplashDlg::OnInitDialog()
{
    // The base class comes first because it fills the controls from the members; the enabling is
    // then applied to match them.
    CDialogEx::OnInitDialog();
    pagedlg::ApplyEnabling(*this, SplashEnabling());
    return TRUE;
}

void CSplashDlg::DoDataExchange(CDataExchange* dx)
{
    CDialogEx::DoDataExchange(dx);
    DDX_Check(dx, kEnable, m_nEnable);
    DDX_Text(dx, kImageFile, m_strImageFile);
    DDX_Check(dx, kAutoClose, m_nAutoClose);
    DDX_Text(dx, kDuration, m_nDuration);
}

void CSplashDlg::OnOK()
{
    if (!UpdateData(TRUE) || !ApplyOkRules())
        return;
    // Shows the clamped display time in its control, so that the control and the member agree when
    // the dialog ends.
    UpdateData(FALSE);
    EndDialog(IDOK);
}

void CSplashDlg::OnImageBrowse()
{
    // Takes in everything entered so far. Without this, the UpdateData(FALSE) at the end would
    // overwrite unsaved entries, such as a newly typed display time, with the old member values,
    // and the browser would be given an outdated path.
    if (!UpdateData(TRUE))
        return;
    pagedlg::ImageChoice choice;
    // When no picture is chosen the function returns here, and the path stays as it was read.
    if (!pagedlg::ChooseImage(this, m_strImageFile, CString(), m_pMessages, kMinSize, kMaxSize, kMinSize, kMaxSize,
                              choice))
        return;
    m_strImageFile = choice.path;
    UpdateData(FALSE);
}

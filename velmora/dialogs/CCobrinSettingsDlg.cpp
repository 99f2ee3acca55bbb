#include "CCobrinSettingsDlg.h"

#include "DialogLanguages.h"

#include "PropertyDialogHelpers.h"

#include "velmora/model/RecordText.h"

#include "platform/ui/CDataExchange.h"

const char* const kDefaultViewerOptions = " /CLOSEALL=0 /MENUBAR=0 /TITLETEXT=0 /TITLE=\"\"  /WINDOW=10,10,1000,800";

namespace {

using namespace propdlg;
using zumo::ControlKind;
using zumo::DialogTemplate;
using zumo::MakeDialogItem;

struct Texts {
    const char* caption;
    const char* closeAll;
    const char* menuBar;
    const char* titleText;
    const char* window;
    const char* x;
    const char* xNote;
    const char* y;
    const char* yNote;
    const char* width;
    const char* widthNote;
    const char* height;
    const char* heightNote;
};

const Texts kEnglish{"Cobrin settings",
                     "Close all previously opened Cobrin windows",
                     "Display menu bar",
                     "Text for title bar: (Default: URL or file name)",
                     "Window position and size",
                     "X-Pos.:",
                     "-1 = ranged to the right",
                     "Y-Pos.:",
                     "-1 = ranged to the bottom",
                     "Width (pixels)",
                     "-1 = maximum available width",
                     "Height (pixels)",
                     "-1 = maximum available height"};

const Texts kGerman{"Cobrin Einstellungen",
                    "Alle vorher geöffneten Cobrin-Fenster schließen",
                    "Menüleiste anzeigen",
                    "Text für die Titelleiste: (Standard: URL oder Dateiname)",
                    "Fensterposition und -größe",
                    "X-Pos.:",
                    "-1 = rechtsbündig",
                    "Y-Pos.:",
                    "-1 = am unteren Rand",
                    "Breite (Pixel)",
                    "-1 = größte verfügbare Breite",
                    "Höhe (Pixel)",
                    "-1 = größte verfügbare Höhe"};

DialogTemplate Description(WORD language, const Texts& t)
{
    DialogTemplate d;
    d.id = IDD_COBRIN_SETTINGS;
    d.language = language;
    d.caption = t.caption;
    d.items = {
        MakeDialogItem(ControlKind::CheckBox, IDC_COBRIN_CLOSEALL, t.closeAll),
        MakeDialogItem(ControlKind::CheckBox, IDC_COBRIN_MENUBAR, t.menuBar),
        MakeDialogItem(ControlKind::CheckBox, IDC_COBRIN_TITLETEXT, t.titleText),
        Sized(MakeDialogItem(ControlKind::Edit, IDC_COBRIN_TITLE), 220),
        Group(IDC_STATIC, t.window,
              {NumberField(IDC_COBRIN_X, t.x), Beside(MakeDialogItem(ControlKind::Static, IDC_STATIC, t.xNote)),
               NumberField(IDC_COBRIN_Y, t.y), Beside(MakeDialogItem(ControlKind::Static, IDC_STATIC, t.yNote)),
               NumberField(IDC_COBRIN_WIDTH, t.width),
               Beside(MakeDialogItem(ControlKind::Static, IDC_STATIC, t.widthNote)),
               NumberField(IDC_COBRIN_HEIGHT, t.height),
               Beside(MakeDialogItem(ControlKind::Static, IDC_STATIC, t.heightNote))}),
    };
    d.buttons = OkCancel(language);
    return d;
}

CString Flag(const char* name, bool on)
{
    return CString(" /") + name + (on ? "=1" : "=0");
}

} // namespace

void RegisterCobrinSettingsDialog()
{
    RegisterInBothLanguages<Description>(kEnglish, kGerman);
}

CCobrinSettingsDlg::CCobrinSettingsDlg(CWnd* parent) : CDialogEx(IDD_COBRIN_SETTINGS, parent)
{
    RegisterCobrinSettingsDialog();
}

void CCobrinSettingsDlg::BuildViewerOptions()
{
    if (m_nWidth != -1 && m_nWidth < 150)
        m_nWidth = 150;
    if (m_nHeight != -1 && m_nHeight < 100)
        m_nHeight = 100;
    CString title(m_strTitle);
    title.Remove(u'"');
    m_strOptions = Flag("CLOSEALL", m_bCloseAll) + Flag("MENUBAR", m_bMenuBar) + Flag("TITLETEXT", m_bTitleText) +
                   " /TITLE=\"" + title + "\"";
    m_strOptions.AppendFormat(" /WINDOW=%d,%d,%d,%d", m_nX, m_nY, m_nWidth, m_nHeight);
}

void CCobrinSettingsDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    BuildViewerOptions();
    UpdateData(FALSE);
    EndDialog(IDOK);
}

void CCobrinSettingsDlg::DoDataExchange(CDataExchange* dx)
{
    CDialogEx::DoDataExchange(dx);
    ExchangeCheck(dx, IDC_COBRIN_CLOSEALL, m_bCloseAll);
    ExchangeCheck(dx, IDC_COBRIN_MENUBAR, m_bMenuBar);
    ExchangeCheck(dx, IDC_COBRIN_TITLETEXT, m_bTitleText);
    DDX_Text(dx, IDC_COBRIN_TITLE, m_strTitle);
    DDX_Text(dx, IDC_COBRIN_X, m_nX);
    DDX_Text(dx, IDC_COBRIN_Y, m_nY);
    DDX_Text(dx, IDC_COBRIN_WIDTH, m_nWidth);
    DDX_Text(dx, IDC_COBRIN_HEIGHT, m_nHeight);
    if (dx->m_bSaveAndValidate)
        RemoveRecordSeparators(m_strTitle);
}

/*
 * Offers five uses for a picture and returns the answer as one of five bool members. One index
 * from 0 to 4 ties everything together: the texts, kChoiceIds, the rules in IsChoiceEnabled,
 * m_nChoice and the flag table in OnOK all follow the same order. SetDropInfo has to come before
 * DoModal, since OnInitDialog loads the picture and decides from its size and the page size which
 * buttons are enabled. Nothing here resets a flag, so use a fresh object for each question.
 */
#include "CImageUsingDlg.h"

#include "velmora/deploy/DialogRows.h"

#include "DialogLanguages.h"

#include "foundation/CPicture.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CStatic.h"

namespace {

using zumo::ControlKind;
using zumo::DialogItem;
using zumo::DialogTemplate;

struct Texts {
    const char* caption;
    const char* openGroup;
    const char* useGroup;
    // Indexed like kChoiceIds: the first three texts go into the open box, the last two into the
    // use box. The sizes quoted in the texts repeat the limits in IsChoiceEnabled and must change
    // with them.
    const char* choices[5];
    const char* note;
};

const Texts kEnglish{"Image useage",
                     "Open/display graphic",
                     "Use graphic as menu object",
                     {"Open graphic in ZUMO-Vandora Image viewer (32x32…5787x3600 pixel)",
                      "Open graphic in Cobrin (any size, 1:1display)",
                      "Open graphic with the registered application of the PC (any size)",
                      "Use graphic as image object (20x20…620x450 pixel)",
                      "Use graphic as background of menu site (image size has to be the same as window size)"},
                     "(If necessary select “menu properties – menu window” from the menu bar)"};
const Texts kGerman{"Image Verwendung",
                    "Grafik öffnen/anzeigen",
                    "Grafik als Menü-Objekt verwenden",
                    {"Grafik im ZUMO-Vandora Bildbetrachter öffnen (32x32…5787x3600 Pixel)",
                     "Grafik in Cobrin öffnen (beliebige Größe, 1:1-Anzeige)",
                     "Grafik mit dem registrierten Programm des PCs öffnen (beliebige Größe)",
                     "Grafik als Bild-Objekt verwenden (20x20…620x450 Pixel)",
                     "Grafik als Hintergrund der Menüseite verwenden (die Bildgröße muss der Fenstergröße "
                     "entsprechen)"},
                    "(Gegebenenfalls in der Menüleiste „Menü-Eigenschaften – Menüfenster“ wählen)"};

DialogTemplate Describe(WORD language, const Texts& t)
{
    DialogTemplate d;
    d.id = CImageUsingDlg::IDD;
    d.language = language;
    d.caption = t.caption;
    DialogItem open = MakeDialogItem(ControlKind::GroupBox, IDC_STATIC, t.openGroup);
    DialogItem use = MakeDialogItem(ControlKind::GroupBox, IDC_STATIC, t.useGroup);
    // Index 0 alone among the five gets WS_GROUP, because the buttons form one choice although
    // they sit in two boxes: indexes 0 to 2 in the first, 3 and 4 in the second.
    for (int i = 0; i < 5; ++i) {
        DialogItem radio = MakeDialogItem(ControlKind::RadioButton, CImageUsingDlg::kChoiceIds[i], t.choices[i],
                                          BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0));
        (i < 3 ? open : use).items.push_back(radio);
    }
    use.items.push_back(MakeDialogItem(ControlKind::Static, IDC_STATIC, t.note));
    // The boxes are copied into the template here, so they must already hold their buttons and the
    // note.
    d.items.push_back(open);
    d.items.push_back(use);
    d.buttons = OkCancel(language);
    return d;
}

} // namespace

void RegisterImageUsingDialog()
{
    RegisterInBothLanguages<Describe>(kEnglish, kGerman);
}

CImageUsingDlg::CImageUsingDlg(CWnd* parent) : CDialogEx(IDD, parent)
{
    RegisterImageUsingDialog();
}

// Just stores the values; the picture file is first opened in OnInitDialog.
void CImageUsingDlg::SetDropInfo(int pageWidth, int pageHeight, const CString& picturePath)
{
    m_nPageWidth = pageWidth;
    m_nPageHeight = pageHeight;
    m_strPicturePath = picturePath;
}

// Limits are inclusive. A picture of 640 x 480 passes choice 0, fails choice 3 because 640 is
// above 620, and passes choice 4 only on a page of exactly 640 x 480. One of 24 x 24 is the
// reverse for the first two: too small for choice 0, large enough for choice 3. Choices 1 and 2
// take the default branch, as would an index outside 0 to 4.
bool CImageUsingDlg::IsChoiceEnabled(int index, int width, int height) const
{
    switch (index) {
    case 0:
        return width >= 32 && width <= 5787 && height >= 32 && height <= 3600;
    case 3:
        return width >= 20 && width <= 620 && height >= 20 && height <= 450;
    case 4:
        return width == m_nPageWidth && height == m_nPageHeight;
    default:
        return true;
    }
}

void CImageUsingDlg::DoDataExchange(CDataExchange* dx)
{
    CDialogEx::DoDataExchange(dx);
    // The radio group in the order of the indexes, which is not the order of the ids.
    if (dx->m_bSaveAndValidate) {
        // Stores the index and not the id: a check on control 1052 gives 1. With no button
        // checked, m_nChoice keeps its value.
        for (int i = 0; i < 5; ++i)
            if (IsDlgButtonChecked(kChoiceIds[i]) == BST_CHECKED)
                m_nChoice = i;
    } else {
        // Sets all five states explicitly, so a former check does not remain beside the new one.
        for (int i = 0; i < 5; ++i)
            CheckDlgButton(kChoiceIds[i], i == m_nChoice ? BST_CHECKED : BST_UNCHECKED);
    }
}

BOOL CImageUsingDlg::OnInitDialog()
{
    // The base call comes first because the loops below need the controls to exist.
    CDialogEx::OnInitDialog();
    if (m_strPicturePath.IsEmpty()) {
        for (int id : kChoiceIds)
            if (CWnd* choice = GetDlgItem(id))
                choice->EnableWindow(FALSE);
    } else {
        CPicture picture;
        if (picture.Load(m_strPicturePath)) {
            m_nPictureWidth = picture.GetWidth();
            m_nPictureHeight = picture.GetHeight();
            for (int i = 0; i < 5; ++i)
                if (CWnd* choice = GetDlgItem(kChoiceIds[i]))
                    choice->EnableWindow(IsChoiceEnabled(i, m_nPictureWidth, m_nPictureHeight));
            // Choice 1 takes any size, so it is a valid fallback. A picture of 16 x 16, for
            // example, disables choice 0 and moves the selection to 1, even if the caller had set
            // m_nChoice to something else.
            if (!IsChoiceEnabled(0, m_nPictureWidth, m_nPictureHeight))
                m_nChoice = 1;
        }
    }
    // Needed again after the base call, because m_nChoice may have changed since and the radio
    // buttons must show it.
    UpdateData(FALSE);
    return TRUE;
}

void CImageUsingDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // Must stay in the order of kChoiceIds, since m_nChoice indexes both: 1 sets m_bHtmlViewer, 4
    // sets m_bBackground.
    bool* flags[] = {&m_bImageViewer, &m_bHtmlViewer, &m_bRegisteredApp, &m_bImageObject, &m_bBackground};
    // m_nChoice is public and keeps its value when no button is checked, so the range is tested
    // before it indexes the table.
    if (m_nChoice >= 0 && m_nChoice < 5)
        *flags[m_nChoice] = true;
    EndDialog(IDOK);
}

#include "CButtonAlignDlg.h"

#include "DialogLanguages.h"
#include "PageDialogItems.h"
#include "PropertyDialogHelpers.h"

#include "velmora/model/CUIButton.h"

#include "platform/ui/CDataExchange.h"
#include "platform/ui/CEdit.h"

#include <algorithm>

namespace {

using propdlg::Group;
using propdlg::Labelled;
using propdlg::Sized;
using zumo::ControlKind;
using zumo::DialogItem;
using zumo::DialogTemplate;
using zumo::MakeDialogItem;

struct Texts {
    const char* caption;
    const char* position;
    const char* x;
    const char* y;
    const char* size;
    const char* width;
    const char* height;
    const char* space;
    const char* horizontal;
    const char* vertical;
    const char* warning;
};

const Texts kEnglish{"Align buttons horizontally / vertically",
                     "Position of the first button",
                     "X-position (pixel)",
                     "Y-position (pixel)",
                     "Width and height of the button",
                     "Width (pixel) ",
                     "Height (pixel)",
                     "Space between buttons",
                     "horizontal distance (pixel)",
                     "vertical distance (pixel)",
                     "Warning: Height and width of buttons with the style \"3-state bitmap\" and \"image\" cannot be "
                     "changed"};
const Texts kGerman{"Schaltflächen horizontal / vertikal ausrichten",
                    "Position der ersten Schaltfläche",
                    "X-Position (Pixel)",
                    "Y-Position (Pixel)",
                    "Breite und Höhe der Schaltfläche",
                    "Breite (Pixel) ",
                    "Höhe (Pixel)",
                    "Abstand zwischen den Schaltflächen",
                    "horizontaler Abstand (Pixel)",
                    "vertikaler Abstand (Pixel)",
                    "Achtung: Höhe und Breite von Schaltflächen mit dem Stil \"3-State-Bitmap\" und \"Bild\" können "
                    "nicht geändert werden"};

DialogItem Number(int id, const char* label)
{
    return Labelled(Sized(MakeDialogItem(ControlKind::Edit, id, "", WS_BORDER), 40), label);
}

DialogTemplate Describe(WORD language, const Texts& t)
{
    DialogTemplate d = pagedlg::Describe(CButtonAlignDlg::IDD, language, t.caption);
    d.items.push_back(
        Group(IDC_STATIC, t.position, {Number(CButtonAlignDlg::kX, t.x), Number(CButtonAlignDlg::kY, t.y)}));
    d.items.push_back(Group(IDC_STATIC, t.size,
                            {Number(CButtonAlignDlg::kWidth, t.width), Number(CButtonAlignDlg::kHeight, t.height)}));
    d.items.push_back(Group(IDC_STATIC, t.space,
                            {Number(CButtonAlignDlg::kHorizontalDistance, t.horizontal),
                             Number(CButtonAlignDlg::kVerticalDistance, t.vertical)}));
    d.items.push_back(Sized(MakeDialogItem(ControlKind::Static, IDC_STATIC, CString(t.warning)), 220, 30));
    d.buttons = propdlg::OkCancel(language);
    return d;
}

} // namespace

void RegisterButtonAlignDialog()
{
    RegisterInBothLanguages<Describe>(kEnglish, kGerman);
}

CButtonAlignDlg::CButtonAlignDlg(CWnd* parent) : CDialogEx(IDD, parent)
{
    RegisterButtonAlignDialog();
}

void CButtonAlignDlg::ClampToRanges()
{
    m_nX = std::clamp(m_nX, 0, 1000);
    m_nY = std::clamp(m_nY, 0, 1000);
    m_nWidth = std::clamp(m_nWidth, CUIButton::MIN_SIZE, 500);
    m_nHeight = std::clamp(m_nHeight, CUIButton::MIN_SIZE, 500);
    m_nHorizontalDistance = std::clamp(m_nHorizontalDistance, 0, 200);
    m_nVerticalDistance = std::clamp(m_nVerticalDistance, 0, 200);
}

void CButtonAlignDlg::DoDataExchange(CDataExchange* dx)
{
    CDialogEx::DoDataExchange(dx);
    DDX_Text(dx, kX, m_nX);
    DDX_Text(dx, kY, m_nY);
    DDX_Text(dx, kWidth, m_nWidth);
    DDX_Text(dx, kHeight, m_nHeight);
    DDX_Text(dx, kHorizontalDistance, m_nHorizontalDistance);
    DDX_Text(dx, kVerticalDistance, m_nVerticalDistance);
}

void CButtonAlignDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    ClampToRanges();
    UpdateData(FALSE);
    EndDialog(IDOK);
}

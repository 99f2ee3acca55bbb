/*
 * Runs a picture chooser with a preview, laid out from a description that exists in English and
 * German. A picture enters through PreviewPath, called on the first paint with the caller's path
 * and after a browse with the picked file. It sets the path, the size texts and m_bPictureChosen
 * together, and OnOK relies on that flag. CheckSize serves the browse as a mere warning and OK as
 * the decision. Kind and limits must be set before the dialog opens, because OnInitDialog turns
 * them into a start folder and texts.
 */
#include "CImageOpen.h"

#include "velmora/deploy/DialogRows.h"

#include "DialogLanguages.h"

#include "PageDialogItems.h"
#include "PreviewFrame.h"

#include "velmora/deploy/TemplateFolders.h"

#include "foundation/CImageStatic.h"
#include "foundation/CMessageManager.h"
#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "platform/core/Registry.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CStatic.h"

namespace {

using zumo::ControlKind;
using zumo::DialogItem;
using zumo::DialogTemplate;

// Both language tables fill this by position, so a new member needs its string at the same place
// in kEnglish and kGerman; otherwise the later texts shift.
struct Texts {
    const char* caption;
    const char* browse;
    const char* width;
    const char* height;
    const char* pixel;
    const char* minimum;
    const char* maximum;
};

const Texts kEnglish{
    "Browse Image Files",   "Browse...", "Image width:", "Image height", "Pixel", "Minimum required size",
    "Maximum required size"};
const Texts kGerman{"Grafikdatei suchen",         "Durchsuchen...",      "Bildbreite:", "Bildhöhe", "Pixel",
                    "Erforderliche Mindestgröße", "Erlaubte Höchstgröße"};

// "Image width: 640 Pixel": the label, the size text and its unit in one row.
void AddSizeRow(DialogTemplate& d, int id, const char* label, const char* pixel)
{
    // The size text starts empty and is filled by DDX_Text under its own id. The unit never
    // changes, so IDC_STATIC is enough for it.
    DialogItem text = MakeDialogItem(ControlKind::Static, id, "", SS_LEFTNOWORDWRAP);
    text.label = label;
    text.width = 30;
    d.items.push_back(text);
    DialogItem unit = MakeDialogItem(ControlKind::Static, IDC_STATIC, pixel);
    unit.beside = true;
    d.items.push_back(unit);
}

// The order of the push_back calls is the order of the items in the dialog: path row, preview, the
// two size rows, then the two limit boxes side by side.
DialogTemplate Describe(WORD language, const Texts& t)
{
    DialogTemplate d;
    d.id = CImageOpen::IDD;
    d.language = language;
    d.caption = t.caption;
    // The path edit is read-only, so the path changes through PreviewPath and cannot drift from
    // the loaded picture by typing.
    for (const DialogItem& item : BrowseRow(CImageOpen::kPath, 270, CImageOpen::kBrowse, t.browse, CString(),
                                            ES_READONLY | ES_AUTOHSCROLL | WS_BORDER))
        d.items.push_back(item);
    DialogItem preview = MakeDialogItem(ControlKind::Static, CImageOpen::kPreview, "", SS_BLACKFRAME);
    preview.width = 332;
    preview.height = 196;
    d.items.push_back(preview);

    AddSizeRow(d, CImageOpen::kWidthText, t.width, t.pixel);
    AddSizeRow(d, CImageOpen::kHeightText, t.height, t.pixel);

    DialogItem minimum = MakeDialogItem(ControlKind::GroupBox, IDC_STATIC, t.minimum);
    DialogItem minimumText = MakeDialogItem(ControlKind::Static, CImageOpen::kMinimumText, "", SS_LEFTNOWORDWRAP);
    minimumText.width = 100;
    // The text goes into the box before the box goes into d.items: push_back stores a copy, and a
    // child added afterwards would be missing from it.
    minimum.items.push_back(minimumText);
    d.items.push_back(minimum);
    DialogItem maximum = MakeDialogItem(ControlKind::GroupBox, IDC_STATIC, t.maximum);
    DialogItem maximumText = MakeDialogItem(ControlKind::Static, CImageOpen::kMaximumText, "", SS_LEFTNOWORDWRAP);
    maximumText.width = 100;
    maximum.items.push_back(maximumText);
    maximum.beside = true;
    d.items.push_back(maximum);

    d.buttons = OkCancel(language);
    return d;
}

// A kind shorter than the prefix gives a shorter Left and so no match; an empty kind matches
// neither prefix used here.
bool KindStartsWith(const CString& kind, const char* prefix)
{
    return kind.Left(CString(prefix).GetLength()) == CString(prefix);
}

} // namespace

void RegisterImageOpenDialog()
{
    RegisterInBothLanguages<Describe>(kEnglish, kGerman);
}

CImageOpen::CImageOpen(CWnd* parent) : CDialogEx(IDD, parent)
{
    RegisterImageOpenDialog();
}

// Defined here, where CImageStatic is a complete type; the header just declares it, and the
// unique_ptr needs the full type to delete the preview.
CImageOpen::~CImageOpen() = default;

CString CImageOpen::FolderValueName(const CString& kind)
{
    if (KindStartsWith(kind, "RES_BUTTON"))
        return CString("FOLDER_BUTTONIMAGE");
    if (KindStartsWith(kind, "RES_BGIMAGE"))
        return CString("FOLDER_BGIMAGE");
    return CString("FOLDER_IMAGE");
}

CString CImageOpen::ReadStartFolder(const CString& kind)
{
    // The profile value wins whenever it is not empty. The template folders are asked for the two
    // prefixed kinds alone, so another kind can return an empty folder.
    CString folder = GetProfileStringW(CString("SETTINGS"), FolderValueName(kind), CString());
    if (folder.IsEmpty() && KindStartsWith(kind, "RES_BUTTON"))
        folder = GetButtonTemplateFolder();
    else if (folder.IsEmpty() && KindStartsWith(kind, "RES_BGIMAGE"))
        folder = GetBackgroundTemplateFolder();
    return folder;
}

CString CImageOpen::FormatPixelSize(int width, int height)
{
    return CString::Formatted("%d x %d Pixel", width, height);
}

// Limits are inclusive, and the two tests are independent, so one picture can bring up both
// messages. With limits of 32 x 32 to 5787 x 3600, a picture of 10 x 4000 is too narrow and too
// high: message 2 appears, then message 1. Without a message manager the result is the same, but
// silent.
bool CImageOpen::CheckSize(int width, int height) const
{
    bool fits = true;
    if (width < m_nMinWidth || height < m_nMinHeight) {
        fits = false;
        if (m_pMessages)
            m_pMessages->ShowErrorArg(CString("GRAFIK"), 2, FormatPixelSize(width, height));
    }
    if (width > m_nMaxWidth || height > m_nMaxHeight) {
        fits = false;
        if (m_pMessages)
            m_pMessages->ShowErrorArg(CString("GRAFIK"), 1, FormatPixelSize(width, height));
    }
    return fits;
}

void CImageOpen::DoDataExchange(CDataExchange* dx)
{
    CDialogEx::DoDataExchange(dx);
    // On saving, these calls overwrite the members with the control texts. Code that changes a
    // member must therefore call UpdateData(FALSE) before the next UpdateData(TRUE), or the change
    // is lost.
    DDX_Text(dx, kPath, m_strPicturePath);
    DDX_Text(dx, kWidthText, m_strWidth);
    DDX_Text(dx, kHeightText, m_strHeight);
    DDX_Text(dx, kMinimumText, m_strMinimum);
    DDX_Text(dx, kMaximumText, m_strMaximum);
}

BOOL CImageOpen::OnInitDialog()
{
    // The limit texts are built before the base call, whose data exchange puts them into the
    // controls. Limits changed after this point would still count in CheckSize but would not be
    // shown.
    m_strMinimum = FormatPixelSize(m_nMinWidth, m_nMinHeight);
    m_strMaximum = FormatPixelSize(m_nMaxWidth, m_nMaxHeight);
    m_strStartFolder = ReadStartFolder(m_strKind);
    MapCommand(kBrowse, BN_CLICKED, [this] { OnBrowse(); });
    CDialogEx::OnInitDialog();
    // The preview needs the frame control, so it is created after the base call. The caller's
    // picture is loaded later, by OnFirstPaint.
    ResetPreview();
    return TRUE;
}

void CImageOpen::OnFirstPaint()
{
    CDialogEx::OnFirstPaint();
    if (m_bFirstPaint)
        return;
    // Set before the loading, so that a further paint arriving meanwhile does not load the picture
    // a second time.
    m_bFirstPaint = true;
    PreviewPath(m_strPicturePath);
}

void CImageOpen::ResetPreview()
{
    CWnd* frame = GetDlgItem(kPreview);
    if (!frame)
        return;
    // The old window is destroyed while its object still exists; the assignment below then deletes
    // that object. If the frame is missing, the method returns earlier and m_pPreview stays as it
    // was, possibly null.
    if (m_pPreview)
        m_pPreview->DestroyWindow();
    m_pPreview = std::make_unique<CImageStatic>();
    CreateInsideFrame(*m_pPreview, frame);
}

void CImageOpen::PreviewPath(const CString& chosen)
{
    const CString path = chosen; // may be the member emptied below
    ResetPreview();
    // Reads the controls first and empties the members afterwards. In the opposite order the old
    // control texts would come back into the members.
    if (GetSafeHwnd())
        UpdateData(TRUE);
    m_strPicturePath.Empty();
    m_strWidth.Empty();
    m_strHeight.Empty();
    m_bPictureChosen = false;
    // The tests run from cheap to costly, and Load is tried just for an existing file. On failure
    // m_nPictureWidth and m_nPictureHeight keep their former values, so they count only while
    // m_bPictureChosen is true.
    if (!path.IsEmpty() && FileExists(path) && m_picture.Load(path)) {
        m_nPictureWidth = m_picture.GetWidth();
        m_nPictureHeight = m_picture.GetHeight();
        m_bPictureChosen = true;
        m_strPicturePath = path;
        if (m_pPreview)
            m_pPreview->LoadImage(path);
        m_strWidth.Format("%d", m_nPictureWidth);
        m_strHeight.Format("%d", m_nPictureHeight);
    }
    if (GetSafeHwnd())
        UpdateData(FALSE);
}

void CImageOpen::OnBrowse()
{
    static const char16_t kFilter[] =
        u"Image Files (bmp, gif, jpg)|*.bmp;*.gif;*.jpg|(*.jpg)|*.jpg|(*.gif)|*.gif|(*.bmp)|*.bmp||";
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER, kFilter, this);
    // lpstrInitialDir keeps a bare pointer into this string, so the copy has to live until DoModal
    // has returned.
    const CString startFolder = m_strStartFolder;
    if (!startFolder.IsEmpty() && FileExists(startFolder))
        dialog.m_ofn.lpstrInitialDir = startFolder.GetString();
    // A cancelled file dialog leaves the present picture, its preview and the stored folder
    // untouched.
    if (dialog.DoModal() != IDOK)
        return;
    const CString path = dialog.GetPathName();
    PreviewPath(path);
    // A file that is no picture has no size to check: OK reports it with GRAFIK 3.
    if (m_bPictureChosen)
        CheckSize(m_nPictureWidth, m_nPictureHeight);
    // The folder is remembered even when the file was no picture or had a size outside the limits.
    // m_strStartFolder is not changed here; OnInitDialog reads the new value the next time a
    // dialog opens.
    CString folder;
    GetFolderPart(path, folder);
    WriteProfileStringW(CString("SETTINGS"), FolderValueName(m_strKind), folder);
}

void CImageOpen::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (!m_bPictureChosen) {
        pagedlg::ShowNoPicture(m_pMessages);
        return;
    }
    // CheckSize shows its own messages, so a refusal needs nothing more here and the dialog stays
    // open for another choice.
    if (CheckSize(m_nPictureWidth, m_nPictureHeight))
        EndDialog(IDOK);
}

/*
 * Lets the user pick one thumbnail and turns the pick into a resource set. LoadThumbnails fills
 * the list and the thumbnail store in the same order, so a row number is also a thumbnail index. A
 * selection change runs through OnItemChanged to SelectItem, which fills the set, the preview and
 * the info text. Kind and folders must be set before the dialog opens.
 */
#include "tools/tamblo/CTambloDlg.h"

#include "tools/tamblo/TambloTexts.h"
#include "tools/tamblo/TemplateFolders.h"

CTambloDlg::CTambloDlg(CWnd* parent) : CDialogEx(IDD, parent)
{
    tamblo::RegisterTambloResources();
    MapNotify(tamblo::IDC_THUMBNAILS, LVN_ITEMCHANGED, [this](NMHDR*, LRESULT*) { OnItemChanged(); });
}

// The preview belongs to the caller and can outlive the dialog, so it must not keep a window
// inside it, even if OnDestroy never ran.
CTambloDlg::~CTambloDlg()
{
    if (m_pPreview)
        m_pPreview->Detach();
}

void CTambloDlg::SetFolders(const CString& categoryFolder, const CString& thumbnailFolder, const CString& dataFolder)
{
    m_strCategoryFolder = categoryFolder;
    m_strThumbnailFolder = thumbnailFolder;
    m_strDataFolder = dataFolder;
}

CSize CTambloDlg::ImageSizeOf(int kind)
{
    switch (kind) {
    case 1:
        return CSize(150, 112);
    case 2:
        return CSize(150, 30);
    case 3:
        return CSize(150, 26);
    case 4:
        return CSize(150, 50);
    default:
        return CSize(150, 112);
    }
}

// A path of 200 characters becomes the three dots and its last 103, 106 in all; one of exactly 103
// is shown whole.
CString CTambloDlg::InfoTextOf(const CString& image)
{
    constexpr int kShown = 103;
    return image.GetLength() > kShown ? CString(u"...") + image.Right(kShown) : image;
}

void CTambloDlg::LoadThumbnails()
{
    const CSize size = ImageSizeOf(m_nKind);
    m_list.SetImageValues(size.cx, size.cy, ILC_COLOR24, 20, 2);
    m_list.ResetImageList();
    // Without this the first AddItem would reset the image list a second time.
    m_list.SetImageListMade();
    CString list;
    if (tamblo::ListImageFiles(m_strThumbnailFolder, list) > 0) {
        m_thumbnails.Load(m_strThumbnailFolder, list);
        for (int i = 0; i < m_thumbnails.GetCount(); ++i)
            m_list.AddItem(m_thumbnails.Get(i));
    }
}

BOOL CTambloDlg::OnInitDialog()
{
    if (m_pPreview)
        m_pPreview->Attach(GetDlgItem(tamblo::IDC_PREVIEW));
    CDialogEx::OnInitDialog();
    // The list needs its control before the thumbnails are loaded, or only the image list would be
    // filled and no rows would appear.
    m_list.Attach(dynamic_cast<CListCtrl*>(GetDlgItem(tamblo::IDC_THUMBNAILS)));
    LoadThumbnails();
    return TRUE;
}

void CTambloDlg::OnDestroy()
{
    if (m_pPreview)
        m_pPreview->Detach();
    m_list.Attach(nullptr);
    CDialogEx::OnDestroy();
}

void CTambloDlg::OnItemChanged()
{
    CListCtrl* control = m_list.GetControl();
    if (!control)
        return;
    // The last selected row counts; with nothing selected, -1 goes to SelectItem.
    int last = -1;
    POSITION position = control->GetFirstSelectedItemPosition();
    while (position)
        last = control->GetNextSelectedItem(position);
    SelectItem(last);
}

// An item or kind out of range clears only the selected name; the set, preview and info text keep
// the last valid choice. Kinds 1 to 4 use places 0 to 3 of m_sets.
void CTambloDlg::SelectItem(int item)
{
    m_strSelected.Empty();
    if (item < 0 || item >= m_thumbnails.GetCount() || m_nKind < 1 || m_nKind > 4)
        return;
    m_strSelected = m_thumbnails.Get(item).m_strName;
    CMenuResource& set = m_sets[static_cast<std::size_t>(m_nKind - 1)];
    set = ResourceOfThumbnail(m_nKind, m_strCategoryFolder, m_strThumbnailFolder, m_strDataFolder, m_strSelected);
    if (m_pPreview)
        m_pPreview->SetResource(set);
    m_strInfo = InfoTextOf(set.m_strImage);
    if (GetSafeHwnd())
        SetDlgItemText(tamblo::IDC_INFO, m_strInfo);
}

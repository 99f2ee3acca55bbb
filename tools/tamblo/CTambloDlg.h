// CTambloDlg: the selection dialog (310) of one kind of menu resource: the kind's thumbnails on the
// left (1007), the page composed so far with the selected candidate on the right (1004), the chosen
// image's path below (1008). After OK the caller takes GetSet(kind).
//
// Rules callers rely on:
// - The preview is the caller's; the dialog shows it while it is open and leaves what it loaded.
// - List image sizes by kind: 1 150 x 112, 2 150 x 30, 3 150 x 26, 4 150 x 50 pixels.
// - Selecting row i (below the thumbnail count) fills the set of the dialog's kind (see
//   ResourceOfThumbnail) and applies it to the preview; the info text is the image path, "..." and
//   its last 103 characters when it is longer.
#pragma once

#include "tools/tamblo/CMenuPreview.h"
#include "tools/tamblo/CMenuResource.h"
#include "tools/tamblo/CMyListCtrl.h"
#include "tools/tamblo/CThumbnails.h"

#include "platform/ui/CDialogEx.h"

#include <array>

class CTambloDlg : public CDialogEx {
public:
    static constexpr UINT IDD = 310;

    explicit CTambloDlg(CWnd* parent = nullptr);
    ~CTambloDlg() override;

    void SetPreview(CMenuPreview* preview) { m_pPreview = preview; }
    void SetKind(int kind) { m_nKind = kind; }
    void SetFolders(const CString& categoryFolder, const CString& thumbnailFolder, const CString& dataFolder);

    // Loads the thumbnails of the thumbnail folder (the dialog's start without its window).
    void LoadThumbnails();
    // The selection of a row, as the list's notification takes it.
    void SelectItem(int item);

    const CMenuResource& GetSet(int kind) const { return m_sets[static_cast<std::size_t>(kind - 1)]; }
    const CThumbnails& GetThumbnails() const { return m_thumbnails; }
    const CString& GetInfoText() const { return m_strInfo; }
    CMyListCtrl& GetList() { return m_list; }

    // The list's image size for a kind.
    static CSize ImageSizeOf(int kind);
    // The info text for an image path.
    static CString InfoTextOf(const CString& image);

protected:
    BOOL OnInitDialog() override;
    void OnDestroy() override;

private:
    void OnItemChanged();

    int m_nKind = 0;
    CString m_strCategoryFolder;
    CString m_strThumbnailFolder;
    CString m_strDataFolder;
    CString m_strSelected;
    CThumbnails m_thumbnails;
    CMyListCtrl m_list;
    std::array<CMenuResource, 4> m_sets;
    CMenuPreview* m_pPreview = nullptr;
    CString m_strInfo;
};

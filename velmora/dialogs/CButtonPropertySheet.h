// CButtonPropertySheet: the modal property sheet of one button, or of one item of a button's popup
// menu. It owns the edited values (text, tooltip, position and size, style, font, image file, link and
// the kind of special action); its pages work on these fields directly.
//
// Modes, fixed before DoModal: both flags 0 shows Text, Visual properties and Link (inserting or
// editing a button); the style-only flag shows Visual properties alone (the style of all buttons);
// the link-only flag shows Text and Link (popup menu items, caption "Popup"). The Object Properties
// page is built but never added.
// Calling order: construct; set the mode flags and the page context; for a button LoadFromRecord, for
// an existing popup item SetLink; SetPopupMenuRecord / SetListboxRecord when the button has them;
// DoModal; on IDOK SaveToRecord (button) or GetLink (popup item).
// The saved record holds the button keys, then the link keys flat (not nested), so a reader finds the
// button's OPTION first. Line breaks of the text are CR LF in the fields and in LINKTEXT of the saved
// record; the link record form itself writes them as "<BR>".
#pragma once

#include "CButPage_Link.h"
#include "CButPage_Object.h"
#include "CButPage_Style.h"
#include "CButPage_Text.h"

#include "velmora/model/CLink.h"

#include "foundation/CZUMO_LogFont.h"
#include "foundation/OptionList.h"
#include "platform/core/CRect.h"
#include "platform/ui/CPropertySheet.h"

class CMenuPage;

enum ButtonType {
    BT_WINDOWS,
    BT_COLOR,
    BT_COLORGRADIENT,
    BT_HALFTRANSPARENT,
    BT_TRANSPARENT,
    BT_HYPERTEXT,
    BT_BITMAP,
    BT_IMAGE
};
enum FrameType { FT_NULL, FT_FRAME3D, FT_FRAMECOLOR, FT_FRAMEFOCUS };

extern const char* const kButtonTypeList;
extern const char* const kFrameTypeList;

class CButtonPropertySheet : public CPropertySheet {
public:
    explicit CButtonPropertySheet(const CString& caption, CWnd* parent = nullptr);

    void LoadFromRecord(const CString& record);
    // Appends the button keys and the link keys to `record`.
    void SaveToRecord(CString& record);
    void SetPopupMenuRecord(const CString& record) { m_strPopupMenuRecord = record; }
    void SetListboxRecord(const CString& record) { m_strListboxRecord = record; }

    // The link from the editable fields (batch rule applied), with the sheet's text and tooltip.
    void GetLink(CLink& link) const;
    // The editable fields from a link ("<BR>" of its text as CR LF); shown pages are refreshed.
    void SetLink(const CLink& link);
    void SetTextAndTooltip(const CString& text, const CString& tooltip);

    INT_PTR DoModal() override;
    // The OK check; 0 after its message, with the page concerned made active.
    BOOL ValidateButton();
    // "Properties..." of a special kind: the kind's own dialog on a working link.
    void EditObjectProperties();

    // Sets the ten kind flags from the link and OPTION.
    void ClassifyLinkTarget();
    // Kind label, kind button text, link-editable and object-properties-available from the kind flags.
    void SetKindTexts();
    // Forces x, y, width and height into their ranges.
    void ClampPosition();

    CButPage_Link m_pageLink;
    CButPage_Style m_pageStyle;
    CButPage_Text m_pageText;
    CButPage_Object m_pageObject;

    int m_bStyleOnly = 0;
    int m_bLinkOnly = 0;

    CString m_strText;
    CString m_strTooltip;
    COLORREF m_crText = RGB(0, 0, 0);
    COLORREF m_crBk = RGB(128, 128, 128);
    COLORREF m_crFrame = RGB(0, 0, 196);
    CZUMO_LogFont m_font;
    CString m_strImageFile;
    int m_nX = 10;
    int m_nY = 10;
    int m_nWidth = 80;
    int m_nHeight = 30;
    int m_nButtonType = BT_WINDOWS;
    int m_nFrameType = FT_FRAME3D;
    OptionList m_FrameType;

    CLink m_link;
    int m_nFunction = 0;
    CString m_strFunction;
    CString m_strDocFile;
    CString m_strExeFile;
    CString m_strParamFile;
    CString m_strFolderFile;
    CString m_strErrorFile;

    int m_bSpecialKind = 0;
    int m_bHtmlViewer = 0;
    int m_bRtfViewer = 0;
    int m_bSlideshow = 0;
    int m_bImageViewer = 0;
    int m_bEmail = 0;
    int m_bPopupMenu = 0;
    int m_bListbox = 0;
    int m_bUrlLink = 0;
    int m_bMessagebox = 0;

    CString m_strPopupMenuRecord;
    CString m_strListboxRecord;
    // The lines text of the popup menu after its dialog ended with OK.
    CString m_strPopupLines;
    CRect m_rcPreset;

    CString m_strPageText;
    CMenuPage* m_pPage = nullptr;

    CString m_strKindLabel;
    CString m_strKindButton;
    int m_bLinkEditable = 1;
    int m_bObjectProperties = 0;

    CString m_strOption;

private:
    void AddPages();
    // The editable fields, text and tooltip from the link, without touching the pages.
    void TakeLinkFields(const CLink& link);
    // Makes the page active when it was added.
    void ShowPage(CPropertyPage& page);
};

#include "CButtonPropertySheet.h"

#include "CEmailDlg.h"
#include "CFennick.h"
#include "CImageViewerDlg.h"
#include "CListBoxDlg.h"
#include "CMessageboxDlg.h"
#include "CPopupDlg.h"
#include "CTextViewerDlg.h"
#include "CURLLinkDlg.h"
#include "LinkEditorStrings.h"

#include "velmora/model/CMenuPage.h"
#include "velmora/shell/CAppState.h"
#include "velmora/shell/LinkPlaceholders.h"

#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "foundation/Record.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/StringTable.h"

#include <algorithm>

const char* const kButtonTypeList =
    "WINDOWS,COLOR,COLORGRADIENT,HALFTRANSPARENT,TRANSPARENT,HYPERTEXT,BITMAP,IMAGE,|WINDOWS";
const char* const kFrameTypeList = "NULL,FRAME3D,FRAMECOLOR,FRAMEFOCUS,|FRAME3D";

namespace {

OptionList ButtonTypes()
{
    OptionList list;
    list.Parse(CString(kButtonTypeList));
    return list;
}

CString WithLineBreaks(const CString& text)
{
    CString result(text);
    result.Replace(CString("<BR>"), CString("\r\n"));
    return result;
}

} // namespace

CButtonPropertySheet::CButtonPropertySheet(const CString& caption, CWnd* parent)
    : CPropertySheet(caption, parent), m_pageLink(*this), m_pageStyle(*this), m_pageText(*this), m_pageObject(*this)
{
    RegisterLinkEditorStrings();
    m_font.SetFaceName(CString("ARIAL"));
    m_FrameType.Parse(CString(kFrameTypeList));
}

void CButtonPropertySheet::LoadFromRecord(const CString& record)
{
    // The record reader gives the empty rectangle for a missing key; a button without POSITION gets
    // the default size instead.
    if (m_rcPreset.IsRectEmpty())
        m_rcPreset = FindRecordKey(record, CString("POSITION")) < 0
                         ? CRect(0, 0, 100, 30)
                         : CRect(GetRecordRect(record, CString("POSITION"), CRect(0, 0, 100, 30)));
    m_nButtonType = ButtonTypes().IndexOf(GetRecordString(record, CString("TYPE"), CString("WINDOWS")));
    m_strImageFile = GetRecordString(record, CString("IMAGEFILE"), CString());
    m_nX = m_rcPreset.left;
    m_nY = m_rcPreset.top;
    m_nWidth = m_rcPreset.Width();
    m_nHeight = m_rcPreset.Height();
    m_strOption = GetRecordString(record, CString("OPTION"), CString());
    m_crBk = GetRecordColor(record, CString("BKCOLOR"), RGB(128, 128, 192));
    m_crText = GetRecordColor(record, CString("TEXTCOLOR"), RGB(0, 0, 0));
    m_crFrame = GetRecordColor(record, CString("FRCOLOR"), RGB(0, 0, 128));
    m_FrameType.Parse(CString(kFrameTypeList));
    m_nFrameType = m_FrameType.IndexOf(GetRecordString(record, CString("FRAMETYPE"), CString("FRAME3D")));
    m_FrameType.SetIndex(m_nFrameType);
    m_font.ReadRecord(record);
    m_link.ReadRecord(record);
    TakeLinkFields(m_link);
}

void CButtonPropertySheet::SaveToRecord(CString& record)
{
    AddRecordRect(record, CString("POSITION"), CRect(m_nX, m_nY, m_nX + m_nWidth, m_nY + m_nHeight));
    AddRecordString(record, CString("TYPE"), ButtonTypes().GetNameAt(m_nButtonType));
    AddRecordString(record, CString("IMAGEFILE"), m_strImageFile);
    AddRecordColor(record, CString("TEXTCOLOR"), m_crText);
    AddRecordColor(record, CString("BKCOLOR"), m_crBk);
    AddRecordColor(record, CString("FRCOLOR"), m_crFrame);
    m_FrameType.SetIndex(m_nFrameType);
    AddRecordString(record, CString("FRAMETYPE"), m_FrameType.GetName());
    AddRecordString(record, CString("OPTION"), m_strOption);
    m_font.WriteRecord(record);
    m_link.Set(m_strDocFile, m_strParamFile, m_strExeFile, m_strFolderFile, CButPage_Link::FunctionNameAt(m_nFunction),
               m_strErrorFile);
    CString linkRecord;
    m_link.WriteRecord(linkRecord);
    SetRecordString(linkRecord, CString("LINKTEXT"), m_strText);
    SetRecordString(linkRecord, CString("TOOLTIP"), m_strTooltip);
    record += linkRecord;
}

void CButtonPropertySheet::GetLink(CLink& link) const
{
    link.Set(m_strDocFile, m_strParamFile, m_strExeFile, m_strFolderFile, CButPage_Link::FunctionNameAt(m_nFunction),
             m_strErrorFile);
    link.SetTextAndTooltip(m_strText, m_strTooltip);
}

void CButtonPropertySheet::TakeLinkFields(const CLink& link)
{
    m_strText = WithLineBreaks(link.m_strLinkText);
    m_strTooltip = link.m_strTooltip;
    m_strDocFile = link.m_strDocFile;
    m_strExeFile = link.m_strExeFile;
    m_strParamFile = link.m_strParamFile;
    m_strFolderFile = link.m_strFolderFile;
    m_strErrorFile = link.m_strErrorFile;
    m_strFunction = link.GetFunctionName();
    m_nFunction = link.GetFunction();
}

void CButtonPropertySheet::SetLink(const CLink& link)
{
    TakeLinkFields(link);
    if (m_pageLink.GetSafeHwnd())
        m_pageLink.UpdateData(FALSE);
    if (m_pageText.GetSafeHwnd())
        m_pageText.UpdateData(FALSE);
}

void CButtonPropertySheet::SetTextAndTooltip(const CString& text, const CString& tooltip)
{
    m_strText = text;
    m_strTooltip = tooltip;
    if (m_pageText.GetSafeHwnd())
        m_pageText.UpdateData(FALSE);
}

INT_PTR CButtonPropertySheet::DoModal()
{
    AddPages();
    return CPropertySheet::DoModal();
}

void CButtonPropertySheet::AddPages()
{
    ClassifyLinkTarget();
    SetKindTexts();
    if (GetPageCount() > 0)
        return;
    if (m_bLinkOnly) {
        AddPage(&m_pageText);
        AddPage(&m_pageLink);
    } else if (m_bStyleOnly) {
        AddPage(&m_pageStyle);
    } else {
        AddPage(&m_pageText);
        AddPage(&m_pageStyle);
        AddPage(&m_pageLink);
    }
    SetActivePage(0);
}

void CButtonPropertySheet::ClassifyLinkTarget()
{
    m_bSpecialKind = m_bHtmlViewer = m_bRtfViewer = m_bSlideshow = m_bImageViewer = m_bEmail = 0;
    m_bPopupMenu = m_bListbox = m_bUrlLink = m_bMessagebox = 0;
    CString program(m_link.m_strExeFile);
    program.MakeLower();
    const int function = m_link.GetFunction();
    if (function != LINK_STARTEXE) {
        m_bImageViewer = function == LINK_IMAGE_VIEWER;
        m_bMessagebox = function == LINK_MESSAGEBOX;
        m_bEmail = function == LINK_EMAIL;
    } else {
        m_bHtmlViewer = program.Find(CString("cobrin.exe")) >= 0;
        m_bRtfViewer = program.Find(CString("gaskel.exe")) >= 0;
        m_bSlideshow = program.Find(CString("fennick.exe")) >= 0;
        m_bUrlLink = StartsWithNoCase(m_link.m_strParamFile, CString("http://")) ||
                     StartsWithNoCase(m_link.m_strParamFile, CString("https://"));
    }
    if (m_strOption.Left(7) == "LISTBOX")
        m_bListbox = 1;
    if (m_strOption.Left(9) == "POPUPMENU")
        m_bPopupMenu = 1;
    if (m_strOption.Left(7) == "URLLINK") {
        m_bUrlLink = 1;
        m_bHtmlViewer = 0;
    }
    m_bSpecialKind = (m_bHtmlViewer || m_bRtfViewer || m_bSlideshow || m_bImageViewer || m_bEmail || m_bPopupMenu ||
                      m_bListbox || m_bUrlLink || m_bMessagebox)
                         ? 1
                         : 0;
}

void CButtonPropertySheet::SetKindTexts()
{
    m_strKindLabel = LoadString(IDS_NO_OBJECT_PROPERTIES);
    m_strKindButton = LoadString(IDS_KIND_OBJECT);
    m_bLinkEditable = 1;
    m_bObjectProperties = 0;
    const struct {
        int flag;
        const char* label;
        int editable;
    } kinds[] = {{m_bHtmlViewer, "Cobrin", 1},
                 {m_bRtfViewer, "Gaskel", 1},
                 {m_bSlideshow, "Fennick Slideshow", 1},
                 {m_bImageViewer, "Image Viewer", 1},
                 {m_bPopupMenu, "Popupmenu", 0},
                 {m_bListbox, "Listbox", 0},
                 {m_bEmail, "Email", 1},
                 {m_bUrlLink, "URL-Link", 1},
                 {m_bMessagebox, "Messagebox", 1}};
    for (const auto& kind : kinds) {
        if (!kind.flag)
            continue;
        m_strKindLabel = kind.label;
        m_strKindButton = LoadString(IDS_KIND_PROPERTIES);
        m_bObjectProperties = 1;
        m_bLinkEditable = kind.editable;
    }
}

void CButtonPropertySheet::ClampPosition()
{
    m_nX = std::max(m_nX, 0);
    m_nY = std::max(m_nY, 0);
    m_nWidth = std::clamp(m_nWidth, 10, 400);
    m_nHeight = std::clamp(m_nHeight, 10, 200);
    if (m_pageStyle.GetSafeHwnd())
        m_pageStyle.UpdateData(FALSE);
}

void CButtonPropertySheet::ShowPage(CPropertyPage& page)
{
    if (GetPageIndex(&page) >= 0)
        SetActivePage(&page);
}

BOOL CButtonPropertySheet::ValidateButton()
{
    if (m_strText.IsEmpty()) {
        ShowPage(m_pageText);
        ShowLinkEditorMessage(IDS_ENTER_BUTTON_TEXT_FIRST);
        return 0;
    }
    ClampPosition();
    if ((m_nButtonType == BT_BITMAP || m_nButtonType == BT_IMAGE) && m_strImageFile.IsEmpty()) {
        ShowPage(m_pageStyle);
        ShowLinkEditorMessage(IDS_IMAGE_BUTTON_NO_FILE);
        return 0;
    }
    if (m_nFunction == 0) {
        ShowPage(m_pageLink);
        ShowLinkEditorMessage(IDS_SELECT_FUNCTION);
        return 0;
    }
    if (m_strExeFile.Left(6) == "%ZUMO-") {
        CWaitCursor wait;
        m_strExeFile = ExpandLinkPlaceholders(AppState(), m_strExeFile, CString());
        ReplaceRootWithCurrentDir(AppState(), m_strExeFile);
    }
    if (m_strFunction.Left(7) == "OPENDOC" && m_strDocFile.IsEmpty()) {
        ShowPage(m_pageLink);
        ShowLinkEditorMessage(IDS_DOCUMENT_IN_DOCUMENT_FIELD);
        return 0;
    }
    if (m_strFunction.Left(8) == "STARTEXE") {
        if (m_strExeFile.IsEmpty()) {
            ShowPage(m_pageLink);
            ShowLinkEditorMessage(IDS_PROGRAM_IN_PROGRAM_FIELD);
            return 0;
        }
        if (!CButPage_Link::IsAcceptedProgram(m_strExeFile)) {
            ShowPage(m_pageLink);
            ShowLinkEditorMessage(IDS_PROGRAM_EXE_OR_BAT);
            return 0;
        }
    }
    if ((m_strFunction.Left(7) == "EXPLORE" || m_strFunction.Left(4) == "FIND") && m_strFolderFile.IsEmpty()) {
        ShowPage(m_pageLink);
        ShowLinkEditorMessage(IDS_FOLDER_FOR_OPENING);
        return 0;
    }
    return 1;
}

void CButtonPropertySheet::EditObjectProperties()
{
    CLink working;
    GetLink(working);
    if (m_bHtmlViewer || m_bRtfViewer) {
        CTextViewerDlg dialog(this);
        dialog.m_strRootFolder = AppState().GetRootFolder();
        dialog.m_pPage = m_pPage;
        dialog.LoadFromLink(working);
        // Only an OK result is taken: a cancelled run has removed the documents it copied.
        if (dialog.DoModal() == IDOK) {
            working.m_strLinkText = dialog.m_strButtonText;
            dialog.GetViewerParameters(working.m_strParamFile);
        }
    }
    if (m_bSlideshow) {
        CString show(working.m_strParamFile);
        ResolveCurrentDirPath(AppState(), show);
        if (FileExists(show)) {
            CFennick fennick;
            if (fennick.m_bAvailable)
                fennick.OpenShow(show);
        }
    }
    if (m_bImageViewer) {
        CImageViewerDlg dialog(this);
        dialog.m_pMessages = &AppState().m_messages;
        dialog.LoadFromParameters(working.m_strParamFile);
        dialog.m_strPicturePath = working.m_strDocFile;
        dialog.m_strButtonText = working.m_strLinkText;
        if (dialog.DoModal() == IDOK) {
            working.m_strDocFile = dialog.m_strPicturePath;
            working.m_strLinkText = dialog.m_strButtonText;
            working.m_strParamFile = dialog.m_strParameters;
        }
    }
    if (m_bPopupMenu) {
        CPopupDlg dialog(this);
        dialog.m_pPage = m_pPage;
        dialog.m_strRootFolder = AppState().GetRootFolder();
        dialog.m_strLinesIn = m_strPopupMenuRecord;
        dialog.m_strButtonText = working.m_strLinkText;
        dialog.m_strTooltip = working.m_strTooltip;
        if (dialog.DoModal() == IDOK) {
            CString lines;
            dialog.StoreToLink(working, lines);
            working.m_strOption = m_strOption;
            m_strPopupMenuRecord = lines;
            m_strPopupLines = lines;
        }
    }
    if (m_bListbox) {
        CListBoxDlg dialog(this);
        dialog.LoadFromRecord(m_strListboxRecord, working);
        dialog.m_strRootFolder = AppState().GetRootFolder();
        dialog.m_pPage = m_pPage;
        if (dialog.DoModal() == IDOK)
            dialog.SaveToRecord(m_strListboxRecord, working);
    }
    if (m_bEmail) {
        CEmailDlg dialog(this);
        dialog.LoadFromLink(&working);
        if (dialog.DoModal() == IDOK)
            dialog.StoreToLink();
    }
    if (m_bUrlLink) {
        CURLLinkDlg dialog(this);
        dialog.LoadFromLink(&working);
        if (dialog.DoModal() == IDOK)
            dialog.StoreToLink();
    }
    if (m_bMessagebox) {
        CMessageboxDlg dialog(this);
        dialog.LoadFromLink(&working);
        if (dialog.DoModal() == IDOK)
            dialog.StoreToLink();
    }
    SetLink(working);
}

// The page editor's ways of making objects: the insert commands, the palette's drag and drop, and
// files dropped from the file manager.
#include "velmora/app/CVelmoraApp.h"
#include "velmora/app/CVelmoraView.h"

#include "velmora/deploy/CArchiveAppDlg.h"
#include "velmora/deploy/CDorrikDlg.h"
#include "velmora/deploy/CopyToolInstall.h"
#include "velmora/dialogs/CButtonPropertySheet.h"
#include "velmora/dialogs/CCopyAppDlg.h"
#include "velmora/dialogs/CEmailDlg.h"
#include "velmora/dialogs/CFNWizard.h"
#include "velmora/dialogs/CGroupBoxDlg.h"
#include "velmora/dialogs/CImageObjDlg.h"
#include "velmora/dialogs/CImageUsingDlg.h"
#include "velmora/dialogs/CImageViewerDlg.h"
#include "velmora/dialogs/CLinkEx.h"
#include "velmora/dialogs/CLinkWizard.h"
#include "velmora/dialogs/CListBoxDlg.h"
#include "velmora/dialogs/CMediaPlayerDlg.h"
#include "velmora/dialogs/CMessageboxDlg.h"
#include "velmora/dialogs/CPopupDlg.h"
#include "velmora/dialogs/CSoundUsingDlg.h"
#include "velmora/dialogs/CStaticPropDlg.h"
#include "velmora/dialogs/CSubmenuDlg.h"
#include "velmora/dialogs/CTextAreaDlg.h"
#include "velmora/dialogs/CTextViewerDlg.h"
#include "velmora/dialogs/CURLLinkDlg.h"
#include "velmora/dialogs/EditRecordInDialog.h"
#include "velmora/model/CLink.h"
#include "velmora/model/CMenuPage.h"
#include "velmora/model/CObjManager.h"
#include "velmora/model/CProject.h"
#include "velmora/model/CUIButton.h"
#include "velmora/model/CUIGroupBox.h"
#include "velmora/model/CUIImage.h"
#include "velmora/model/CUIStatic.h"
#include "velmora/shell/CAppState.h"
#include "velmora/shell/LinkPlaceholders.h"

#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "foundation/Record.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/COleDataObject.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/StringTable.h"

#include <cstdlib>

namespace {

// A new button gets this 120 by 30 size when its record has no usable POSITION. InsertRectForKind
// returns the same size for the kinds it doesn't list.
constexpr int kNewButtonWidth = 120;
constexpr int kNewButtonHeight = 30;
// Statics and group boxes take left, top and width from the insert rectangle but their height from
// here. A group box inserted by command asks for 200 by 200 and gets 200 by 100 before snapping.
constexpr int kStaticHeight = 20;
constexpr int kGroupBoxHeight = 100;
constexpr int kDragFrameWidth = 120;
constexpr int kDragFrameHeight = 25; // the manager's drag frame

// Adds the English and German texts for the string ids used below. The static flag makes every
// call after the first return at once, so each view can call it while setting up its commands.
void RegisterInsertStrings()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    zumo::StringTable::Add(LANG_ENGLISH,
                           {{IDS_OPEN_FILE_TOOLTIP, "Open file."},
                            {IDS_PLAYER_COPY_FAILED, "The player software could not be copied to the project. \n "
                                                     "Please repeat the process and check the player configuration."},
                            {IDS_COPYAPP_COPY_FAILED, "The copy app could not be copied to the project. \n Please "
                                                      "repeat the process and repeat the configuration."},
                            {IDS_DROP_PATH_TOO_LONG, "The path of the dropped file is too long."}});
    zumo::StringTable::Add(LANG_GERMAN,
                           {{IDS_OPEN_FILE_TOOLTIP, "Datei öffnen."},
                            {IDS_PLAYER_COPY_FAILED, "Die Player-Software konnte nicht in das Projekt kopiert werden. "
                                                     "\n Bitte wiederholen Sie den Vorgang und prüfen Sie die "
                                                     "Player-Konfiguration."},
                            {IDS_COPYAPP_COPY_FAILED, "Das Kopierprogramm konnte nicht in das Projekt kopiert werden. "
                                                      "\n Bitte wiederholen Sie den Vorgang und die Konfiguration."},
                            {IDS_DROP_PATH_TOO_LONG, "Der Pfad der abgelegten Datei ist zu lang."}});
}

// The page's template when it has one, else the program's.
CString Template(const CString& page, const CString& program)
{
    // An empty result means that neither the page nor the program has made such an object yet. The
    // callers then let a default-constructed object write the record.
    return page.IsEmpty() ? program : page;
}

} // namespace

void CVelmoraView::AddInsertCommands()
{
    RegisterInsertStrings();
    AddCommandRangeHandler(ID_INSERT_OBJECT_FIRST, ID_INSERT_OBJECT_LAST, [this](UINT id) {
        // Ids between ID_INSERT_MESSAGEBOX and the end of the range are taken here but create
        // nothing. OnDrop applies the same bound to palette items.
        if (id <= ID_INSERT_MESSAGEBOX)
            CreatePageObject(InsertRectForKind(id), id, CString());
    });
    // The menu "Objects": the same kinds in the order of the menu.
    static constexpr UINT kMenuKinds[] = {ID_INSERT_BUTTON,          ID_INSERT_STATIC,       ID_INSERT_TEXTAREA,
                                          ID_INSERT_GROUPBOX,        ID_INSERT_SUBMENU,      ID_INSERT_IMAGE,
                                          ID_INSERT_IMAGEVIEWER,     ID_INSERT_SLIDESHOW,    ID_INSERT_MEDIA,
                                          ID_INSERT_TEXTVIEWER_LINK, ID_INSERT_ARCHIVE_LINK, ID_INSERT_COPYAPP,
                                          ID_INSERT_POPUPMENU,       ID_INSERT_LISTBOX,      ID_INSERT_WEBLINK,
                                          ID_INSERT_EMAIL,           ID_INSERT_MESSAGEBOX};
    AddCommandRangeHandler(ID_MENU_INSERT_FIRST, ID_MENU_INSERT_LAST, [this](UINT id) {
        // The menu id is turned into a table index without a check, so the range from
        // ID_MENU_INSERT_FIRST to ID_MENU_INSERT_LAST must not span more than the 17 entries. The
        // first id gives ID_INSERT_BUTTON, the third ID_INSERT_TEXTAREA. A new or moved menu item
        // needs the same change at the same place in the table.
        const UINT kind = kMenuKinds[id - ID_MENU_INSERT_FIRST];
        CreatePageObject(InsertRectForKind(kind), kind, CString());
    });
    // OnDrop posts this command after storing a dropped file, so the file is handled, dialogs
    // included, once the drop call has returned.
    AddCommandHandler(ID_PAGE_DROP, [this] { OnPageDrop(); });
}

// Supplies the rectangle for inserts that come from a command and so have no drop point. All of
// them start at the page origin. Kinds that end up as link buttons use just the left and top,
// since their size comes from the button record.
CRect CVelmoraView::InsertRectForKind(UINT kind)
{
    switch (kind) {
    case ID_INSERT_STATIC:
        return CRect(0, 0, 120, 20);
    case ID_INSERT_TEXTAREA:
    case ID_INSERT_GROUPBOX:
        return CRect(0, 0, 200, 200);
    case ID_INSERT_IMAGE:
        return CRect(0, 0, 100, 100);
    case ID_INSERT_LISTBOX:
        return CRect(0, 0, 200, 100);
    default:
        return CRect(0, 0, kNewButtonWidth, kNewButtonHeight);
    }
}

// Moves the new-button record to the given point and keeps the size it carries. If POSITION is
// missing or has no area, the default size steps in: x 40 and y 60 then give 40, 60, 160, 90. The
// point is not snapped to the grid here.
CString CVelmoraView::NewButtonRecordAt(int x, int y) const
{
    CString record = NewButtonRecord();
    CRect rect(GetRecordRect(record, CString(u"POSITION"), CRect()));
    if (rect.IsRectEmpty())
        rect = CRect(0, 0, kNewButtonWidth, kNewButtonHeight);
    SetRecordRect(record, CString(u"POSITION"), CRect(x, y, x + rect.Width(), y + rect.Height()));
    return record;
}

bool CVelmoraView::CreateLinkButtonAt(int x, int y, const CLink& link, bool select)
{
    CString record = NewButtonRecordAt(x, y);
    return CreateButtonFromRecord(record, link, select);
}

// Writes the link into the record first, so that the button is created with its link already in
// place. The record belongs to the caller and stays changed even when creation fails. Returns
// false if the object manager makes no button.
bool CVelmoraView::CreateButtonFromRecord(CString& record, const CLink& link, bool select)
{
    link.UpdateRecord(record);
    CUIButton* button = m_pObjManager->CreateButton(record);
    if (!button)
        return false;
    // The page is repainted at once with the new button, then the old selection is dropped so that
    // the new button ends up as the one selected object.
    if (select) {
        Invalidate(TRUE);
        UpdateWindow();
        m_pObjManager->DeselectAll();
        button->Select(true);
    }
    return true;
}

// Runs one insert from start to finish: check the limit, ask the user, copy the files needed,
// create the object. A return at any step leaves the page unmarked, while a break leads to the
// repaint and SetModified at the end. The last parameter is unnamed because the kind name isn't
// used.
void CVelmoraView::CreatePageObject(const RECT& insertRect, UINT kind, const CString&)
{
    Forget();
    if (!m_pObjManager || !m_pPage)
        return;
    CAppState& state = AppState();
    CObjManager& objects = *m_pObjManager;
    const CRect rect(insertRect);
    // Every kind checks its page limit before a dialog opens or a file is copied.
    switch (kind) {
    case ID_INSERT_STATIC:
    case ID_INSERT_IMAGE:
    case ID_INSERT_GROUPBOX:
        if (objects.CheckItemLimit())
            return;
        break;
    case ID_INSERT_TEXTAREA:
        if (objects.CheckTextAreaLimit())
            return;
        break;
    case ID_INSERT_LISTBOX:
        if (objects.CheckListboxLimit())
            return;
        break;
    case ID_INSERT_POPUPMENU:
        if (objects.CheckPopupMenuLimit())
            return;
        break;
    // The remaining kinds all put a button on the page, so the button limit applies to them. List
    // boxes and popup menus also come with a button but have limits of their own.
    default:
        if (objects.CheckButtonLimit())
            return;
        break;
    }

    switch (kind) {
    case ID_INSERT_STATIC: {
        // The dragged height is dropped in favour of kStaticHeight, so a frame from 10, 10 to 130,
        // 35 becomes 10, 10, 130, 30 before snapping.
        CRect position(rect.left, rect.top, rect.right, rect.top + kStaticHeight);
        objects.m_Grid.SnapToGrid(position);
        CString record = Template(objects.m_strLastStaticRecord, state.m_strLastStaticRecord);
        if (record.IsEmpty())
            CUIStatic().WriteRecord(record);
        // The template passes on the look of the last static, but its text must not turn up in the
        // new one.
        SetRecordString(record, CString(u"TEXT"), CString());
        CStaticPropDlg dialog(this);
        // The position goes to the dialog through this member and not through the record, which
        // may still hold the place of the last static.
        dialog.m_rectPosition = position;
        if (!EditRecordInDialog(dialog, record))
            return;
        if (!objects.CreateStatic(record))
            return;
        // Keeps the record for the whole program as well, so that a page without a static of its
        // own starts from this one.
        state.m_strLastStaticRecord = objects.m_strLastStaticRecord;
        break;
    }
    case ID_INSERT_GROUPBOX: {
        CRect position(rect.left, rect.top, rect.right, rect.top + kGroupBoxHeight);
        objects.m_Grid.SnapToGrid(position);
        CString record = Template(objects.m_strLastGroupBoxRecord, state.m_strLastGroupBoxRecord);
        if (record.IsEmpty())
            CUIGroupBox().WriteRecord(record);
        SetRecordString(record, CString(u"TEXT"), CString());
        SetRecordRect(record, CString(u"POSITION"), position);
        CGroupBoxDlg dialog(this);
        if (EditRecordInDialog(dialog, record) && objects.CreateGroupBox(record))
            state.m_strLastGroupBoxRecord = objects.m_strLastGroupBoxRecord;
        // Also after Cancel.
        break;
    }
    case ID_INSERT_IMAGE: {
        CRect position(rect);
        objects.m_Grid.SnapToGrid(position);
        CString record = Template(objects.m_strLastImageRecord, state.m_strLastImageRecord);
        if (record.IsEmpty())
            CUIImage().WriteRecord(record);
        // The new image takes its place from the insert point and its size from the template,
        // falling back to the insert rectangle when the record has no POSITION. A 300 by 200
        // template inserted at 50, 60 gives 50, 60, 350, 260.
        const CRect size(GetRecordRect(record, CString(u"POSITION"), rect));
        SetRecordRect(record, CString(u"POSITION"),
                      CRect(position.left, position.top, position.left + size.Width(), position.top + size.Height()));
        CImageObjDlg dialog(this);
        dialog.m_nPageWidth = m_nPageWidth;
        dialog.m_nPageHeight = m_nPageHeight;
        if (!EditRecordInDialog(dialog, record))
            return;
        // The copy into the project takes the file name by reference, so the name is written back
        // to the record before the image is created. If the copy fails, no image is made.
        CString file = GetRecordString(record, CString(u"IMAGEFILE"), CString());
        if (!CopyResourceToProject(state, file))
            return;
        SetRecordString(record, CString(u"IMAGEFILE"), file);
        if (!objects.CreateImage(record))
            return;
        state.m_strLastImageRecord = objects.m_strLastImageRecord;
        break;
    }
    case ID_INSERT_TEXTAREA: {
        CTextAreaDlg dialog(this);
        if (dialog.DoModal() != IDOK)
            return;
        // Copy before SaveToRecord: the copy works on the dialog's own member, and the record must
        // pick up the name as the copy leaves it.
        if (!CopyResourceToProject(state, dialog.m_strTextFile))
            return;
        CString record;
        dialog.SaveToRecord(record);
        // The dialog's rectangle serves only if the record has no POSITION. Snapping comes after
        // the dialog, so it also applies to values the user typed.
        CRect position(GetRecordRect(record, CString(u"POSITION"), dialog.m_rect));
        objects.m_Grid.SnapToGrid(position);
        SetRecordRect(record, CString(u"POSITION"), position);
        if (!objects.CreateTextViewer(record))
            return;
        break;
    }
    case ID_INSERT_EMAIL: {
        // The dialog gets a pointer to the link and StoreToLink writes back through it, so the
        // link is declared first and outlives the dialog. The text set here is what the dialog
        // starts with.
        CLink link;
        link.m_strLinkText = CString(u"Email");
        CEmailDlg dialog(this);
        dialog.LoadFromLink(&link);
        if (dialog.DoModal() != IDOK)
            return;
        dialog.StoreToLink();
        if (!CreateLinkButtonAt(rect.left, rect.top, link, true))
            return;
        break;
    }
    case ID_INSERT_WEBLINK: {
        CLink link;
        CURLLinkDlg dialog(this);
        dialog.LoadFromLink(&link);
        if (dialog.DoModal() != IDOK)
            return;
        dialog.StoreToLink();
        if (dialog.m_nViewer != 0) {
            // No such page is needed: the name just carries the extension by which the viewer is
            // looked up. With m_nViewer at 0 the link keeps whatever program StoreToLink left in
            // it.
            link.m_strExeFile = GetViewerForFile(state, CString(u"x.htm"));
            ReplaceRootWithCurrentDir(state, link.m_strExeFile);
        }
        // The button's OPTION entry is the link's OPTION key.
        link.m_strOption = CString(u"URLLINK");
        if (!CreateLinkButtonAt(rect.left, rect.top, link, true))
            return;
        break;
    }
    case ID_INSERT_TEXTVIEWER_LINK: {
        CTextViewerDlg dialog(this);
        dialog.m_strRootFolder = state.GetRootFolder();
        dialog.m_pPage = m_pPage;
        if (dialog.DoModal() != IDOK)
            return;
        CLink link;
        link.SetTextAndTooltip(dialog.m_strButtonText, dialog.m_strButtonText);
        CString document = dialog.m_strDocumentPath;
        // The path is resolved before the viewer is looked up, and ReplaceRootWithCurrentDir is
        // applied to the program only after the check for an empty result.
        ResolveCurrentDirPath(state, document);
        // Without its viewer (the copy failed after its message) the button would start nothing.
        link.m_strExeFile = GetViewerForFile(state, document);
        if (link.m_strExeFile.IsEmpty())
            return;
        ReplaceRootWithCurrentDir(state, link.m_strExeFile);
        dialog.GetViewerParameters(link.m_strParamFile);
        link.SetFunction(LINK_STARTEXE);
        if (!CreateLinkButtonAt(rect.left, rect.top, link, true))
            return;
        break;
    }
    case ID_INSERT_IMAGEVIEWER: {
        CImageViewerDlg dialog(this);
        dialog.m_pMessages = &state.m_messages;
        if (dialog.DoModal() != IDOK)
            return;
        CLink link;
        link.SetTextAndTooltip(dialog.m_strButtonText, dialog.m_strButtonText);
        link.m_strDocFile = ExpandLinkPlaceholders(state, dialog.m_strPicturePath, CString());
        ReplaceRootWithCurrentDir(state, link.m_strDocFile);
        link.m_strParamFile = dialog.m_strParameters;
        link.SetFunction(LINK_IMAGE_VIEWER);
        if (!CreateLinkButtonAt(rect.left, rect.top, link, true))
            return;
        break;
    }
    case ID_INSERT_SLIDESHOW: {
        CFNWizard wizard(this);
        wizard.m_strRootFolder = state.GetRootFolder();
        // A wizard ends with ID_WIZFINISH, not IDOK. Finishing is not enough here: m_bSuccess must
        // be set too, because the link is built from the player copy and show file that the wizard
        // reports.
        if (wizard.DoModal() != ID_WIZFINISH || !wizard.m_bSuccess)
            return;
        CLink link;
        link.SetTextAndTooltip(wizard.m_strButtonText, wizard.m_strButtonText);
        link.m_strExeFile = wizard.m_strPlayerCopy;
        link.m_strParamFile = wizard.m_strShowFile;
        ReplaceRootWithCurrentDir(state, link.m_strExeFile);
        ReplaceRootWithCurrentDir(state, link.m_strParamFile);
        link.SetFunction(LINK_STARTEXE);
        if (!CreateLinkButtonAt(rect.left, rect.top, link, false))
            return;
        break;
    }
    case ID_INSERT_MEDIA: {
        // The project keeps the nested separators of the player record as U+00A6.
        CString settings = state.m_project.m_strMediaPlayer;
        settings.Replace(WCHAR(0x00A6), WCHAR(0x00B6));
        CMediaPlayerDlg dialog(this);
        if (!EditRecordInDialog(dialog, settings))
            return;
        // The settings are stored before the player is copied, so the project object keeps them
        // even if the copy or the button fails.
        state.m_project.SetMediaPlayer(settings);
        CString player;
        // A negative result means failure. Zero and above count as success, so this must not
        // become a plain true or false test.
        if (CopyMediaPlayerToProject(state, settings, player) < 0) {
            AfxMessageBox(LoadString(IDS_PLAYER_COPY_FAILED), MB_OK);
            return;
        }
        ReplaceRootWithCurrentDir(state, player);
        CLink link;
        // This has to run before the two assignments below. They set the program to the copied
        // player and put the media file in front of the parameters built here. With media a.mp3
        // and parameters -x the link gets a.mp3 in angle brackets, a space and then -x.
        BuildMediaPlayerCommand(dialog, link);
        CString media = ExpandLinkPlaceholders(state, dialog.m_strMediaFile, CString());
        ReplaceRootWithCurrentDir(state, media);
        link.m_strExeFile = player;
        link.m_strParamFile = "<" + media + "> " + link.m_strParamFile;
        if (!CreateLinkButtonAt(rect.left, rect.top, link, true))
            return;
        break;
    }
    case ID_INSERT_COPYAPP: {
        CCopyAppDlg dialog(this);
        if (dialog.DoModal() != IDOK)
            return;
        CString tool;
        // The tool is installed before the button is made, and its path comes back in the second
        // argument. The program is set after BuildCopyAppCommand, so that path stands whatever the
        // builder put there.
        if (!InstallCopyTool(state, tool)) {
            AfxMessageBox(LoadString(IDS_COPYAPP_COPY_FAILED), MB_OK);
            return;
        }
        CLink link;
        BuildCopyAppCommand(dialog, link);
        link.m_strExeFile = tool;
        if (!CreateLinkButtonAt(rect.left, rect.top, link, true))
            return;
        break;
    }
    case ID_INSERT_ARCHIVE_LINK: {
        CArchiveAppDlg dialog(this);
        dialog.m_strRootFolder = state.GetRootFolder();
        if (dialog.DoModal() != IDOK)
            return;
        CLink link;
        BuildUnpackCommand(link, dialog);
        if (!CreateLinkButtonAt(rect.left, rect.top, link, true))
            return;
        break;
    }
    case ID_INSERT_BUTTON: {
        CString record = NewButtonRecordAt(rect.left, rect.top);
        CButtonPropertySheet sheet(CString(u"Button"), this);
        // The sheet starts at the place and size from the record, or at the insert rectangle if
        // the record has no POSITION.
        sheet.m_rcPreset = CRect(GetRecordRect(record, CString(u"POSITION"), rect));
        sheet.m_strPageText = m_pPage->m_strProjectFolder;
        sheet.m_pPage = m_pPage;
        sheet.LoadFromRecord(record);
        if (sheet.DoModal() != IDOK)
            return;
        if (!sheet.m_strImageFile.IsEmpty() && !m_pPage->CopyFileToProject(sheet.m_strImageFile, CString(u"RESOURCE")))
            return;
        // The sheet was loaded from this record and now writes it anew. Emptying it first keeps
        // entries of the template that the sheet no longer saves out of the new button.
        record.Empty();
        sheet.SaveToRecord(record);
        if (!objects.CreateButton(record))
            return;
        state.m_strLastButtonRecord = objects.m_strLastButtonRecord;
        break;
    }
    case ID_INSERT_SUBMENU: {
        CSubmenuDlg dialog(this);
        if (dialog.DoModal() != IDOK)
            return;
        CVelmoraApp* app = GetVelmoraApp();
        CString path;
        // The page is created before its button, and a failed button does not remove it. This is
        // why the button limit has to be checked ahead of the dialog.
        if (!app || !app->CreateSubmenuPage(dialog.m_strFileBaseName, m_pPage->m_strName, path))
            return;
        CLink link;
        link.SetTextAndTooltip(dialog.m_strPageName, dialog.m_strPageName);
        link.m_strDocFile = path;
        link.SetFunction(LINK_SUBMENU);
        if (!CreateLinkButtonAt(rect.left, rect.top, link, false))
            return;
        break;
    }
    case ID_INSERT_POPUPMENU: {
        CPopupDlg dialog(this);
        dialog.m_pPage = m_pPage;
        dialog.m_strRootFolder = state.GetRootFolder();
        if (dialog.DoModal() != IDOK)
            return;
        CLink link;
        CString lines;
        // The link describes the button and the lines hold the menu. They stay separate up to
        // CreatePopupMenuButton, which takes the button's record and the menu lines side by side.
        dialog.StoreToLink(link, lines);
        CString record = NewButtonRecordAt(rect.left, rect.top);
        link.UpdateRecord(record);
        if (!objects.CreatePopupMenuButton(record, lines))
            return;
        break;
    }
    case ID_INSERT_LISTBOX: {
        // A list box insert builds two records: one for the list, placed at the snapped rectangle,
        // and one for the button that belongs to it. The dialog edits the list and the link, and
        // the link's text and tooltip are then carried over to the button.
        CString button = NewButtonRecord();
        CRect position(rect);
        objects.m_Grid.SnapToGrid(position);
        CString list;
        AddRecordRect(list, CString(u"POSITION"), position);
        CListBoxDlg dialog(this);
        dialog.m_strRootFolder = state.GetRootFolder();
        dialog.m_pPage = m_pPage;
        dialog.LoadFromRecord(list, CLink());
        if (dialog.DoModal() != IDOK)
            return;
        CLink link;
        dialog.SaveToRecord(list, link);
        SetRecordString(button, CString(u"TEXT"), link.m_strLinkText);
        SetRecordString(button, CString(u"TOOLTIP"), link.m_strTooltip);
        link.UpdateRecord(button);
        if (!objects.CreateListboxButton(list, button))
            return;
        break;
    }
    case ID_INSERT_MESSAGEBOX: {
        CLink link;
        link.SetTextAndTooltip(CString(u"Messagebox"), CString(u"Display Messagebox"));
        CMessageboxDlg dialog(this);
        dialog.LoadFromLink(&link);
        if (dialog.DoModal() != IDOK)
            return;
        dialog.StoreToLink();
        if (!CreateLinkButtonAt(rect.left, rect.top, link, true))
            return;
        break;
    }
    // An unknown kind leaves without a repaint and without marking the page as modified.
    default:
        return;
    }
    Invalidate(TRUE);
    AppState().SetModified();
}

// Palette drag and drop

UINT CVelmoraView::ParsePaletteText(const CString& text, CString* kindName)
{
    // The palette text is a name, a semicolon and later an equals sign with the command id. A
    // semicolon in first place means an empty name and is refused, as is text without either sign.
    // Zero stands for "not a palette item", so callers can test the result directly.
    const int semicolon = text.Find(u';');
    const int equals = text.Find(u'=');
    if (semicolon <= 0 || equals < 0)
        return 0;
    // atoi gives 0 for text that is no number. The range is checked while the value is still
    // signed, so a negative number is refused and not turned into a large id. The name is handed
    // out only once the id has passed.
    const int id = std::atoi(text.Mid(equals + 1).toStdString().c_str());
    if (id < static_cast<int>(ID_INSERT_OBJECT_FIRST) || id > static_cast<int>(ID_INSERT_OBJECT_LAST))
        return 0;
    if (kindName)
        *kindName = text.Left(semicolon);
    return static_cast<UINT>(id);
}

// The first call with palette text starts the drag frame and sets m_nDragOver; later calls just
// move the frame. Points arrive in window coordinates and get the scroll position added, because
// the object manager works in page coordinates. The answer is DROPEFFECT_MOVE in every case, which
// also lets files from the file manager through to OnDrop.
DROPEFFECT CVelmoraView::OnDragOver(COleDataObject* data, DWORD keyState, CPoint point)
{
    Forget();
    if (!data || !data->IsDataAvailable(CF_TEXT) || !m_pObjManager)
        return DROPEFFECT_MOVE;
    const CPoint scroll = GetScrollPosition();
    const CPoint document(point.x + scroll.x, point.y + scroll.y);
    if (m_nDragOver) {
        // The left button is added to the key state so that the object manager treats the move as
        // a drag with the button held.
        m_pObjManager->OnMouseMove(keyState | MK_LBUTTON, document.x, document.y);
        return DROPEFFECT_MOVE;
    }
    if (ParsePaletteText(data->GetText()) && point.x > 0 && point.y > 0) {
        m_pObjManager->ShowDragFrame(document);
        m_pObjManager->StartDragFrame(document);
        m_nDragOver = 1;
    }
    return DROPEFFECT_MOVE;
}

// Text is tried before files, so data offering both is handled as a palette item. FALSE means that
// nothing usable was dropped.
BOOL CVelmoraView::OnDrop(COleDataObject* data, DROPEFFECT, CPoint point)
{
    Forget();
    if (!data)
        return FALSE;
    const CPoint scroll = GetScrollPosition();
    const CPoint document(point.x + scroll.x, point.y + scroll.y);
    if (data->IsDataAvailable(CF_TEXT)) {
        const bool dragging = m_nDragOver != 0;
        // Cleared before any of the checks can return, so that the next drag starts a new frame
        // even if this drop is refused.
        m_nDragOver = 0;
        if (!m_pPage || !m_pObjManager)
            return FALSE;
        CString kindName;
        const UINT kind = ParsePaletteText(data->GetText(), &kindName);
        if (!kind)
            return FALSE;
        // If no frame was started, there is none to end and a standard one is built at the drop
        // point: 200, 150 gives 200, 150, 320, 175.
        CRect rect = dragging
                         ? m_pObjManager->EndDragFrame(document)
                         : CRect(document.x, document.y, document.x + kDragFrameWidth, document.y + kDragFrameHeight);
        if (kind <= ID_INSERT_MESSAGEBOX)
            CreatePageObject(rect, kind, kindName);
        return TRUE;
    }
    if (data->GetFiles().empty())
        return FALSE;
    // Of several files only the first is used. A path that is too long still returns TRUE, because
    // the user has already been told.
    if (!KeepDroppedFile(data->GetFiles().front(), document))
        return TRUE;
    if (CWnd* main = AfxGetMainWnd())
        main->PostMessage(WM_COMMAND, ID_PAGE_DROP);
    else
        OnPageDrop();
    return TRUE;
}

// Dropped files

bool CVelmoraView::KeepDroppedFile(const CString& path, const CPoint& point)
{
    // A path of exactly MAX_PATH characters, 260, still passes; 261 are refused. A refused path
    // leaves the stored file and point untouched.
    if (path.GetLength() > MAX_PATH) {
        AfxMessageBox(LoadString(IDS_DROP_PATH_TOO_LONG), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    m_strDroppedFile = path;
    m_nDropX = point.x;
    m_nDropY = point.y;
    return true;
}

void CVelmoraView::OnPageDrop()
{
    Forget();
    // The path is taken out and cleared before any dialog opens, so running the command again
    // without a new drop does nothing.
    const CString path = m_strDroppedFile;
    m_strDroppedFile.Empty();
    // The file may have gone since the drop, hence the check at this point. The object manager is
    // checked here for DropFile and the functions it calls, which use it without asking again.
    if (path.IsEmpty() || !FileExists(path) || !m_pObjManager)
        return;
    DropFile(path, m_nDropX, m_nDropY);
}

void CVelmoraView::DropFile(const CString& path, int x, int y)
{
    // The order decides: archive first, then sound, then image, and whatever is left becomes a
    // link to the file.
    if (CLinkEx::IsExtensionInList(path, CString(u"zumoar;")))
        DropArchive(path, x, y);
    else if (CLinkEx::IsSoundFile(path))
        DropSound(path, x, y);
    else if (CLinkEx::IsImageFile(path))
        DropImage(path, x, y);
    else
        DropLinkFile(path, x, y);
}

void CVelmoraView::DropArchive(const CString& path, int x, int y)
{
    if (m_pObjManager->CheckButtonLimit())
        return;
    CAppState& state = AppState();
    CDorrikDlg dialog(this);
    dialog.m_strRootFolder = state.GetRootFolder();
    dialog.m_strChosenArchive = path;
    if (dialog.DoModal() != IDOK || dialog.m_strResult.IsEmpty())
        return;
    // An empty target ends the drop before a link is made. Otherwise the button opens this target
    // and not the dropped archive path itself.
    CString target = ExpandArchiveLink(state, dialog.m_strResult, CString());
    if (target.IsEmpty())
        return;
    ReplaceRootWithCurrentDir(state, target);
    CLink link;
    if (MakeLinkForFile(link, target))
        PlaceLinkButton(link, x, y);
}

void CVelmoraView::DropSound(const CString& path, int x, int y)
{
    CSoundUsingDlg dialog(this);
    if (dialog.DoModal() != IDOK)
        return;
    // The background choice wins over the button and returns on its own. It needs no button, which
    // is why the button limit is checked further down and not before the dialog.
    if (dialog.m_bBackground) {
        if (!m_pPage)
            return;
        CAppState& state = AppState();
        CString sound = path;
        if (!CopyResourceToProject(state, sound))
            return;
        ReplaceRootWithCurrentDir(state, sound);
        m_pPage->SetBackgroundSound(sound, dialog.m_bRepeat);
        Invalidate(TRUE);
        state.SetModified();
        return;
    }
    if (!dialog.m_bButton || m_pObjManager->CheckButtonLimit())
        return;
    CLink link;
    if (MakeLinkForFile(link, path))
        PlaceLinkButton(link, x, y);
}

void CVelmoraView::DropImage(const CString& path, int x, int y)
{
    CAppState& state = AppState();
    CImageUsingDlg dialog(this);
    dialog.SetDropInfo(m_nPageWidth, m_nPageHeight, path);
    if (dialog.DoModal() != IDOK)
        return;
    CLink link;
    // The dialog's choices are tested in this order and the first one set wins. Each branch checks
    // the limit for what it creates; a background creates no object and needs none.
    if (dialog.m_bImageViewer || dialog.m_bHtmlViewer) {
        if (m_pObjManager->CheckButtonLimit())
            return;
        // Both viewers open the picture from the project, named from its root.
        CString file = ExpandLinkPlaceholders(state, path, CString());
        if (file.IsEmpty())
            return;
        ReplaceRootWithCurrentDir(state, file);
        if (dialog.m_bImageViewer)
            CLinkEx::MakeImageViewerLink(file, CString(CLinkEx::kImageViewerDropped), link);
        else
            CLinkEx::MakeCobrinLink(link, file, CString());
        // A link without a program is accepted for the image viewer, but with m_bHtmlViewer set it
        // ends the drop.
        if (link.m_strExeFile.IsEmpty() && dialog.m_bHtmlViewer)
            return;
        PlaceLinkButton(link, x, y);
    } else if (dialog.m_bRegisteredApp) {
        if (m_pObjManager->CheckButtonLimit())
            return;
        if (MakeLinkForFile(link, path))
            PlaceLinkButton(link, x, y);
    } else if (dialog.m_bImageObject) {
        if (m_pObjManager->CheckItemLimit())
            return;
        // The size comes from the picture as the dialog reports it: 640 by 480 dropped at 10, 20
        // gives 10, 20, 650, 500 before snapping.
        CRect rect(x, y, x + dialog.m_nPictureWidth, y + dialog.m_nPictureHeight);
        m_pObjManager->m_Grid.SnapTopLeft(rect);
        CString record;
        // Unlike the insert command, a dropped image starts from a fresh CUIImage record and not
        // from the last image. It does become the template for the next insert.
        CUIImage().WriteRecord(record);
        CString file = path;
        if (!CopyResourceToProject(state, file))
            return;
        SetRecordRect(record, CString(u"POSITION"), rect);
        SetRecordString(record, CString(u"IMAGEFILE"), file);
        if (!m_pObjManager->CreateImage(record))
            return;
        state.m_strLastImageRecord = m_pObjManager->m_strLastImageRecord;
        Invalidate(TRUE);
        state.SetModified();
    } else if (dialog.m_bBackground && m_pPage) {
        CString file = path;
        if (!CopyResourceToProject(state, file))
            return;
        m_pPage->SetBackgroundImage(file);
        if (CDocument* doc = GetDocument())
            doc->UpdateAllViews(nullptr);
        Invalidate(TRUE);
        state.SetModified();
    }
}

void CVelmoraView::DropLinkFile(const CString& path, int x, int y)
{
    if (m_pObjManager->CheckButtonLimit())
        return;
    CLink link;
    // The wizard opens only if no link can be made for the file directly. TakeResult must run
    // before m_link is read.
    if (MakeLinkForFile(link, path)) {
        PlaceLinkButton(link, x, y);
        return;
    }
    CLinkWizard wizard(CString(u"Link-Assistent"), this);
    wizard.m_strStartFolder = m_pPage ? m_pPage->m_strProjectFolder : CString();
    wizard.SetFile(path);
    if (wizard.DoModal() != ID_WIZFINISH)
        return;
    wizard.TakeResult();
    PlaceLinkButton(wizard.m_link, x, y);
}

// Gives the link to the button under the point, or makes a new button there. The limit is checked
// first and so applies in both cases. The caller's link is changed: an empty text is filled from
// the document's name, or the program's if there is no document, and the tooltip is replaced.
bool CVelmoraView::PlaceLinkButton(CLink& link, int x, int y)
{
    Forget();
    if (!m_pObjManager || m_pObjManager->CheckButtonLimit())
        return false;
    if (link.m_strLinkText.IsEmpty())
        GetFileTitlePart(link.m_strDocFile.IsEmpty() ? link.m_strExeFile : link.m_strDocFile, link.m_strLinkText);
    link.m_strTooltip = LoadString(IDS_OPEN_FILE_TOOLTIP);
    const int hit = m_pObjManager->HitTest(CPoint(x, y));
    // HitTest returns a negative number when nothing is hit. An object of another type fails the
    // cast, so the new button is placed on top of it.
    auto* target = hit >= 0 ? dynamic_cast<CUIButton*>(m_pObjManager->GetObject(hit)) : nullptr;
    if (target) {
        target->SetLink(link, link.m_strLinkText);
    } else {
        CString record = NewButtonRecordAt(x, y);
        // The text is set in the record here because the record comes from the button template,
        // which may carry a text of its own.
        SetRecordString(record, CString(u"TEXT"), link.m_strLinkText);
        if (!CreateButtonFromRecord(record, link, false))
            return false;
    }
    Invalidate(TRUE);
    AppState().SetModified();
    return true;
}

/*
 * Lets the user pick a media file, a player and its options, and turns the choice into a settings
 * record and a button link. LoadFromRecord fills the members and checks the stored player paths,
 * the data exchange moves them to and from the controls, and OnOK closes only when the chosen
 * player was found and a file is named. The player type (0 Windows Media Player, 1 and 2 the two
 * Classic programs) steers the enabling, the OK check and the switches alike. The found flags are
 * set on loading and after a successful install, and are not stored.
 */
#include "CMediaPlayerDlg.h"

#include "DialogLanguages.h"

#include "CDownloadDlg.h"
#include "CMediaPlayerAssistantDlg.h"
#include "PropertyDialogHelpers.h"

#include "velmora/model/CLink.h"
#include "velmora/model/RecordText.h"

#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "foundation/Record.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/StringTable.h"

namespace {

using namespace propdlg;
using zumo::ControlKind;
using zumo::DialogTemplate;
using zumo::MakeDialogItem;

// These ids are keys into the string table, so both language tables below must supply a text for
// each of them.
enum : UINT {
    IDS_PLAY_MEDIA = 1353,
    IDS_INSTALL_PLAYER = 1354,
    IDS_NO_MEDIA_FILE = 1355,
};

struct Texts {
    const char* caption;
    const char* file;
    const char* player;
    const char* wmp;
    const char* mpc;
    const char* mpchc;
    const char* assistant;
    const char* installMpc;
    const char* installMpcHc;
    const char* options;
    const char* fullScreen;
    const char* window;
    const char* width;
    const char* height;
    const char* close;
    const char* wmpFullScreen;
    // An initializer_list owns no storage: its array lives as long as the constant it is
    // initialised in. That is why the tables are aggregates at namespace scope.
    std::initializer_list<zumo::StringTableEntry> strings;
};

const Texts kEnglish{
    "Play film or sound",
    "Media file (film or sound)",
    "Player",
    "Windows Media Player",
    "Media Player Classic",
    "Media Player Classic - Home Cinema",
    "Media player \u2013 consultant && decision finder...",
    "Install Media Player Classic...",
    "Install Media Player Classic-Home Cinema...",
    "Options of Media Player Classic",
    "Entire screen",
    "Window size:",
    "Width:",
    "Height:",
    "Close the player after playing",
    "Entire screen (Windows Media Player)",
    {{IDS_PLAY_MEDIA, "Play media file."},
     {IDS_INSTALL_PLAYER, "Please install the player first. \n Please click on the button: \" Install Media Player "
                          "Classic\""},
     {IDS_NO_MEDIA_FILE, "Please specify a media file."}}};

const Texts kGerman{"Film oder Sound abspielen",
                    "Mediendatei (Film oder Sound)",
                    "Player",
                    "Windows Media Player",
                    "Media Player Classic",
                    "Media Player Classic - Home Cinema",
                    "Media-Player \u2013 Berater && Entscheidungshilfe...",
                    "Media Player Classic installieren...",
                    "Media Player Classic-Home Cinema installieren...",
                    "Optionen von Media Player Classic",
                    "Ganzer Bildschirm",
                    "Fenstergröße:",
                    "Breite:",
                    "Höhe:",
                    "Den Player nach dem Abspielen schließen",
                    "Ganzer Bildschirm (Windows Media Player)",
                    {{IDS_PLAY_MEDIA, "Mediendatei abspielen."},
                     {IDS_INSTALL_PLAYER,
                      "Bitte installieren Sie zuerst den Player. \n Bitte klicken Sie auf die Schaltfläche: \" Media "
                      "Player Classic installieren\""},
                     {IDS_NO_MEDIA_FILE, "Bitte geben Sie eine Mediendatei an."}}};

DialogTemplate Description(WORD language, const Texts& t)
{
    DialogTemplate d;
    d.id = IDD_MEDIAPLAYER;
    d.language = language;
    d.caption = t.caption;
    // The style has to be changed before the item is copied into the list below.
    zumo::DialogItem width = NumberField(IDC_MEDIAPLAYER_WIDTH, t.width);
    width.style |= WS_GROUP; // ends the screen radio group
    d.items = {
        Group(IDC_STATIC, t.file,
              {Sized(MakeDialogItem(ControlKind::Edit, IDC_MEDIAPLAYER_FILE), 240),
               Beside(MakeDialogItem(ControlKind::PushButton, IDC_MEDIAPLAYER_BROWSE, "..."))}),
        Group(IDC_STATIC, t.player,
              {MakeDialogItem(ControlKind::RadioButton, IDC_MEDIAPLAYER_WMP, t.wmp, WS_GROUP),
               MakeDialogItem(ControlKind::RadioButton, IDC_MEDIAPLAYER_MPC, t.mpc),
               MakeDialogItem(ControlKind::RadioButton, IDC_MEDIAPLAYER_MPCHC, t.mpchc),
               MakeDialogItem(ControlKind::PushButton, IDC_MEDIAPLAYER_ASSISTANT, t.assistant, WS_GROUP),
               MakeDialogItem(ControlKind::PushButton, IDC_MEDIAPLAYER_INSTALL_MPC, t.installMpc),
               Beside(MakeDialogItem(ControlKind::PushButton, IDC_MEDIAPLAYER_INSTALL_MPCHC, t.installMpcHc))}),
        Group(IDC_STATIC, t.options,
              {MakeDialogItem(ControlKind::RadioButton, IDC_MEDIAPLAYER_FULLSCREEN, t.fullScreen, WS_GROUP),
               MakeDialogItem(ControlKind::RadioButton, IDC_MEDIAPLAYER_WINDOW, t.window), Beside(width),
               Beside(NumberField(IDC_MEDIAPLAYER_HEIGHT, t.height)),
               MakeDialogItem(ControlKind::CheckBox, IDC_MEDIAPLAYER_CLOSE, t.close)}),
        MakeDialogItem(ControlKind::CheckBox, IDC_MEDIAPLAYER_WMP_FULLSCREEN, t.wmpFullScreen),
    };
    d.buttons = OkCancel(language);
    return d;
}

// The controls that follow the choice of a Media Player Classic; 1179 follows Windows Media Player.
constexpr int kClassicControls[] = {IDC_MEDIAPLAYER_FULLSCREEN, IDC_MEDIAPLAYER_WINDOW, IDC_MEDIAPLAYER_WIDTH,
                                    IDC_MEDIAPLAYER_HEIGHT, IDC_MEDIAPLAYER_CLOSE};

} // namespace

void RegisterMediaPlayerDialog()
{
    // The constructor calls this for each dialog object. The static local lets the strings be
    // added only the first time, and they are in place before OnOK or BuildMediaPlayerCommand
    // loads one, since both need a constructed dialog.
    RegisterInBothLanguages<Description>(kEnglish, kGerman);
    static const bool registered = [] {
        zumo::StringTable::Add(LANG_ENGLISH, kEnglish.strings);
        zumo::StringTable::Add(LANG_GERMAN, kGerman.strings);
        return true;
    }();
    (void)registered;
}

CMediaPlayerDlg::CMediaPlayerDlg(CWnd* parent) : CDialogEx(IDD_MEDIAPLAYER, parent)
{
    RegisterMediaPlayerDialog();
    // One handler serves all three player buttons, because UpdateEnabling reads the new choice
    // from the controls itself.
    for (int id : {IDC_MEDIAPLAYER_WMP, IDC_MEDIAPLAYER_MPC, IDC_MEDIAPLAYER_MPCHC})
        MapCommand(id, BN_CLICKED, [this] { UpdateEnabling(); });
    MapCommand(IDC_MEDIAPLAYER_BROWSE, BN_CLICKED, [this] { OnBrowse(); });
    // The assistant only informs, so its result is not used and no member changes.
    MapCommand(IDC_MEDIAPLAYER_ASSISTANT, BN_CLICKED, [this] {
        CMediaPlayerAssistantDlg assistant(this);
        assistant.DoModal();
    });
    MapCommand(IDC_MEDIAPLAYER_INSTALL_MPC, BN_CLICKED, [this] { OnInstall(false); });
    MapCommand(IDC_MEDIAPLAYER_INSTALL_MPCHC, BN_CLICKED, [this] { OnInstall(true); });
}

// A missing key yields its default: Windows Media Player, full screen, 600 by 400, close after
// playing. The media file is no part of the record, so m_strMediaFile stays as it was.
void CMediaPlayerDlg::LoadFromRecord(const CString& record)
{
    m_bMPlayerCFound = false;
    m_bMpcHcFound = false;
    m_strMPlayerC = GetRecordString(record, CString("MPLAYERC"), CString());
    m_strMpcHc = GetRecordString(record, CString("MPC-HC"), CString());
    m_nPlayerType = GetRecordInt(record, CString("MPLAYERTYPE"), 0);
    m_nScreenType = GetRecordInt(record, CString("MPLAYERSCREENTYPE"), 0);
    m_nWidth = GetRecordInt(record, CString("MPLAYERWIDTH"), 600);
    m_nHeight = GetRecordInt(record, CString("MPLAYERHEIGHT"), 400);
    m_bClose = GetRecordBool(record, CString("MPLAYERCLOSE"), true);
    // The paths must be loaded before this check. A stored path that fails it stays in its member,
    // but OnOK then refuses that player until OnInstall supplies a file.
    m_bMPlayerCFound = CDownloadDlg::IsValidPlayerPath(m_strMPlayerC, MediaPlayerClassic().programName);
    m_bMpcHcFound = CDownloadDlg::IsValidPlayerPath(m_strMpcHc, MediaPlayerClassicHomeCinema().programName);
}

// Earlier content of the record is dropped, so it ends up with just these seven keys. Their names
// must match those in LoadFromRecord, or the setting falls back to its default at the next load.
void CMediaPlayerDlg::SaveToRecord(CString& record) const
{
    record.Empty();
    AddRecordString(record, CString("MPLAYERC"), m_strMPlayerC);
    AddRecordString(record, CString("MPC-HC"), m_strMpcHc);
    AddRecordInt(record, CString("MPLAYERTYPE"), m_nPlayerType);
    AddRecordInt(record, CString("MPLAYERSCREENTYPE"), m_nScreenType);
    AddRecordInt(record, CString("MPLAYERWIDTH"), m_nWidth);
    AddRecordInt(record, CString("MPLAYERHEIGHT"), m_nHeight);
    AddRecordBool(record, CString("MPLAYERCLOSE"), m_bClose);
}

// Each switch ends with a blank, so that the pieces can simply be joined. Player 1 with closing
// on, a window of 600 by 400 and the Windows Media Player box off gives "/play /close /fixedsize
// 600,400 ". Player 2 with closing off and full screen gives "/play /fullscreen ".
CString CMediaPlayerDlg::BuildSwitches() const
{
    CString switches;
    if (m_nPlayerType == 1 || m_nPlayerType == 2) {
        switches += "/play ";
        if (m_bClose)
            switches += "/close ";
        if (m_nScreenType == 1)
            switches.AppendFormat("/fixedsize %d,%d ", m_nWidth, m_nHeight);
    }
    if (m_nScreenType == 0 || m_bWmpFullScreen)
        switches += "/fullscreen ";
    return switches;
}

// The rule needs no window, only the two choices. For the width field, player 2 with screen type 1
// gives true, player 2 with screen type 0 gives false, and player 0 gives false whatever the
// screen type.
bool CMediaPlayerDlg::IsControlEnabled(int id, int playerType, int screenType)
{
    const bool classic = playerType != 0;
    if (id == IDC_MEDIAPLAYER_WMP_FULLSCREEN)
        return !classic;
    // This test has to stand before the loop: both size fields are also in kClassicControls, and
    // the loop would enable them for full screen too.
    if (id == IDC_MEDIAPLAYER_WIDTH || id == IDC_MEDIAPLAYER_HEIGHT)
        return classic && screenType == 1;
    for (int control : kClassicControls)
        if (control == id)
            return classic;
    return true;
}

BOOL CMediaPlayerDlg::OnInitDialog()
{
    // The base call comes first because it fills the controls from the members; UpdateEnabling
    // reads them back and would otherwise find them unset.
    CDialogEx::OnInitDialog();
    UpdateEnabling();
    return TRUE;
}

void CMediaPlayerDlg::UpdateEnabling()
{
    // A click changes the radio button but not m_nPlayerType, so the members are refreshed before
    // the rule is applied.
    UpdateData(TRUE);
    for (int id : kClassicControls)
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(IsControlEnabled(id, m_nPlayerType, m_nScreenType));
    // This box follows the opposite rule to the Classic controls and is not in their list, so it
    // is handled by itself.
    if (CWnd* control = GetDlgItem(IDC_MEDIAPLAYER_WMP_FULLSCREEN))
        control->EnableWindow(IsControlEnabled(IDC_MEDIAPLAYER_WMP_FULLSCREEN, m_nPlayerType, m_nScreenType));
}

void CMediaPlayerDlg::OnBrowse()
{
    CFileDialog dialog(TRUE, u"*.*", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, u"All Media Files (*)|*.*||",
                       this);
    if (dialog.DoModal() != IDOK)
        return;
    // The order matters. Reading the controls first keeps what the user has typed elsewhere, such
    // as a new width, since the write below refreshes every field. Setting the path before the
    // read would lose it to the old text of the edit field.
    UpdateData(TRUE);
    m_strMediaFile = dialog.GetPathName();
    UpdateData(FALSE);
}

void CMediaPlayerDlg::OnInstall(bool homeCinema)
{
    // The reference picks the path member of the chosen program, so the code below serves both.
    CString& stored = homeCinema ? m_strMpcHc : m_strMPlayerC;
    CDownloadDlg download(this);
    download.SetParams(stored, homeCinema ? MediaPlayerClassicHomeCinema() : MediaPlayerClassic());
    // Cancelling, an empty path or a file that does not exist leaves both the stored path and its
    // flag as they were.
    if (download.DoModal() != IDOK || download.m_strPath.IsEmpty() || !FileExists(download.m_strPath))
        return;
    stored = download.m_strPath;
    (homeCinema ? m_bMpcHcFound : m_bMPlayerCFound) = true;
}

void CMediaPlayerDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // Player type 0 passes without a check, as no path is kept for Windows Media Player. Each
    // Classic type looks at its own flag: type 2 is refused without m_bMpcHcFound even when the
    // other program was found.
    if ((m_nPlayerType == 1 && !m_bMPlayerCFound) || (m_nPlayerType == 2 && !m_bMpcHcFound)) {
        AfxMessageBox(LoadString(IDS_INSTALL_PLAYER));
        return;
    }
    // The refusals return before EndDialog, so the dialog stays open with the user's input.
    if (m_strMediaFile.IsEmpty()) {
        AfxMessageBox(LoadString(IDS_NO_MEDIA_FILE));
        return;
    }
    EndDialog(IDOK);
}

void CMediaPlayerDlg::DoDataExchange(CDataExchange* dx)
{
    CDialogEx::DoDataExchange(dx);
    DDX_Text(dx, IDC_MEDIAPLAYER_FILE, m_strMediaFile);
    DDX_Text(dx, IDC_MEDIAPLAYER_WIDTH, m_nWidth);
    DDX_Text(dx, IDC_MEDIAPLAYER_HEIGHT, m_nHeight);
    // The radio value is the position within the group that starts at the given id, so the order
    // of the buttons in Description defines what 0, 1 and 2 mean.
    DDX_Radio(dx, IDC_MEDIAPLAYER_WMP, m_nPlayerType);
    DDX_Radio(dx, IDC_MEDIAPLAYER_FULLSCREEN, m_nScreenType);
    ExchangeCheck(dx, IDC_MEDIAPLAYER_CLOSE, m_bClose);
    ExchangeCheck(dx, IDC_MEDIAPLAYER_WMP_FULLSCREEN, m_bWmpFullScreen);
    // This must follow DDX_Text, which would overwrite the cleaned text. It runs on reading only,
    // so a path set by OnBrowse is cleaned at the next read, at the latest in OnOK.
    if (dx->m_bSaveAndValidate)
        RemoveRecordSeparators(m_strMediaFile);
}

// Call this after DoModal has returned IDOK, when the members hold checked input. With the file
// name part "film.avi" the tooltip becomes "Play: film.avi".
void BuildMediaPlayerCommand(const CMediaPlayerDlg& dialog, CLink& link)
{
    // Reset must come first, or it would wipe the values set below.
    link.Reset();
    CString name;
    GetFileNamePart(dialog.m_strMediaFile, name);
    link.SetTextAndTooltip(LoadString(IDS_PLAY_MEDIA), CString("Play: ") + name);
    link.SetFunction(LINK_STARTEXE);
    link.m_strParamFile = dialog.BuildSwitches();
    link.m_strOption = "MEDIAPLAYER";
}

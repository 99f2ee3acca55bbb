/*
 * Links an external media player to the program: it looks for an installed copy, offers the
 * download page and lets the user browse for the executable. SetParams must come before the dialog
 * is shown, as it names the player and starts the first search. FindPlayer works on
 * m_strCurrentPath, and its callers copy a hit to m_strPath, which the dialog shows. Whatever the
 * source of the path, OK accepts it only if IsValidPlayerPath does.
 */
#include "CDownloadDlg.h"

#include "DialogLanguages.h"

#include "PropertyDialogHelpers.h"

#include "velmora/shell/ProductSettings.h"

#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "foundation/StringHelpers.h"
#include "platform/core/FileSystem.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Registry.h"
#include "platform/core/ShellExecute.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/WinMessages.h"

#include <utility>

namespace {

using namespace propdlg;
using zumo::ControlKind;
using zumo::DialogTemplate;
using zumo::MakeDialogItem;

enum : UINT {
    IDS_PLAYER_LINKED = 1338,
    IDS_PLAYER_NOT_FOUND = 1339,
    IDS_PLAYER_NOT_LINKED = 1340,
};

// Longest text, in characters, that FindPlayer keeps from a registry value.
constexpr int kMaxRegistryText = 300;

struct Texts {
    const char* caption;
    const char* heading;
    const char* address;
    const char* folder;
    const char* webPage;
    const char* link;
    const char* browse;
    std::initializer_list<zumo::StringTableEntry> strings;
};

// %NAME% and %URL% are filled in by OnInitDialog, once per text. The doubled ampersand shows as a
// single one on the button, where one alone would mark a shortcut key.
const Texts kEnglish{
    "Software Download",
    "Install and link %NAME%",
    "Download the player from: %URL%",
    "Program file of %NAME%:",
    "Download && Webseite",
    "Link",
    "Browse...",
    {{IDS_PLAYER_LINKED, "The player software is already installed and linked."},
     {IDS_PLAYER_NOT_FOUND, "The software could not be found automatically. \n Please click on the "
                            "\"Browse...\"-button and then select the player."},
     {IDS_PLAYER_NOT_LINKED, "Please click on \"Link\" or \"Browse...\" to link to the player software. \n If "
                             "necessary, the software must be installed first."}}};

const Texts kGerman{
    "Software Download",
    "%NAME% installieren und verknüpfen",
    "Den Player laden Sie hier: %URL%",
    "Programmdatei von %NAME%:",
    "Download && Webseite",
    "Verknüpfen",
    "Durchsuchen...",
    {{IDS_PLAYER_LINKED, "Die Player-Software ist bereits installiert und verknüpft."},
     {IDS_PLAYER_NOT_FOUND, "Die Software konnte nicht automatisch gefunden werden. \n Bitte klicken Sie auf "
                            "\"Durchsuchen...\" und wählen Sie dann den Player."},
     {IDS_PLAYER_NOT_LINKED, "Bitte klicken Sie auf \"Verknüpfen\" oder \"Durchsuchen...\", um die Player-Software "
                             "zu verknüpfen. \n Gegebenenfalls muss die Software zuerst installiert werden."}}};

DialogTemplate Description(WORD language, const Texts& t)
{
    DialogTemplate d;
    d.id = IDD_DOWNLOAD;
    d.language = language;
    d.caption = t.caption;
    d.items = {
        Sized(MakeDialogItem(ControlKind::Static, IDC_DOWNLOAD_HEADING, t.heading), 260),
        Sized(MakeDialogItem(ControlKind::Static, IDC_DOWNLOAD_ADDRESS, t.address), 260),
        MakeDialogItem(ControlKind::PushButton, IDC_DOWNLOAD_WEBPAGE, t.webPage),
        Sized(MakeDialogItem(ControlKind::Static, IDC_DOWNLOAD_FOLDER, t.folder), 260),
        Sized(MakeDialogItem(ControlKind::Edit, IDC_DOWNLOAD_PATH, CString(), ES_READONLY), 260),
        MakeDialogItem(ControlKind::PushButton, IDC_DOWNLOAD_LINK, t.link),
        Beside(MakeDialogItem(ControlKind::PushButton, IDC_DOWNLOAD_BROWSE, t.browse)),
    };
    d.buttons = OkCancel(language);
    return d;
}

// An entry in the SETTINGS section of the profile wins over the built-in default.
CString Setting(const char* key, const CString& defaultValue)
{
    return GetProfileStringW(CString("SETTINGS"), CString(key), defaultValue);
}

} // namespace

// The values follow the field order of DownloadPlayer: program, display name, web page, registry
// key, value name. The web page and the registry key can be replaced through the settings.
DownloadPlayer MediaPlayerClassic()
{
    const CString site = DefaultProductSettings().webSiteEnglish;
    return {CString("mplayerc.exe"), CString("Media Player Classic"),
            Setting("WEBPAGE_MPLAYERC", site + "/players/mplayerc.htm"),
            Setting("REGKEY_MPLAYERC", CString("Software\\Classes\\VirtualStore\\MACHINE\\SOFTWARE\\Wow6432Node\\"
                                               "Media Player Classic")),
            CString("ExePath")};
}

// Here only the web page can be replaced through the settings; the registry key is fixed.
DownloadPlayer MediaPlayerClassicHomeCinema()
{
    const CString site = DefaultProductSettings().webSiteEnglish;
    return {CString("mpc-hc.exe"), CString("Media Player Classic Home Cinema"),
            Setting("WEBPAGE_MPCHC", site + "/players/mpc-hc.htm"), CString("Software\\MPC-HC\\MPC-HC"),
            CString("ExePath")};
}

void RegisterDownloadDialog()
{
    RegisterInBothLanguages<Description>(kEnglish, kGerman);
    static const bool registered = [] {
        zumo::StringTable::Add(LANG_ENGLISH, kEnglish.strings);
        zumo::StringTable::Add(LANG_GERMAN, kGerman.strings);
        return true;
    }();
    (void)registered;
}

CDownloadDlg::CDownloadDlg(CWnd* parent) : CDialogEx(IDD_DOWNLOAD, parent)
{
    RegisterDownloadDialog();
    MapCommand(IDC_DOWNLOAD_WEBPAGE, BN_CLICKED, [this] {
        ShellExecuteW(GetSafeHwnd(), CString("open"), m_strWebPage, CString(), CString(), SW_SHOWNORMAL);
    });
    MapCommand(IDC_DOWNLOAD_LINK, BN_CLICKED, [this] { OnLink(); });
    MapCommand(IDC_DOWNLOAD_BROWSE, BN_CLICKED, [this] { OnBrowse(); });
}

void CDownloadDlg::SetParams(const CString& currentPath, const CString& programName, const CString& displayName,
                             const CString& webPage, const CString& registryKey, const CString& valueName)
{
    m_strCurrentPath = currentPath;
    m_strProgramName = programName;
    m_strDisplayName = displayName;
    m_strWebPage = webPage;
    m_strRegistryKey = registryKey;
    m_strValueName = valueName;
    // The search uses the members set above, so it comes last. It may replace m_strCurrentPath
    // with the path from the registry; without a hit, m_strPath keeps its value.
    if (FindPlayer())
        m_strPath = m_strCurrentPath;
}

void CDownloadDlg::SetParams(const CString& currentPath, const DownloadPlayer& player)
{
    SetParams(currentPath, player.programName, player.displayName, player.webPage, player.registryKey,
              player.valueName);
}

// Tries the current path first and the registry second. Returns true with the path in
// m_strCurrentPath; on failure that member is unchanged.
bool CDownloadDlg::FindPlayer()
{
    if (!m_strCurrentPath.IsEmpty() && FileExists(m_strCurrentPath)) {
        CString path(m_strCurrentPath);
        CString name(m_strDisplayName);
        // MakeUpper changes its string, hence the two copies. The display name must occur after
        // the first character: in C:\Program Files\Media Player Classic\mplayerc.exe it is found
        // at 17. An existing file without the name in its path is not taken, and the search goes
        // on in the registry.
        if (path.MakeUpper().Find(name.MakeUpper()) >= 1)
            return true;
    }
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, m_strRegistryKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    CString value;
    const bool read = RegQueryValueExW(key, m_strValueName, nullptr, value) == ERROR_SUCCESS;
    // The key is closed before the result is tested, so both outcomes release it.
    RegCloseKey(key);
    if (!read)
        return false;
    // The value is taken as it stands, without a look at the disk; OnOK tests the file before it
    // closes the dialog.
    m_strCurrentPath = value.Left(kMaxRegistryText);
    return true;
}

bool CDownloadDlg::IsValidPlayerPath(const CString& path) const
{
    return IsValidPlayerPath(path, m_strProgramName);
}

bool CDownloadDlg::IsValidPlayerPath(const CString& path, const CString& programName)
{
    if (path.IsEmpty() || programName.IsEmpty())
        return false;
    CString upper(path);
    CString program(programName);
    // The program name needs something in front of it: a bare "mpc-hc.exe" is found at 0 and
    // refused, as a path with a folder is expected.
    if (upper.MakeUpper().Find(program.MakeUpper()) < 1)
        return false;
    // Only the program itself may be copied into a project: a regular file of exactly that name.
    CString name;
    GetFileNamePart(path, name);
    // The search above would also accept the name in a folder, as in C:\mpc-hc.exe.old\setup.exe;
    // comparing the last part, without regard to case, rules this out.
    return name.CompareNoCase(programName) == 0 && zumo::fs::IsFile(path);
}

BOOL CDownloadDlg::OnInitDialog()
{
    // The texts of the description hold the placeholders.
    for (auto [id, text] :
         {std::pair{IDC_DOWNLOAD_HEADING, &m_strHeading}, std::pair{IDC_DOWNLOAD_ADDRESS, &m_strAddress},
          std::pair{IDC_DOWNLOAD_FOLDER, &m_strFolder}})
        if (CWnd* control = GetDlgItem(id))
            control->GetWindowText(*text);
    // The texts were taken from the controls and are completed before the base class runs, because
    // its first data exchange writes these members back to the labels. If it ran earlier, the
    // labels would be overwritten with empty texts.
    ReplaceFirst(m_strHeading, CString("%NAME%"), m_strDisplayName);
    ReplaceFirst(m_strFolder, CString("%NAME%"), m_strDisplayName);
    ReplaceFirst(m_strAddress, CString("%URL%"), m_strWebPage);
    CDialogEx::OnInitDialog();
    // Searches again, as the player may have been installed since SetParams. That first exchange
    // is over by now, so the path needs an UpdateData of its own to appear.
    if (FindPlayer()) {
        m_strPath = m_strCurrentPath;
        UpdateData(FALSE);
        EnableLinking(false);
        AfxMessageBox(LoadString(IDS_PLAYER_LINKED));
    }
    return TRUE;
}

void CDownloadDlg::DoDataExchange(CDataExchange* dx)
{
    CDialogEx::DoDataExchange(dx);
    // The three labels are only written. Their texts never come back from the controls, so
    // UpdateData(TRUE) reads nothing but the path.
    if (!dx->m_bSaveAndValidate) {
        DDX_Text(dx, IDC_DOWNLOAD_HEADING, m_strHeading);
        DDX_Text(dx, IDC_DOWNLOAD_ADDRESS, m_strAddress);
        DDX_Text(dx, IDC_DOWNLOAD_FOLDER, m_strFolder);
    }
    DDX_Text(dx, IDC_DOWNLOAD_PATH, m_strPath);
}

void CDownloadDlg::OnLink()
{
    UpdateData(TRUE);
    if (FindPlayer()) {
        m_strPath = m_strCurrentPath;
        EnableLinking(false);
    } else {
        // A failed search also clears the path shown so far, and both buttons stay as they are for
        // another attempt.
        AfxMessageBox(LoadString(IDS_PLAYER_NOT_FOUND));
        m_strPath.Empty();
    }
    UpdateData(FALSE);
}

void CDownloadDlg::OnBrowse()
{
    CFileDialog dialog(TRUE, u"exe", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, u"Executable Files (exe)|*.exe||",
                       this);
    if (dialog.DoModal() != IDOK)
        return;
    const CString path = dialog.GetPathName();
    // A file that is not the expected player is dropped without a message, and the path shown
    // before remains.
    if (!IsValidPlayerPath(path))
        return;
    m_strPath = path;
    // The current path is set too, so that a later FindPlayer starts from the file chosen here.
    m_strCurrentPath = path;
    UpdateData(FALSE);
    EnableLinking(false);
}

void CDownloadDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (IsValidPlayerPath(m_strPath)) {
        EndDialog(IDOK);
        return;
    }
    // A path from the registry may have disabled both buttons although its file is not valid. They
    // are enabled again so that the user can choose another one; the dialog stays open.
    EnableLinking(true);
    AfxMessageBox(LoadString(IDS_PLAYER_NOT_LINKED));
}

// Switches Browse and Link together: off once a player is linked, on when OK has refused the path.
void CDownloadDlg::EnableLinking(bool enable)
{
    for (int id : {IDC_DOWNLOAD_BROWSE, IDC_DOWNLOAD_LINK})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(enable);
}

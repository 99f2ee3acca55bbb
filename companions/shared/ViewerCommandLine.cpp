/*
 * Reads the viewers' command line and turns the window value into a rectangle. IsSwitchArgument
 * decides whether an argument is a flag or a document, ParseParam passes each one to the framework
 * and flags also to ParseFlag, which stores the values in members. CalcWindowRect later fits the
 * WINDOW= text into an area such as those returned by ScreenUsableArea and WorkUsableArea. The
 * viewer kind given at construction decides whether the additional Cobrin names count.
 */
#include "companions/shared/ViewerCommandLine.h"

#include "foundation/FileHelpers.h"
#include "foundation/Record.h"
#include "platform/ui/Screen.h"

namespace viewer {

namespace {

// Names that must begin the upper-cased flag, and names found anywhere in it.
const char* const kStartNames[] = {"NOMENU", "COLOR=", "TEXT=", "TITLE=", "WINDOW=", "FONT=", "ICON=", "PASSWORD="};
// A name listed here or in the neighbouring tables needs its branch in ParseFlag too: these tables
// only make an argument count as a flag, they store nothing.
const char* const kAnywhereNames[] = {"TITLETEXT=", "CLOSEALL=", "MENUBAR="};
const char* const kCobrinStartNames[] = {"CLIENT="};
const char* const kCobrinAnywhereNames[] = {"FILEDELETE=", "SC="};

// A value longer than this turns Cobrin's client sizing on.
constexpr int kClientSizingLength = 8;

bool StartsWith(const CString& text, const char* name)
{
    return text.Left(CString(name).GetLength()) == name;
}

bool Holds(const CString& text, const char* name)
{
    return text.Find(CString(name)) >= 0;
}

// The flag character at a fixed place; 0 when the argument is shorter.
WCHAR CharAt(const CString& text, int position)
{
    return position < text.GetLength() ? text.GetAt(position) : WCHAR(0);
}

// "0" turns the value off, "1" on; any other character leaves it.
void SetFromFlag(bool& value, WCHAR flag)
{
    if (flag == u'0')
        value = false;
    else if (flag == u'1')
        value = true;
}

} // namespace

CMyCommandLineInfo::CMyCommandLineInfo(ViewerKind kind) : m_kind(kind) {}

bool CMyCommandLineInfo::IsSwitchArgument(const CString& argument) const
{
    if (CCommandLineInfo::IsSwitchArgument(argument))
        return true;
    // A lone "/" or "-" has no name after it and is not one of these switches.
    if (argument.GetLength() < 2 || (argument[0] != u'/' && argument[0] != u'-'))
        return false;
    // A path such as /home/u/a.rtf stays a document.
    if (FileExists(argument))
        return false;
    // The switch character is cut off first, so that the start names are compared from the first
    // letter of the name.
    CString upper = argument.Mid(1);
    upper.MakeUpper();
    const auto names = [&](const auto& startNames, const auto& anywhereNames) {
        for (const char* name : startNames)
            if (StartsWith(upper, name))
                return true;
        for (const char* name : anywhereNames)
            if (Holds(upper, name))
                return true;
        return false;
    };
    // For Gaskel the Cobrin names are not tested, so an argument that matches only those is not a
    // switch.
    return names(kStartNames, kAnywhereNames) ||
           (m_kind == ViewerKind::Cobrin && names(kCobrinStartNames, kCobrinAnywhereNames));
}

void CMyCommandLineInfo::ParseParam(const WCHAR* pszParam, BOOL bFlag, BOOL bLast)
{
    m_strCurrentArgument = CString(pszParam);
    if (!bFlag) {
        // The framework records the document in its own letter case: a lower-cased path would name
        // another file on a file system that tells cases apart.
        CCommandLineInfo::ParseParam(m_strCurrentArgument.GetString(), bFlag, bLast);
        m_strDocumentPath = m_strCurrentArgument;
        return;
    }
    // The framework gets a lower-cased copy, while ParseFlag gets the flag as typed, because
    // titles, fonts and passwords must keep their letter case.
    CString lower = m_strCurrentArgument;
    lower.MakeLower();
    CCommandLineInfo::ParseParam(lower.GetString(), bFlag, bLast);
    ParseFlag(m_strCurrentArgument);
}

// Names are matched on the upper-cased copy and values are cut from either text: rest keeps the
// case typed, upperRest does not. The first match wins, so the order of the branches matters when
// a value contains another name: "TITLE=SC=1" stays a title because TITLE= is tested before SC=.
void CMyCommandLineInfo::ParseFlag(const CString& flag)
{
    CString upper = flag;
    upper.MakeUpper();
    const bool cobrin = m_kind == ViewerKind::Cobrin;
    const auto rest = [&](const char* name) { return flag.Mid(CString(name).GetLength()); };
    const auto upperRest = [&](const char* name) { return upper.Mid(CString(name).GetLength()); };

    if (StartsWith(upper, "NOMENU")) {
        m_bMenuBar = false;
    } else if (StartsWith(upper, "COLOR=")) {
        m_strColor = upperRest("COLOR=");
    } else if (StartsWith(upper, "TEXT=")) {
        m_strText = upperRest("TEXT=");
    } else if (StartsWith(upper, "TITLE=")) {
        m_strTitle = rest("TITLE=");
    } else if (cobrin && Holds(upper, "FILEDELETE=")) {
        // The index is the length of the name with its equals sign: "FILEDELETE=" has 11
        // characters, so in "FILEDELETE=0" the flag character is at 11. The fixed indexes in the
        // other branches follow the same rule.
        SetFromFlag(m_bFileDelete, CharAt(flag, 11));
    } else if (Holds(upper, "TITLETEXT=")) {
        SetFromFlag(m_bTitleText, CharAt(flag, 10));
    } else if (cobrin && Holds(upper, "SC=")) {
        SetFromFlag(m_bScrambled, CharAt(flag, 3));
    } else if (StartsWith(upper, "WINDOW=")) {
        m_strWindow = rest("WINDOW=");
    } else if (cobrin && StartsWith(upper, "CLIENT=")) {
        m_strClient = rest("CLIENT=");
        // A value of nine characters turns sizing on, one of eight does not; a later shorter value
        // does not turn it off again.
        if (m_strClient.GetLength() > kClientSizingLength)
            m_bClientSizing = true;
    } else if (StartsWith(upper, "FONT=")) {
        m_strFont = rest("FONT=");
    } else if (StartsWith(upper, "ICON=")) {
        const WCHAR icon = CharAt(flag, 5);
        // Only 1 and 2 are accepted; any other character, or none, keeps the present icon number.
        if (icon == u'1' || icon == u'2')
            m_nIcon = icon - u'0';
    } else if (StartsWith(upper, "PASSWORD=")) {
        m_strPassword = rest("PASSWORD=");
    } else if (Holds(upper, "CLOSEALL=")) {
        // Can only be switched on: "CLOSEALL=0" leaves the value as it was.
        if (CharAt(flag, 9) == u'1')
            m_bCloseAll = true;
    } else if (Holds(upper, "MENUBAR=")) {
        // Writes the same member as NOMENU, so of the two the later argument decides.
        SetFromFlag(m_bMenuBar, CharAt(flag, 8));
    }
}

// Takes the next number off the front of the text: "10,20" returns 10 and leaves "20". An empty
// text gives 0.
int ParseWindowToken(CString& windowText)
{
    if (windowText.IsEmpty())
        return 0;
    const int comma = windowText.Find(u',');
    if (comma > 0) {
        const CString token = windowText.Left(comma);
        windowText = windowText.Mid(comma + 1);
        return ParseLeadingInt(token);
    }
    // Without a comma the text is not consumed, so the last number repeats for further calls:
    // "10,20" read four times gives 10, 20, 20, 20.
    return ParseLeadingInt(windowText);
}

// Fits the rectangle into the area. With 1920 by 1080, the values -1, -1, 800, 600 first become x
// = 1921 and y = 1081, then the overhang moves them to 1120 and 480, so a negative position means
// the right or bottom edge. A negative size means the full width or height.
CRect CalcWindowRect(const CString& windowText, CSize area)
{
    // The empty rectangle is below CViewerFrame's minimum size, so the default placement stays.
    if (windowText.IsEmpty())
        return CRect(0, 0, 0, 0);
    const long long width = area.cx;
    const long long height = area.cy;
    if (windowText == "MAX")
        return CRect(0, 0, area.cx, area.cy);
    CString rest = windowText;
    // Wide enough that no sum of the corrections below can overflow.
    long long x = ParseWindowToken(rest);
    long long y = ParseWindowToken(rest);
    long long w = ParseWindowToken(rest);
    long long h = ParseWindowToken(rest);
    if (x < 0)
        x = width + 1;
    if (y < 0)
        y = height + 1;
    if (w < 0)
        w = width;
    if (h < 0)
        h = height;
    // The size is limited before the position is corrected; otherwise width - w could become
    // negative and push the window off the left edge.
    if (w > width)
        w = width;
    if (h > height)
        h = height;
    if (x + w > width)
        x = width - w;
    if (y + h > height)
        y = height - h;
    return CRect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(x + w), static_cast<int>(y + h));
}

CSize ScreenUsableArea()
{
    const CRect screen = zumo::ScreenRect();
    // Holds 29 pixels back from the height: a screen 1080 high gives 1051.
    return CSize(screen.Width(), screen.Height() - 29);
}

CSize WorkUsableArea()
{
    const CRect work = zumo::ScreenWorkArea();
    // Only the size is returned, not the origin of the work area, so CalcWindowRect counts
    // positions from 0.
    return CSize(work.Width(), work.Height());
}

} // namespace viewer

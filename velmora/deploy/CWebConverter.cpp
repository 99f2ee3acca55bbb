/*
 * Holds what the page writers of the export have in common: the default texts, the insertion of
 * rules and fragments into a page, the class counters and the records for the report. A writer
 * hands its finished text to InsertStyleRules and InsertPageFragment, which add it in front of a
 * marker that stays in the page. Meanwhile created files, link targets and errors collect in
 * member strings, and nothing is written from them until WriteConversionReport joins them into one
 * text, so that call belongs at the end of a run.
 */
#include "CWebConverter.h"

#include "WebText.h"

#include "foundation/PathHelpers.h"
#include "foundation/StringHelpers.h"
#include "foundation/TextFiles.h"
#include "platform/core/PathRules.h"
#include "platform/core/ShellExecute.h"
#include "platform/ui/WinMessages.h"

CWebConverter::CWebConverter()
    : m_strResourceSubFolder("resource"), m_strIndexFileName("index.htm"), m_strDocTarget("DOC"),
      m_strDesktopColor("B9CFE7"), m_strFontDeclaration("font:14px Verdana, sans-serif;"),
      m_strWindowFrameColor("6090d0"), m_strWindowBorderColor("102030"), m_strPageColor("e0e0e0"),
      m_strStartWindowColor("808080")
{
}

CWebConverter::~CWebConverter() = default;

void CWebConverter::InsertStyleRules(CString& pageText, const CString& rules)
{
    // The marker goes back in behind the new rules, so calls stack up in their order: rules A,
    // then rules B, then the marker. Without it the next call would find no place to insert.
    ReplaceFirst(pageText, kStylePlaceholder, rules + kStylePlaceholder);
}

void CWebConverter::InsertPageFragment(CString& pageText, const CString& fragment)
{
    ReplaceFirst(pageText, kPagePlaceholder, fragment + kPagePlaceholder);
}

void CWebConverter::ResetClassCounters()
{
    // Class numbers need to be unique only within one page, because each page carries its own
    // style block. The side page counters are left alone here: their numbers are part of file
    // names, and starting again would let a later side page overwrite an earlier one.
    m_nImage = m_nText = m_nGroupBox = 0;
    m_nButWin = m_nButColor = m_nButBmp = m_nButImage = 0;
    m_nButColorFrCol = m_nButColorFrFocus = m_nButColorGrad = m_nButTranspd = m_nButHypertext = 0;
}

void CWebConverter::ColorToHex(COLORREF color, CString& text)
{
    // A COLORREF keeps red in its lowest byte, so printing it as one number would swap red and
    // blue. RGB(96, 144, 208) becomes "6090D0".
    text.Format("%02X%02X%02X", GetRValue(color), GetGValue(color), GetBValue(color));
}

namespace {

// Whether the "|"-ended list holds the item.
bool ListHolds(const CString& list, const CString& item)
{
    // The separator put in front lets the first item match like the others, and only whole items
    // count: "a.htm|ab.htm|" does not hold "b.htm".
    return (CString("|") + list).Find(CString("|") + item + "|") >= 0;
}

void AppendOnce(CString& list, const CString& item)
{
    if (!ListHolds(list, item))
        list += item + "|";
}

// Each item of the list up to its first empty one, as "  item\n"; paths shown with "/".
void AppendListItems(CString& text, CString list, bool paths = false)
{
    // The list is a copy, so taking it apart leaves the member lists intact.
    while (!list.IsEmpty()) {
        CString item;
        SplitAtSeparator(item, list, CString("|"));
        if (item.IsEmpty())
            break;
        text += CString("  ") + (paths ? zumo::path::ToSlashes(item) : item) + "\n";
    }
}

} // namespace

void CWebConverter::AddCreatedFile(const CString& path)
{
    m_strCreatedFiles += path + "|";
}

void CWebConverter::ClassifyLinkedFile(const CString& target)
{
    // The two records are independent: "files/setup.exe" lands in both the problematic and the
    // copied links, "files/manual.pdf" only in the copied ones. A web address is not checked for
    // its extension.
    CString extension;
    GetFileExtension(target, extension);
    extension.MakeLower();
    const bool web = IsHttpUrl(target);
    if (!web && !ExtensionInList(extension, kBrowserExtensions))
        AddProblematicFile(target);
    if (web)
        AppendOnce(m_strWebLinks, target);
    else if (StartsWithNoCase(target, CString("files/")))
        AppendOnce(m_strCopiedLinks, target);
    else
        AppendOnce(m_strOtherLinks, target);
}

void CWebConverter::AddProblematicFile(const CString& target)
{
    AppendOnce(m_strProblematicLinks, target);
}

void CWebConverter::AddError(int kind, const CString& path, const CString& text)
{
    CString line;
    // An empty path or text drops out together with its comma, so kind 6 with only a text gives "
    // 6, text".
    line.Format("  %d", kind);
    if (!path.IsEmpty())
        line += CString(", ") + zumo::path::ToSlashes(path);
    if (!text.IsEmpty())
        line += CString(", ") + text;
    m_strErrorLines += line + "\n";
}

void CWebConverter::WriteConversionReport(const CString& folder)
{
    CString text("Conversion Report\n=================\n\n");
    text += "Created files:\n--------------\n";
    AppendListItems(text, m_strCreatedFiles, true);
    text += " \nLinked files:\n-------------\n";
    AppendListItems(text, m_strCopiedLinks);
    AppendListItems(text, m_strOtherLinks);
    text += " \nLinked web files:\n-----------------\n";
    AppendListItems(text, m_strWebLinks);
    text += " \nProblematic linked files:\n-------------------------\n";
    AppendListItems(text, m_strProblematicLinks);
    text += " \nErrors:\n-------\n";
    text += m_strErrorLines;
    text += "\n\n";

    CString path;
    BuildPath(folder, CString("WebFilesReport.txt"), path);
    if (WriteTextFile(path, text))
        ShellExecuteW(nullptr, CString("open"), path, CString(), CString(), SW_SHOWNORMAL);
}

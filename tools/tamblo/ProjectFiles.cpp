/*
 * Writes the two files of a new project from the four chosen sets. WriteProjectFiles first writes
 * the list of resource paths, then copies the page template, reads the copy back, puts the chosen
 * names in and writes it again in place. The page is changed as one text in memory; only the keys
 * for a three-state button go directly into the finished file.
 */
#include "tools/tamblo/ProjectFiles.h"

#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "foundation/StringHelpers.h"
#include "foundation/TextFiles.h"
#include "platform/core/PrivateProfile.h"

namespace tamblo {

namespace {

const CMenuResource& Background(const ResourceSets& sets)
{
    return sets[0];
}
const CMenuResource& TitleBar(const ResourceSets& sets)
{
    return sets[1];
}
const CMenuResource& MenuBar(const ResourceSets& sets)
{
    return sets[2];
}
const CMenuResource& Button(const ResourceSets& sets)
{
    return sets[3];
}

CString NameOf(const CString& path)
{
    CString name;
    GetFileNamePart(path, name);
    return name;
}

} // namespace

CString BuildResourceFilesText(const ResourceSets& sets)
{
    CString list;
    for (const CMenuResource& set : sets)
        set.GetFileList(list);
    CString text(u"ENCODING=UNICODE\n[APPLICATION]\nNAME=ZUMO-Vandora\nAPP=Tamblo\n[FILES]\n");
    int count = 0;
    // Numbers start at 0 and the count follows the last one: three paths give FILE-000 to FILE-002
    // and FILECNT=3.
    while (!list.IsEmpty()) {
        CString path;
        SplitAtSeparator(path, list, CString(u"|"));
        text += CString::Formatted("FILE-%03d=%s\n", count, path);
        ++count;
    }
    text += CString::Formatted("FILECNT=%d\n", count);
    text += CString(u"[STARTMENU]\nFILE=") + kStartPageName + "\n";
    return text;
}

void ApplyPageReplacements(CString& page, const ResourceSets& sets)
{
    if (!Background(sets).m_strImage.IsEmpty())
        ReplaceFirst(page, CString(u"%BACKGROUND-IMAGEFILE%"), NameOf(Background(sets).m_strImage));
    const CMenuResource& titleBar = TitleBar(sets);
    // Image and close button go in together: a title bar with only one of them leaves all four
    // texts as they are.
    if (!titleBar.m_strImage.IsEmpty() && !titleBar.m_strButton.IsEmpty()) {
        ReplaceFirst(page, CString(u"%TITLEBAR-IMAGEFILE%"), NameOf(titleBar.m_strImage));
        ReplaceFirst(page, CString(u"IMAGE-TITLEBAR"), CString(u"IMAGE-000"));
        // Has to come before the next replacement, because the placeholder itself contains
        // BUTTON-CLOSE and would be broken by it.
        ReplaceFirst(page, CString(u"%BUTTON-CLOSE-IMAGEFILE%"), NameOf(titleBar.m_strButton));
        ReplaceFirst(page, CString(u"BUTTON-CLOSE"), CString(u"BUTTON-000"));
    }
    const CMenuResource& menuBar = MenuBar(sets);
    if (!menuBar.m_strImage.IsEmpty()) {
        ReplaceFirst(page, CString(u"%MENUBAR-IMAGEFILE%"), NameOf(menuBar.m_strImage));
        ReplaceFirst(page, CString(u"IMAGE-MENUBAR"), CString(u"IMAGE-001"));
    }
    const CMenuResource& button = Button(sets);
    if (!button.m_strImage.IsEmpty()) {
        ReplaceAll(page, CString(u"%BUTTON-IMAGEFILE%"), NameOf(button.m_strImage));
        // A section such as [BUT-001] becomes [BUTTON-001], the name under which WriteProjectFiles
        // later sets TYPE.
        ReplaceAll(page, CString(u"[BUT-00"), CString(u"[BUTTON-00"));
    } else {
        ReplaceFirst(page, CString(u"%CURRENTDIR%\\RESOURCE\\%BUTTON-IMAGEFILE%"), CString());
    }
    // The item text goes in last, so the replacements above do not touch anything inside it; an
    // empty text leaves [END] standing.
    if (!menuBar.m_strImage.IsEmpty()) {
        CString items;
        if (!menuBar.m_strItemFile.IsEmpty())
            ReadUnicodeTextFile(menuBar.m_strItemFile, items);
        if (!items.IsEmpty())
            ReplaceFirst(page, CString(u"[END]"), items);
    }
}

bool IsThreeStateButton(const ResourceSets& sets)
{
    const CString& image = Button(sets).m_strImage;
    return !image.IsEmpty() && NameOf(image).Left(5) == "bt_3s";
}

bool WriteProjectFiles(const CString& exchangeFolder, const CString& templateFolder, const ResourceSets& sets)
{
    if (exchangeFolder.IsEmpty() || !FileExists(exchangeFolder))
        return false;
    CString listPath;
    BuildPath(exchangeFolder, CString(kResourceFilesName), listPath);
    const bool listWritten = WriteUnicodeTextFile(listPath, BuildResourceFilesText(sets));

    CString source;
    BuildPath(templateFolder + "\\ProjectFiles", CString(kStartPageName), source);
    CString page;
    BuildPath(exchangeFolder, CString(kStartPageName), page);
    // An empty template folder is refused before the copy, as the source path would then begin at
    // the root of the drive.
    if (templateFolder.IsEmpty() || !CopyFileOver(source, page))
        return false;
    CString text;
    ReadUnicodeTextFile(page, text);
    ApplyPageReplacements(text, sets);
    // The reader ends every line with CR LF and the writer turns each LF into CR LF.
    ReplaceAll(text, CString(u"\r\n"), CString(u"\n"));
    if (!WriteUnicodeTextFile(page, text))
        return false;
    // Runs after the page is written, since writing the whole text afterwards would drop these
    // keys.
    if (IsThreeStateButton(sets)) {
        for (int i = 1; i <= 6; ++i)
            WritePrivateProfileStringW(CString::Formatted("BUTTON-%03d", i), CString(u"TYPE"), CString(u"BITMAP"),
                                       page);
    }
    // The page is written by now, so the result hangs on the list file alone.
    return listWritten;
}

} // namespace tamblo

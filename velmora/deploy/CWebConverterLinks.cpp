// The web export's link targets: anchor attributes for a button's link, the copies of linked files
// under web file names, and the side pages for pictures, text documents and message boxes.
#include "CWebConverter.h"

#include "WebText.h"

#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "foundation/StringHelpers.h"
#include "foundation/TextFiles.h"
#include "velmora/model/CUIButton.h"
#include "velmora/shell/CAppState.h"
#include "velmora/shell/LinkPlaceholders.h"

namespace {

// The result is lower-cased because the extension lists it is compared with are written in lower
// case, so "NOTES.TXT" still matches "txt".
CString LowerExtension(const CString& path)
{
    CString extension;
    GetFileExtension(path, extension);
    extension.MakeLower();
    return extension;
}

// The name after the last "/" of an address.
CString AddressFileName(const CString& address)
{
    CString name;
    GetUrlFileName(address, name);
    return name;
}

CString TitleOf(const CString& path)
{
    CString title;
    GetFileTitlePart(path, title);
    return title;
}

// Both values go in as given, so a caller that holds raw text, such as a web address, passes it
// through HtmlAttribute first.
CString TargetAttributes(const CString& href, const CString& target)
{
    return CString::Formatted("href=\"%s\" target=\"%s\"", href, target);
}

} // namespace

// Chooses the attributes by the kind of link, makes the copy or side page that kind needs on the
// way, and puts the result in place of "_HREF_" in the button's fragment. Without a button the
// fragment keeps its placeholder.
void CWebConverter::BuildHref(CUIButton* button, CString& fragment)
{
    if (!button)
        return;
    const CLink& link = button->m_Link;
    const int function = link.GetFunction();
    CString attributes("href=\"#\" target=\"_blank\"");

    switch (function) {
    case LINK_SUBMENU: {
        CString pageFile;
        CString lower = link.m_strDocFile;
        lower.MakeLower();
        // These names must agree with the ones WriteMenuPage gives its files: the start page is
        // index.htm, and "Info.menu" becomes "info.htm", lower-cased on both sides.
        if (lower == "start.menu") {
            pageFile = "index.htm";
        } else {
            pageFile = TitleOf(lower) + ".htm";
        }
        // Menu pages replace one another in the same window, while the side pages go to
        // m_strDocTarget.
        attributes = TargetAttributes(HtmlAttribute(pageFile), CString("_self"));
        ClassifyLinkedFile(pageFile);
        break;
    }
    case LINK_OPENDOC: {
        const CString& doc = link.m_strDocFile;
        // A web address is linked as it stands; anything else is taken as a file and has to be
        // copied into the export first.
        if (doc.Left(7) == "http://" || doc.Left(8) == "https://") {
            attributes = TargetAttributes(HtmlAttribute(doc), m_strDocTarget);
            ClassifyLinkedFile(doc);
            break;
        }
        CString address;
        if (!CopyToFilesFolder(doc, m_strMenuFolder, address)) {
            // An anchor without href is not a link, so a button whose file could not be copied
            // leads nowhere.
            attributes.Empty();
            break;
        }
        const CString extension = LowerExtension(doc);
        if (ExtensionInList(extension, "txt")) {
            CString pageName;
            WriteDocumentViewPage(button, pageName);
            attributes = TargetAttributes(pageName, m_strDocTarget);
            // WriteDocumentViewPage classifies the copied text file but not its page, so that is
            // done here. WriteImageViewPage classifies both itself, which is why the picture
            // branch below has no such call.
            ClassifyLinkedFile(pageName);
        } else if (ExtensionInList(extension, "htm,html,pdf")) {
            attributes = TargetAttributes(address, m_strDocTarget);
            ClassifyLinkedFile(address);
        } else if (ExtensionInList(extension, "jpg,gif,png,ico")) {
            CString pageName;
            WriteImageViewPage(button, pageName);
            attributes = TargetAttributes(pageName, m_strDocTarget);
        } else {
            attributes = CString::Formatted("href=\"%s\"", address);
            ClassifyLinkedFile(address);
        }
        break;
    }
    case LINK_STARTEXE: {
        CString address;
        if (CopyToFilesFolder(link.m_strExeFile, m_strMenuFolder, address)) {
            attributes = CString::Formatted("href=\"%s\"", address);
            ClassifyLinkedFile(address);
        } else {
            attributes.Empty();
        }
        break;
    }
    case LINK_EMAIL: {
        CString query;
        if (!link.m_strParamFile.IsEmpty()) {
            // The first "|" parts subject from body, and the replacements work on the raw text,
            // before HtmlAttribute sees it. "Hi there|Line one" gives
            // "?subject=Hi%20there&body=Line%20one"; a BR tag or a line end in the body becomes
            // its percent code.
            query = CString("?subject=") + link.m_strParamFile;
            ReplaceFirst(query, CString("|"), CString("&body="));
            ReplaceAll(query, CString(" "), CString("%20"));
            ReplaceAll(query, CString("\r"), CString("%0D"));
            ReplaceAll(query, CString("\n"), CString("%0A"));
            ReplaceAll(query, CString("<BR>"), CString("%0D%0A"));
        }
        attributes = CString("href=\"mailto:") + HtmlAttribute(link.m_strDocFile + query) + "\"";
        break;
    }
    case LINK_IMAGE_VIEWER: {
        CString pageName;
        WriteImageViewPage(button, pageName);
        attributes = TargetAttributes(pageName, m_strDocTarget);
        break;
    }
    case LINK_MESSAGEBOX: {
        CString pageName;
        WriteMessageBoxPage(button, pageName);
        attributes = TargetAttributes(pageName, m_strDocTarget);
        break;
    }
    default:
        break;
    }
    // LINK_EXIT takes the default branch above, so its closing script is set here, over the "#"
    // default.
    if (function == LINK_EXIT)
        attributes = CString::Formatted("href=\"%s\" onClick=\"self.close()\"", "#");
    ReplaceFirst(fragment, CString("_HREF_"), attributes);
}

void CWebConverter::WriteImageViewPage(CUIButton* button, CString& pageName)
{
    if (!button)
        return;
    CString address;
    // The copy is requested here even though LINK_OPENDOC has already made one, because
    // LINK_IMAGE_VIEWER comes here with nothing copied yet.
    if (!CopyToFilesFolder(button->m_Link.m_strDocFile, m_strMenuFolder, address))
        return;
    ++m_nImageViewCounter;
    const CString fileName = AddressFileName(address);
    const CString fileTitle = TitleOf(fileName);
    // The counter keeps pages apart whose pictures share a title: counting from 0, photo.jpg and
    // photo.png give photo_1.htm and photo_2.htm.
    CString name = CString::Formatted("%s_%d.htm", fileTitle, m_nImageViewCounter);
    MakeWebFileName(name);
    // Handed out after MakeWebFileName, so that the link and the file written below carry the same
    // name.
    pageName = name;

    CString text;
    if (!LoadTemplate(CString(kImageViewTemplate), text))
        return;
    ReplaceFirst(text, CString("_TITLE_"), fileTitle);
    ReplaceFirst(text, CString("_DESKTOPCOLOR_"), m_strDesktopColor);
    ReplaceAll(text, CString("_HREF_"), CString("#"));
    ReplaceAll(text, CString("_TARGET_"), CString("_parent"));
    ReplaceFirst(text, CString("_IMAGEFILE_"), address);
    ReplaceFirst(text, CString("_ALT_"), fileTitle);
    ReplaceFirst(text, CString("<!--_WINTITLE_-->"), HtmlText(m_strMenuTitle) + " - " + fileName);

    CString path;
    // The page lies in the menu folder beside the menu pages, so its bare name is enough as link
    // address.
    BuildPath(m_strMenuFolder, name, path);
    if (!WritePageFile(text, path))
        return;
    AddCreatedFile(path);
    ClassifyLinkedFile(name);
    ClassifyLinkedFile(address);
}

void CWebConverter::WriteDocumentViewPage(CUIButton* button, CString& pageName)
{
    pageName.Empty();
    if (!button)
        return;
    const CString& doc = button->m_Link.m_strDocFile;
    CString address;
    if (!CopyToFilesFolder(doc, m_strMenuFolder, address))
        return;
    const CString fileName = AddressFileName(address);
    const CString windowTitle = HtmlText(m_strMenuTitle) + " - " + fileName;
    // For other types pageName stays empty and no number is used up.
    if (LowerExtension(doc) != "txt")
        return;

    CString docPath = doc;
    // The text is read from the original document, whose path has to be resolved for that; the
    // copy serves as the address put into the page.
    ResolveCurrentDirPath(AppState(), docPath);
    CString content;
    ReadTextFile(docPath, content);
    // The pre element keeps the document's line breaks and blanks, and HtmlText makes its angle
    // brackets show as characters instead of acting as markup.
    const CString wrapped = CString::Formatted("<pre>\n%s\n</pre>", HtmlText(content));

    ++m_nDocViewCounter;
    const CString name = CString::Formatted("%s_%d.htm", TitleOf(fileName), m_nDocViewCounter);
    pageName = name;

    CString text;
    if (!LoadTemplate(CString(kDocumentViewTemplate), text))
        return;
    InsertMetaTags(text);
    ReplaceFirst(text, CString("_TITLE_"), fileName);
    ReplaceAll(text, CString("_HREF_"), CString("#"));
    ReplaceAll(text, CString("_TARGET_"), CString("_parent"));
    ReplaceFirst(text, CString("_IMAGEFILE_"), address);
    ReplaceFirst(text, CString("_ALT_"), fileName);
    // The document goes in after the short placeholders are filled, so a text that itself contains
    // "_TITLE_" or "_HREF_" is shown unchanged.
    ReplaceFirst(text, CString("<!--_CONTENT_-->"), wrapped);
    ReplaceFirst(text, CString("<!--_WINTITLE_-->"), windowTitle);

    CString path;
    BuildPath(m_strMenuFolder, name, path);
    if (!WritePageFile(text, path))
        return;
    AddCreatedFile(path);
    ClassifyLinkedFile(address);
}

void CWebConverter::WriteMessageBoxPage(CUIButton* button, CString& pageName)
{
    if (!button)
        return;
    ++m_nMessageBoxCounter;
    const CString name = CString::Formatted("messagebox_%d.htm", m_nMessageBoxCounter);
    pageName = name;
    // The message is markup: a "<BR>" in it breaks its line.
    const CString message = button->m_Link.m_strParamFile;

    CString text;
    if (!LoadTemplate(CString(kMessageBoxTemplate), text))
        return;
    ReplaceAll(text, CString("_TITLE_"), HtmlText(m_strMenuTitle));
    ReplaceFirst(text, CString("_DESKTOPCOLOR_"), m_strDesktopColor);
    ReplaceAll(text, CString("_HREF_"), CString("#"));
    ReplaceAll(text, CString("_TARGET_"), CString("_parent"));
    // Filled last, so that placeholder names occurring in the message are not replaced by the
    // calls above.
    ReplaceAll(text, CString("_MESSAGE_"), message);

    CString path;
    BuildPath(m_strMenuFolder, name, path);
    if (!WritePageFile(text, path))
        return;
    AddCreatedFile(path);
}

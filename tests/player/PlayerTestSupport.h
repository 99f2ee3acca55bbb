// Menus for the player's tests, written with the model's own code: page files as the authoring
// program saves them, MENU.DAT as the compiler packs it, and the program resource that embeds it.
#pragma once

#include "velmora/model/CMenuDoc.h"
#include "velmora/model/CMenuPage.h"

#include "foundation/CFileArchive.h"
#include "foundation/FileHelpers.h"
#include "foundation/Record.h"
#include "platform/core/CString.h"
#include "platform/core/Resource.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace player_test {

// Records are written with "|" for the record separator.
inline CString Rec(const char16_t* text)
{
    CString record(text);
    ReplaceChar(record, u'|', RECORD_SEPARATOR);
    return record;
}

struct PageContent {
    CString name; // empty: the start page
    CString title;
    int width = 400;
    int height = 300;
    COLORREF background = RGB(30, 60, 90);
    bool frameless = false;
    CString backgroundPicture;    // a file name inside RESOURCE, written by WriteMenu
    std::vector<CString> buttons; // button records
    // List box buttons: the list record and the button record.
    std::vector<std::pair<CString, CString>> listButtons;
    // Popup menu buttons: the button record and the items text.
    std::vector<std::pair<CString, CString>> popupButtons;
    CString iconFile;     // a file name inside RESOURCE (a 16 x 16 icon file, written by WriteMenu)
    CString tooltip;      // the record of the page's tooltip area, when it has one
    CString access;       // the access record of the page
    bool desktop = false; // the start page's desktop cover
    COLORREF desktopColor = RGB(224, 224, 224);
    CString splashPicture; // a file name inside RESOURCE (a 40 x 30 picture, written by WriteMenu)
    bool autoClose = false;
    int duration = 5;
    CString sound; // the background sound file's name inside RESOURCE (the caller writes the file)
};

// Writes root\RESOURCE with the pages (the first one is the start page) and, for every page with a
// background picture, a 2 x 2 picture of that name.
inline void WriteMenu(const CString& root, const std::vector<PageContent>& pages)
{
    QDir().mkpath(root.toQString() + "/RESOURCE");
    CMenuDoc doc;
    doc.SetProject(CString("ZUMO-Vandora-V1"), CString("021500"), CString("ENGLISH"), CString("RESOURCE"));
    ASSERT_TRUE(doc.CreateStartPage(root));
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const PageContent& content = pages[i];
        CMenuPage* page = i == 0 ? &doc.m_MainPage : doc.AddSubmenu(root, content.name, CString());
        ASSERT_NE(page, nullptr);
        page->m_strTitle = content.title;
        page->m_nWidth = content.width;
        page->m_nHeight = content.height;
        page->m_crBgColor = content.background;
        page->m_bFrameless = content.frameless;
        if (!content.backgroundPicture.IsEmpty()) {
            QImage picture = zumo::test::Canvas(2, 2, qRgb(200, 10, 10));
            picture.setPixel(1, 1, qRgb(10, 200, 10));
            const CString file = root + "\\RESOURCE\\" + content.backgroundPicture;
            zumo::test::WriteAll(QString(root.toQString() + "/RESOURCE/" + content.backgroundPicture.toQString()),
                                 zumo::test::Encoded(picture, "PNG"));
            page->SetBackgroundImage(file);
        }
        if (!content.sound.IsEmpty())
            page->SetBackgroundSound(root + "\\RESOURCE\\" + content.sound, true);
        if (!content.iconFile.IsEmpty()) {
            zumo::test::WriteAll(QString(root.toQString() + "/RESOURCE/" + content.iconFile.toQString()),
                                 zumo::test::Encoded(zumo::test::Canvas(16, 16, qRgb(250, 120, 0)), "ICO"));
            page->m_strIconFile = root + "\\RESOURCE\\" + content.iconFile;
        }
        page->m_bDesktopEnable = content.desktop;
        page->m_crDesktopBgColor = content.desktopColor;
        if (!content.splashPicture.IsEmpty()) {
            zumo::test::WriteAll(QString(root.toQString() + "/RESOURCE/" + content.splashPicture.toQString()),
                                 zumo::test::Encoded(zumo::test::Canvas(40, 30, qRgb(1, 2, 3)), "PNG"));
            page->m_bSplashEnable = true;
            page->m_strSplashImageFile = root + "\\RESOURCE\\" + content.splashPicture;
            page->m_bAutoClose = content.autoClose;
            page->m_nDuration = content.duration;
        }
        CObjManager& objects = page->m_ObjManager;
        objects.m_rectBounds = CRect(0, 0, content.width, content.height);
        objects.m_strProjectFolder = root;
        objects.m_bObjectsLoaded = true;
        for (const CString& button : content.buttons) {
            ASSERT_NE(objects.CreateButton(button), nullptr);
        }
        for (const auto& [list, button] : content.listButtons) {
            ASSERT_NE(objects.CreateListboxButton(list, button), nullptr);
        }
        for (const auto& [button, items] : content.popupButtons) {
            ASSERT_NE(objects.CreatePopupMenuButton(button, items), nullptr);
        }
        if (!content.access.IsEmpty())
            objects.m_AccessControl.ReadRecord(content.access);
        if (!content.tooltip.IsEmpty()) {
            ASSERT_NE(objects.CreateTooltip(content.tooltip), nullptr);
        }
    }
    ASSERT_TRUE(doc.SaveAll());
}

// Packs every file of root\RESOURCE into RESOURCE\MENU.DAT under its lower-case name, as the compiler
// does, and removes the packed files.
inline void CompileMenu(const CString& root)
{
    const QString folder = root.toQString() + "/RESOURCE";
    CFileArchive archive;
    archive.SetBaseFolder(CString(folder));
    const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    for (const QString& file : files) {
        ASSERT_TRUE(archive.AddFile(CString(folder + "/" + file.toLower())));
    }
    ASSERT_TRUE(archive.Save(CString(folder + "/MENU.DAT")));
    for (const QString& file : files)
        QFile::remove(folder + "/" + file);
}

// A program file at the path whose resource PROJECTFILE/FILE_1 holds the bytes.
inline void EmbedMenu(const CString& programPath, const QByteArray& bytes)
{
    if (!QFile::exists(programPath.toQString()))
        zumo::test::WriteAll(programPath.toQString(), QByteArray("\x7f"
                                                                 "ELF program image",
                                                                 18));
    HANDLE update = BeginUpdateResourceW(programPath, FALSE);
    ASSERT_NE(update, nullptr);
    ASSERT_TRUE(UpdateResourceW(update, ResourceId("PROJECTFILE"), ResourceId("FILE_1"), 0, bytes.constData(),
                                static_cast<DWORD>(bytes.size())));
    ASSERT_TRUE(EndUpdateResourceW(update, FALSE));
}

} // namespace player_test

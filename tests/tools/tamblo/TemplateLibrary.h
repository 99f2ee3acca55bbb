// A small template library for the template browser's tests: one resource per kind, made in a
// test's folder, with its thumbnails, descriptions and page template.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/PrivateProfile.h"

#include "foundation/TextFiles.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QString>

namespace tamblo::test {

// The page template: every placeholder the browser replaces, some of them twice.
inline const char* const kPageTemplate = "[PAGE]\n"
                                         "BACKGROUND=%BACKGROUND-IMAGEFILE%\n"
                                         "AGAIN=%BACKGROUND-IMAGEFILE%\n"
                                         "[IMAGE-TITLEBAR]\n"
                                         "FILE=%TITLEBAR-IMAGEFILE%\n"
                                         "[BUTTON-CLOSE]\n"
                                         "FILE=%BUTTON-CLOSE-IMAGEFILE%\n"
                                         "[IMAGE-MENUBAR]\n"
                                         "FILE=%MENUBAR-IMAGEFILE%\n"
                                         "[BUT-001]\n"
                                         "FILE=%CURRENTDIR%\\RESOURCE\\%BUTTON-IMAGEFILE%\n"
                                         "[BUT-002]\n"
                                         "FILE=%CURRENTDIR%\\RESOURCE\\%BUTTON-IMAGEFILE%\n"
                                         "[END]\n";

// Makes a picture of one plain colour and returns whether it was written. The folder is created
// first because QImage::save does not create missing folders.
inline bool SaveImage(const QString& path, int width, int height, QColor color)
{
    QDir().mkpath(QFileInfo(path).path());
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    const QString suffix = QFileInfo(path).suffix().toUpper();
    // The extension picks the format: "bg1.bmp" is saved as "BMP", and a name without an extension
    // falls back to it too. The temporary byte array lives until the end of the full expression,
    // so the pointer stays valid during save.
    return image.save(path, suffix.isEmpty() ? "BMP" : suffix.toLatin1().constData());
}

// Writes [RESOURCE] key=value entries as the private-profile functions write them.
inline void WriteDescription(const QString& path, std::initializer_list<std::pair<const char*, const char*>> entries)
{
    // As in Windows, the private-profile call can create the file but not the folder, so the
    // folder must come first.
    QDir().mkpath(QFileInfo(path).path());
    // The entries are written one call at a time in list order, so a key given twice ends with its
    // last value.
    for (const auto& [key, value] : entries)
        WritePrivateProfileStringW(CString(u"RESOURCE"), CString(key), CString(value), CString(path));
}

// <root>/Background bg1.bmp, Titlebar tb1.bmp (close button close1.bmp), Menubar mb1.bmp (items
// mb1items.txt), Button <buttonName>, each with its thumbnail; ProjectFiles/Templ.ini.
inline void MakeTemplateLibrary(const QString& root, const QString& buttonName = QStringLiteral("bt_3s_blue.bmp"))
{
    // Each kind has one colour, shared by the picture and its thumbnail. This thumbnail is a
    // quarter of the size: 600 x 450 gives 150 x 112, the half pixel dropped.
    SaveImage(root + "/Background/bg1.bmp", 600, 450, QColor(0, 0, 200));
    SaveImage(root + "/Background/Thumbnail/bg1_tn.bmp", 150, 112, QColor(0, 0, 200));
    // The bar thumbnails are cut to a quarter of the width but keep the full height, here 30.
    SaveImage(root + "/Titlebar/tb1.bmp", 600, 30, QColor(0, 150, 0));
    SaveImage(root + "/Titlebar/Thumbnail/tb1_tn.bmp", 150, 30, QColor(0, 150, 0));
    SaveImage(root + "/Titlebar/Data/close1.bmp", 30, 30, QColor(200, 0, 0));
    // The description has the base name of its picture, tb1, and refers to the thumbnail and the
    // close button by bare file names.
    WriteDescription(root + "/Titlebar/Data/tb1.ini", {{"THUMB", "tb1_tn.bmp"}, {"BUTTON", "close1.bmp"}});
    SaveImage(root + "/Menubar/mb1.bmp", 600, 26, QColor(200, 200, 0));
    SaveImage(root + "/Menubar/Thumbnail/mb1_tn.bmp", 150, 26, QColor(200, 200, 0));
    // The item file is written before the description, so WriteDescription cannot be relied on to
    // have made the Data folder yet.
    QDir().mkpath(root + "/Menubar/Data");
    WriteUnicodeTextFile(CString(root + "/Menubar/Data/mb1items.txt"), CString(u"[MENU-ITEM-1]\nTEXT=Home\n[END]\n"));
    WriteDescription(root + "/Menubar/Data/mb1.ini", {{"INIFILE", "mb1items.txt"}});
    // Used just to split the name, no file is read. "bt_3s_blue.bmp" gives "bt_3s_blue" and "bmp",
    // so the thumbnail is "bt_3s_blue_tn.bmp". The base name runs to the last dot: "a.b.png" would
    // give "a.b_tn.png".
    const QFileInfo button(buttonName);
    // The extension of buttonName also decides the format here, so a caller that passes a .png
    // name gets PNG files.
    SaveImage(root + "/Button/" + buttonName, 100, 91, QColor(100, 100, 250));
    SaveImage(root + "/Button/Thumbnail/" + button.completeBaseName() + "_tn." + button.suffix(), 100, 30,
              QColor(100, 100, 250));
    QDir().mkpath(root + "/ProjectFiles");
    // The doubled backslashes of the literal reach the file as single ones, as in a Windows path.
    WriteUnicodeTextFile(CString(root + "/ProjectFiles/Templ.ini"), CString(kPageTemplate));
}

} // namespace tamblo::test

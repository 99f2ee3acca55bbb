// The main road, each program a process of its own: Velmora makes a menu of a start page and a
// submenu page, compiles it into its player and copies it onto a "stick" folder; Start on the stick
// shows its start screen and starts the player there, which shows the start page, follows a click to
// the submenu page and opens the document of another button from the stick.
#include "VelmoraProcess.h"

#include "platform/core/LaunchRecorder.h"
#include "platform/core/PathRules.h"
#include "platform/core/Resource.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

namespace {

using zumo::launch::LaunchAction;
using zumo::launch::LaunchRecord;
using zumo::test::VelmoraRun;

constexpr QRgb kPageColor = qRgb(20, 120, 60);

// Points of the pages as the run below lays them out (the empty project's start page has its own
// column of buttons from (10,10) down and Exit at the bottom right).
const QPoint kReadme(360, 75);   // the document button at (300,60) on the start page
const QPoint kProducts(5, 5);    // the submenu button at (0,0), left of the first own button
const QPoint kClose(360, 215);   // the button at (300,200) on the submenu page
const QPoint kFreeArea(630, 20); // background on both pages

class MainRoad : public zumo::test::VelmoraProcessFixture {
protected:
    // A snapshot the player or Start writes; it may appear before it is written whole.
    QImage Snapshot(const QString& file) const
    {
        QImage image;
        zumo::test::ProcessEventsUntil([&] { return image.load(Q(file)); }, 15000);
        return image;
    }

    static bool HasResource(const QString& program, const char* type, const char* name)
    {
        HMODULE module = LoadLibraryExW(CString(program), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        if (!module)
            return false;
        const bool found = FindResourceExW(module, ResourceId(type), ResourceId(name), 0) != nullptr;
        FreeLibrary(module);
        return found;
    }

    // Pixels that differ from the picture's top left corner, as drawn text makes them.
    static int InkPixels(const QImage& image)
    {
        int ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ink += image.pixel(x, y) != image.pixel(0, 0);
        return ink;
    }
};

TEST_F(MainRoad, AMenuMadeInVelmoraRunsFromTheStickItWasCopiedTo)
{
    Touch("docs/readme.txt", "Read me first.");
    QDir().mkpath(Q("stick"));

    // One Velmora run: an empty project "Demo"; the start page's title and colour; a button "Readme"
    // opening the document (copied into the project); a submenu button "Products", whose new page
    // becomes the active one, and there a button "Close"; compiling with method 2; from the result
    // dialog, the USB copy with its own headline onto the stick folder, which is not a drive root
    // (Yes to the question); then Close.
    const QString script = "# new project: empty, named Demo; the start page's window\n"
                           "dialog 462\nset 1023 1\npress 1\n"
                           "dialog 311\nset 1000 Demo\npress 1\n"
                           "dialog 312\nset 1011 Our stick menu\nset 1014 #14783C\npress 1\n"
                           "# the button sheet: its text; Style (tab 1): x, y; Link (tab 2): function, browse\n"
                           "dialog 410\nset 1089 Readme\n"
                           "select 12320 1\nset 1025 300\nset 1026 60\n"
                           "select 12320 2\nselect 1057 1\npress 1030\npress 1\n"
                           "# the document from this computer\n"
                           "dialog 431\npress 1070\n"
                           "dialog 356\nset 1000 Products\npress 1\n"
                           "# on the submenu page: a button that ends the menu\n"
                           "dialog 410\nset 1089 Close\n"
                           "select 12320 1\nset 1025 300\nset 1026 200\n"
                           "select 12320 2\nselect 1057 8\npress 1\n"
                           "# compiling: information, method 2, the result's USB copy, then Close\n"
                           "dialog 423\npress 1205\n"
                           "dialog 424\nset 1023 1\npress 1206\n"
                           "dialog 425\npress 1208\npress 2\n"
                           "# the start screen, then the destination through the folder browser\n"
                           "dialog 402\nset 1163 Welcome to our stick\npress 1\n"
                           "dialog 401\npress 1159\npress 1\n";
    m_commonDialogAnswers = Q("docs/readme.txt") + ";" + Q("stick");
    m_boxAnswers = "IDYES";
    const VelmoraRun made = Run({}, "ENGLISH", "32771,311,32875,32879,32875,32841", script);
    ASSERT_EQ(made.exitCode, 0);
    // Every scripted dialog ran its steps to the end (the copy dialog 426 closes by itself).
    ASSERT_EQ(made.dialogs.size(), 13) << made.dialogs.join('\n').toStdString();
    for (const QString& dialog : made.dialogs)
        EXPECT_TRUE(dialog.startsWith("426\t") || dialog.section('\t', 3, 3).isEmpty()) << dialog.toStdString();
    ASSERT_EQ(made.boxes.size(), 2) << made.boxes.join('\n').toStdString();
    EXPECT_TRUE(made.boxes[0].contains("Is this folder still to be used as destination folder?"));
    EXPECT_TRUE(made.boxes[1].contains("files were copied successfully.")) << made.boxes[1].toStdString();

    // The stick: the launcher and its Autorun.inf in the root, the project in "Menu", its pages only
    // inside the player (no MENU.DAT, no page files), the document beside it.
    EXPECT_EQ(QDir(Q("stick")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{"Autorun.inf", "Menu", "Start.exe"}));
    const QString menu = Q("stick/Menu");
    EXPECT_TRUE(HasResource(menu + "/MENU.EXE", "PROJECTFILE", "FILE_1"));
    EXPECT_TRUE(QDir(menu + "/RESOURCE").entryList({"*.MENU", "MENU.DAT"}, QDir::Files).isEmpty());
    EXPECT_TRUE(QFile::exists(menu + "/FILES/readme.txt"));
    const QByteArray autorun = Read("stick/Autorun.inf");
    ASSERT_TRUE(autorun.startsWith("\xFF\xFE"));
    EXPECT_TRUE(QString::fromUtf16(reinterpret_cast<const char16_t*>(autorun.constData() + 2), (autorun.size() - 2) / 2)
                    .contains("\r\nZUMO-LABEL=Welcome to our stick\r\n"));

    // Start from the stick, as a person opens it; the player it starts inherits the seams: a snapshot
    // of the start page, the clicks on Readme and Products, a snapshot of the page they leave.
    const auto point = [](const QPoint& p) { return QString("%1,%2").arg(p.x()).arg(p.y()); };
    const zumo::test::ChildRun start =
        zumo::test::RunProgram(Q("stick/Start.exe"), {},
                               {{"XDG_CONFIG_HOME", Q("config")},
                                {"ZUMO_LANGUAGE", "ENGLISH"},
                                {"ZUMO_LAUNCH_LOG", Q("stick-launches.log")},
                                {"ZUMO_XDG_OPEN", "/bin/true"},
                                {"ZUMO_MESSAGEBOX_ANSWERS", "IDOK"},
                                {"ZUMO_START_SNAPSHOT", Q("start.png")},
                                {"ZUMO_PLAYER_SNAPSHOT", Q("first.png")},
                                {"ZUMO_PLAYER_CLICKS", point(kReadme) + ";" + point(kProducts)},
                                {"ZUMO_PLAYER_CLICKS_SNAPSHOT", Q("clicked.png")}});
    ASSERT_TRUE(start.finished);
    EXPECT_EQ(start.exitCode, 0);

    // Start's screen stood with its lines before it started the player.
    const QImage screen = Snapshot("start.png");
    ASSERT_FALSE(screen.isNull());
    EXPECT_GT(InkPixels(screen), 100);

    const QImage first = Snapshot("first.png");
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.text("Title"), QString("Our stick menu"));
    EXPECT_EQ(first.pixel(kFreeArea), kPageColor);
    EXPECT_NE(first.pixel(kReadme), kPageColor);
    EXPECT_NE(first.pixel(kProducts), kPageColor);
    EXPECT_EQ(first.pixel(kClose), kPageColor);

    // The click on Products left the submenu page: the start page's colour, its own button only.
    const QImage clicked = Snapshot("clicked.png");
    ASSERT_FALSE(clicked.isNull());
    EXPECT_NE(clicked.text("Title"), QString("Our stick menu"));
    EXPECT_EQ(clicked.pixel(kFreeArea), kPageColor);
    EXPECT_EQ(clicked.pixel(kReadme), kPageColor);
    EXPECT_NE(clicked.pixel(kClose), kPageColor);

    // Start started the player on the stick; the click on Readme handed the stick's copy of the
    // document to the desktop.
    const auto launches = zumo::launch::ReadLaunchLog(P("stick-launches.log"));
    ASSERT_EQ(launches.size(), 2u);
    EXPECT_EQ(launches[0].action, LaunchAction::Program);
    EXPECT_TRUE(zumo::path::SamePath(launches[0].file, P("stick/Menu/Menu.exe")));
    EXPECT_EQ(launches[1].action, LaunchAction::Desktop);
    EXPECT_TRUE(zumo::path::SamePath(launches[1].file, P("stick/Menu/FILES/readme.txt")))
        << launches[1].file.toStdString();
}

} // namespace

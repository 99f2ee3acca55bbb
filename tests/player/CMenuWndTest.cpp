#include "MenuWindowTestSupport.h"

#include "velmora/model/CUIButton.h"
#include "velmora/model/CUIListbox.h"
#include "velmora/model/CUITooltip.h"
#include "velmora/model/CWndPageWindow.h"

#include "foundation/CFileArchive.h"
#include "platform/core/LaunchRecorder.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/CImageDC.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/CommonDialogInterceptor.h"
#include "platform/ui/PopupMenuInterceptor.h"
#include "platform/ui/SoundPlayer.h"
#include "support/TempFolderFixture.h"

#include <QIcon>
#include <QListWidget>
#include <QWidget>

using namespace player_test;

namespace {

bool Hovered(const CUIButton* button)
{
    return (button->m_dwStyle & UIOBJ_STYLE_HOVER) != 0;
}
bool Pressed(const CUIButton* button)
{
    return (button->m_dwStyle & UIOBJ_STYLE_PRESSED) != 0;
}

// A start page with two buttons, a tooltip area and a background picture; a submenu page INFO with
// Exit and Home.
std::vector<PageContent> Menu()
{
    PageContent start;
    start.title = "Welcome to the disc";
    start.width = 480;
    start.height = 320;
    start.background = RGB(20, 40, 160);
    start.backgroundPicture = "back.png";
    start.buttons.push_back(Rec(u"TYPE=COLOR|POSITION=(10,10,130,40)|BKCOLOR=(200,200,40)|OBJECT=BUTTON|"
                                u"LINKTEXT=Info|FUNC=SUBMENU|DOC_FILE=INFO.MENU|TOOLTIP=More about it|"));
    start.buttons.push_back(Rec(u"TYPE=WINDOWS|POSITION=(10,50,130,80)|OBJECT=BUTTON|LINKTEXT=Readme|"
                                u"FUNC=MESSAGEBOX|PARAM_FILE=Hello|TOOLTIP=Says hello|"));
    start.tooltip = Rec(u"TEXT=Pick one|TOOLTIPEN=1|POSITION=(200,250,460,300)|TRANSPARENT=0|BKCOLOR=(255,255,255)|");
    PageContent info;
    info.name = "INFO";
    info.title = "About";
    info.buttons.push_back(Rec(u"TYPE=COLOR|POSITION=(10,10,130,40)|OBJECT=BUTTON|LINKTEXT=Exit|FUNC=EXIT|"));
    info.buttons.push_back(Rec(u"TYPE=COLOR|POSITION=(10,50,130,80)|OBJECT=BUTTON|LINKTEXT=Home|FUNC=SUBMENU|"
                               u"DOC_FILE=%CURRENTDIR%\\RESOURCE\\START.MENU|"));
    return {start, info};
}

class MenuWndTest : public zumo::test::TempFolderFixture {
protected:
    void SetUp() override
    {
        TempFolderFixture::SetUp();
        WriteMenu(P("menu"), Menu());
    }
    CString Program() const { return P("menu/MENU.EXE"); }
};

TEST_F(MenuWndTest, ShowsTheStartPageWithItsTitleAndSize)
{
    StartedPlayer run(Program());
    ASSERT_TRUE(run.started);
    QWidget* widget = run.Wnd().GetWidget();
    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return widget->isVisible(); }));
    EXPECT_EQ(widget->windowTitle(), QString("Welcome to the disc"));
    EXPECT_EQ(widget->size(), QSize(480, 320));
    EXPECT_FALSE(widget->windowFlags() & Qt::FramelessWindowHint);
}

// The window shows exactly what the model draws for the page in run mode: its colour, its picture
// stretched over the page and its objects; read from the page files, or from the archive, whose
// picture is decoded while the window gets ready.
TEST_F(MenuWndTest, ShowsThePixelsTheModelDrawsForThePage)
{
    CMenuPage page;
    ASSERT_TRUE(page.Load(P("menu/RESOURCE/START.MENU"), P("menu"), nullptr));
    CWndPageWindow runMode;
    page.m_ObjManager.m_pWnd = &runMode;
    page.m_ObjManager.m_rectBounds = CRect(0, 0, 480, 320);
    page.m_ObjManager.LoadObjects(page.m_Profile);
    QImage drawn = zumo::test::Canvas(480, 320, qRgb(0, 0, 0));
    {
        // As the page editor draws a page: transparent text background, colour, picture, objects.
        CImageDC dc(drawn);
        dc.SetBkMode(TRANSPARENT);
        dc.FillSolidRect(0, 0, 480, 320, page.m_crBgColor);
        CPicture picture;
        ASSERT_TRUE(picture.Load(page.m_strBgImageFile));
        picture.Draw(CRect(0, 0, 480, 320), &dc);
        page.m_ObjManager.Draw(&dc);
    }
    const QImage expected = drawn.convertToFormat(QImage::Format_RGB32);

    for (const bool archive : {false, true}) {
        SCOPED_TRACE(archive ? "archive" : "page files");
        if (archive)
            CompileMenu(P("menu"));
        StartedPlayer run(Program());
        ASSERT_TRUE(run.started);
        const QImage shown = run.Wnd().GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), expected.size());
        int differing = 0;
        QPoint first;
        for (int y = 0; y < 320; ++y)
            for (int x = 0; x < 480; ++x)
                if (shown.pixel(x, y) != expected.pixel(x, y) && differing++ == 0)
                    first = QPoint(x, y);
        EXPECT_EQ(differing, 0) << "first at " << first.x() << "," << first.y() << " shown " << std::hex
                                << shown.pixel(first) << " drawn " << expected.pixel(first);
        // Not a blank comparison: the picture's two colours and the button are there.
        EXPECT_EQ(shown.pixel(10, 300), qRgb(200, 10, 10));
        EXPECT_EQ(shown.pixel(470, 310), qRgb(10, 200, 10));
        EXPECT_EQ(shown.pixel(70, 25), qRgb(200, 200, 40));
    }
}

TEST_F(MenuWndTest, AFramelessPageOpensAFramelessWindow)
{
    {
        CMenuDoc doc;
        ASSERT_TRUE(doc.Load(P("menu/RESOURCE/START.MENU"), P("menu"), nullptr));
        doc.m_MainPage.m_bFrameless = true;
        ASSERT_TRUE(doc.SaveAll());
    }
    StartedPlayer run(Program());
    ASSERT_TRUE(run.started);
    EXPECT_TRUE(run.Wnd().GetWidget()->windowFlags() & Qt::FramelessWindowHint);
}

// The pointer over a button gives it its hover look and puts its tooltip into the page's tooltip
// area; pressing shows the pressed look until the release.
TEST_F(MenuWndTest, ShowsHoverPressedAndTheTooltip)
{
    StartedPlayer run(Program());
    ASSERT_TRUE(run.started);
    CObjManager& objects = run.Wnd().GetCurrentPage()->m_ObjManager;
    auto* info = dynamic_cast<CUIButton*>(objects.GetObject(0));
    ASSERT_NE(info, nullptr);
    CUITooltip* tooltip = objects.FindTooltip();
    ASSERT_NE(tooltip, nullptr);

    SendMouse(run.Wnd(), QEvent::MouseMove, 50, 20);
    EXPECT_TRUE(Hovered(info));
    EXPECT_EQ(tooltip->m_strShownText, CString("More about it"));
    SendMouse(run.Wnd(), QEvent::MouseButtonPress, 50, 20);
    EXPECT_TRUE(Pressed(info));
    // Released outside: no link runs.
    SendMouse(run.Wnd(), QEvent::MouseMove, 300, 150);
    SendMouse(run.Wnd(), QEvent::MouseButtonRelease, 300, 150);
    zumo::test::ProcessEvents(20);
    EXPECT_FALSE(Pressed(info));
    EXPECT_FALSE(Hovered(info));
    EXPECT_EQ(run.Wnd().GetCurrentPage(), run.player->GetProject().GetStartPage());
    // With no button under the pointer the area shows its own text again.
    run.Wnd().SendMessage(WM_TIMER, CMenuWnd::kTooltipTimer, 0);
    EXPECT_EQ(tooltip->m_strShownText, CString("Pick one"));
}

TEST_F(MenuWndTest, ChangesPagesWithSubmenuHomeAndBack)
{
    StartedPlayer run(Program());
    ASSERT_TRUE(run.started);
    CMenuPage* start = run.player->GetProject().GetStartPage();

    Click(run.Wnd(), 50, 20); // Info
    ASSERT_NE(run.Wnd().GetCurrentPage(), start);
    EXPECT_EQ(run.Title(), CString("About"));
    EXPECT_EQ(run.Wnd().GetWidget()->size(), QSize(480, 320)); // the start page's size

    Click(run.Wnd(), 50, 60); // Home
    EXPECT_EQ(run.Wnd().GetCurrentPage(), start);
    EXPECT_EQ(run.Title(), CString("Welcome to the disc"));

    PressKey(run.Wnd(), Qt::Key_Escape); // back to INFO
    EXPECT_EQ(run.Title(), CString("About"));
    PressKey(run.Wnd(), Qt::Key_Escape); // back to the start page
    EXPECT_EQ(run.Wnd().GetCurrentPage(), start);
    EXPECT_EQ(run.exits, 0);
    PressKey(run.Wnd(), Qt::Key_Escape); // the start page ends the menu
    EXPECT_EQ(run.exits, 1);
    EXPECT_FALSE(run.Wnd().IsWindowVisible());
}

TEST_F(MenuWndTest, TabMovesThroughTheButtonsAndEnterRunsTheLink)
{
    StartedPlayer run(Program());
    ASSERT_TRUE(run.started);
    CObjManager& objects = run.Wnd().GetCurrentPage()->m_ObjManager;
    CUIButton* info = dynamic_cast<CUIButton*>(objects.GetObject(0));
    CUIButton* readme = dynamic_cast<CUIButton*>(objects.GetObject(1));

    EXPECT_EQ(run.Wnd().GetFocusButton(), nullptr);
    PressKey(run.Wnd(), Qt::Key_Tab);
    EXPECT_EQ(run.Wnd().GetFocusButton(), info);
    EXPECT_TRUE(Hovered(info));
    PressKey(run.Wnd(), Qt::Key_Tab);
    EXPECT_EQ(run.Wnd().GetFocusButton(), readme);
    EXPECT_FALSE(Hovered(info));
    EXPECT_EQ(objects.FindTooltip()->m_strShownText, CString("Says hello"));
    PressKey(run.Wnd(), Qt::Key_Tab); // wraps around
    EXPECT_EQ(run.Wnd().GetFocusButton(), info);
    PressKey(run.Wnd(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(run.Wnd().GetFocusButton(), readme);
    PressKey(run.Wnd(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(run.Wnd().GetFocusButton(), info);

    PressKey(run.Wnd(), Qt::Key_Return);
    EXPECT_EQ(run.Title(), CString("About"));
}

TEST_F(MenuWndTest, TheExitLinkAndTheCloseBoxEndTheMenu)
{
    for (bool closeBox : {false, true}) {
        StartedPlayer run(Program());
        ASSERT_TRUE(run.started);
        if (closeBox) {
            run.Wnd().GetWidget()->close();
        } else {
            Click(run.Wnd(), 50, 20); // Info
            Click(run.Wnd(), 50, 20); // Exit
        }
        EXPECT_EQ(run.exits, 1);
        EXPECT_FALSE(run.Wnd().IsWindowVisible());
    }
}

// The image viewer window shows the picture (here from the menu's archive) fitted on its colour.
TEST_F(MenuWndTest, AnImageViewerLinkShowsThePictureInItsWindow)
{
    std::vector<PageContent> pages = Menu();
    pages[0].buttons.push_back(Rec(u"TYPE=COLOR|POSITION=(10,90,130,120)|OBJECT=BUTTON|LINKTEXT=Photo|"
                                   u"FUNC=IMAGE_VIEWER|DOC_FILE=%CURRENTDIR%\\RESOURCE\\back.png|"
                                   u"PARAM_FILE=SIZETYPE=2;WIDTH=300;HEIGHT=200;BGCOLOR=(0,0,255)|"));
    WriteMenu(P("viewer"), pages);
    CompileMenu(P("viewer"));
    StartedPlayer run(P("viewer/MENU.EXE"));
    ASSERT_TRUE(run.started);
    Click(run.Wnd(), 50, 100);
    CImageViewerWnd* viewer = run.player->GetImageViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->IsWindowVisible());
    const QImage shown = viewer->GetWidget()->grab().toImage();
    EXPECT_EQ(shown.size(), QSize(300, 200));
    // A picture smaller than the window stands in its middle at its own size, on the colour.
    EXPECT_EQ(shown.pixel(5, 100), qRgb(0, 0, 255));
    EXPECT_EQ(shown.pixel(150, 100), qRgb(200, 10, 10));
    EXPECT_EQ(shown.pixel(151, 101), qRgb(10, 200, 10));
    EXPECT_EQ(shown.pixel(152, 102), qRgb(0, 0, 255));
    PressKey(*viewer, Qt::Key_Escape);
    EXPECT_FALSE(viewer->IsWindowVisible());
}

// A popup menu button opens its items below itself; the chosen item's link runs, a dismissed menu
// runs nothing.
TEST_F(MenuWndTest, APopupMenuButtonRunsTheLinkOfTheChosenItem)
{
    std::vector<PageContent> pages = Menu();
    pages[0].popupButtons.push_back(
        {Rec(u"TYPE=COLOR|POSITION=(10,90,130,120)|OBJECT=BUTTON|LINKTEXT=More|FUNC=POPUPMENU|"),
         Rec(u"ITEMS=TEXT=Say hello|LINKTEXT=Hello|FUNC=MESSAGEBOX|PARAM_FILE=Hi there|\n"
             u"TEXT=About us|LINKTEXT=About|FUNC=SUBMENU|DOC_FILE=INFO.MENU|\n")});
    WriteMenu(P("popup"), pages);
    StartedPlayer run(P("popup/MENU.EXE"));
    ASSERT_TRUE(run.started);
    CMenuPage* start = run.Wnd().GetCurrentPage();

    zumo::PopupMenuInterceptor menus;
    menus.Answer(0);
    Click(run.Wnd(), 50, 100);
    EXPECT_EQ(run.Wnd().GetCurrentPage(), start);
    ASSERT_EQ(menus.Count(), 1);
    const auto& items = menus.Calls()[0].items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].text, CString("Say hello"));
    EXPECT_EQ(items[1].text, CString("About us"));

    menus.Answer(items[1].id);
    Click(run.Wnd(), 50, 100);
    EXPECT_EQ(run.Title(), CString("About"));
}

// The window shows the page's icon file as its icon, from the page files and from MENU.DAT.
TEST_F(MenuWndTest, TheWindowShowsThePagesIcon)
{
    for (bool compiled : {false, true}) {
        SCOPED_TRACE(compiled ? "MENU.DAT" : "page files");
        const CString root = P(compiled ? "icon-dat" : "icon-pages");
        std::vector<PageContent> pages = Menu();
        pages[0].iconFile = "Disc.ico";
        WriteMenu(root, pages);
        if (compiled)
            CompileMenu(root);
        StartedPlayer run(root + "\\MENU.EXE");
        ASSERT_TRUE(run.started);
        const QIcon icon = run.Wnd().GetWidget()->windowIcon();
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.pixmap(16, 16).toImage().pixel(8, 8), qRgb(250, 120, 0));
    }
}

// The entries of a list box are chosen in its own list: a click selects the file its button then
// opens, a double click opens the entry at once. The list belongs to its page and leaves with it.
TEST_F(MenuWndTest, AListBoxEntryIsChosenInTheList)
{
    std::vector<PageContent> pages = Menu();
    pages[0].listButtons.push_back(
        {Rec(u"POSITION=(200,10,400,110)|FOLDER=%CURRENTDIR%\\FILES|FILETYPE=pdf|"),
         Rec(u"TYPE=COLOR|POSITION=(200,120,320,150)|OBJECT=BUTTON|LINKTEXT=Open|FUNC=LISTBOX|")});
    WriteMenu(P("list"), pages);
    for (const char* name : {"a.pdf", "b.pdf", "c.pdf"})
        Touch(QString("list/FILES/") + name);
    zumo::launch::ScopedLaunchRecorder launches;
    StartedPlayer run(P("list/MENU.EXE"));
    ASSERT_TRUE(run.started);
    CUIButton* button = FindListboxButton(run.Wnd());
    ASSERT_NE(button, nullptr);
    CListBox* list = button->GetListbox()->GetListWindow();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetCount(), 3);
    EXPECT_EQ(list->GetCurSel(), 0);

    auto* rows = qobject_cast<QListWidget*>(list->GetWidget());
    ASSERT_NE(rows, nullptr);
    // Clicks on an entry as the toolkit delivers them to the list's own area.
    const auto clickEntry = [rows](int row, bool twice) {
        const QPoint at = rows->visualItemRect(rows->item(row)).center();
        std::vector<QEvent::Type> types{QEvent::MouseButtonPress, QEvent::MouseButtonRelease};
        if (twice)
            types.insert(types.end(), {QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease});
        for (QEvent::Type type : types) {
            QMouseEvent event(type, QPointF(at), QPointF(at), Qt::LeftButton,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(rows->viewport(), &event);
        }
        zumo::test::ProcessEvents(20);
    };
    clickEntry(2, false);
    EXPECT_EQ(list->GetCurSel(), 2);
    Click(run.Wnd(), 260, 135);
    ASSERT_EQ(launches.Records().size(), 1u);
    EXPECT_EQ(launches.Records()[0].file, P("list") + "\\FILES\\c.pdf");

    clickEntry(1, true);
    ASSERT_EQ(launches.Records().size(), 2u);
    EXPECT_EQ(launches.Records()[1].file, P("list") + "\\FILES\\b.pdf");

    EXPECT_TRUE(list->IsWindowVisible());
    Click(run.Wnd(), 50, 20); // Info
    EXPECT_FALSE(list->IsWindowVisible());
    Click(run.Wnd(), 50, 60); // Home
    EXPECT_TRUE(list->IsWindowVisible());
}

// The message box, sound and unpack links run from their buttons: the box shows the text, the sound
// plays, and the archive's entries land in the folder the user picks, who is told where they are.
TEST_F(MenuWndTest, MessageSoundAndUnpackLinksRunFromTheirButtons)
{
    std::vector<PageContent> pages = Menu();
    pages[0].buttons.push_back(Rec(u"TYPE=COLOR|POSITION=(10,90,130,120)|OBJECT=BUTTON|LINKTEXT=Jingle|"
                                   u"FUNC=PLAYSOUND|DOC_FILE=%CURRENTDIR%\\RESOURCE\\jingle.wav|"));
    pages[0].buttons.push_back(Rec(u"TYPE=COLOR|POSITION=(10,130,130,160)|OBJECT=BUTTON|LINKTEXT=Unpack|"
                                   u"FUNC=UNPACK|DOC_FILE=%CURRENTDIR%\\data.zumoar|PARAM_FILE=/TARGET=%USER%|"));
    WriteMenu(P("links"), pages);
    zumo::test::WriteAll(Q("links/RESOURCE/jingle.wav"), zumo::test::WaveFile(1000));
    Touch("src/readme.txt", "read me");
    CFileArchive archive;
    archive.SetBaseFolder(P("src"));
    ASSERT_TRUE(archive.AddFile(P("src/readme.txt")));
    ASSERT_TRUE(archive.Save(P("links/data.zumoar")));

    StartedPlayer run(P("links/MENU.EXE"));
    ASSERT_TRUE(run.started);
    zumo::MessageBoxInterceptor boxes;
    Click(run.Wnd(), 50, 60); // Readme
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, CString("Hello"));
    EXPECT_EQ(boxes.Calls()[0].caption, CString("Readme"));

    Click(run.Wnd(), 50, 100); // Jingle
    zumo::SoundPlayer& sound = run.player->GetSound();
    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return sound.IsLoaded() || sound.HasFailed(); }, 5000));
    EXPECT_TRUE(sound.IsPlaying());

    zumo::CommonDialogInterceptor dialogs;
    dialogs.AnswerPath(P("chosen"));
    Click(run.Wnd(), 50, 140); // Unpack
    EXPECT_EQ(Read("chosen/readme.txt"), QByteArray("read me"));
    ASSERT_EQ(boxes.Calls().size(), 2u);
    EXPECT_NE(boxes.Calls()[1].text.Find(CString("unpacked to")), -1);
}

// A sound the platform cannot decode (MIDI on most systems) ends quietly: no message, the menu goes on.
TEST_F(MenuWndTest, ASoundThatCannotBePlayedEndsWithoutAMessage)
{
    std::vector<PageContent> pages = Menu();
    pages[0].buttons.push_back(Rec(u"TYPE=COLOR|POSITION=(10,90,130,120)|OBJECT=BUTTON|LINKTEXT=Tune|"
                                   u"FUNC=PLAYSOUND|DOC_FILE=%CURRENTDIR%\\RESOURCE\\tune.mid|"));
    WriteMenu(P("midi"), pages);
    // A format-0 file of one track that only ends.
    Touch("midi/RESOURCE/tune.mid", QByteArray("MThd\0\0\0\x06\0\0\0\x01\0\x60"
                                               "MTrk\0\0\0\x04\0\xff\x2f\0",
                                               26));
    CompileMenu(P("midi"));
    StartedPlayer run(P("midi/MENU.EXE"));
    ASSERT_TRUE(run.started);
    zumo::MessageBoxInterceptor boxes;
    Click(run.Wnd(), 50, 100);
    zumo::SoundPlayer& sound = run.player->GetSound();
    EXPECT_TRUE(zumo::test::ProcessEventsUntil([&] { return sound.IsLoaded() || sound.HasFailed(); }, 5000));
    EXPECT_TRUE(boxes.Calls().empty());
    Click(run.Wnd(), 50, 20); // Info
    EXPECT_EQ(run.Title(), CString("About"));
}

} // namespace

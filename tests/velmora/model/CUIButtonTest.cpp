/*
 * Checks how a CUIButton is built from a record, fitted, changed and written back.
 * ReadButtonRecord only takes over the values, while Create also fits frame type and size to the
 * button type and its picture or text. ApplyRecord, ApplyStyle and SetLink then change an existing
 * button, each keeping different parts of it. Where repaints matter, a FakePageWindow collects the
 * invalidated areas and counts the updates; the other tests run without a window.
 */
#include "velmora/model/CUIButton.h"

#include "FakePageWindow.h"
#include "PageObjectTestSupport.h"
#include "RecordLiteral.h"

#include "foundation/Record.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CImageDC.h"
#include "support/TestSupport.h"
#include "velmora/model/CGrid.h"
#include "velmora/model/CUIListbox.h"
#include "velmora/model/CUIPopupMenu.h"

#include <gtest/gtest.h>

namespace {

// Saves a picture into a fresh folder and gives its path.
CString SavePicture(const QImage& image, const char* name)
{
    // The ending of the name picks the file format, since QImage::save is given none.
    const QString path = zumo::test::MakeTempFolder() + "/" + name;
    EXPECT_TRUE(image.save(path));
    return CString(path);
}

// The caller owns the returned button. The place comes from the rectangle argument, and the window
// may be left null for tests that look only at the button's data.
CUIButton* MakeButton(const CString& record, const CRect& rect, IPageWindow* window = nullptr)
{
    auto* button = new CUIButton;
    button->Create(record, CRect(0, 0, 800, 585), window, 5000, rect);
    return button;
}

TEST(CUIButtonTest, ConstructionDefaults)
{
    // These values differ from those of an empty record: a fresh button has an opaque grey
    // background and a grey frame, a button read from an empty record a transparent white one and
    // a dark blue frame.
    const CUIButton button;
    EXPECT_EQ(button.GetTypeName(), CString("BUTTON"));
    EXPECT_EQ(button.m_rect, CRect(0, 0, 100, 30));
    EXPECT_EQ(button.GetButtonType(), CString("WINDOWS"));
    EXPECT_EQ(button.m_ButtonType.GetNameList(),
              CString("WINDOWS,COLOR,COLORGRADIENT,HALFTRANSPARENT,TRANSPARENT,HYPERTEXT,BITMAP,IMAGE,"));
    EXPECT_EQ(button.GetFrameType(), CString("FRAME3D"));
    EXPECT_EQ(button.m_FrameType.GetNameList(), CString("NULL,FRAME3D,FRAMECOLOR,FRAMEFOCUS,"));
    EXPECT_EQ(button.m_crText, RGB(0, 0, 0));
    EXPECT_EQ(button.m_crBk, RGB(204, 204, 204));
    EXPECT_FALSE(button.m_bBkTransparent);
    EXPECT_EQ(button.m_crFrame, RGB(128, 128, 128));
    EXPECT_EQ(button.GetFont().m_LogFont.GetFaceName(), CString("ARIAL"));
    EXPECT_EQ(button.GetFont().m_LogFont.m_lf.lfHeight, -13);
    EXPECT_EQ(button.GetFont().m_LogFont.m_lf.lfWeight, 400);
    EXPECT_EQ(button.GetFont().m_LogFont.m_lf.lfCharSet, 1);
    EXPECT_TRUE(button.m_strImageFile.IsEmpty());
    EXPECT_EQ(button.m_nTabNumber, -1);
    EXPECT_FALSE(button.m_bShowTabNumber);
    EXPECT_EQ(button.m_Link.GetFunctionName(), CString("UNDEF"));
    EXPECT_EQ(button.GetPopupMenu(), nullptr);
    EXPECT_EQ(button.GetListbox(), nullptr);
    EXPECT_TRUE(button.IsKindOf(RUNTIME_CLASS(CUIBasisObj)));
    EXPECT_STREQ(button.GetRuntimeClass()->m_lpszClassName, "CUIButton");
}

// One record and the values a button must hold after reading it; the first member only labels a
// failure.
struct ReadCase {
    const char* what;
    const char16_t* record;
    const char16_t* type;
    CRect position;
    COLORREF text, bk, frame;
    const char16_t* frameType;
    bool bkTransparent;
};

TEST(CUIButtonTest, ReadButtonRecordTakesEachKeyOrItsDefault)
{
    // In the malformed case the empty rectangle (5,5,5,5) and the colour with two parts fall back
    // to their defaults, but a colour part that is too large is cut to its low byte: 300 - 256 =
    // 44. A key without a value counts as a missing key.
    const ReadCase cases[] = {
        {"empty record", u"", u"WINDOWS", CRect(0, 0, 100, 30), RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 128),
         u"FRAME3D", true},
        {"present but empty", u"TYPE=|POSITION=|TEXTCOLOR=|BKCOLOR=|FRCOLOR=|FRAMETYPE=|BKTRANSPARENT=|", u"WINDOWS",
         CRect(0, 0, 100, 30), RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 128), u"FRAME3D", true},
        {"all keys",
         u"TYPE=COLOR|POSITION=(10,20,130,50)|TEXTCOLOR=(1,2,3)|BKTRANSPARENT=0|BKCOLOR=(4,5,6)|FRAMETYPE=FRAMECOLOR|"
         u"FRCOLOR=(7,8,9)|",
         u"COLOR", CRect(10, 20, 130, 50), RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9), u"FRAMECOLOR", false},
        {"malformed values", u"POSITION=(5,5,5,5)|BKCOLOR=(1,2)|TEXTCOLOR=(300,0,0)|", u"WINDOWS", CRect(0, 0, 100, 30),
         RGB(44, 0, 0), RGB(255, 255, 255), RGB(0, 0, 128), u"FRAME3D", true},
        {"unknown names are kept", u"TYPE=ROUND|FRAMETYPE=DOUBLE|", u"ROUND", CRect(0, 0, 100, 30), RGB(0, 0, 0),
         RGB(255, 255, 255), RGB(0, 0, 128), u"DOUBLE", true},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new button, so no value can be left over from the case before.
        CUIButton button;
        // Nothing is fitted here, which is why WINDOWS keeps FRAME3D and unknown names survive.
        // Create would turn the frame of a WINDOWS button into NULL.
        button.ReadButtonRecord(Rec(c.record));
        EXPECT_EQ(button.GetButtonType(), CString(c.type));
        EXPECT_EQ(button.m_rect, c.position);
        EXPECT_EQ(button.m_crText, c.text);
        EXPECT_EQ(button.m_crBk, c.bk);
        EXPECT_EQ(button.m_crFrame, c.frame);
        EXPECT_EQ(button.GetFrameType(), CString(c.frameType));
        EXPECT_EQ(button.m_bBkTransparent, c.bkTransparent);
    }
}

TEST(CUIButtonTest, TheTextIsAlwaysTheLinkText)
{
    CUIButton button;
    // TEXT is present but ignored. In the link text <BR> stands for a line break and becomes CR LF
    // in memory.
    button.ReadButtonRecord(Rec(u"TEXT=Own|OPTION=URLLINK|LINKTEXT=First<BR>Second|FUNC=OPENDOC|DOC_FILE=a.pdf|"
                                u"TOOLTIP=Tip|"));
    EXPECT_EQ(button.m_strText, CString("First\r\nSecond"));
    EXPECT_EQ(button.m_strOption, CString("URLLINK"));
    EXPECT_EQ(button.m_Link.GetFunctionName(), CString("OPENDOC"));
    EXPECT_EQ(button.m_Link.m_strDocFile, CString("a.pdf"));
    EXPECT_EQ(button.m_Link.m_strTooltip, CString("Tip"));

    // The second read goes into the same button, so it also shows that the earlier text is cleared
    // and not kept.
    button.ReadButtonRecord(Rec(u"TEXT=Own|"));
    EXPECT_TRUE(button.m_strText.IsEmpty()) << "no LINKTEXT, no text";
}

TEST(CUIButtonTest, RecordsWriteTheButtonKeysThenTheBaseThenTheLink)
{
    std::unique_ptr<CUIButton> button(MakeButton(
        Rec(u"TYPE=COLOR|TEXTCOLOR=(1,2,3)|BKTRANSPARENT=0|BKCOLOR=(4,5,6)|FRAMETYPE=FRAMECOLOR|FRCOLOR=(7,8,9)|"
            u"FONT=(Verdana,-12,0,0,0,700,0,0,0,1,0,0,0,0)|OPTION=URLLINK|POSLOCK=1|LINKTEXT=Go<BR>on|FUNC=EXIT|"
            u"TOOLTIP=Bye|"),
        CRect(10, 20, 130, 50)));
    // The line break is written as <BR> again, under TEXT. IMAGEFILE appears even though it is
    // empty.
    const CString keys = Rec(u"TYPE=COLOR|POSITION=(10,20,130,50)|TEXTCOLOR=(1,2,3)|BKTRANSPARENT=0|BKCOLOR=(4,5,6)|"
                             u"FRAMETYPE=FRAMECOLOR|FRCOLOR=(7,8,9)|IMAGEFILE=|"
                             u"FONT=(Verdana,-12,0,0,0,700,0,0,0,1,0,0,0,0)|TEXT=Go<BR>on|OBJECT=BUTTON|OPTION=URLLINK|"
                             u"POSLOCK=1|");
    // The old entry must vanish: writing starts the record anew and does not append to it.
    CString record = Rec(u"STALE=1|");
    button->WriteButtonKeys(record);
    EXPECT_EQ(record, keys);

    // The record still holds the keys from the call before, yet they appear once in the result.
    // OPTION does come twice, first among the base entries and again at the end of the link
    // entries.
    button->WriteRecord(record);
    EXPECT_EQ(record, keys + Rec(u"LINKTEXT=Go<BR>on|FUNC=EXIT|DOC_FILE=|EXE_FILE=|PARAM_FILE=|FOLDER_FILE=|"
                                 u"ERROR_FILE=|TOOLTIP=Bye|OPTION=URLLINK|"));

    // Only ReadButtonRecord is used, so the comparison covers reading and writing without any
    // fitting in between.
    CUIButton again;
    again.ReadButtonRecord(record);
    CString rewritten;
    again.WriteRecord(rewritten);
    EXPECT_EQ(rewritten, record) << "a written record reads back to the same record";

    CString keyList;
    // The list begins with the base keys, unlike a written record, which begins with TYPE. The
    // link keys are not in it.
    CUIButton::GetKeyList(keyList);
    EXPECT_EQ(keyList, Rec(u"TEXT|OBJECT|OPTION|POSLOCK|POSITION|TYPE|TEXTCOLOR|BKTRANSPARENT|BKCOLOR|FRAMETYPE|"
                           u"FRCOLOR|IMAGEFILE|FONT|"));
}

TEST(CUIButtonTest, CreateFitsFrameAndSizeToTheType)
{
    // The requested rectangle and names go in; the type, frame and rectangle that Create leaves
    // are compared.
    struct Case {
        const char* what;
        const char16_t* record;
        CRect rect;
        const char16_t* type;
        const char16_t* frame;
        CRect fitted;
    };
    // A button is at least 14 wide and 10 high, so (20, 20, 24, 24) grows to (20, 20, 34, 30). A
    // rectangle that starts off the page is cut, not moved: from (-5, -8, 95, 22) the right and
    // bottom edges stay, leaving 95 x 22. A picture type without a usable picture falls back to
    // WINDOWS and, like every WINDOWS button, loses its frame.
    const Case cases[] = {
        {"WINDOWS never has a frame", u"TYPE=WINDOWS|FRAMETYPE=FRAMECOLOR|", CRect(0, 0, 100, 30), u"WINDOWS", u"NULL",
         CRect(0, 0, 100, 30)},
        {"COLOR gets a 3-D frame for none", u"TYPE=COLOR|FRAMETYPE=NULL|", CRect(0, 0, 100, 30), u"COLOR", u"FRAME3D",
         CRect(0, 0, 100, 30)},
        {"TRANSPARENT may go without", u"TYPE=TRANSPARENT|FRAMETYPE=NULL|", CRect(0, 0, 100, 30), u"TRANSPARENT",
         u"NULL", CRect(0, 0, 100, 30)},
        {"IMAGE without a file", u"TYPE=IMAGE|FRAMETYPE=FRAMECOLOR|", CRect(0, 0, 100, 30), u"WINDOWS", u"NULL",
         CRect(0, 0, 100, 30)},
        {"a picture that cannot be loaded", u"TYPE=BITMAP|IMAGEFILE=/nowhere/missing.bmp|", CRect(0, 0, 100, 30),
         u"WINDOWS", u"NULL", CRect(0, 0, 100, 30)},
        {"narrow and flat", u"TYPE=COLOR|", CRect(20, 20, 24, 24), u"COLOR", u"FRAME3D", CRect(20, 20, 34, 30)},
        {"above and left of the page", u"TYPE=COLOR|", CRect(-5, -8, 95, 22), u"COLOR", u"FRAME3D",
         CRect(0, 0, 95, 22)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CUIButton> button(MakeButton(Rec(c.record), c.rect));
        EXPECT_EQ(button->GetButtonType(), CString(c.type));
        EXPECT_EQ(button->GetFrameType(), CString(c.frame));
        EXPECT_EQ(button->m_rect, c.fitted);
    }
}

TEST(CUIButtonTest, PicturesGiveTheirSize)
{
    // A BITMAP picture holds three states of equal height and one extra row: 91 = 3 x 30 + 1 gives
    // a state height of 30.
    QImage strip(120, 91, QImage::Format_RGB32);
    strip.fill(Qt::red);
    QImage even(80, 90, QImage::Format_RGB32);
    even.fill(Qt::red);
    const CString stripFile = SavePicture(strip, "strip.png");
    const CString evenFile = SavePicture(even, "even.png");

    // The requested 40 x 40 gives way to the picture's width and one state's height: 10 + 120 =
    // 130 and 10 + 30 = 40. The requested frame is dropped as well.
    std::unique_ptr<CUIButton> bitmap(
        MakeButton(Rec(u"TYPE=BITMAP|FRAMETYPE=FRAMECOLOR|IMAGEFILE=") + stripFile + Rec(u"|"), CRect(10, 10, 50, 50)));
    EXPECT_EQ(bitmap->GetButtonType(), CString("BITMAP"));
    EXPECT_EQ(bitmap->GetFrameType(), CString("NULL"));
    EXPECT_EQ(bitmap->m_nStateHeight, 30);
    EXPECT_EQ(bitmap->m_rect, CRect(10, 10, 130, 40));

    std::unique_ptr<CUIButton> noStates(
        MakeButton(Rec(u"TYPE=BITMAP|IMAGEFILE=") + evenFile + Rec(u"|"), CRect(10, 10, 50, 50)));
    EXPECT_EQ(noStates->m_nStateHeight, 0) << "90 rows hold no 3 x n + 1 strip";
    EXPECT_EQ(noStates->m_rect, CRect(10, 10, 90, 20)) << "a button without state height keeps 10 rows";

    // IMAGE has no states, so the same 80 x 90 picture counts with its full height, and the frame
    // type is kept.
    std::unique_ptr<CUIButton> image(
        MakeButton(Rec(u"TYPE=IMAGE|FRAMETYPE=FRAMECOLOR|IMAGEFILE=") + evenFile + Rec(u"|"), CRect(10, 10, 50, 50)));
    EXPECT_EQ(image->GetButtonType(), CString("IMAGE"));
    EXPECT_EQ(image->GetFrameType(), CString("FRAMECOLOR"));
    EXPECT_EQ(image->m_rect, CRect(10, 10, 90, 100));
}

TEST(CUIButtonTest, HypertextGrowsToItsText)
{
    // The expected size is measured and not written as numbers, because text extents depend on the
    // fonts of the machine.
    CDC measure;
    const CSize text = measure.GetTextExtent("A rather long hypertext");
    std::unique_ptr<CUIButton> small(
        MakeButton(Rec(u"TYPE=HYPERTEXT|FRAMETYPE=NULL|LINKTEXT=A rather long hypertext|"), CRect(10, 10, 40, 20)));
    // The width becomes that of the text, the height that of the text plus 10.
    EXPECT_EQ(small->m_rect, CRect(10, 10, 10 + text.cx, 20 + text.cy));

    // This rectangle already has room for the text, 10 pixels wider than needed and just high
    // enough, so it must stay as it is.
    std::unique_ptr<CUIButton> large(MakeButton(Rec(u"TYPE=HYPERTEXT|LINKTEXT=A rather long hypertext|"),
                                                CRect(10, 10, 20 + text.cx, 20 + text.cy)));
    EXPECT_EQ(large->m_rect, CRect(10, 10, 20 + text.cx, 20 + text.cy));
}

TEST(CUIButtonTest, FrameRectangleGrowsByTheFrameWidth)
{
    CUIButton button;
    button.m_rect = CRect(10, 10, 110, 40);
    // The frame is added at the right and bottom only; the upper left corner stays. A name that is
    // not in the list adds nothing. The first entry spells out std::pair because the list's
    // element type cannot be deduced from bare braces.
    for (const auto& [frame, width] :
         {std::pair{"NULL", 0}, {"FRAME3D", 3}, {"FRAMECOLOR", 2}, {"FRAMEFOCUS", 2}, {"OTHER", 0}}) {
        button.m_FrameType.SetName(frame);
        EXPECT_EQ(button.GetFrameRect(), CRect(10, 10, 110 + width, 40 + width)) << frame;
    }
}

TEST(CUIButtonTest, ApplyRecordMakesPictureAndFontAnew)
{
    FakePageWindow window;
    QImage picture(60, 40, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const CString file = SavePicture(picture, "pic.png");
    std::unique_ptr<CUIButton> button(MakeButton(Rec(u"TYPE=COLOR|LINKTEXT=Old|"), CRect(10, 10, 110, 40), &window));
    QImage canvas = MakeCanvas(200, 100, RGB(255, 255, 255));
    {
        // The font is made when the button is drawn, so one paint is needed before the test can
        // see that ApplyRecord drops it.
        CImageDC dc(canvas);
        button->Draw(&dc);
    }
    ASSERT_NE(button->GetFont().GetFont(), nullptr);
    // Forgets what creating and drawing reported, so that the areas and the single update below
    // belong to ApplyRecord.
    window.Clear();

    button->ApplyRecord(Rec(u"TYPE=IMAGE|FONT=(Verdana,-20,0,0,0,700,0,0,0,1,0,0,0,0)|IMAGEFILE=") + file +
                            Rec(u"|LINKTEXT=New|"),
                        CRect(30, 30, 50, 50));
    EXPECT_EQ(button->GetButtonType(), CString("IMAGE"));
    EXPECT_EQ(button->m_rect, CRect(30, 30, 90, 70)) << "the given rectangle, fitted to the picture";
    EXPECT_EQ(button->m_strText, CString("New"));
    EXPECT_EQ(button->GetFont().GetFont(), nullptr) << "the font is made again at the next paint";
    EXPECT_EQ(button->GetFont().m_LogFont.GetFaceName(), CString("Verdana"));
    EXPECT_EQ(button->m_nID, 5000);
    // Both areas are the button's rectangle with 20 pixels on each side: (10, 10, 110, 40) before
    // and (30, 30, 90, 70) after. Without the old one, the remains of the button would stay on the
    // page.
    EXPECT_TRUE(window.WasInvalidated(CRect(-10, -10, 130, 60), true)) << "the old area";
    EXPECT_TRUE(window.WasInvalidated(CRect(10, 10, 110, 90), true)) << "the new area";
    EXPECT_TRUE(window.WasInvalidated(CRect(30, 30, 90, 70), true));
    EXPECT_EQ(window.updates, 1);
}

TEST(CUIButtonTest, ApplyStyleKeepsPlaceLinkAndText)
{
    std::unique_ptr<CUIButton> button(MakeButton(
        Rec(u"TYPE=WINDOWS|LINKTEXT=Mine|FUNC=OPENDOC|DOC_FILE=mine.pdf|TOOLTIP=My tip|"), CRect(40, 50, 140, 80)));
    // Only the size of POSITION counts: 150 x 45 from the button's own corner (40, 50) gives (190,
    // 95). The link keys of the style record are ignored, tooltip included.
    button->ApplyStyle(Rec(u"TYPE=COLOR|POSITION=(0,0,150,45)|BKCOLOR=(1,2,3)|FRAMETYPE=FRAMECOLOR|"
                           u"FONT=(Verdana,-12,0,0,0,700,0,0,0,1,0,0,0,0)|LINKTEXT=Theirs|FUNC=EXIT|TOOLTIP=No|"));
    EXPECT_EQ(button->m_rect, CRect(40, 50, 190, 95));
    EXPECT_EQ(button->GetButtonType(), CString("COLOR"));
    EXPECT_EQ(button->GetFrameType(), CString("FRAMECOLOR"));
    EXPECT_EQ(button->m_crBk, RGB(1, 2, 3));
    EXPECT_EQ(button->GetFont().m_LogFont.GetFaceName(), CString("Verdana"));
    EXPECT_EQ(button->m_strText, CString("Mine"));
    EXPECT_EQ(button->m_Link.GetFunctionName(), CString("OPENDOC"));
    EXPECT_EQ(button->m_Link.m_strDocFile, CString("mine.pdf"));
    EXPECT_EQ(button->m_Link.m_strTooltip, CString("My tip"));
}

TEST(CUIButtonTest, AttachmentsMarkTheOptionAndTheListBoxTakesTheLink)
{
    CUIButton button;
    // The link has to be set before SetListbox, since the list box takes it over during that call.
    button.m_Link.SetFunction("LISTBOX");
    button.m_Link.m_strExeFile = "%LISTBOX%";
    auto* list = new CUIListbox;
    button.SetListbox(list);
    EXPECT_EQ(button.GetListbox(), list);
    EXPECT_EQ(button.m_strOption, CString("LISTBOX"));
    EXPECT_EQ(list->m_Link.GetFunctionName(), CString("LISTBOX"));
    EXPECT_EQ(list->m_Link.m_strExeFile, CString("%LISTBOX%"));

    // The option names the latest attachment, so POPUPMENU replaces LISTBOX.
    button.SetPopupMenu(new CUIPopupMenu);
    EXPECT_NE(button.GetPopupMenu(), nullptr);
    EXPECT_EQ(button.m_strOption, CString("POPUPMENU"));
    button.SetPopupMenu(nullptr);
    EXPECT_EQ(button.GetPopupMenu(), nullptr);
    EXPECT_EQ(button.m_strOption, CString("POPUPMENU")) << "detaching leaves the option as it was";
}

TEST(CUIButtonTest, SetLinkTakesANonEmptyTextWithoutSeparators)
{
    FakePageWindow window;
    std::unique_ptr<CUIButton> button(MakeButton(Rec(u"LINKTEXT=Old|"), CRect(10, 10, 110, 40), &window));
    CLink link;
    link.SetFunction("EXIT");
    // An empty text replaces the link alone. Nothing visible changes, so no update is asked for.
    button->SetLink(link, CString());
    EXPECT_EQ(button->m_strText, CString("Old"));
    EXPECT_EQ(button->m_Link.GetFunctionName(), CString("EXIT"));
    EXPECT_EQ(window.updates, 0);

    // The two special characters are taken out and the space stays. The text read back from the
    // written record below shows that it passes through whole.
    button->SetLink(link, u"New\u00B6 one\u00A6");
    EXPECT_EQ(button->m_strText, CString("New one"));
    EXPECT_EQ(window.updates, 1);
    CString record;
    button->WriteButtonKeys(record);
    EXPECT_EQ(GetRecordString(record, "TEXT", CString()), CString("New one"));
}

} // namespace

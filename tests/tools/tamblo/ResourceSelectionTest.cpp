// Choosing a resource: which files a thumbnail stands for, which thumbnails are listed, the button
// strip's face, and the page the preview composes.
#include "TemplateLibrary.h"

#include "tools/tamblo/CMenuPreview.h"
#include "tools/tamblo/CMenuResource.h"
#include "tools/tamblo/CThumbnails.h"
#include "tools/tamblo/CUIButton.h"

#include "platform/ui/CImageDC.h"

#include "support/TempFolderFixture.h"

#include <gtest/gtest.h>

namespace {

// Checks how a thumbnail name is turned into the files of a resource, and what the browser then
// does with such files. Thumbnails are filtered by size and number, a button strip reports the
// height of one face, and the preview paints the chosen parts onto a page whose pixels are
// sampled. Expected paths are built with InLib, which copies the mixed separators that
// ResourceOfThumbnail produces. Tests that need the template library create it themselves, as this
// fixture has no SetUp of its own.
class ResourceSelection : public zumo::test::TempFolderFixture {
protected:
    CMenuResource Choose(int kind, const char* category, const char* thumbnail) const
    {
        const QString folder = Q("lib/") + category;
        // A category without a Data folder is passed with an empty data path, so no description is
        // looked up for it.
        const QString data = QFileInfo::exists(folder + "/Data") ? folder + "/Data" : QString();
        return ResourceOfThumbnail(kind, CString(folder), CString(folder + "/Thumbnail"), CString(data),
                                   CString(thumbnail));
    }
    CString InLib(const char* relative) const
    {
        const QString path = Q(QString("lib/") + relative);
        const int slash = static_cast<int>(path.lastIndexOf('/'));
        // Only the last separator becomes a backslash: "Titlebar/tb1.bmp" ends as
        // "lib/Titlebar\tb1.bmp". The "lib/" put in front guarantees that a slash is found.
        return CString(path.left(slash) + "\\" + path.mid(slash + 1));
    }
};

TEST_F(ResourceSelection, AThumbnailStandsForTheImageOfItsNameAndWhatItsDescriptionNames)
{
    tamblo::test::MakeTemplateLibrary(Q("lib"));
    tamblo::test::SaveImage(Q("lib/Background/noext"), 20, 20, Qt::black);
    // The description names an image that does not exist, while tb2.bmp, saved next, can be found
    // by the thumbnail's name.
    tamblo::test::WriteDescription(Q("lib/Titlebar/Data/tb2.ini"), {{"IMAGE", "missing.bmp"}});
    tamblo::test::SaveImage(Q("lib/Titlebar/tb2.bmp"), 600, 30, Qt::black);
    // Both targets belong to the library, so the empty results expected for tb3 come from the ".."
    // in the names and not from missing files.
    tamblo::test::WriteDescription(Q("lib/Titlebar/Data/tb3.ini"),
                                   {{"IMAGE", "..\\..\\Background\\bg1.bmp"}, {"BUTTON", "../../Titlebar/tb1.bmp"}});

    // "bg1_tn.bmp" loses "_tn" and keeps its extension, giving bg1.bmp; "noext_tn" has no
    // extension and becomes "noext".
    const struct {
        int kind;
        const char* category;
        const char* thumbnail;
        const char* image;  // below lib, empty: none
        const char* button; // below lib, empty: none
    } cases[] = {
        {1, "Background", "bg1_tn.bmp", "Background/bg1.bmp", ""},
        {2, "Titlebar", "tb1_tn.bmp", "Titlebar/tb1.bmp", "Titlebar/Data/close1.bmp"},
        // A name without "." only loses its last three characters.
        {1, "Background", "noext_tn", "Background/noext", ""},
        // A description naming a missing image leaves the one found by name.
        {2, "Titlebar", "tb2_tn.bmp", "Titlebar/tb2.bmp", ""},
        // Names that lead out of their folder are not taken.
        {2, "Titlebar", "tb3_tn.bmp", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.thumbnail);
        const CMenuResource set = Choose(c.kind, c.category, c.thumbnail);
        EXPECT_EQ(set.m_nKind, c.kind);
        // The first character is tested, so "" in the table means that an empty path is expected
        // and not the library folder itself.
        EXPECT_EQ(set.m_strImage, *c.image ? InLib(c.image) : CString());
        EXPECT_EQ(set.m_strButton, *c.button ? InLib(c.button) : CString());
    }
    const CMenuResource menuBar = Choose(3, "Menubar", "mb1_tn.bmp");
    EXPECT_EQ(menuBar.m_strItemFile, InLib("Menubar/Data/mb1items.txt"));
    EXPECT_EQ(menuBar.m_strDescription, InLib("Menubar/Data/mb1.ini"));

    CString list;
    EXPECT_TRUE(Choose(2, "Titlebar", "tb1_tn.bmp").GetFileList(list));
    // Each path is followed by "|", the last one too. The image comes first, then the close
    // button.
    EXPECT_EQ(list, InLib("Titlebar/tb1.bmp") + "|" + InLib("Titlebar/Data/close1.bmp") + "|");
    EXPECT_FALSE(CMenuResource().GetFileList(list));
}

TEST_F(ResourceSelection, OnlyThumbnailsOfAFittingSizeAreListedAndAtMostAThousand)
{
    // 5x5 is too small and 900x100 too wide, while 809x640 and 10x10 are still taken. The file
    // without a picture and the missing one are skipped.
    tamblo::test::SaveImage(Q("small/a.bmp"), 5, 5, Qt::red);
    tamblo::test::SaveImage(Q("small/b.bmp"), 900, 100, Qt::red);
    tamblo::test::SaveImage(Q("small/c.bmp"), 809, 640, Qt::red);
    tamblo::test::SaveImage(Q("small/d.bmp"), 10, 10, Qt::red);
    Touch("small/e.bmp", "no picture");
    CThumbnails thumbnails;
    thumbnails.Load(P("small"), CString(u"a.bmp|b.bmp|c.bmp|d.bmp|e.bmp|missing.bmp|"));
    ASSERT_EQ(thumbnails.GetCount(), 2);
    // Rejected names leave no gap: c.bmp, third in the list, gets index 0.
    EXPECT_EQ(thumbnails.Get(0).m_strName, "c.bmp");
    EXPECT_EQ(thumbnails.Get(1).m_strName, "d.bmp");
    EXPECT_EQ(thumbnails.Get(1).m_bitmap.GetSize(), CSize(10, 10));

    tamblo::test::SaveImage(Q("many/t.bmp"), 12, 12, Qt::red);
    CString names;
    // Five names more than the 1000 expected slots, so the surplus has to be dropped.
    for (int i = 0; i < 1005; ++i) {
        QFile::copy(Q("many/t.bmp"), Q(QString("many/t%1.bmp").arg(i)));
        names += CString(QString("t%1.bmp|").arg(i));
    }
    thumbnails.Load(P("many"), names);
    EXPECT_EQ(thumbnails.GetCount(), CThumbnails::kSlots);
    // Load starts afresh: had the two thumbnails from before been kept, index 999 would hold
    // t997.bmp instead of t999.bmp.
    EXPECT_EQ(thumbnails.Get(999).m_strName, "t999.bmp");
}

TEST_F(ResourceSelection, AThreeStateStripShowsAThirdOfItsHeightLessOne)
{
    // For a height of 91 the face is (91 - 1) / 3 = 30. A plain image counts with its full height,
    // and so does a "_tn" name, even though it contains "_3s_".
    const struct {
        const char* name;
        int height;
        int face;
        bool threeState;
        bool thumbnail;
    } cases[] = {
        {"bt_3s_a.bmp", 91, 30, true, false},
        {"BT_3S_b.bmp", 90, 0, true, false},
        {"plain.bmp", 90, 90, false, false},
        {"bt_3s_c_tn.bmp", 91, 91, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tamblo::test::SaveImage(Q(c.name), 40, c.height, Qt::blue);
        CUIButton button;
        // An assertion, so the getters are not asked about a button that failed to load.
        ASSERT_TRUE(button.Load(P(c.name)));
        EXPECT_EQ(button.GetFaceHeight(), c.face);
        EXPECT_EQ(button.IsThreeState(), c.threeState);
        EXPECT_EQ(button.IsThumbnail(), c.thumbnail);
        EXPECT_EQ(button.GetWidth(), 40);
    }
    CUIButton missing;
    EXPECT_FALSE(missing.Load(P("missing.bmp")));
}

TEST_F(ResourceSelection, ThePreviewAddsUpTheChosenPartsAndKeepsAnEarlierCloseButton)
{
    tamblo::test::MakeTemplateLibrary(Q("lib"));
    // This description names no BUTTON, so choosing tb2 yields a title bar without a close button.
    tamblo::test::WriteDescription(Q("lib/Titlebar/Data/tb2.ini"), {{"THUMB", "tb2_tn.bmp"}});
    tamblo::test::SaveImage(Q("lib/Titlebar/tb2.bmp"), 300, 40, QColor(0, 250, 250));

    CMenuPreview preview;
    QImage page(CMenuPreview::kWidth, CMenuPreview::kHeight, QImage::Format_ARGB32_Premultiplied);
    // Each call paints the whole page again through a device context of its own, which is gone
    // before the pixels are read.
    const auto paint = [&] {
        CImageDC dc(page);
        preview.Paint(&dc, CRect(0, 0, page.width(), page.height()));
    };
    paint();
    EXPECT_FALSE(preview.HasContent());
    EXPECT_EQ(page.pixelColor(300, 400), QColor(224, 224, 224));
    EXPECT_EQ(page.pixelColor(0, 0), QColor(Qt::black));
    // Find gives -1 when nothing matches. One hit is enough, since even a match at 0 gives 0 + -1
    // = -1; only two misses give -2.
    EXPECT_GE(preview.GetInstruction().Find(CString(u"title bar")) + preview.GetInstruction().Find(CString(u"Titel")),
              -1);

    // One call for each kind: the preview gathers the parts, and a new resource replaces only the
    // earlier one of its own kind.
    preview.SetResource(Choose(1, "Background", "bg1_tn.bmp"));
    preview.SetResource(Choose(2, "Titlebar", "tb1_tn.bmp"));
    preview.SetResource(Choose(3, "Menubar", "mb1_tn.bmp"));
    preview.SetResource(Choose(4, "Button", "bt_3s_blue_tn.bmp"));
    paint();
    EXPECT_EQ(page.pixelColor(300, 440), QColor(0, 0, 200));                // background
    EXPECT_EQ(page.pixelColor(100, 10), QColor(0, 150, 0));                 // title bar
    EXPECT_EQ(page.pixelColor(590, 10), QColor(200, 0, 0));                 // close button at its right end
    EXPECT_EQ(page.pixelColor(300, 40), QColor(200, 200, 0));               // menu bar below it
    // The buttons start at y = 80 and follow every 60 pixels: 80 + 300 + 5 = 385 lies five pixels
    // inside the sixth.
    EXPECT_EQ(page.pixelColor(30, 80 + 60 * 5 + 5), QColor(100, 100, 250)); // the sixth button
    // To the right of the buttons the background shows through again.
    EXPECT_EQ(page.pixelColor(200, 100), QColor(0, 0, 200));

    // A title bar without a close button keeps the one loaded before.
    preview.SetResource(Choose(2, "Titlebar", "tb2_tn.bmp"));
    EXPECT_TRUE(preview.IsCloseButtonLoaded());
    EXPECT_EQ(preview.GetCloseButtonPath(), InLib("Titlebar/Data/close1.bmp"));
    paint();
    EXPECT_EQ(page.pixelColor(100, 10), QColor(0, 250, 250));
    // tb2 is 300 pixels wide, so the button kept from tb1 moves from around x = 590 to around x =
    // 290.
    EXPECT_EQ(page.pixelColor(290, 10), QColor(200, 0, 0)); // now at the shorter bar's right end
}

} // namespace

// Fuzz target: the topic-list reader on any bytes, as a favourites file and as a contents list.
//
// The input is the favourites file of a container in a working folder: it is read into the favourites
// list, built into a tree, asked every page question and written back. What the tree writes must read
// back into a tree that writes the same lines (from the second writing on).
#include "FuzzFiles.h"

#include "ostrel/CTextList.h"
#include "ostrel/HelpListFiles.h"
#include "ostrel/ZUMO_TreeCtrl.h"

#include "platform/ui/CWnd.h"

#include "support/LineListReading.h"

#include <QApplication>

#include <vector>

namespace {

void EnsureWidgets()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    (void)app;
}

std::vector<CString> Saved(ZUMO_TreeCtrl& tree)
{
    CTextList list;
    tree.SaveToList(list);
    return zumo::test::Lines(list);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    EnsureWidgets();
    static const FuzzFiles files("topic_list");
    const std::string favourites = (files.folder / "Help.qbvv").string();
    FuzzFiles::Write(favourites, data, size);

    static CWnd host;
    static ZUMO_TreeCtrl tree;
    if (!host.GetSafeHwnd()) {
        FUZZ_CHECK(host.Create(CString(), u"host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 200), nullptr, 0));
        FUZZ_CHECK(tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), &host, 4));
    }

    HelpSettings settings;
    settings.titleOption = u"Help";
    settings.defaultTopic = u"start.htm";
    CTextList list;
    LoadFavourites(u"/cd/Help.qbvf", CString::FromUtf8(files.folder.string()), settings, u"ENGLISH", list);
    FUZZ_CHECK(list.GetCount() >= 1);
    tree.LoadFromList(list);

    const CHtmlTreeItems& records = tree.GetRecords();
    FUZZ_CHECK(static_cast<UINT>(records.GetCount()) == tree.GetCount());
    CString text;
    CString page;
    bool folder = false;
    for (int i = 0; i < records.GetCount(); ++i) {
        HTREEITEM item = nullptr;
        FUZZ_CHECK(records.GetItem(i, item, page));
        tree.GetItemInfo(item, text, page, folder);
        FUZZ_CHECK(!text.IsEmpty());
        records.GetNextPageItem(item);
        records.GetPreviousPageItem(item);
        records.GetPageByNumber(i, page);
    }
    tree.AddFavorite(u"Added", u"added.htm");
    CTextList pages;
    tree.ExportPageList(pages);

    // Written lines read back into the same tree. Only a page item whose page begins with "*" (no
    // page) is written without its page and dropped on reading, so from the second writing on the
    // lines stay the same. A line the writing made longer than the reader takes would be left out, so
    // that check needs inputs below that length.
    const auto reload = [&](const std::vector<CString>& lines) {
        CTextList written;
        for (const CString& line : lines)
            written.AddLine(line);
        tree.LoadFromList(written);
        return Saved(tree);
    };
    const std::vector<CString> second = reload(Saved(tree));
    if (size < static_cast<std::size_t>(ZUMO_TreeCtrl::kMaxLineLength))
        FUZZ_CHECK(reload(second) == second);
    tree.Reset();
    return 0;
}

// The filter strings of the file dialogs: parsing, matching, and what the toolkit's dialog lists.
#include "platform/ui/FileFilter.h"
#include "platform/ui/CommonDialogWindow.h"

#include <QDialog>
#include <QFileDialog>
#include <QListView>

#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace {

using Patterns = std::vector<CString>;

TEST(FileFilterTest, ParsesPairsUpToTheEndMark)
{
    struct Case {
        const char* filter;
        std::vector<std::pair<CString, Patterns>> entries;
    } cases[] = {
        {"Text (*.txt)|*.txt|All (*.*)|*.*||", {{"Text (*.txt)", {"*.txt"}}, {"All (*.*)", {"*.*"}}}},
        {"Image Files (bmp, gif, jpg)|*.bmp;*.gif;*.jpg|(*.jpg)|*.jpg||",
         {{"Image Files (bmp, gif, jpg)", {"*.bmp", "*.gif", "*.jpg"}}, {"(*.jpg)", {"*.jpg"}}}},
        {"", {}},
        {"Text|*.txt", {{"Text", {"*.txt"}}}},                             // no end mark: up to the end of the text
        {"A|*.a|B", {{"A", {"*.a"}}}},                                     // a description without patterns at the end
        {"|*.txt||", {}},                                                  // an empty description ends the list
        {"A||B|*.b||", {}},                                                // so does a description with empty patterns
        {"A|*.a||B|*.b||", {{"A", {"*.a"}}}},                              // nothing after the double "|" counts
        {"A|*.a;; *.b |B|*.b||", {{"A", {"*.a", "*.b"}}, {"B", {"*.b"}}}}, // blanks and empty patterns dropped
        {"A| ; |B|*.b||", {{"B", {"*.b"}}}},                               // a pair left without patterns is skipped
    };
    for (const Case& c : cases) {
        const FileFilter filter{CString(c.filter)};
        ASSERT_EQ(filter.Entries().size(), c.entries.size()) << c.filter;
        for (std::size_t i = 0; i < c.entries.size(); ++i) {
            EXPECT_EQ(filter.Entries()[i].description, c.entries[i].first) << c.filter;
            EXPECT_EQ(filter.Entries()[i].patterns, c.entries[i].second) << c.filter;
        }
    }
}

TEST(FileFilterTest, MatchesAsTheWindowsDialogDoes)
{
    const FileFilter filter("Text Files (*.txt)|*.txt|Html Files (*.html)|*.html;*.htm|All Files (*.*)|*.*||");
    EXPECT_TRUE(filter.Matches(0, "README.TXT"));
    EXPECT_FALSE(filter.Matches(0, "a.htm"));
    EXPECT_TRUE(filter.Matches(1, "index.HTM"));
    EXPECT_TRUE(filter.Matches(2, "Makefile")); // "*.*" takes names without extension too
    EXPECT_FALSE(filter.Matches(3, "a.txt"));
    EXPECT_TRUE(FileFilter("").Matches(0, "anything"));
}

TEST(FileFilterTest, NameFiltersCarryThePatternsBehindTheDescription)
{
    EXPECT_EQ(FileFilter("Executable Files (exe, bat)|*.exe;*.bat|All Files (*.*)|*.*||").ToNameFilters(),
              (QStringList{"Executable Files (exe, bat) (*.exe *.bat)", "All Files (*.*) (*)"}));
}

// The file names the toolkit's open dialog lists with the filter.
QStringList ListedNames(const CString& filter, const QString& folder)
{
    zumo::CommonDialogRequest request;
    request.filter = filter;
    request.initialFolder = CString(folder);
    zumo::CommonDialogWindow window(request);
    auto* dialog = static_cast<QFileDialog*>(window.Dialog());
    auto* list = dialog->findChild<QListView*>(QStringLiteral("listView"));
    EXPECT_NE(list, nullptr);
    QStringList names;
    zumo::test::ProcessEventsUntil([&] {
        names.clear();
        const QModelIndex root = list->rootIndex();
        for (int row = 0; row < list->model()->rowCount(root); ++row)
            names << list->model()->index(row, 0, root).data().toString();
        return !names.isEmpty();
    });
    names.sort();
    return names;
}

TEST(FileFilterTest, TheDialogListsWhatTheFirstEntryMatchesWhateverItsDescriptionSays)
{
    const QString folder = zumo::test::MakeTempFolder();
    for (const char* name : {"a.exe", "b.BAT", "c.txt", "Makefile"})
        zumo::test::WriteAll(folder + '/' + name, "x");
    EXPECT_EQ(ListedNames("Executable Files (exe, bat)|*.exe;*.bat||", folder), (QStringList{"a.exe", "b.BAT"}));
    EXPECT_EQ(ListedNames("All Files (*.*)|*.*||", folder), (QStringList{"Makefile", "a.exe", "b.BAT", "c.txt"}));
}

} // namespace

/*
 * Tests how CMessageManager finds texts by category and number, expands them and shows them in
 * message boxes. The language is set first and the tables are added after it, each in a German and
 * an English version, of which the one for the current language is taken at that moment.
 * MessageBoxInterceptor takes the place of the real box: it records the calls in order and returns
 * the answers prepared beforehand. CHashMap, an ordered list of key and text pairs, is tested by
 * itself.
 */
#include "foundation/CMessageManager.h"
#include "foundation/MessageTexts.h"

#include "platform/core/MessageBox.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace {

using zumo::MessageBoxInterceptor;

// A manager ready for use, with the project texts added to the registered categories. SetLanguage
// has to come first, since tables added before it would stay English whatever language follows.
struct Manager {
    explicit Manager(const char* language)
    {
        manager.SetLanguage(CString(language));
        RegisterMessageCategories(manager);
        manager.AddCategory(CString("PROJECT"), g_MsgProjectOpenGerman, g_MsgProjectOpenEnglish);
    }
    CMessageManager manager;
};

// EXPECT_TRUE does not end the test, so a missing message is reported with category and number and
// the caller goes on with the text as it is.
CString Text(const CMessageManager& m, const char* category, int number)
{
    CString text;
    EXPECT_TRUE(m.GetMessageText(CString(category), number, text)) << category << " " << number;
    return text;
}

} // namespace

TEST(CHashMap, KeepsInsertionOrderAndFindsTheFirstPairOfAKey)
{
    CHashMap map;
    map.Add(CString("A-1"), CString("first"));
    map.Add(CString("a-1"), CString("other case"));
    // A repeated key is stored again and replaces nothing, hence the count of 3, but Lookup stops
    // at the first pair. Keys that differ in case are separate keys.
    map.Add(CString("A-1"), CString("second"));
    CString value;
    EXPECT_TRUE(map.Lookup(CString("A-1"), value));
    EXPECT_EQ(value, CString("first"));
    EXPECT_TRUE(map.Lookup(CString("a-1"), value));
    EXPECT_EQ(value, CString("other case"));
    EXPECT_EQ(map.FindPair(CString("A-2")), nullptr);
    EXPECT_EQ(map.GetCount(), 3);
    map.RemoveAll();
    EXPECT_EQ(map.GetCount(), 0);
    EXPECT_FALSE(map.Lookup(CString("A-1"), value));
}

TEST(CMessageManager, EveryNumberResolvesInBothLanguages)
{
    // NOTE skips 4 and 5, which is why 4 can serve below as a number without a text.
    const struct {
        const char* category;
        std::vector<int> numbers;
    } keys[] = {{"FILE", {1, 2, 3, 4, 5, 6, 7}},
                {"SYSTEM", {1, 2}},
                {"GRAFIK", {1, 2, 3}},
                {"PROJECT", {1, 2, 3}},
                {"NOTE", {1, 2, 3, 6, 7}}};
    Manager german("German");
    Manager english("ENGLISH");
    for (const auto& key : keys) {
        for (int number : key.numbers) {
            const CString de = Text(german.manager, key.category, number);
            const CString en = Text(english.manager, key.category, number);
            EXPECT_FALSE(de.IsEmpty());
            EXPECT_NE(de, en) << key.category << " " << number;
            for (const CString& t : {de, en}) {
                // _CR_ and § are markers that the expansion has to replace; a leftover would be
                // shown to the user.
                EXPECT_EQ(t.Find(CString("_CR_")), -1);
                EXPECT_EQ(t.Find(CString("§")), -1);
            }
        }
    }
    CString text;
    // An unused number, a category in another case and the number 0 all find nothing. 0 ends a
    // table, so it cannot be the number of a message.
    EXPECT_FALSE(english.manager.GetMessageText(CString("NOTE"), 4, text));
    EXPECT_FALSE(english.manager.GetMessageText(CString("note"), 1, text));
    EXPECT_FALSE(english.manager.GetMessageText(CString("FILE"), 0, text));
}

TEST(CMessageManager, ExpandsLineBreaksAndQuotedArgumentMarkers)
{
    Manager english("ENGLISH");
    Manager german("GERMAN");
    // The %s stays in the looked-up text, here already within quotes; ShowErrorArg later puts the
    // argument in its place.
    EXPECT_EQ(Text(english.manager, "FILE", 4), CString("Cannot create folder: \n\"%s\"\n"));
    EXPECT_EQ(Text(german.manager, "FILE", 4), CString("Der Ordner:\n\"%s\"\nkann nicht erstellt werden"));
    EXPECT_EQ(Text(english.manager, "SYSTEM", 2), CString("Out of memory\nThe object \"%s\" cannot be created"));
    EXPECT_EQ(Text(english.manager, "GRAFIK", 1), CString("The graphic is too large: %s"));
    EXPECT_EQ(Text(german.manager, "NOTE", 6),
              CString("Wenn die Hauptseite geschlossen wird, wird das gesamte Projekt geschlossen. \n\n Das "
                      "Projekt jetzt schließen?"));
    EXPECT_EQ(Text(english.manager, "NOTE", 1),
              CString("From now on the menu can be tested at any time. \n\n For this purpose, either: \n  a) select "
                      "from the menu bar \"project – test menu\" \n  b) click the corresponding button on the "
                      "toolbar."));
}

TEST(CMessageManager, ErrorWithArgumentShowsPrefixAndQuotedArgument)
{
    Manager german("GERMAN");
    Manager english("English");
    MessageBoxInterceptor boxes;
    german.manager.ShowErrorArg(CString("FILE"), 4, CString("C:\\X"));
    english.manager.ShowErrorArg(CString("FILE"), 4, CString("C:\\X"));
    ASSERT_EQ(boxes.Count(), 2);
    EXPECT_EQ(boxes.Calls()[0].text, CString("Fehler\n\nDer Ordner:\n\"C:\\X\"\nkann nicht erstellt werden"));
    EXPECT_EQ(boxes.Calls()[1].text, CString("Error\n\nCannot create folder: \n\"C:\\X\"\n"));
    // An error only informs, so its box has a single OK button and no icon flag.
    for (const auto& call : boxes.Calls()) {
        EXPECT_EQ(call.Buttons(), std::vector<int>{IDOK});
        EXPECT_EQ(call.Icon(), 0u);
        EXPECT_EQ(call.caption, CString(QCoreApplication::applicationName()));
    }
}

TEST(CMessageManager, ArgumentIsShownVerbatimAndNeverReadAsFormat)
{
    Manager english("ENGLISH");
    MessageBoxInterceptor boxes;
    // Quotes, percent conversions and markers inside the argument stay exactly as passed.
    const CString argument("C:\\\"My\" %s %d %n _CR_ §s 100%");
    english.manager.ShowErrorArg(CString("FILE"), 6, argument);
    EXPECT_EQ(boxes.Last().text, CString("Error\n\nThe file: \n\"") + argument + CString("\"\ndo not exist"));

    // A text with two placeholders uses the one argument once; the second stays empty.
    english.manager.ShowErrorArg(CString("FILE"), 7, CString("a.txt"));
    EXPECT_EQ(boxes.Last().text, CString("Error\n\nFile: \n\"a.txt\"\n cannot be opened.\nSystem error:\n\"\""));

    // A plain "%s" is unquoted; a text without one is shown unchanged.
    english.manager.ShowErrorArg(CString("GRAFIK"), 2, CString("10 x 20 Pixel"));
    EXPECT_EQ(boxes.Last().text, CString("Error\n\nThe graphic is too small: 10 x 20 Pixel"));
    english.manager.ShowErrorArg(CString("GRAFIK"), 3, CString("ignored"));
    EXPECT_EQ(boxes.Last().text, CString("Error\n\nPlease enter a graphic file:"));
    EXPECT_EQ(boxes.Count(), 4);
}

TEST(CMessageManager, LanguageChoiceAndPrefixes)
{
    struct Case {
        const char* language;
        const char* error;
        const char* note;
        const char* grafik3;
    };
    const Case cases[] = {
        {"GERMAN", "Fehler\n\n", "Hinweis\n\n", "Bitte geben Sie eine Grafikdatei an"},
        {"german", "Fehler\n\n", "Hinweis\n\n", "Bitte geben Sie eine Grafikdatei an"},
        {"ENGLISH", "Error\n\n", "Please note\n\n", "Please enter a graphic file:"},
        {"", "Error\n\n", "Please note\n\n", "Please enter a graphic file:"},
        {"FRENCH", "Error\n\n", "Please note\n\n", "Please enter a graphic file:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Manager m(c.language);
        // The language is kept in upper case, so german and GERMAN choose the same tables. An
        // empty name and FRENCH fall back to English, yet GetLanguage still returns what was set.
        EXPECT_EQ(m.manager.GetLanguage(), CString(c.language).MakeUpper());
        MessageBoxInterceptor boxes;
        m.manager.ShowError(CString("GRAFIK"), 3);
        m.manager.ShowErrorText(CString("T"));
        // AskText returns a button and therefore gets an answer prepared; the two error boxes
        // before it ran without one.
        boxes.Answer(IDOK);
        m.manager.AskText(CString("Q"), MB_OKCANCEL);
        ASSERT_EQ(boxes.Count(), 3);
        EXPECT_EQ(boxes.Calls()[0].text, CString(c.error) + CString(c.grafik3));
        EXPECT_EQ(boxes.Calls()[1].text, CString(c.error) + CString("T"));
        EXPECT_EQ(boxes.Calls()[2].text, CString(c.note) + CString("Q"));
        // The type must arrive unchanged, without an icon flag added by the manager.
        EXPECT_EQ(boxes.Calls()[2].type, MB_OKCANCEL);
    }
}

TEST(CMessageManager, TablesFollowTheLanguageSetBeforeTheyAreAdded)
{
    CMessageManager manager;
    RegisterMessageCategories(manager); // no language yet: English
    // Too late for the tables already added: their texts were chosen on adding and are not looked
    // up again in the other version.
    manager.SetLanguage(CString("GERMAN"));
    CString text;
    ASSERT_TRUE(manager.GetMessageText(CString("SYSTEM"), 1, text));
    EXPECT_EQ(text, CString("Out of memory"));
}

TEST(CMessageManager, FirstRegistrationOfANumberWins)
{
    Manager english("ENGLISH");
    EXPECT_EQ(Text(english.manager, "PROJECT", 1), CString("Close the project now ?"));
    EXPECT_EQ(Text(english.manager, "PROJECT", 2), CString("The project is from an older version"));
    EXPECT_EQ(Text(english.manager, "PROJECT", 3), CString("The project file is corrupt"));

    RegisterMessageCategories(english.manager);
    // AddCategory gets no length, so the entry with number 0 has to close the table. The same
    // table serves as both versions, which keeps the result independent of the language.
    const MessageTableEntry replacement[] = {{1, "replaced"}, {0, ""}};
    english.manager.AddCategory(CString("FILE"), replacement, replacement);
    EXPECT_EQ(Text(english.manager, "FILE", 1), CString("Cannot open file: \n\"%s\"\n"));
}

TEST(CMessageManager, AskingShowsTheNoteAndReturnsTheButton)
{
    Manager german("GERMAN");
    MessageBoxInterceptor boxes;
    // The answers are used up in this order, one for each of the three questions below.
    boxes.Answer({IDYES, IDNO, IDYES});
    EXPECT_EQ(german.manager.Ask(CString("NOTE"), 7, MB_YESNO), IDYES);
    EXPECT_TRUE(boxes.Last().text.Find(CString("Hinweis\n\nDie Submenu-Datei wird")) == 0);
    EXPECT_EQ(boxes.Last().Buttons(), (std::vector<int>{IDYES, IDNO}));

    // Unlike Ask, AskProject shows the bare text without the Hinweis prefix and brings its own
    // buttons and question icon.
    EXPECT_EQ(german.manager.AskProject(), IDNO);
    EXPECT_EQ(boxes.Last().text, CString("Soll das Projekt geschlossen werden?"));
    EXPECT_EQ(boxes.Last().Buttons(), (std::vector<int>{IDYES, IDNO}));
    EXPECT_EQ(boxes.Last().Icon(), MB_ICONQUESTION);
    EXPECT_EQ(german.manager.AskProject(3), IDYES);
    EXPECT_EQ(boxes.Last().text, CString("Das Projekt ist beschädigt"));
}

TEST(CMessageManager, MissingOrEmptyTextsShowNothing)
{
    CMessageManager manager;
    manager.SetLanguage(CString("ENGLISH"));
    // Number 1 exists but has an empty text, and 3 stands behind the closing 0 and so is never
    // added. Only 2 can be shown.
    const MessageTableEntry table[] = {{1, ""}, {2, "two"}, {0, ""}, {3, "behind the end"}};
    manager.AddCategory(CString("X"), table, table);
    MessageBoxInterceptor boxes;
    // This one answer must still be there for the last question. The calls in between return
    // IDCANCEL without a box, so a caller sees a missing text as a cancelled question.
    boxes.Answer(IDYES);
    EXPECT_EQ(manager.Ask(CString("X"), 1, MB_YESNO), IDCANCEL);
    EXPECT_EQ(manager.Ask(CString("X"), 3, MB_YESNO), IDCANCEL);
    EXPECT_EQ(manager.AskProject(), IDCANCEL);
    manager.ShowError(CString("X"), 9);
    // FILE is unknown here, since this manager is built without RegisterMessageCategories.
    manager.ShowErrorArg(CString("FILE"), 1, CString("p"));
    EXPECT_EQ(boxes.Count(), 0);
    EXPECT_EQ(manager.Ask(CString("X"), 2, MB_YESNO), IDYES);
    EXPECT_EQ(boxes.Count(), 1);
}

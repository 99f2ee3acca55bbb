// The page editor end to end: objects made through their dialogs in one Velmora run, saved, and read
// back by the next run, which saves them unchanged.
#include "VelmoraProcess.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using zumo::test::VelmoraRun;

class VelmoraEditor : public zumo::test::VelmoraProcessFixture {
protected:
    // The start page's file as text (page files are UTF-16 with a byte order mark).
    QString StartPage() const
    {
        const QByteArray bytes = Read("repo/Demo/ROOT/RESOURCE/START.MENU");
        if (bytes.startsWith("\xFF\xFE"))
            return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
        return QString::fromUtf8(bytes);
    }

    static QString Line(const VelmoraRun& run, const char* start)
    {
        for (const QString& line : run.description)
            if (line.startsWith(start))
                return line;
        return QString();
    }
};

TEST_F(VelmoraEditor, ObjectsMadeThroughTheirDialogsAreSavedAndReopenedEqual)
{
    // New project "Demo"; then static text, group box, e-mail and message box from the
    // menu "Objects", the tooltip area, and saving.
    const QString script = "dialog 462\nset 1023 1\npress 1\n"
                           "dialog 311\nset 1000 Demo\npress 1\n"
                           "dialog 351\nset 1021 Welcome text\npress 1\n"
                           "dialog 378\npress 1\n"
                           "dialog 379\nset 1129 info@example.org\nset 1135 Write to us\npress 1\n"
                           "dialog 475\nset 1515 Hello there\nset 1135 Greeting\npress 1\n"
                           "dialog 473\npress 1\n";
    const VelmoraRun created = Run({}, "ENGLISH", "32771,32876,32878,32890,32891,32893,32774", script);
    ASSERT_EQ(created.exitCode, 0);
    for (const QString& dialog : created.dialogs)
        EXPECT_EQ(dialog.section('\t', 1, 1), "1") << dialog.toStdString();
    const QString saved = StartPage();
    for (const char* text : {"Welcome text", "info@example.org", "Write to us", "Greeting", "GROUPBOX"})
        EXPECT_TRUE(saved.contains(text)) << text;

    // The recent list brings the project back; saving it again writes the same page.
    const VelmoraRun reopened = Run({}, "ENGLISH", "57616,32774");
    ASSERT_EQ(reopened.exitCode, 0);
    EXPECT_EQ(StartPage(), saved);
}

// A submenu button made on the start page brings its page: saved with the project, it opens again
// as a tab of its own in the next run.
TEST_F(VelmoraEditor, ASubmenuPageAddedThroughItsButtonIsSavedAndReopened)
{
    const QString script = "dialog 462\nset 1023 1\npress 1\n"
                           "dialog 311\nset 1000 Demo\npress 1\n"
                           "dialog 356\nset 1000 Products\npress 1\n";
    const VelmoraRun created = Run({}, "ENGLISH", "32771,32879,32774", script);
    ASSERT_EQ(created.exitCode, 0);
    for (const QString& dialog : created.dialogs)
        EXPECT_EQ(dialog.section('\t', 1, 1), "1") << dialog.toStdString();
    EXPECT_EQ(Line(created, "windows"), "windows 2");
    const QStringList pages = QDir(Q("repo/Demo/ROOT/RESOURCE")).entryList({"*.MENU"}, QDir::Files, QDir::Name);
    ASSERT_EQ(pages.size(), 2) << pages.join(' ').toStdString();
    EXPECT_TRUE(StartPage().contains("Products"));

    m_boxAnswers = "IDYES"; // open the submenu pages too
    const VelmoraRun reopened = Run({}, "ENGLISH", "57616");
    ASSERT_EQ(reopened.exitCode, 0);
    EXPECT_EQ(Line(reopened, "windows"), "windows 2");
}

} // namespace

/*
 * Checks how a text is replaced inside a finished version block, first in memory and then in a
 * program file. Block builds the input and Value reads single strings back, so the first two tests
 * need no file at all. The fixture writes such a block into MENU.EXE as a version resource, and
 * its tests run the whole path of reading, patching and writing. Throughout, a new text has only
 * the room of the old one, and the block's size must not change.
 */
#include "velmora/deploy/CVersionCompiler.h"

#include "DeployTestSupport.h"

#include "platform/core/MessageBox.h"
#include "platform/core/Resource.h"
#include "platform/core/VersionBlock.h"

#include <gtest/gtest.h>

namespace {

QByteArray Block(const std::vector<std::pair<QString, QString>>& strings)
{
    zumo::VersionBlockContent content;
    content.strings = strings;
    return zumo::BuildVersionBlock(content);
}

// Returns a marker for a key that is not found, so that a lost key and an empty value give
// different results.
QString Value(const QByteArray& block, const QString& key)
{
    zumo::VersionBlockValue value;
    if (!zumo::QueryVersionBlock(block.constData(), "\\StringFileInfo\\040904b0\\" + key, value))
        return "<missing>";
    // No length is passed, so reading ends at the first zero character. Zeros that pad a shorter
    // text are therefore not part of the result.
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(value.data));
}

// The room is counted in characters of the old value: "ACME" has four, so "Example Ltd" ends as
// "Exam", while an empty value has none and stays empty.
TEST(CVersionCompiler, NewTextsTakeTheOldValuesPlacesAndTheBlockKeepsItsSize)
{
    const struct {
        const char* name;
        std::vector<std::pair<QString, QString>> strings;
        const char* key;
        const char* text;
        // The values afterwards, key by key.
        std::vector<std::pair<QString, QString>> expected;
    } cases[] = {
        {"a longer text is cut", {{"CompanyName", "ACME"}}, "CompanyName", "Example Ltd", {{"CompanyName", "Exam"}}},
        {"a shorter text is padded with zeros",
         {{"CompanyName", "Old Company Name"}, {"FileVersion", "2.1"}},
         "CompanyName",
         "New",
         {{"CompanyName", "New"}, {"FileVersion", "2.1"}}},
        {"an empty old value takes nothing",
         {{"CompanyName", ""}, {"FileDescription", "the player"}},
         "CompanyName",
         "Example Ltd",
         {{"CompanyName", ""}, {"FileDescription", "the player"}}},
        {"a key text inside another value is no key",
         {{"Comments", "CompanyName is set below"}, {"CompanyName", "ACME Corp"}},
         "CompanyName",
         "Zumo",
         {{"Comments", "CompanyName is set below"}, {"CompanyName", "Zumo"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray original = Block(c.strings);
        CVersionCompiler compiler;
        ASSERT_TRUE(compiler.SetBlock(original));
        compiler.SetVersionValue(CString(c.key), CString(c.text));
        const QByteArray& patched = compiler.GetBlock();
        EXPECT_EQ(patched.size(), original.size());
        // The length is checked twice, as the size of the array and as the length found from the
        // block itself. A patch that kept the array but damaged the block's own length would fail
        // here.
        EXPECT_EQ(zumo::VersionBlockLength(patched.constData(), patched.size()), quint32(original.size()));
        for (const auto& [key, value] : c.expected)
            EXPECT_EQ(Value(patched, key), value) << key.toStdString();
    }
}

TEST(CVersionCompiler, RefusesBlocksTooLargeOrMalformed)
{
    CVersionCompiler compiler;
    EXPECT_FALSE(compiler.SetBlock(Block({{"CompanyName", QString(2000, 'x')}})));
    QByteArray cut = Block({{"CompanyName", "ACME"}});
    cut.chop(8);
    EXPECT_FALSE(compiler.SetBlock(cut));
    // Both blocks before this were refused, so the compiler holds none and there is no value to
    // set.
    EXPECT_FALSE(compiler.SetVersionValue("CompanyName", "x"));
}

class PatchVersionResourceTest : public DeployFixture {
protected:
    void SetUp() override
    {
        DeployFixture::SetUp();
        Write("MENU.EXE", "player image");
        // Sixty dots give each text more room than it needs, so the texts written later are
        // expected back uncut.
        m_block = Block({{"CompanyName", QString(60, '.')},
                         {"FileDescription", QString(60, '.')},
                         {"InternalName", QString(60, '.')},
                         {"LegalCopyright", QString(60, '.')}});
        zumo::ResourceTable table;
        table.Set(RT_VERSION, 1, 0, m_block);
        ASSERT_TRUE(zumo::WriteProgramResources(P("MENU.EXE"), table));
    }
    QByteArray m_block;
};

TEST_F(PatchVersionResourceTest, WritesTheFourTextsIntoThePlayersBlock)
{
    // The interceptor has to exist before the call, as it counts the boxes shown during its
    // lifetime.
    zumo::MessageBoxInterceptor boxes;
    EXPECT_TRUE(PatchVersionResource(P("MENU.EXE"), "Example Ltd", "Our menu", "Menu", "(c) 2026"));
    EXPECT_EQ(boxes.Count(), 0);
    zumo::ResourceTable table;
    ASSERT_TRUE(zumo::ReadProgramResources(P("MENU.EXE"), table));
    const QByteArray block = table.Find(RT_VERSION, 1, 0)->data;
    EXPECT_EQ(block.size(), m_block.size());
    EXPECT_EQ(Value(block, "CompanyName"), "Example Ltd");
    EXPECT_EQ(Value(block, "FileDescription"), "Our menu");
    EXPECT_EQ(Value(block, "InternalName"), "Menu");
    EXPECT_EQ(Value(block, "LegalCopyright"), "(c) 2026");
}

TEST_F(PatchVersionResourceTest, AFailureShowsItsMessageAndLeavesThePlayerUnchanged)
{
    const QByteArray before = Read("MENU.EXE");
    Write("PLAIN.EXE", "no resources");
    const struct {
        const char* name;
        const char* file;
        bool injectRename;
        const char* message;
    } cases[] = {
        {"no version block", "PLAIN.EXE", false, "no file information"},
        {"changes cannot be written", "MENU.EXE", true, "Could not write changes to file."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rename fault is set for the second case only and cleared at the end of each round,
        // so it cannot reach a later file operation.
        if (c.injectRename)
            zumo::FaultInjector::Fail(zumo::FaultOp::Rename, P(c.file));
        zumo::MessageBoxInterceptor boxes;
        EXPECT_FALSE(PatchVersionResource(P(c.file), "Example Ltd", "d", "n", "c"));
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_TRUE(boxes.Last().text.toQString().contains(c.message)) << boxes.Last().text.toStdString();
        zumo::FaultInjector::Clear();
    }
    // Compares the whole file byte by byte, so even a partly written change would show.
    EXPECT_EQ(Read("MENU.EXE"), before);
}

} // namespace

/*
 * Checks how a requested path becomes the document to show and which files go when the viewer
 * ends, using real files in a temporary folder. PrepareShownDocument sorts the path by kind and
 * writes a plain copy of a scrambled document; its result is what RemoveShownFiles works from to
 * delete the copy or, on request, the document. A fixed time makes the names of the copies
 * predictable, and injected write failures take the place of a medium that cannot be written.
 */
#include "companions/cobrin/ShownDocument.h"

#include "foundation/FileHelpers.h"
#include "foundation/TextFiles.h"
#include "platform/core/FaultInjector.h"

#include "support/ScopedEnv.h"
#include "support/TempFolderFixture.h"

#include <gtest/gtest.h>

using cobrin::DocumentRequest;
using cobrin::PrepareShownDocument;
using cobrin::RemoveShownFiles;
using cobrin::ShownDocument;
using zumo::FaultInjector;
using zumo::FaultOp;

namespace {

using ShownDocumentTest = zumo::test::TempFolderFixture;

// This number goes into the names of the copies, so changing it means changing each expected
// {K~...}.tmp name below.
constexpr std::int64_t kNow = 1766150000;

TEST_F(ShownDocumentTest, TheKindFollowsTheDocumentPath)
{
    struct Case {
        const char* path;
        ShownDocument::Kind kind;
        const char* shown; // the document path afterwards
    } cases[] = {
        {"", ShownDocument::Kind::About, ""},
        {"http://www.zu-mo.example/a.htm", ShownDocument::Kind::WebAddress, "http://www.zu-mo.example/a.htm"},
        {"HTTPS://WWW.ZU-MO.EXAMPLE", ShownDocument::Kind::WebAddress, "HTTPS://WWW.ZU-MO.EXAMPLE"},
        {"hTtP://x", ShownDocument::Kind::WebAddress, "hTtP://x"},
        {"/media/cd/Docs/Info.htm", ShownDocument::Kind::File, "/media/cd/Docs/Info.htm"},
        {"D:\\docs\\info.htm", ShownDocument::Kind::File, "D:\\docs\\info.htm"},
        // Relative names, other schemes included, lie in the program folder.
        {"pages\\start.htm", ShownDocument::Kind::File, "/prog\\pages\\start.htm"},
        {"http:/one-slash.htm", ShownDocument::Kind::File, "/prog\\http:/one-slash.htm"},
    };
    for (const Case& c : cases) {
        // The first flag of the request asks for removal at exit, the second says that the
        // document is scrambled whatever its name. Removal is asked for in each case here, so a
        // false fileDelete in the result was put there by the function.
        const ShownDocument shown = PrepareShownDocument({c.path, true, false}, "/prog", kNow);
        EXPECT_EQ(shown.kind, c.kind) << c.path;
        EXPECT_EQ(shown.documentPath, CString(c.shown)) << c.path;
        EXPECT_EQ(shown.webAddress, c.kind == ShownDocument::Kind::WebAddress ? CString(c.path) : CString()) << c.path;
        // Only a file may be removed at exit.
        EXPECT_EQ(shown.fileDelete, c.kind == ShownDocument::Kind::File) << c.path;
    }
    // A program folder that already ends in a slash or backslash gets no second separator; /prog
    // above has none and gets a backslash.
    EXPECT_EQ(PrepareShownDocument({"a.htm"}, "/prog/", kNow).documentPath, CString("/prog/a.htm"));
    EXPECT_EQ(PrepareShownDocument({"a.htm"}, "C:\\", kNow).documentPath, CString("C:\\a.htm"));
}

TEST_F(ShownDocumentTest, AScrambledDocumentIsShownThroughAPlainCopyThatGoesAtExit)
{
    const CString page = "<html><body>Hallo\r\nWelt</body></html>";
    ASSERT_TRUE(WriteScrambledTextFile(P("info.zumoscr"), page));
    // Kept for the last check, that neither showing the document nor cleaning up has changed the
    // original.
    const QByteArray scrambled = Read("info.zumoscr");

    // No flags are given: info.zumoscr is recognised as scrambled without them.
    const ShownDocument shown = PrepareShownDocument({P("info.zumoscr")}, "/prog", kNow);
    EXPECT_EQ(shown.kind, ShownDocument::Kind::File);
    EXPECT_TRUE(shown.scrambled);
    EXPECT_EQ(shown.documentPath, CString(m_root) + "\\{K~1766150000}.tmp");
    EXPECT_EQ(shown.temporaryCopy, shown.documentPath);
    EXPECT_EQ(Read("{K~1766150000}.tmp"), QByteArray("<html><body>Hallo\r\nWelt</body></html>"));

    RemoveShownFiles(shown);
    EXPECT_EQ(Entries(), QStringList{"info.zumoscr"});
    EXPECT_EQ(Read("info.zumoscr"), scrambled);
}

TEST_F(ShownDocumentTest, TheCopyNeverReplacesAnotherFile)
{
    ASSERT_TRUE(WriteScrambledTextFile(P("info.zumoscr"), "secret"));
    Write("{K~1766150000}.tmp", "another viewer's copy");
    // SC=1 scrambles a document of any name; FILEDELETE=1 then applies to the copy only.
    Write("page.htm", QByteArray("ZUMO-SCR-01-OMUZ"));
    // The time is just the first number tried. 1766150000 is taken by the file above, so this copy
    // gets 1766150001; the next call starts from the same kNow, finds both taken and gets
    // 1766150002.
    const ShownDocument first = PrepareShownDocument({P("info.zumoscr"), true, false}, "/prog", kNow);
    const ShownDocument second = PrepareShownDocument({P("page.htm"), true, true}, "/prog", kNow);
    EXPECT_EQ(first.documentPath, CString(m_root) + "\\{K~1766150001}.tmp");
    EXPECT_EQ(second.documentPath, CString(m_root) + "\\{K~1766150002}.tmp");
    EXPECT_EQ(Read("{K~1766150001}.tmp"), QByteArray("secret"));
    // page.htm holds the ZUMO-SCR-01-OMUZ mark and no text after it, so its copy is empty.
    EXPECT_EQ(Read("{K~1766150002}.tmp"), QByteArray());

    RemoveShownFiles(first);
    RemoveShownFiles(second);
    // page.htm is still there although its removal was asked for: with a copy made, the copy goes
    // in its place. The file that was there beforehand is not touched either.
    EXPECT_EQ(Entries(), (QStringList{"info.zumoscr", "page.htm", "{K~1766150000}.tmp"}));
    EXPECT_EQ(Read("{K~1766150000}.tmp"), QByteArray("another viewer's copy"));
}

TEST_F(ShownDocumentTest, AScrambledDocumentWithoutCopyIsShownItselfAndKept)
{
    ASSERT_TRUE(WriteScrambledTextFile(P("info.zumoscr"), "secret"));
    Write("empty.zumoscr", QByteArray());
    struct Case {
        const char* name;
        CString path;
        bool fileDelete;
        bool keptAtExit;
    } cases[] = {
        {"read-only medium", P("info.zumoscr"), false, true},
        {"unreadable", P("empty.zumoscr"), false, true},
        {"asked to delete", P("info.zumoscr"), true, false},
    };
    for (const Case& c : cases) {
        // Opening a file for writing in the case's folder fails while the document is prepared, so
        // no copy can be made. The fault is cleared before the removal, which then runs under
        // normal conditions.
        FaultInjector::Fail(FaultOp::OpenWrite, CString(m_root));
        const ShownDocument shown = PrepareShownDocument({c.path, c.fileDelete, false}, "/prog", kNow);
        FaultInjector::Clear();
        EXPECT_EQ(shown.documentPath, c.path) << c.name;
        EXPECT_TRUE(shown.temporaryCopy.IsEmpty()) << c.name;
        // Without a copy, a request to delete applies to the document itself. The case that
        // deletes must stay last, because the first one needs the same info.zumoscr.
        RemoveShownFiles(shown);
        EXPECT_EQ(FileExists(c.path), c.keptAtExit) << c.name;
    }
}

TEST_F(ShownDocumentTest, FileDeleteRemovesOnlyTheShownFile)
{
    Write("page.htm", "<html></html>");
    Write("other.htm", "<html></html>");
    // Without the flag the result names a file but nothing is removed; the same request with the
    // flag then takes page.htm and leaves its neighbour.
    RemoveShownFiles(PrepareShownDocument({P("page.htm"), false, false}, "/prog", kNow));
    EXPECT_EQ(Entries(), (QStringList{"other.htm", "page.htm"}));
    RemoveShownFiles(PrepareShownDocument({P("page.htm"), true, false}, "/prog", kNow));
    EXPECT_EQ(Entries(), QStringList{"other.htm"});
    // A relative name is removed from the program folder it was shown from.
    RemoveShownFiles(PrepareShownDocument({"other.htm", true, false}, CString(m_root), kNow));
    EXPECT_EQ(Entries(), QStringList());
}

TEST_F(ShownDocumentTest, TheAboutPageGoesToTheTemporaryFolder)
{
    const zumo::test::ScopedEnv temp("ZUMO_TEMP_DIR", Q("tmp"));
    const CString path = cobrin::WriteAboutPage();
    ASSERT_EQ(path, P("tmp") + "\\zumo-index.htm");
    const QByteArray page = Read("tmp/zumo-index.htm");
    EXPECT_TRUE(page.startsWith("<html><head></head><body text=\"#000000\" bgcolor=\"#FFFFFF\""));
    EXPECT_TRUE(page.contains("<h2>Cobrin</h2>"));
    EXPECT_TRUE(page.endsWith("</body></html>"));

    // A failed write gives an empty path, even though the page from the first call is still in the
    // folder.
    FaultInjector::Fail(FaultOp::OpenWrite, P("tmp"));
    EXPECT_EQ(cobrin::WriteAboutPage(), CString());
}

} // namespace

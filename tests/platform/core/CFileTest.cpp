/*
 * Exercises CFile on real files in a temporary folder: reading, writing and positions, open modes,
 * errors, and the static status, rename and remove calls. Open() reports a failure by its result
 * and an optional exception object, while the constructor, Write(), Rename() and Remove() throw.
 * Names match files regardless of letter case, and injected faults produce errors that are hard to
 * cause on a real disk.
 */
#include "platform/core/CFile.h"
#include "platform/core/FaultInjector.h"
#include "support/TempFolderFixture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

using namespace zumo;

namespace {

using CFileTest = test::TempFolderFixture;

TEST_F(CFileTest, CreateWriteSeekRead)
{
    CFile f;
    ASSERT_TRUE(f.Open(P("Data.bin"), CFile::modeCreate | CFile::modeReadWrite | CFile::shareDenyWrite));
    EXPECT_TRUE(f.IsOpen());
    f.Write("hello world", 11);
    EXPECT_EQ(f.GetLength(), 11u);
    EXPECT_EQ(f.GetPosition(), 11u);
    EXPECT_EQ(f.Seek(6, CFile::begin), 6u);
    char buf[16] = {};
    // Five bytes are left from position 6 of 11, so the read is short; the next one, at the end,
    // gives 0 and does not throw.
    EXPECT_EQ(f.Read(buf, sizeof buf), 5u);
    EXPECT_EQ(std::string(buf, 5), "world");
    EXPECT_EQ(f.Read(buf, sizeof buf), 0u);
    f.SeekToBegin();
    EXPECT_EQ(f.SeekToEnd(), 11u);
    // Cuts "hello world" to its first five bytes, which is what the file holds after closing.
    f.SetLength(5);
    EXPECT_EQ(f.GetLength(), 5u);
    EXPECT_EQ(f.GetFileName(), CString("Data.bin"));
    EXPECT_EQ(f.GetFileTitle(), CString("Data"));
    f.Close();
    EXPECT_FALSE(f.IsOpen());
    EXPECT_EQ(test::ReadAll(Q("Data.bin")), QByteArray("hello"));
}

TEST_F(CFileTest, ModesTruncateAndNoTruncate)
{
    Touch("f.txt", "0123456789");
    {
        CFile f(P("F.TXT"), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
        // modeNoTruncate keeps the ten digits but opens at position 0; without this seek "ab"
        // would overwrite "01".
        f.SeekToEnd();
        f.Write("ab", 2);
    }
    EXPECT_EQ(test::ReadAll(Q("f.txt")), QByteArray("0123456789ab"));
    // The upper-case name opened the existing f.txt instead of creating a second file.
    EXPECT_FALSE(QFileInfo::exists(Q("F.TXT")));
    {
        CFile f(P("f.txt"), CFile::modeCreate | CFile::modeWrite);
        f.Write("z", 1);
    }
    // modeCreate alone empties the file first, so nothing of the twelve old bytes follows the "z".
    EXPECT_EQ(test::ReadAll(Q("f.txt")), QByteArray("z"));
    // Read-only open of a file written in another letter case.
    CFile r;
    ASSERT_TRUE(r.Open(P("F.txt"), CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary));
    EXPECT_EQ(r.GetLength(), 1u);
    // The path stays as the caller wrote it, unlike GetStatus(), which reports the spelling on
    // disk.
    EXPECT_EQ(r.GetFilePath(), P("F.txt"));
}

TEST_F(CFileTest, OpenFailuresFillTheException)
{
    CFile f;
    CFileException e;
    EXPECT_FALSE(f.Open(P("missing.bin"), CFile::modeRead, &e));
    EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
    EXPECT_EQ(e.m_strFileName, P("missing.bin"));
    EXPECT_EQ(e.GetErrorMessage(), P("missing.bin") + " was not found.");
    CString cut;
    // The size counts the terminating zero, so 6 leaves room for five characters.
    e.GetErrorMessage(cut, 6);
    EXPECT_EQ(cut.GetLength(), 5);

    QDir().mkpath(Q("folder"));
    EXPECT_FALSE(f.Open(P("folder"), CFile::modeRead, &e));
    EXPECT_EQ(e.m_cause, CFileException::accessDenied);
    // An existing folder gives accessDenied even when creating, as a file cannot take its place.
    EXPECT_FALSE(f.Open(P("folder"), CFile::modeCreate | CFile::modeWrite, &e));
    EXPECT_EQ(e.m_cause, CFileException::accessDenied);
    EXPECT_FALSE(f.Open(P("nofolder/x.bin"), CFile::modeCreate | CFile::modeWrite, &e));

    EXPECT_THROW(CFile(P("missing.bin"), CFile::modeRead), CFileException);
}

TEST_F(CFileTest, FaultInjectorOnOpenAndWrite)
{
    Touch("w/a.bin", "abc");
    FaultInjector::Fail(FaultOp::OpenRead, P("W/A.BIN"));
    CFile f;
    CFileException e;
    EXPECT_FALSE(f.Open(P("w/a.bin"), CFile::modeRead, &e));
    EXPECT_EQ(e.m_cause, CFileException::accessDenied);
    // The OpenRead fault is still set, yet opening for reading and writing succeeds.
    EXPECT_TRUE(f.Open(P("w/a.bin"), CFile::modeReadWrite)); // not for writing
    f.Close();

    // A fault on a folder also reaches the files in it. Opening b.bin still works; only the write
    // fails.
    FaultInjector::Fail(FaultOp::Write, P("w"));
    ASSERT_TRUE(f.Open(P("w/b.bin"), CFile::modeCreate | CFile::modeWrite));
    try {
        f.Write("x", 1);
        FAIL() << "no exception";
    } catch (const CFileException& ex) {
        EXPECT_EQ(ex.m_cause, CFileException::diskFull);
        EXPECT_EQ(ex.GetErrorMessage(), "Disk full while accessing " + P("w/b.bin") + ".");
    }
    // Abort() closes without throwing, which suits a file whose write has just failed, and leaves
    // the object ready for the next Open().
    f.Abort();

    FaultInjector::Fail(FaultOp::Open, P("w/c.bin"));
    EXPECT_FALSE(f.Open(P("w/c.bin"), CFile::modeCreate | CFile::modeWrite));
    // The fault strikes before the file is created, so no empty file is left behind.
    EXPECT_FALSE(QFileInfo::exists(Q("w/c.bin")));
}

TEST_F(CFileTest, StatusRenameRemove)
{
    Touch("s/Status.txt", "12345678");
    CFileStatus st;
    ASSERT_TRUE(CFile::GetStatus(P("S/status.TXT"), st));
    EXPECT_EQ(st.m_size, 8u);
    EXPECT_EQ(st.m_szFullName, CString(Q("s/Status.txt")));
    EXPECT_GT(st.m_mtime, 0);
    EXPECT_EQ(st.m_attribute & CFile::directory, 0);
    ASSERT_TRUE(CFile::GetStatus(P("s"), st));
    EXPECT_EQ(st.m_attribute & CFile::directory, CFile::directory);
    EXPECT_FALSE(CFile::GetStatus(P("none"), st));

    Touch("s/other.txt");
    // other.txt exists and OTHER.txt counts as the same name, so the rename is refused. The next
    // rename relies on status.txt having stayed in place.
    EXPECT_THROW(CFile::Rename(P("s/status.txt"), P("s/OTHER.txt")), CFileException);
    EXPECT_NO_THROW(CFile::Rename(P("s/status.txt"), P("s/moved.txt")));
    EXPECT_TRUE(QFileInfo::exists(Q("s/moved.txt")));
    EXPECT_NO_THROW(CFile::Remove(P("S/MOVED.TXT")));
    EXPECT_FALSE(QFileInfo::exists(Q("s/moved.txt")));
    // Caught by hand instead of with EXPECT_THROW, because the cause has to be checked too.
    try {
        CFile::Remove(P("s/moved.txt"));
        FAIL() << "no exception";
    } catch (const CFileException& ex) {
        EXPECT_EQ(ex.m_cause, CFileException::fileNotFound);
    }
}

} // namespace

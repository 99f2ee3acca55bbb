/*
 * Builds help containers in a temporary folder and checks how they are listed, read and extracted.
 * ContainerWriter produces the bytes, the fixture writes them to a file, and CFileManager gets
 * that file's path with each call. Record 0 describes the directory, records 1 to 3 are the fixed
 * texts, and content starts at record 4. The directory read last stays in the manager and is
 * looked at through GetDirectory(). Extraction reports in two ways: the return value tells whether
 * there was content to go through, and the error text tells which trouble single entries made.
 */
#include "support/HelpContainerWriter.h"

#include "ostrel/CFileManager.h"

#include "support/TempFolderFixture.h"

#include <QDir>

namespace zumo::test {
namespace {

// The mark FF FE announces little-endian UTF-16. Readers keep it in their result, which is why the
// expected texts begin with U+FEFF.
QByteArray Utf16WithBom(const CString& text)
{
    return QByteArray("\xFF\xFE", 2) + Utf16(text);
}

class CFileManagerTest : public TempFolderFixture {
protected:
    // Writes the container and hands back its path. A second call with the same name replaces the
    // first file, so a test with two containers needs two names.
    CString Container(const ContainerWriter& writer, const QString& name = "help.qbvf")
    {
        Write(name, writer.Build());
        return P(name);
    }
    CString Out() const { return P("out"); }
    CFileManager manager;
    CString error;
};

TEST_F(CFileManagerTest, ExtractsContentEntriesAndReadsTheFixedTexts)
{
    ContainerWriter writer;
    writer.SetFixed(1, "config.ini", Utf16WithBom("[OPTIONS]\r\nPW=\r\n"));
    // The literal is split before "e" because a hexadecimal escape would otherwise take that
    // letter as a further digit. The text has no byte order mark and is read as single-byte
    // characters, giving ü and ß.
    writer.SetFixed(2, "topics.txt", "Gr\xFC\xDF" "e");
    // The two zero bytes form one UTF-16 NUL, and "tail" behind it must not show up in the text
    // that is read.
    writer.SetFixed(3, "contents.txt", Utf16WithBom(CString("a\nb")) + QByteArray(2, '\0') + Utf16("tail"));
    writer.Add("index.htm", "<html>start</html>");
    // The length 6 is given because the data contains a zero byte, at which a plain string would
    // end. The backslashes in the name become subfolders of the target.
    writer.Add("img\\sub\\logo.png", QByteArray("\x89PNG\0\x01", 6));
    writer.Add("empty.css", QByteArray());
    const CString path = Container(writer);
    QDir().mkpath(Q("out"));

    ASSERT_TRUE(manager.ExtractAll(path, Out(), error));
    EXPECT_TRUE(error.IsEmpty());
    EXPECT_EQ(Read("out/index.htm"), "<html>start</html>");
    EXPECT_EQ(Read("out/img/sub/logo.png"), QByteArray("\x89PNG\0\x01", 6));
    // An entry without any bytes still has to produce a file, so its existence is checked apart
    // from its size.
    EXPECT_TRUE(QFileInfo::exists(Q("out/empty.css")));
    EXPECT_EQ(Read("out/empty.css").size(), 0);
    CString first;
    manager.GetDirectory().GetEntryName(4, first);
    EXPECT_EQ(first, "index.htm");

    CString text;
    ASSERT_TRUE(manager.ReadConfigurationText(path, text, error));
    EXPECT_EQ(text, CString(u"\uFEFF[OPTIONS]\r\nPW=\r\n"));
    ASSERT_TRUE(manager.ReadTopicListText(path, text, error));
    EXPECT_EQ(text, CString(u"Gr\u00FC\u00DFe"));
    // UTF-16 text ends at its first NUL.
    ASSERT_TRUE(manager.ReadTextListText(path, text, error));
    EXPECT_EQ(text, CString(u"\uFEFFa\nb"));
}

TEST_F(CFileManagerTest, NamesAreExactAndKeepTheirFullWidth)
{
    const CString longName = CString('n', 92) + ".htm"; // 96 characters: no "*" in the record
    ContainerWriter writer;
    writer.Add("Page.htm", "p");
    writer.Add(longName, "long");
    const CString path = Container(writer);

    ASSERT_TRUE(manager.ReadDirectory(path));
    // A reference to the manager's own directory, so the later reads through the same manager work
    // on the object looked at here.
    const CResourceDirectory& directory = manager.GetDirectory();
    EXPECT_EQ(directory.FindEntry("Page.htm"), 4);
    EXPECT_EQ(directory.FindEntry("page.htm"), -1);
    EXPECT_EQ(directory.FindEntry(longName), 5);
    // The name fills the first 96 characters of its record completely, leaving no room for an end
    // mark inside the field.
    EXPECT_EQ(directory.GetRecord(5).Left(96), longName);
    CString text;
    EXPECT_TRUE(manager.ReadEntryText(path, longName, text, error));
    EXPECT_EQ(text, "long");
    // Reading by name follows the same exact comparison as FindEntry, so a different case finds
    // nothing.
    EXPECT_FALSE(manager.ReadEntryText(path, "PAGE.HTM", text, error));
    // Field readers give nothing outside the directory.
    CString name;
    EXPECT_EQ(directory.GetEntryName(-1, name), 0);
    EXPECT_EQ(directory.GetEntrySize(directory.GetCount() + 1), 0);
}

TEST_F(CFileManagerTest, ContainersWithoutContentExtractNothing)
{
    ContainerWriter fixedOnly;
    fixedOnly.SetFixed(1, "config.ini", "[OPTIONS]");
    // The fixed texts do not count as content, so a container holding nothing else has nothing to
    // extract.
    EXPECT_FALSE(manager.ExtractAll(Container(fixedOnly), Out(), error));

    // Record 0 without ";" declares no records: no fixed entry can be read either.
    ContainerWriter noSeparator;
    noSeparator.SetFixed(1, "config.ini", "[OPTIONS]");
    noSeparator.Add("index.htm", "x");
    noSeparator.SetDirectoryRecordOverride("ZUMO_DIR");
    const CString path = Container(noSeparator, "broken.qbvf");
    EXPECT_FALSE(manager.ExtractAll(path, Out(), error));
    // The manager read another container just before. A count of 0 shows that none of those
    // records are left after the unusable directory.
    EXPECT_EQ(manager.GetDirectory().GetCount(), 0);
    CString text;
    EXPECT_FALSE(manager.ReadConfigurationText(path, text, error));
    EXPECT_FALSE(QFileInfo::exists(Q("out/index.htm")));

    EXPECT_FALSE(manager.ReadDirectory(P("missing.qbvf")));
    EXPECT_FALSE(manager.ExtractAll(P("missing.qbvf"), Out(), error));
    // A container that cannot be found is told by the return value alone, without an error text.
    EXPECT_TRUE(error.IsEmpty());
}

TEST_F(CFileManagerTest, EntryNamesThatLeaveTheTargetFolderAreRefused)
{
    // The names leave the folder by a parent step, a leading separator or a drive.
    // "sub/../../evil.txt" goes down one level and up two, so it would end beside "out".
    const CString unsafe[] = {"..\\evil.txt", "sub/../../evil.txt", "\\evil.txt", "/evil.txt", "C:\\evil.txt"};
    ContainerWriter writer;
    for (const CString& name : unsafe)
        writer.Add(name, "bad");
    // Two dots inside a name are no parent step, so this entry has to be extracted.
    writer.Add("a..b.txt", "good");
    const CString path = Container(writer);
    // The target lies one level down, so a file written one step above it would show in the
    // listing of "work".
    QDir().mkpath(Q("work/out"));

    // Refused names do not make the extraction fail. It goes on to the remaining entry, and the
    // error text names what was left out.
    EXPECT_TRUE(manager.ExtractAll(path, P("work/out"), error));
    EXPECT_TRUE(error.Find("evil.txt") >= 0) << error.toStdString();
    EXPECT_EQ(Entries("work"), QStringList{"out"});
    EXPECT_EQ(Entries("work/out"), QStringList{"a..b.txt"});
    EXPECT_FALSE(QFileInfo::exists("/evil.txt"));
}

TEST_F(CFileManagerTest, DamagedContainersFailWithoutPartialEntries)
{
    ContainerWriter writer;
    writer.SetFixed(1, "config.ini", "[OPTIONS]");
    writer.Add("index.htm", QByteArray(300, 'x'));
    const QByteArray good = writer.Build();

    struct Case {
        const char* what;
        QByteArray bytes;
    };
    QByteArray hugeCount = good;
    // The count of 5 covers record 0, the three fixed records and the one page.
    const QByteArray declared = Utf16("ZUMO_DIR;0;0;256;5;0;");
    hugeCount.replace(declared, Utf16("ZUMO_DIR;0;0;256;9999;0;"));
    QByteArray hugeRecord = good;
    hugeRecord.replace(declared, Utf16("ZUMO_DIR;0;0;9000;5;0;"));
    QByteArray bigSize = good;
    // The page's 300 bytes are stored as an eight-digit size. The replacement has the same length,
    // so the rest of the container keeps its place.
    bigSize.replace(Utf16("00000300"), Utf16("99999999"));
    const Case cases[] = {
        {"empty file", QByteArray()},
        {"header only", good.left(96)},
        {"directory cut short", good.left(good.size() - 10)},
        {"more records than the table", hugeCount},
        {"record longer than the buffer", hugeRecord},
        {"entry beyond the file", bigSize},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write("bad.qbvf", c.bytes);
        // A new reader for each case, so that no directory from the case before can affect the
        // result.
        CFileManager reader;
        CString errorText;
        CString text;
        // The target is emptied as well, since a page left by an earlier case would look like a
        // partial entry of this one.
        QDir(Q("out")).removeRecursively();
        QDir().mkpath(Q("out"));
        // The return value is not checked because it differs between the cases: the one with the
        // oversized entry returns true, as the end of this test shows.
        reader.ExtractAll(P("bad.qbvf"), Out(), errorText);
        EXPECT_FALSE(QFileInfo::exists(Q("out/index.htm")));
        EXPECT_LE(reader.GetDirectory().GetCount(), CResourceDirectory::kMaxRecords);
    }
    // A bad size is reported as a damaged container rather than a short file.
    Write("bad.qbvf", bigSize);
    EXPECT_TRUE(manager.ExtractAll(P("bad.qbvf"), Out(), error));
    EXPECT_TRUE(error.Find(CString(u"beschädigt")) >= 0) << error.toStdString();
}

TEST_F(CFileManagerTest, AFailedEntryDoesNotStopTheOthers)
{
    ContainerWriter writer;
    writer.Add("first.htm", "1");
    writer.Add("second.htm", "2");
    const CString path = Container(writer);
    QDir().mkpath(Q("out"));
    // Only the creation of this one target file fails, and the second entry can still be written.
    FaultInjector::Fail(FaultOp::OpenWrite, P("out/first.htm"));

    EXPECT_TRUE(manager.ExtractAll(path, Out(), error));
    // The first entry's error is still there after the second one succeeded.
    EXPECT_EQ(error, "Zieldatei kann nicht erstellt werden");
    EXPECT_FALSE(QFileInfo::exists(Q("out/first.htm")));
    EXPECT_EQ(Read("out/second.htm"), "2");
}

TEST_F(CFileManagerTest, ScrambledEntriesAreUnscrambledWithThePasswordKey)
{
    // The writer scrambles with the same key that the reader later derives from its password, so
    // both sides must start from the transformed text.
    CFileScrambler scrambler;
    BuildScramblerKey(scrambler, TransformDocumentationPassword("geheim123"), CString());
    // At 200 bytes the page is longer than the 128 bytes of the key, so unscrambling has to go
    // round the key correctly.
    const QByteArray page(200, 'p');
    ContainerWriter writer;
    writer.SetScrambler(&scrambler);
    writer.SetFixed(1, "config.ini", "[OPTIONS]");
    writer.Add("a.htm", page, true);
    writer.Add("b.htm", "short", true);
    writer.Add("plain.htm", "plain");
    const QByteArray bytes = writer.Build();
    // Makes sure the page was really stored scrambled; otherwise the comparisons below would prove
    // nothing.
    ASSERT_FALSE(bytes.contains(page));
    Write("help.qbvf", bytes);

    // Without a password the bytes stay as they are stored.
    QDir().mkpath(Q("raw"));
    // Extraction does not notice that a password is missing: it succeeds and writes the scrambled
    // bytes.
    ASSERT_TRUE(manager.ExtractAll(P("help.qbvf"), P("raw"), error));
    EXPECT_NE(Read("raw/a.htm"), page);

    CFileManager protectedReader;
    // The reader expects the transformed password and not the text the user enters.
    protectedReader.SetPassword(TransformDocumentationPassword("geheim123"));
    QDir().mkpath(Q("out"));
    ASSERT_TRUE(protectedReader.ExtractAll(P("help.qbvf"), Out(), error));
    EXPECT_EQ(Read("out/a.htm"), page);
    EXPECT_EQ(Read("out/b.htm"), "short");
    // Scrambling is marked per entry, so a reader with a password leaves unmarked entries as they
    // are.
    EXPECT_EQ(Read("out/plain.htm"), "plain");
}

} // namespace
} // namespace zumo::test

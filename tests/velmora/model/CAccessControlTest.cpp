/*
 * Pins down how access settings are stored: as a password digest, as a record of KEY=value entries
 * and as the ACCESS section of a profile. Callers turn a password into its digest first and put
 * that into the object, which then carries it through WriteRecord and ReadRecord or Save and Load.
 * Whole objects are compared by writing both as records, as a record holds all the settings in a
 * fixed order. Several tests fill a target with other values beforehand, to show whether it is
 * replaced, reset or left alone.
 */
#include "velmora/model/CAccessControl.h"

#include "RecordLiteral.h"
#include "foundation/CProfile.h"

#include "foundation/Record.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// The digest comes back through the second argument, which stays untouched for a password that is
// too short. Starting from an empty string makes an empty result mean "refused".
CString Digest(const CString& password)
{
    CString digest;
    CAccessControl::MakePasswordDigest(password, digest);
    return digest;
}

TEST(CAccessControlTest, PasswordDigests)
{
    struct Case {
        const char* what;
        const char16_t* password;
        const char* digest;
    };
    // A digest is the length, the sum of the character codes and the CRC-32, in decimal with 2, 10
    // and 10 digits. For "123456789" the codes 49 to 57 add up to 477, and 3421780262 is the
    // standard check value 0xCBF43926. U+0141 has the code 321 and "A" has 65: the sums 1155 and
    // 899 differ by those 256, while the low byte 0x41 is the same and so is the CRC.
    const Case cases[] = {
        {"count, sum and the standard CRC-32", u"123456789", "09-0000000477-3421780262"},
        {"five characters are enough", u"12345", "05-0000000255-3421846044"},
        {"20 characters", u"abcdefghijklmnopqrst", "20-0000002130-0442067685"},
        {"only the first 20 characters count", u"abcdefghijklmnopqrstuvwxy", "20-0000002130-0442067685"},
        {"a high character adds its full code to the sum, its low byte to the CRC", u"\u0141ockSmith",
         "09-0000001155-0126167022"},
        {"the same low byte", u"AockSmith", "09-0000000899-0126167022"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Digest(c.password), CString(c.digest));
    }
}

TEST(CAccessControlTest, AShortPasswordLeavesTheDigestAsItWas)
{
    // Filled beforehand to tell "left alone" from "cleared". Four characters are one short of the
    // minimum of five.
    CString digest("kept");
    CAccessControl::MakePasswordDigest(u"abcd", digest);
    EXPECT_EQ(digest, CString("kept"));
    CAccessControl::MakePasswordDigest(u"", digest);
    EXPECT_EQ(digest, CString("kept"));
    EXPECT_TRUE(Digest(u"abcd").IsEmpty());
}

TEST(CAccessControlTest, RecordRoundTrip)
{
    CAccessControl access;
    access.m_bLicenseEnabled = true;
    access.m_strLicenseFile = "%CURRENTDIR%\\RESOURCE\\licence.rtf";
    access.m_bPasswordEnabled = true;
    access.m_strPassword = Digest(u"123456789");
    // The old content must be gone afterwards: WriteRecord replaces the string and does not append
    // to it.
    CString record("junk");
    access.WriteRecord(record);
    // The note is off and has no file, yet both its entries are written; a record names each key
    // whatever its value.
    EXPECT_EQ(record, Rec(u"LICENSE_EN=1|LICENSEFILE=%CURRENTDIR%\\RESOURCE\\licence.rtf|NOTE_EN=0|NOTEFILE=|"
                          u"PASSWORD_EN=1|PASSWORD=09-0000000477-3421780262|"));

    CAccessControl read;
    read.ReadRecord(record);
    CString again;
    read.WriteRecord(again);
    EXPECT_EQ(again, record);
}

TEST(CAccessControlTest, MissingOrMalformedEntriesReadAsOffAndEmpty)
{
    CAccessControl access;
    // Set to other than the defaults, so that the checks prove a reset. "on" is not a number and
    // reads as off, as does the empty PASSWORD_EN, and the missing NOTEFILE empties the name.
    access.m_bNoteEnabled = true;
    access.m_strNoteFile = "x";
    access.ReadRecord(Rec(u"NOTE_EN=on|PASSWORD_EN=|"));
    EXPECT_FALSE(access.m_bLicenseEnabled);
    EXPECT_FALSE(access.m_bNoteEnabled);
    EXPECT_FALSE(access.m_bPasswordEnabled);
    EXPECT_TRUE(access.m_strNoteFile.IsEmpty());
    CString record;
    access.WriteRecord(record);
    EXPECT_EQ(record, Rec(u"LICENSE_EN=0|LICENSEFILE=|NOTE_EN=0|NOTEFILE=|PASSWORD_EN=0|PASSWORD=|"));
}

TEST(CAccessControlTest, TurningThePasswordOffStoresAnEmptyDigest)
{
    // The callers build the record and set PASSWORD before the access control takes it.
    CAccessControl access;
    access.m_bPasswordEnabled = true;
    access.m_strPassword = Digest(u"secret-word");
    CString record;
    access.WriteRecord(record);
    // The switch and the digest are separate entries, so both are changed; otherwise the old
    // digest would still stand in the record beside the 0.
    SetRecordString(record, "PASSWORD_EN", "0");
    SetRecordString(record, "PASSWORD", CString());
    access.ReadRecord(record);
    EXPECT_FALSE(access.m_bPasswordEnabled);
    EXPECT_TRUE(access.m_strPassword.IsEmpty());
}

TEST(CAccessControlTest, KeyList)
{
    // The same keys in the same order as WriteRecord uses, each closed by the separator, the last
    // one too.
    EXPECT_EQ(CAccessControl::GetKeyList(), Rec(u"LICENSE_EN|LICENSEFILE|NOTE_EN|NOTEFILE|PASSWORD_EN|PASSWORD|"));
}

TEST(CAccessControlTest, SavedAsTheSectionAccessAndLoadedBack)
{
    const CString path = CString(zumo::test::MakeTempFolder()) + "/START.MENU";
    CAccessControl access;
    access.m_bNoteEnabled = true;
    access.m_strNoteFile = "%CURRENTDIR%\\RESOURCE\\note.txt";
    access.m_bPasswordEnabled = true;
    access.m_strPassword = Digest(u"123456789");
    {
        // The writing profile goes out of scope before the file is opened again, so what is read
        // below comes from the file and not from this object.
        CProfile profile;
        profile.SetUnicode(true);
        ASSERT_TRUE(profile.Create(path, "START"));
        EXPECT_TRUE(access.Save(profile));
    }
    CProfile profile;
    ASSERT_TRUE(profile.Open(path));
    CString value;
    // Read straight from the profile as well: if Save and Load agreed on a wrong section or key,
    // the round trip below would still pass.
    profile.GetString("ACCESS", "PASSWORD", value, CString());
    EXPECT_EQ(value, CString("09-0000000477-3421780262"));

    CAccessControl loaded;
    loaded.Load(profile);
    CString expected, actual;
    access.WriteRecord(expected);
    loaded.WriteRecord(actual);
    EXPECT_EQ(actual, expected);

    // A page without the section: all off and empty.
    CAccessControl none;
    none.m_bLicenseEnabled = true;
    CProfile empty;
    const CString emptyPath = CString(zumo::test::MakeTempFolder()) + "/SUB.MENU";
    ASSERT_TRUE(empty.Create(emptyPath, "SUB"));
    none.Load(empty);
    EXPECT_FALSE(none.m_bLicenseEnabled);
    EXPECT_TRUE(none.m_strPassword.IsEmpty());
}

} // namespace

/*
 * Keeps the access settings as one record of keyed entries, which Load and Save exchange with a
 * section of a profile. Load asks the profile for the keys of GetKeyList, so a new setting needs
 * its key there as well as in WriteRecord and ReadRecord. The password digest is made separately:
 * WriteRecord stores m_strPassword just as it stands.
 */
#include "CAccessControl.h"

#include "foundation/CCrc32.h"
#include "foundation/CProfile.h"
#include "foundation/Record.h"

namespace {

const char* const kSection = "ACCESS";
constexpr int kMinPasswordLength = 5;
constexpr int kMaxPasswordLength = 20;

} // namespace

void CAccessControl::WriteRecord(CString& record) const
{
    record.Empty();
    AddRecordBool(record, "LICENSE_EN", m_bLicenseEnabled);
    AddRecordString(record, "LICENSEFILE", m_strLicenseFile);
    AddRecordBool(record, "NOTE_EN", m_bNoteEnabled);
    AddRecordString(record, "NOTEFILE", m_strNoteFile);
    AddRecordBool(record, "PASSWORD_EN", m_bPasswordEnabled);
    AddRecordString(record, "PASSWORD", m_strPassword);
}

void CAccessControl::ReadRecord(const CString& record)
{
    m_bLicenseEnabled = GetRecordBool(record, "LICENSE_EN", false);
    m_strLicenseFile = GetRecordString(record, "LICENSEFILE", CString());
    m_bNoteEnabled = GetRecordBool(record, "NOTE_EN", false);
    m_strNoteFile = GetRecordString(record, "NOTEFILE", CString());
    m_bPasswordEnabled = GetRecordBool(record, "PASSWORD_EN", false);
    m_strPassword = GetRecordString(record, "PASSWORD", CString());
}

CString CAccessControl::GetKeyList()
{
    CString keys;
    for (const char* key : {"LICENSE_EN", "LICENSEFILE", "NOTE_EN", "NOTEFILE", "PASSWORD_EN", "PASSWORD"})
        AddRecordKey(keys, key);
    return keys;
}

void CAccessControl::Load(CProfile& profile)
{
    CString record;
    profile.ReadSection(kSection, GetKeyList(), record);
    ReadRecord(record);
}

bool CAccessControl::Save(CProfile& profile) const
{
    CString record;
    WriteRecord(record);
    return profile.WriteSection(kSection, record);
}

void CAccessControl::MakePasswordDigest(const CString& password, CString& digest)
{
    // The caller's digest survives a short password, so an earlier value in it is no sign of
    // success.
    if (password.GetLength() < kMinPasswordLength)
        return;
    const CString used = password.Left(kMaxPasswordLength);
    int sum = 0;
    for (int i = 0; i < used.GetLength(); ++i)
        sum += used[i];
    const CCrc32 crc;
    const CString crcText = CString::Formatted("%010u", crc.CalcStringCrc(used.GetLength(), used));
    // For "abcde" the length is 5 and the sum 97 + 98 + 99 + 100 + 101 = 495, which gives
    // "05-0000000495-" followed by the ten-digit checksum.
    digest.Format("%02d-%010d-%s", used.GetLength(), sum, crcText);
}

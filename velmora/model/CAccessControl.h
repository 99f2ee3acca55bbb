// CAccessControl: licence agreement, note and password that a produced menu asks for before it opens.
#pragma once

#include "platform/core/CObject.h"
#include "platform/core/CString.h"

class CProfile;

class CAccessControl : public CObject {
public:
    // Builds the access record: LICENSE_EN, LICENSEFILE, NOTE_EN, NOTEFILE, PASSWORD_EN, PASSWORD.
    void WriteRecord(CString& record) const;
    // Missing flags read as off, missing texts as empty.
    void ReadRecord(const CString& record);
    static CString GetKeyList();

    // The page file's section ACCESS.
    void Load(CProfile& profile);
    bool Save(CProfile& profile) const;

    // The stored form of a password, "nn-ssssssssss-cccccccccc": the number of characters used (at most the
    // first 20), the sum of their code units and the CRC-32 of their low bytes. A password of 4 characters
    // or fewer leaves the digest as it was.
    static void MakePasswordDigest(const CString& password, CString& digest);

    bool m_bLicenseEnabled = false;
    bool m_bNoteEnabled = false;
    bool m_bPasswordEnabled = false;
    CString m_strLicenseFile;
    CString m_strNoteFile;
    CString m_strPassword; // the digest, or empty
};

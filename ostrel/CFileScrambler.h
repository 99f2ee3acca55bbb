// CFileScrambler: the key that scrambles the content entries of a protected help container, and the
// documentation password check.
//
// A protected container's configuration holds the check value of the password (key PW). The entered
// text is transformed (rolling XOR, then two upper-case hex digits per character); its CRC-32 as
// "%010u" must equal PW. The transformed text is the password the key is built from: its first 32
// characters, their CRC-32 text reversed and appended to itself, XORed with the scramble table.
// The table and the rolling-XOR constants must match the program that writes protected containers.
#pragma once

#include "platform/core/CObject.h"
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

class CFileScrambler : public CObject {
public:
    static constexpr int kKeyLength = 128;
    static constexpr int kMaxPasswordLength = 32;

    // Until a key is built the key is all zero: scrambled bytes then pass unchanged.
    CFileScrambler();

    // password cut to its first 32 characters; text = "%010u" of the CRC-32 of their low bytes.
    static void MakeCrcText(const CString& password, CString& text);

    const CString& GetPassword() const { return m_password; }
    const BYTE* GetKey() const { return m_key; }

    // The built-in scramble table that takes part in every key. Its default is the suite's own
    // value; a deployment whose container writer uses another table sets it before building keys.
    static void SetScrambleTable(const BYTE (&table)[kKeyLength]);
    static void ResetScrambleTable();

private:
    friend void BuildScramblerKey(CFileScrambler& scrambler, const CString& password, const CString& secondText);

    CString m_password;
    BYTE m_key[kKeyLength];
};

// Derives the key from the password; an empty second text becomes MakeCrcText of the password.
void BuildScramblerKey(CFileScrambler& scrambler, const CString& password, const CString& secondText);

// XORs the buffer in place with the key, starting at key byte 0; the same call unscrambles.
void ScrambleBuffer(BYTE* buffer, int length, const CFileScrambler& scrambler);

// The rolling XOR of the password dialog's text followed by "%02X" of every character's low byte:
// n characters give 2n.
CString TransformDocumentationPassword(const CString& entered);

// A PW value longer than 5 characters marks a protected container.
bool IsDocumentationProtected(const CString& pwValue);

// True when the entered text (6 characters or more) matches PW; accepted then gets the transformed
// text that the container reader's SetPassword takes. A text of 5 characters or fewer is refused
// without computing a check value.
bool CheckDocumentationPassword(const CString& entered, const CString& pwValue, CString& accepted);

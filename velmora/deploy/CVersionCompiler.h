// CVersionCompiler: overwrites four texts of a menu player's version block (RT_VERSION 1) in place.
//
// Rules callers rely on:
// - Values are found by walking the block's tree: a key is a "String" node of a table under
//   "StringFileInfo", never text inside another key or value. Every table of the block is patched.
// - A new text takes the old value's characters (up to its first zero, at most 100): a longer text is
//   cut, a shorter one padded with zeros. An empty old value takes nothing. No length field changes,
//   so the block keeps its size and layout.
// - A block larger than 4000 bytes, or one that is not well-formed, is not patched.
#pragma once

#include "platform/core/CObject.h"
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#include <QByteArray>

#include <vector>

class CVersionCompiler : public CObject {
public:
    static constexpr int kBlockSize = 4000;
    static constexpr int kMaxValueLength = 100;

    struct ValuePlace {
        int offset = 0; // bytes from the block's start
        int length = 0; // characters
    };

    // The block to work on; false (and nothing taken) when it is larger than 4000 bytes or malformed.
    bool SetBlock(const QByteArray& block);
    const QByteArray& GetBlock() const { return m_block; }

    // The places of the key's value in every string table (none when the key is missing).
    std::vector<ValuePlace> FindVersionValue(const CString& key) const;
    // Writes the text over every value of the key; false when the key has no value to write into.
    bool SetVersionValue(const CString& key, const CString& text);

private:
    QByteArray m_block;
};

// Patches "CompanyName", "FileDescription", "LegalCopyright" and "InternalName" of the player's
// version block. A failure shows its message ("Could not open file for writing.", "Could not add
// resource.", "Could not write changes to file.", or that the player has no version block to patch)
// and leaves the player unchanged; false then.
bool PatchVersionResource(const CString& playerPath, const CString& company, const CString& description,
                          const CString& appName, const CString& copyright);

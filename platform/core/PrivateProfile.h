// The private-profile engine: the Windows INI functions over text files, with the exact byte
// layout and the rules below.
//
// Offers GetPrivateProfileStringW, GetPrivateProfileIntW, WritePrivateProfileStringW (a null key
// deletes the section, a null value deletes the key, as Windows), GetPrivateProfileSectionW,
// WritePrivateProfileSectionW and GetPrivateProfileSectionNamesW, each also without the W suffix.
//
// Layout and rules:
// - a new file is UTF-16LE with the byte-order mark FF FE; CR LF after every line written; no
//   blank lines are added; an existing file keeps its encoding (UTF-16LE/BE or UTF-8 with their
//   marks; a file without a mark is 8-bit "ANSI" text, Windows-1252, and stays so; an empty file,
//   also one emptied by deletions, is started as a new one); an odd trailing byte of a UTF-16
//   file is ignored; lines keep the line ends they have, and a last line without one gets CR LF
//   when something is written after it ("ENCODING=UNICODE" + a new section gives
//   "ENCODING=UNICODE\r\n[SECTION]\r\nKEY=value\r\n");
// - section and key names compare without regard to case (white space around them is ignored);
//   the first section and the first key of a name count; a value is replaced in place, a new key
//   goes after the last non-blank line of its section, a new section at the end of the file;
// - values are verbatim: everything after the first "=" up to the line end, no trimming, no quote
//   stripping; values are read whole (never cut at a buffer size);
// - lines keep the bytes they were read with until they are changed, whatever those bytes are
//   (bytes that are not valid UTF-8 included): a write changes the file from its place on only;
// - a missing or unreadable file reads as empty (the default is returned); a write fails (FALSE)
//   when the file cannot be opened, read or written, or its folder is missing, and a write that
//   fails leaves the file as it was: bytes only added at the end are cut off again, any other
//   change is written as a whole new file beside the old one and renamed over it;
// - the engine keeps a parsed copy of recently used files, re-validated by size, modification
//   time and inode on every call, and appends in place where a write-through would only add bytes
//   at the end, so writing a new file key by key is linear; the bytes on disk after every call are
//   those a write-through would leave;
// - a SaveScope collects the writes of a whole file in memory and writes the file once, beside the
//   old one, renamed over it only when everything succeeded.
#pragma once

#include "CString.h"
#include "Collections.h"
#include "WinTypes.h"

#include <QByteArray>
#include <QStringView>

#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// The value, or the default when the file, section or key is missing; returns the length of `out`.
DWORD GetPrivateProfileStringW(const CString& section, const CString& key, const CString& defaultValue, CString& out,
                               const CString& fileName);
// The value read as a number (leading white space, sign, decimal or 0x/0o/0b prefix, up to the
// first other character); the default when the key is missing or its value empty.
UINT GetPrivateProfileIntW(const CString& section, const CString& key, INT defaultValue, const CString& fileName);
BOOL WritePrivateProfileStringW(const CString& section, const CString& key, const CString& value,
                                const CString& fileName);
// Null value: the key is deleted.
BOOL WritePrivateProfileStringW(const CString& section, const CString& key, std::nullptr_t, const CString& fileName);
// Null key: the whole section is deleted.
BOOL WritePrivateProfileStringW(const CString& section, std::nullptr_t, std::nullptr_t, const CString& fileName);
// The section's non-blank lines ("key=value" as in the file, comment lines beginning with ";"
// left out), in file order; returns their number.
DWORD GetPrivateProfileSectionW(const CString& section, CStringArray& lines, const CString& fileName);
// Replaces the section's lines by the given "key=value" lines (the section is appended when new).
BOOL WritePrivateProfileSectionW(const CString& section, const CStringArray& lines, const CString& fileName);
// The names of all sections, in file order; returns their number.
DWORD GetPrivateProfileSectionNamesW(CStringArray& names, const CString& fileName);

inline DWORD GetPrivateProfileString(const CString& s, const CString& k, const CString& d, CString& out,
                                     const CString& f)
{
    return GetPrivateProfileStringW(s, k, d, out, f);
}
inline UINT GetPrivateProfileInt(const CString& s, const CString& k, INT d, const CString& f)
{
    return GetPrivateProfileIntW(s, k, d, f);
}
inline BOOL WritePrivateProfileString(const CString& s, const CString& k, const CString& v, const CString& f)
{
    return WritePrivateProfileStringW(s, k, v, f);
}
inline BOOL WritePrivateProfileString(const CString& s, const CString& k, std::nullptr_t, const CString& f)
{
    return WritePrivateProfileStringW(s, k, nullptr, f);
}
inline BOOL WritePrivateProfileString(const CString& s, std::nullptr_t, std::nullptr_t, const CString& f)
{
    return WritePrivateProfileStringW(s, nullptr, nullptr, f);
}
inline DWORD GetPrivateProfileSection(const CString& s, CStringArray& lines, const CString& f)
{
    return GetPrivateProfileSectionW(s, lines, f);
}
inline BOOL WritePrivateProfileSection(const CString& s, const CStringArray& lines, const CString& f)
{
    return WritePrivateProfileSectionW(s, lines, f);
}
inline DWORD GetPrivateProfileSectionNames(CStringArray& names, const CString& f)
{
    return GetPrivateProfileSectionNamesW(names, f);
}

namespace zumo::profile {

// Writes the keys of one section in order, as WritePrivateProfileStringW would one after another,
// and stops at the first that fails; true when every key was written. A section the file does not
// hold yet is added in one step, so outside a save scope its keys reach the disk in one write:
// when that fails, none of them is written. The texts are only read during the call.
bool WriteKeys(const CString& section, const std::vector<std::pair<QStringView, QStringView>>& entries,
               const CString& fileName);

// Asked for each entry WriteRecordSection writes whose key holds the key part given (every entry
// when none is given): appends the value to write in place of `value` to `stored` and answers
// true, or answers false (nothing appended) to write `value` as it stands. It runs with the
// engine's lock held: it must not call the engine. A StoredValue refers to the callable and the
// key part it was made from without copying them: it is valid only while they live (pass a named
// callable or a lambda right in the call). An empty one leaves every value as it stands.
class StoredValue {
public:
    StoredValue() = default;
    StoredValue(std::nullptr_t) {}
    template <typename Callable>
    requires(!std::is_same_v<std::remove_cvref_t<Callable>, StoredValue> &&
             std::is_invocable_r_v<bool, const Callable&, QStringView, QStringView, QString&>)
        StoredValue(const Callable& callable, QStringView keyPart = {})
        : m_callable(&callable), m_call([](const void* c, QStringView key, QStringView value, QString& stored) {
              return (*static_cast<const Callable*>(c))(key, value, stored);
          }),
          m_keyPart(keyPart)
    {
    }
    explicit operator bool() const { return m_call != nullptr; }
    QStringView KeyPart() const { return m_keyPart; }
    bool operator()(QStringView key, QStringView value, QString& stored) const
    {
        return m_call(m_callable, key, value, stored);
    }

private:
    const void* m_callable = nullptr;
    bool (*m_call)(const void*, QStringView, QStringView, QString&) = nullptr;
    QStringView m_keyPart;
};

enum class RecordWrite { Written, Failed, NotPlain };

// Writes the entries of a record ("KEY=value", each ended by `separator`, up to the first entry
// without a key or "=") as the keys of a section the file does not hold yet, in one step, with the
// bytes WriteKeys would write for them (a value is written as `storedValue` gives it). NotPlain,
// with nothing written, when WriteKeys is needed instead: the section exists or its name is not
// plain, the record has no entry, a key has blanks around it, starts with "[" or ";" or comes
// twice, a value holds a line break, or the file is not UTF-16LE. The texts are only read during
// the call.
RecordWrite WriteRecordSection(const CString& section, QStringView record, QChar separator, StoredValue storedValue,
                               const CString& fileName);

// The value of a key; false (and `value` empty) when the file, section or key is missing.
bool GetValue(const CString& section, const CString& key, CString& value, const CString& fileName);

// The values of the keys of one section, read in one look-up of the file: `values[i]` is the value
// of `keys[i]`, empty where the key (or the section, or the file) is missing. The keys are only
// read during the call.
void GetValues(const CString& section, const std::vector<QStringView>& keys, std::vector<QString>& values,
               const CString& fileName);

// The key names of a section, in file order (lines without "=" count as keys with empty values).
DWORD GetKeyNames(const CString& section, CStringArray& keys, const CString& fileName);
// True when the file holds the section.
bool HasSection(const CString& section, const CString& fileName);

// Drops the parsed copies (they are re-validated on every call anyway).
void ClearCache();
// Drops the parsed copy of one file. The layer's own file functions (CFile opened for writing,
// WriteFileBytes, CopyFileW, MoveFileExW, DeleteFileW) call it for the files they change, so a
// change within one clock tick that keeps size and inode is never missed inside the process.
void Invalidate(const std::string& osPath);

// Counters for tests and benchmarks: how writes reached the disk.
struct WriteStats {
    std::size_t appends = 0;      // bytes only added at the end
    std::size_t tailRewrites = 0; // other changes of single calls, written whole beside the file
    std::size_t parses = 0;       // files parsed from disk
    std::size_t bytesWritten = 0;
    std::size_t wholeWrites = 0; // files written beside the old one and renamed over it (scopes too)
};
WriteStats GetWriteStats();
void ResetWriteStats();
// The memory the parsed copy of a file takes (0 when the file cannot be read), for benchmarks.
std::size_t ParsedCopyBytes(const CString& fileName);

struct SaveScopeState;

// A save of one file: from construction on, every write to the file (by any name that resolves to
// it) changes a copy in memory only, and reads of the file see that copy. Commit writes the whole
// file once, beside the old one (a hidden ".<name>.<process>-<number>.tmp"), and renames it over the old
// one; on any failure, of a write in the scope or of the commit, the old file stays byte for byte
// as it was and the result is false. A scope left without Commit drops its writes. One scope per
// file at a time: a second one for the same file fails at Commit. Prepare and Publish are the two
// halves of Commit, for a caller that has its own step (a backup) between them.
class SaveScope {
public:
    explicit SaveScope(const CString& fileName);
    ~SaveScope();
    SaveScope(const SaveScope&) = delete;
    SaveScope& operator=(const SaveScope&) = delete;

    // The content starts anew as though the file held these bytes (the old file is not read).
    void Replace(const QByteArray& bytes);
    // The bytes Commit would write now; false when the old file cannot be read. Where the scope's
    // copy holds the file in order (the usual case for a file built in the scope: lines only added
    // at its end) they share that copy's memory: let go of them before the next write, which copies
    // them otherwise. Commit writes the copy's pieces as they lie in memory, in as few gathered writes as the system allows.
    bool Bytes(QByteArray& bytes) const;
    // Writes the new file beside the old one; true without writing when nothing was written.
    bool Prepare();
    // Renames the prepared file over the old one.
    bool Publish();
    bool Commit();

    enum class Backup { Made, Failed, Unsupported };
    // After Prepare: puts the prepared file in place and keeps the old one under `backupName`,
    // replacing an older backup there, by swapping names (the old file's bytes are never copied or
    // rewritten). Made: both are in place (where there is no old file, the prepared file takes its
    // name and the backup stays as it is). Failed: the file and the backup are as they were.
    // Unsupported (nothing changed): the file system cannot swap names, the backup's name holds
    // something other than a file, or nothing was prepared; the caller makes the backup its own way
    // and calls Publish.
    Backup PublishKeepingOld(const CString& backupName);

private:
    SaveScopeState* m_state;
};

} // namespace zumo::profile

// CProfile: the INI-style settings file of the suite (UTF-16 LE with byte-order mark, CR LF,
// an encoding line and an [APPLICATION] header), read and written through the private-profile
// functions, or read from memory through CProMemFile. Whole settings records go to and come from a
// section in one call. Optional: a path placeholder in file-name values and scrambled values (PW mode).
#pragma once

#include "CProMemFile.h"
#include "PathHelpers.h"

#include "platform/core/CObject.h"
#include "platform/core/CString.h"
#include "platform/core/PrivateProfile.h"

#include <QString>
#include <QStringView>

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

class CProfile : public CObject {
public:
    CProfile();

    // Starts or takes over the file; its folder must exist. A new file gets the encoding line (and, in
    // PW mode, PW and PWS). False when the folder is missing or the new file cannot be written.
    virtual bool Create(const CString& path, const CString& name);
    // Opens an existing file and reads its header.
    virtual bool Open(const CString& path);
    // Reads a profile held in memory (case-sensitive names); writes then fail.
    bool OpenMemory(const CString& text);

    void SetHeader(const CString& version, const CString& internet, const CString& copyright);
    // Writes NAME, VERSION, INTERNET, COPYRIGHT (those not empty) and, in PW mode, PW and PWS into
    // [APPLICATION]. False when not open or a write failed.
    bool WriteHeader();
    void ReadHeader();
    // Replaces the file by a fresh one holding the encoding line and the header; the old file becomes
    // the backup (name up to its last "." + "bak", replacing an older backup). The fresh file is made
    // beside the old one first: when the backup or the fresh file cannot be made, the file and the
    // backup stay as they were and the result is false. Within a save, the fresh content replaces
    // the collected one and the backup is made when the save ends.
    bool RenewFile();

    // A save: from BeginSave on, every write to the file is collected in memory (reads see it);
    // EndSave writes the whole file once, beside the old one, and renames it over the old one (after
    // making the backup, when RenewFile was called in the save). On any failure, of a write or of
    // EndSave, the file and its backup stay byte for byte as they were and EndSave is false.
    // CancelSave drops an unfinished save (the destructor too).
    void BeginSave();
    bool EndSave();
    void CancelSave();
    bool IsSaving() const { return m_saving; }
    // Begins a save for a block and cancels it when the block is left without EndSave.
    class Saving {
    public:
        explicit Saving(CProfile& profile) : m_profile(profile) { profile.BeginSave(); }
        ~Saving() { m_profile.CancelSave(); }
        Saving(const Saving&) = delete;
        Saving& operator=(const Saving&) = delete;

    private:
        CProfile& m_profile;
    };
    // The file's bytes; within a save, the bytes EndSave will write. False when they cannot be read.
    bool ReadFileBytes(QByteArray& bytes);

    // The value (default when missing); returns its length.
    int GetString(const CString& section, const CString& key, CString& out, const CString& defaultValue);
    // The LINK value without everything from the first "/*" on and without trailing white space.
    int GetLink(const CString& section, CString& out);
    // A LINK value as GetLink gives it: its comment and trailing white space cut off.
    static void CutLinkComment(CString& link);
    bool WriteString(const CString& section, const CString& key, const CString& value);
    // PW = "1" or "0", written without scrambling.
    bool WritePwFlag(const CString& section, bool flag);
    // Writes every entry of a record as a key of the section, in order, up to the first entry without a
    // key. False when nothing was written or a write failed (writing stops there).
    bool WriteSection(const CString& section, const CString& record);
    // A record of the keys named in a key list, each with its value (empty when missing).
    void ReadSection(const CString& section, const CString& keyList, CString& record);
    // The values of keys of a section, read in one look-up of the file: `values[i]` is the value of
    // `keys[i]` as GetString gives it (empty when missing). The keys are only read during the call.
    void ReadValues(const CString& section, const std::vector<QStringView>& keys, std::vector<CString>& values);
    // Appends the keys of a key list (each followed by the record separator) to `keys`, as views
    // into the list.
    static void AppendKeysOf(const CString& keyList, std::vector<QStringView>& keys);
    // File-name values (keys holding "FILE" after their first character) store the folder as the
    // placeholder.
    void SetPathPlaceholder(const CString& folder, const CString& placeholder);
    // Starts the file with "ENCODING=UNICODE" (Unicode flag set) or "ENCODING=ANSI", UTF-16 in both
    // cases, and sets the Unicode flag. False when the path is empty or the file cannot be written.
    bool WriteEncodingLine();

    // PW mode: each code unit as "%02X" of itself XOR the key's code unit at its place. False when the
    // value cannot be scrambled (longer than the key, or a code unit that needs more than two digits).
    bool ScrambleValue(CString& value) const;
    void UnscrambleValue(CString& value) const;

    // The marker text stored scrambled as PWS: the built-in one unless a setting replaced it.
    static CString GetPwsMarker();
    static void SetPwsMarker(const CString& marker);

    bool IsOpen() const { return m_open; }
    const CString& GetPath() const { return m_path; }
    const CString& GetName() const { return m_name; }
    const CString& GetVersion() const { return m_version; }
    const CString& GetInternet() const { return m_internet; }
    const CString& GetCopyright() const { return m_copyright; }
    bool IsUnicode() const { return m_unicode; }
    void SetUnicode(bool unicode) { m_unicode = unicode; }
    bool IsPwMode() const { return m_pwMode; }
    void SetPwMode(bool on) { m_pwMode = on; }
    void SetPwKey(const CString& key) { m_pwKey = key; }
    // After ReadHeader in PW mode: whether PWS held the marker.
    bool IsPwMarkerValid() const { return m_pwMarkerValid; }
    bool IsMemoryMode() const { return m_memFile.IsMemoryMode(); }

private:
    static bool IsPlaceholderKey(QStringView key);
    // The value as it is stored: the placeholder put in, scrambled in PW mode; false when it cannot
    // be scrambled.
    bool StoredValue(QStringView key, CString& stored) const;
    // Appends the value with the placeholder in place of the folder to `out`; false (nothing
    // appended) when the value does not hold the folder.
    bool AppendWithPlaceholder(QStringView value, QString& out) const;
    // A value read from the file as GetString gives it: unscrambled in PW mode (the default when
    // empty there), the placeholder replaced by the folder.
    void FinishRead(QStringView key, CString& value, const CString& defaultValue) const;
    bool StartFile(const CString& path);
    CString BackupPath() const;
    // The scope collecting this save's writes, made at the first write; null outside a save.
    zumo::profile::SaveScope* SaveScope();
    bool PublishWithBackup(zumo::profile::SaveScope& scope);

    bool m_open = false;
    CString m_path;
    CString m_name;
    CString m_version;
    CString m_internet;
    CString m_copyright;
    CString m_pwKey;
    bool m_pwMode = false;
    bool m_pwMarkerValid = false;
    bool m_unicode = false;
    bool m_placeholder = false;
    FolderInText m_placeholderFolder;
    CString m_placeholderText;
    CProMemFile m_memFile;
    bool m_saving = false;
    bool m_saveFailed = false;
    bool m_renewed = false; // RenewFile was called in the save: the old file becomes the backup
    CString m_savePath;
    std::unique_ptr<zumo::profile::SaveScope> m_save;
    // WriteSection's working space, kept between calls: the entries, the values changed on storing
    // (where they lie in m_storedText) and their text.
    struct ChangedValue {
        std::size_t entry;
        qsizetype at;
        qsizetype length;
    };
    std::vector<std::pair<QStringView, QStringView>> m_entries;
    std::vector<ChangedValue> m_changed;
    QString m_storedText;
};

/*
 * Holds a link's function and texts and converts them to and from the record form, either as a
 * record of its own or nested as one entry of another record. Texts are stripped of record
 * separators on the way in, by Set, SetTextAndTooltip and ReadRecord, and the writers store the
 * fields without cleaning them again. Code that assigns a public text member directly must
 * therefore keep separators out itself. Line breaks in the link text are turned into their stored
 * form only when a record is written.
 */
#include "CLink.h"

#include "RecordText.h"
#include "foundation/PathHelpers.h"
#include "foundation/Record.h"
#include "foundation/RecordWriter.h"
#include "foundation/StringHelpers.h"

#include <iterator>
#include <utility>

namespace {

// The names stand in the order of LinkFunction, because GetFunction returns the index in this
// list. Records store the name, not the index, so renaming an entry affects saved links.
const char* const kFunctionList =
    "UNDEF,OPENDOC,STARTEXE,IMAGE_VIEWER,SUBMENU,EMAIL,FIND,EXPLORE,EXIT,UNPACK,PLAYSOUND,MESSAGEBOX,POPUPMENU,"
    "LISTBOX,|UNDEF";

// The link record: LINKTEXT and FUNC, then these fields in this order.
struct Field {
    std::u16string_view key;
    CString CLink::*member;
};

// GetKeyList, WriteEntries, ReadRecord and UpdateRecord all walk this table, so a field added here
// reaches each of them. Reset and Assign name the members one by one and need the new field
// separately.
constexpr Field kFields[] = {
    {u"DOC_FILE", &CLink::m_strDocFile},     {u"EXE_FILE", &CLink::m_strExeFile},
    {u"PARAM_FILE", &CLink::m_strParamFile}, {u"FOLDER_FILE", &CLink::m_strFolderFile},
    {u"ERROR_FILE", &CLink::m_strErrorFile}, {u"TOOLTIP", &CLink::m_strTooltip},
    {u"OPTION", &CLink::m_strOption},
};

struct Description {
    const char16_t* english;
    const char16_t* german;
};

// Indexed by LinkFunction, so the order must match it. The two empty entries at the end belong to
// LINK_POPUPMENU and LINK_LISTBOX.
const Description kDescriptions[] = {
    {u"----- Please select a function  ----- ", u"Bitte zuerst eine Funktion auswählen"},
    {u"Opens a file (document) in the associated viewer, reader, editor ",
     u"Öffnet eine Datei (Dokument) in dem assoziierten Viewer, Reader, Editor"},
    {u"Starts an executable program (.exe, .bat), optionally, a parameter may be specified",
     u"Startet ein ausführbares Programm (.exe, .bat), optional kann ein Parameter angegeben werden"},
    {u"View image in the external image viewer", u"Bild im externen Imageviewer anzeigen"},
    {u"Open a submenu page", u"Eine Submenu-Seite öffnen"},
    {u"Start email application", u"EMail-Programm starten"},
    {u"Starts the Windows search; the startup folder is specified in the folder field",
     u"Startet die Windows-Suche; dar Startordner wird im Ordner-Feld angegeben"},
    {u"Starts the Windows Explorer; the startup folder is specified in the folder field",
     u"Startet den Windows-Explorer; dar Startordner wird im Ordner-Feld angegeben"},
    {u"Exits the application menu", u"Beendet die Menü-Anwendung"},
    {u"Unpack entire archive (specify archive file in the document field)",
     u"Gesamtes Archiv entpacken (Archivdatei im Dokument-Feld angeben)"},
    {u"Play sound (specify sound file in the document-field, .wav, .mid, .mp2, .mp3)",
     u"Sound abspielen (Sounddatei im Dokument-Feld angeben, .wav, .mid, .mp2, .mp3)"},
    {u"Display Messagebox (specify message text in the parameter-field)",
     u"Meldungsfenster ausgeben (Meldungstext im Parameterfeld angeben)"},
    {u"", u""},
    {u"", u""},
};

// Works on a copy, since the callers pass texts they must not change.
CString Cleaned(const CString& text)
{
    CString result(text);
    RemoveRecordSeparators(result);
    return result;
}

CString StoredLinkText(const CString& text)
{
    CString stored;
    return StoredLineBreaks(text, stored);
}

} // namespace

CLink::CLink()
{
    Reset();
}

void CLink::Reset()
{
    m_strLinkText.Empty();
    m_strDocFile.Empty();
    m_strParamFile.Empty();
    m_strExeFile.Empty();
    m_strFolderFile.Empty();
    m_strErrorFile.Empty();
    m_strTooltip.Empty();
    m_strOption.Empty();
    // A fresh list replaces the old one before parsing, so nothing of the earlier list is left.
    m_Function = OptionList();
    m_Function.Parse(kFunctionList);
}

void CLink::Set(const CString& docFile, const CString& paramFile, const CString& exeFile, const CString& folderFile,
                const CString& function, const CString& errorFile)
{
    m_strDocFile = Cleaned(docFile);
    m_strParamFile = Cleaned(paramFile);
    m_strExeFile = Cleaned(exeFile);
    m_strFolderFile = Cleaned(folderFile);
    m_strErrorFile = Cleaned(errorFile);
    m_Function.SetName(function);
    // The rule tests the function and the program, so both must be set before it runs.
    ApplyBatchRule();
}

void CLink::ApplyBatchRule()
{
    if (!m_Function.IsName("STARTEXE") || !HasFileExtension(m_strExeFile, "bat"))
        return;
    // The program name goes into the parameter before it is overwritten. For "C:\Tools\run.bat"
    // the parameter becomes "/C <C:\Tools\run.bat>", replacing any parameter given, and the
    // program becomes "%COMSPEC%". That no longer ends in .bat, so applying the rule again changes
    // nothing.
    m_strParamFile.Format("/C <%s>", m_strExeFile);
    m_strExeFile = "%COMSPEC%";
}

void CLink::SetTextAndTooltip(const CString& linkText, const CString& tooltip)
{
    m_strLinkText = Cleaned(linkText);
    m_strTooltip = Cleaned(tooltip);
}

CLink& CLink::Assign(const CLink& source)
{
    m_strDocFile = source.m_strDocFile;
    m_strParamFile = source.m_strParamFile;
    m_strExeFile = source.m_strExeFile;
    m_strFolderFile = source.m_strFolderFile;
    m_strErrorFile = source.m_strErrorFile;
    // Copying the index is enough, as both links parsed their lists from kFunctionList.
    m_Function.SetIndex(source.m_Function.GetIndex());
    m_strLinkText = source.m_strLinkText;
    m_strTooltip = source.m_strTooltip;
    m_strOption = source.m_strOption;
    return *this;
}

void CLink::ReplaceInFiles(const CString& search, const CString& replacement)
{
    // Most fields are empty or, once saved, hold the shorter placeholder: they cannot hold the search.
    const int length = search.GetLength();
    const auto replace = [&](CString& field) {
        if (field.GetLength() >= length)
            ReplaceAll(field, search, replacement);
    };
    replace(m_strDocFile);
    replace(m_strParamFile);
    replace(m_strExeFile);
    replace(m_strFolderFile);
    replace(m_strErrorFile);
}

void CLink::GetKeyList(CString& keyList)
{
    AddRecordKey(keyList, "LINKTEXT");
    AddRecordKey(keyList, "FUNC");
    for (const Field& f : kFields)
        AddRecordKey(keyList, CString(f.key));
}

// The nested flag is a template argument, so the choice between plain and nested entries is made
// at compile time and both forms share one field order.
template <bool nested> void CLink::WriteEntries(RecordWriter& writer) const
{
    const auto textEntry = [](const auto& key, const CString& value) {
        if constexpr (nested)
            return zumo::record::NestedString(key, value);
        else
            return zumo::record::String(key, value);
    };
    CString stored;
    // The fields one by one: each key's length is a constant, so its copy takes no branch.
    const auto write = [&]<std::size_t... I>(std::index_sequence<I...>)
    {
        // One Write call takes all nine entries; the pack expansion adds the table's fields in
        // their order after LINKTEXT and FUNC.
        writer.Write(textEntry(u"LINKTEXT", StoredLineBreaks(m_strLinkText, stored)),
                     textEntry(u"FUNC", m_Function.GetCurrentName()),
                     textEntry(zumo::record::UnitsKey{kFields[I].key}, this->*kFields[I].member)...);
    };
    write(std::make_index_sequence<std::size(kFields)>());
}

void CLink::WriteRecord(CString& record) const
{
    record.Truncate(0); // keeps the room reserved by the caller
    RecordWriter writer(record);
    WriteEntries<false>(writer);
}

void CLink::WriteNestedRecord(CString& record, const char* key) const
{
    // The record is not truncated here, unlike in WriteRecord, because the link is appended to
    // entries already in it.
    RecordWriter writer(record);
    writer.BeginNested(zumo::record::LatinKey{key});
    WriteNestedEntries(writer);
}

void CLink::WriteNestedRecord(RecordWriter& writer, std::u16string_view key) const
{
    writer.BeginNested(zumo::record::UnitsKey{key});
    WriteNestedEntries(writer);
}

void CLink::WriteNestedEntries(RecordWriter& writer) const
{
    WriteEntries<true>(writer);
    // Closes the entry that both WriteNestedRecord overloads opened with BeginNested; without it
    // the next entry would run into the link.
    writer.EndNested();
}

void CLink::ReadRecord(const CString& record)
{
    // A value never holds U+00B6; a U+00A6 that came in with a typed text would split the link once it
    // is stored nested, so it is dropped here.
    const auto valueOf = [&record](const CString& key) { return Cleaned(GetRecordString(record, key, CString())); };
    m_strLinkText = valueOf("LINKTEXT");
    // Reverses the stored form of line breaks: "Read<BR>me" becomes two lines.
    m_strLinkText.Replace(CString("<BR>"), CString("\r\n"));
    m_Function.SetName(valueOf("FUNC"));
    // A missing key yields an empty text, so no field keeps its value from before the read.
    for (const Field& f : kFields)
        this->*f.member = valueOf(CString(f.key));
}

// Changes values in place, so entries of the record that do not belong to the link are kept;
// WriteRecord would discard them.
void CLink::UpdateRecord(CString& record) const
{
    // The link text takes its stored form here too, so that no line break reaches a record.
    SetRecordString(record, "LINKTEXT", StoredLinkText(m_strLinkText));
    SetRecordString(record, "FUNC", m_Function.GetCurrentName());
    for (const Field& f : kFields)
        SetRecordString(record, CString(f.key), this->*f.member);
}

CString CLink::GetFunctionDescription(const CString& language, int function)
{
    // The test for an empty text guards the access to the first character. The comparison is
    // case-sensitive: "ENGLISH" selects English, "english" does not.
    const bool english = !language.IsEmpty() && language[0] == u'E';
    // Only 0 to 13 index the table; other numbers fall back on its first entry.
    if (function < 0 || function >= int(std::size(kDescriptions)))
        return CString(kDescriptions[0].german);
    const Description& d = kDescriptions[function];
    return CString(english ? d.english : d.german);
}

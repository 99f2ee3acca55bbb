/*
 * Reads an os-release file into a map of keys and values and derives a short system name from it.
 * ReadOsRelease splits the text into lines and UnquotedValue cleans each value;
 * GetWindowsVersionName then looks the ID up in the table and falls back to the file's own names.
 * No state is kept apart from the constant table.
 */
#include "PlatformName.h"

#include "foundation/StringHelpers.h"
#include "platform/core/FileSystem.h"

#include <map>

namespace {

// A value as os-release writes it: bare, or in double or single quotes, where a backslash escapes
// the next character.
CString UnquotedValue(const CString& raw)
{
    CString value = raw;
    value.Trim();
    // A value without an opening quote, or too short to hold a pair of quotes, is returned merely
    // trimmed.
    if (value.GetLength() < 2 || (value[0] != u'"' && value[0] != u'\''))
        return value;
    const WCHAR quote = value[0];
    CString result;
    for (int i = 1; i < value.GetLength(); ++i) {
        const WCHAR ch = value[i];
        // The first unescaped quote of the opening kind ends the value and the rest is ignored; if
        // there is none, the value runs to the end of the line.
        if (ch == quote)
            break;
        // Applies in double quotes only; in single quotes a backslash is an ordinary character.
        // The length test keeps a backslash at the very end from reading past the value.
        if (ch == u'\\' && quote == u'"' && i + 1 < value.GetLength())
            result += value[++i];
        else
            result += ch;
    }
    return result;
}

std::map<CString, CString> ReadOsRelease(const CString& text)
{
    std::map<CString, CString> fields;
    CString rest = text;
    while (!rest.IsEmpty()) {
        CString line;
        // Moves the first line out of rest, which is how the loop gets to its end.
        SplitAtSeparator(line, rest, "\n");
        line.Trim();
        const int equals = line.Find(u'=');
        // Besides blank lines and comments this skips lines without "=" (-1) and lines with no key
        // before it (0).
        if (line.IsEmpty() || line[0] == u'#' || equals <= 0)
            continue;
        // When a key occurs twice, the later line wins.
        fields[line.Left(equals)] = UnquotedValue(line.Mid(equals + 1));
    }
    return fields;
}

} // namespace

const std::vector<PlatformNameRule>& DefaultPlatformNames()
{
    static const std::vector<PlatformNameRule> table{
        {"debian", "Debian {version}"},
        {"ubuntu", "Ubuntu {version}"},
        {"linuxmint", "Linux Mint {version}"},
        {"fedora", "Fedora {version}"},
        {"rhel", "Red Hat Enterprise Linux {version}"},
        {"centos", "CentOS {version}"},
        {"opensuse-leap", "openSUSE Leap {version}"},
        {"opensuse-tumbleweed", "openSUSE Tumbleweed"},
        {"arch", "Arch Linux"},
        {"alpine", "Alpine Linux {version}"},
    };
    return table;
}

bool GetWindowsVersionName(CString& servicePack, CString& name, const CString& osReleasePath,
                           const std::vector<PlatformNameRule>& table)
{
    QByteArray bytes;
    if (!zumo::fs::ReadFileBytes(osReleasePath, bytes))
        return false;
    // The map is not const because reading a missing key with [] adds an empty value, so absent
    // fields simply count as empty below.
    auto fields = ReadOsRelease(CString::FromUtf8(std::string_view(bytes.constData(), bytes.size())));
    const CString id = fields["ID"];
    const CString version = fields["VERSION_ID"];
    servicePack = fields["VERSION_CODENAME"];
    for (const PlatformNameRule& rule : table) {
        if (id != rule.id)
            continue;
        name = rule.name;
        // ID "debian" with VERSION_ID "12" gives "Debian 12"; without a version "Debian " is left,
        // and the trimming removes the blank.
        name.Replace(CString("{version}"), version);
        name.Trim();
        return true;
    }
    if (!fields["PRETTY_NAME"].IsEmpty())
        name = fields["PRETTY_NAME"];
    else if (!fields["NAME"].IsEmpty())
        name = (fields["NAME"] + " " + version).Trim();
    else
        name = "Linux";
    return true;
}

// The version-information block of a program file (RT_VERSION), in the Windows layout: builder and reader.
//
// Every node is wLength (bytes, with its children), wValueLength (bytes, or characters for a text
// value), wType (0 binary, 1 text), a zero-terminated UTF-16 key, zero padding to a 4-byte boundary,
// the value, padding, then its children, each starting on a 4-byte boundary. The root "VS_VERSION_INFO"
// holds VS_FIXEDFILEINFO, then "StringFileInfo" with one string table (e.g. "040904b0") of key and
// value texts, and "VarFileInfo" with "Translation" (language and code page, 16 bits each).
#pragma once

#include "WinTypes.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <utility>
#include <vector>

struct VS_FIXEDFILEINFO {
    DWORD dwSignature;
    DWORD dwStrucVersion;
    DWORD dwFileVersionMS;
    DWORD dwFileVersionLS;
    DWORD dwProductVersionMS;
    DWORD dwProductVersionLS;
    DWORD dwFileFlagsMask;
    DWORD dwFileFlags;
    DWORD dwFileOS;
    DWORD dwFileType;
    DWORD dwFileSubtype;
    DWORD dwFileDateMS;
    DWORD dwFileDateLS;
};
static_assert(sizeof(VS_FIXEDFILEINFO) == 52);

constexpr DWORD VS_FFI_SIGNATURE = 0xFEEF04BD;
constexpr DWORD VS_FFI_STRUCVERSION = 0x00010000;
constexpr DWORD VS_FFI_FILEFLAGSMASK = 0x0000003F;
constexpr DWORD VOS_NT_WINDOWS32 = 0x00040004;
constexpr DWORD VFT_APP = 0x00000001;

namespace zumo {

struct VersionBlockContent {
    std::array<WORD, 4> fileVersion{};
    std::array<WORD, 4> productVersion{};
    // Language and code page as eight hex digits: "040904b0" US English, "040704b0" German, Unicode.
    QString stringTable = QStringLiteral("040904b0");
    // Keys and values of the string table, in this order.
    std::vector<std::pair<QString, QString>> strings;
};

QByteArray BuildVersionBlock(const VersionBlockContent& content);

// "2.1.15.0" or "2.1.15" (missing numbers are 0); false for anything else.
bool ParseVersionNumbers(const QString& text, std::array<WORD, 4>& numbers);

// The length of the well-formed version block at the start of the bytes (its root's wLength), or 0.
quint32 VersionBlockLength(const char* bytes, qint64 size);

struct VersionBlockValue {
    const char* data = nullptr;
    // Characters of a text value (with its terminating zero), bytes of a binary one.
    quint32 length = 0;
};

// Finds the value at a path of keys separated by "\": "\" the fixed file info, "\VarFileInfo\Translation",
// "\StringFileInfo\040904b0\FileVersion". Keys match without regard to case. The block must be well-formed
// (VersionBlockLength); every node is checked against it before use.
bool QueryVersionBlock(const char* block, const QString& path, VersionBlockValue& value);

// The keys of the string tables under "\StringFileInfo" ("040904b0", ...), in block order; empty when
// there are none. The block must be well-formed (VersionBlockLength).
std::vector<QString> VersionStringTables(const char* block);

} // namespace zumo

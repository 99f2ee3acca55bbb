#include "platform/core/VersionInfo.h"
#include "platform/core/VersionBlock.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

zumo::VersionBlockContent Content(const QString& table = QStringLiteral("040904b0"))
{
    zumo::VersionBlockContent v;
    v.fileVersion = {2, 1, 15, 0};
    v.productVersion = {3, 0, 1, 7};
    v.stringTable = table;
    v.strings = {{"CompanyName", "ZU-MO"},
                 {"FileDescription", "Dorrik"},
                 {"FileVersion", "2.1.15.0"},
                 {"LegalCopyright", "Copyright (C) ZU-MO"},
                 {"ProductVersion", ""}};
    return v;
}

CString Text(const QByteArray& block, const CString& path)
{
    LPVOID value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.constData(), path, &value, &length))
        return "(none)";
    const CString text(static_cast<const char16_t*>(value));
    EXPECT_EQ(length, UINT(length ? text.GetLength() + 1 : 0)) << path.toStdString();
    return text;
}

TEST(VersionBlock, KeysAreFoundWithoutRegardToCase)
{
    const QByteArray block = zumo::BuildVersionBlock(Content());
    ASSERT_EQ(zumo::VersionBlockLength(block.constData(), block.size()), quint32(block.size()));
    ASSERT_EQ(block.size() % 4, 0);

    struct Case {
        const char16_t* path;
        const char* expected;
    };
    const Case cases[] = {
        {u"\\StringFileInfo\\040904b0\\FileVersion", "2.1.15.0"},
        {u"\\StringFileInfo\\040904b0\\FILEVERSION", "2.1.15.0"},
        {u"\\stringfileinfo\\040904B0\\legalcopyright", "Copyright (C) ZU-MO"},
        {u"\\StringFileInfo\\040904b0\\CompanyName", "ZU-MO"},
        {u"\\StringFileInfo\\040904b0\\ProductVersion", ""},
        {u"\\StringFileInfo\\040904b0\\InternalName", "(none)"},
        {u"\\StringFileInfo\\040704b0\\FileVersion", "(none)"},
        {u"\\StringFileInfo\\040904b0\\FileVersion\\More", "(none)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(block, c.path), c.expected) << CString(c.path).toStdString();

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.constData(), u"\\", reinterpret_cast<LPVOID*>(&fixed), &length));
    EXPECT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    EXPECT_EQ(fixed->dwSignature, VS_FFI_SIGNATURE);
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00020001u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0x000F0000u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00030000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0x00010007u);

    DWORD* translation = nullptr;
    ASSERT_TRUE(VerQueryValueW(block.constData(), u"\\VarFileInfo\\Translation",
                               reinterpret_cast<LPVOID*>(&translation), &length));
    EXPECT_EQ(length, 4u);
    EXPECT_EQ(*translation, 0x04B00409u);
}

TEST(VersionBlock, AGermanStringTableCarriesItsLanguage)
{
    const QByteArray block = zumo::BuildVersionBlock(Content("040704b0"));
    EXPECT_EQ(Text(block, u"\\StringFileInfo\\040704B0\\FileVersion"), "2.1.15.0");
    EXPECT_EQ(Text(block, u"\\StringFileInfo\\040904b0\\FileVersion"), "(none)");
    DWORD* translation = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.constData(), u"\\VarFileInfo\\Translation",
                               reinterpret_cast<LPVOID*>(&translation), &length));
    EXPECT_EQ(*translation, 0x04B00407u);
}

TEST(VersionBlock, MalformedBlocksAreRefused)
{
    const QByteArray good = zumo::BuildVersionBlock(Content());
    const auto with16 = [&](qsizetype at, quint16 v) {
        QByteArray b = good;
        qToLittleEndian(v, b.data() + at);
        return b;
    };
    QByteArray badKey = good;
    badKey[6] = 'X';
    QByteArray badSignature = good;
    badSignature[40] = 0;
    QByteArray unterminated(8, '\0');
    qToLittleEndian(quint16(8), unterminated.data());
    unterminated[6] = 'V';
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"length beyond the bytes", with16(0, quint16(good.size() + 4))},
        {"length shorter than a node", with16(0, 4)},
        {"unknown value type", with16(4, 9)},
        {"fixed info beyond the node", with16(2, 0x8000)},
        {"another root key", badKey},
        {"fixed info without its signature", badSignature},
        {"key without its zero", unterminated},
        {"cut short", good.left(good.size() - 2)},
        {"empty", QByteArray()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zumo::VersionBlockLength(c.bytes.constData(), c.bytes.size()), 0u) << c.what;

    // A child that claims more than its parent holds is not followed.
    const QByteArray key = QByteArray::fromRawData(reinterpret_cast<const char*>(u"StringFileInfo"), 28);
    const qsizetype node = good.indexOf(key) - 6;
    ASSERT_GT(node, 0);
    const QByteArray overlong = with16(node, 0x7000);
    EXPECT_EQ(Text(overlong, u"\\StringFileInfo\\040904b0\\FileVersion"), "(none)");
    EXPECT_EQ(Text(good, u"\\StringFileInfo\\040904b0\\FileVersion"), "2.1.15.0");
}

TEST(VersionBlock, VersionNumbersAreReadFromDottedText)
{
    std::array<WORD, 4> n{};
    ASSERT_TRUE(zumo::ParseVersionNumbers("2.1.15.0", n));
    EXPECT_EQ(n, (std::array<WORD, 4>{2, 1, 15, 0}));
    ASSERT_TRUE(zumo::ParseVersionNumbers("12.5.101", n));
    EXPECT_EQ(n, (std::array<WORD, 4>{12, 5, 101, 0}));
    for (const char* bad : {"", "1.2.3.4.5", "1..2", "1.70000", "a.b"})
        EXPECT_FALSE(zumo::ParseVersionNumbers(bad, n)) << bad;
}

} // namespace

// How the update manager starts: its switches, the override file that replaces them, the language of
// the update area, and the refusal to start without what it needs.
#include "tools/nobrak/CMyCommandLineInfo.h"
#include "tools/nobrak/CNobrakApp.h"

#include "platform/core/CommandLine.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/StringTable.h"

#include "support/ScopedEnv.h"
#include "support/TempFolderFixture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::vector<CString> Arguments(std::initializer_list<const char16_t*> texts)
{
    std::vector<CString> arguments;
    for (const char16_t* text : texts)
        arguments.emplace_back(text);
    return arguments;
}

const std::vector<CString> kComplete =
    Arguments({u"/NOBRAK=\"C:\\tmp\\Nobrak.exe\"", u"/TRACE=0", u"/WEBURL=https://www.example",
               u"/DOWNLOADURL=https://up.example/v1", u"/APP=Vandora", u"/PROGFOLDER=/opt/Vandora",
               u"/LAUNCH=Velmora.exe", u"/SWVERSION=021015", u"/LANG=GER"});

TEST(NobrakCommandLine, SwitchesAreTakenAsTheyAreWrittenAndOnlySomeInAnyCase)
{
    const struct {
        std::vector<CString> arguments;
        const char* app;
        const char* lang;
        const char* version;
        bool showMessage;
        bool trace;
    } cases[] = {
        {kComplete, "Vandora", "GER", "021015", true, false},
        {Arguments({u"-app=Mixed Case", u"/Lang=GER", u"/swversion=7", u"/trace=1"}), "Mixed Case", "", "", true,
         false},
        {Arguments({u"/APP=a", u"/APP=b", u"/SHOWMESSAGE=0", u"/TRACE=1x"}), "b", "", "", false, true},
        {Arguments({u"/SHOWMESSAGE=yes", u"/TRACE=", u"x/APP=no", u"plain.txt"}), "", "", "", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.front().toQString().toStdString());
        CMyCommandLineInfo info;
        ParseCommandLine(info, c.arguments);
        EXPECT_EQ(info.m_strApp, c.app);
        EXPECT_EQ(info.m_strLang, c.lang);
        EXPECT_EQ(info.m_strSwVersion, c.version);
        EXPECT_EQ(info.m_bShowMessage == TRUE, c.showMessage);
        EXPECT_EQ(info.m_bTrace == TRUE, c.trace);
    }
    CMyCommandLineInfo info;
    ParseCommandLine(info, kComplete);
    EXPECT_EQ(info.m_strProgFolder, "/opt/Vandora");
    EXPECT_EQ(info.m_strDownloadUrl, "https://up.example/v1");
    EXPECT_EQ(info.m_strWebUrl, "https://www.example");
    EXPECT_EQ(info.m_strLaunch, "Velmora.exe");
}

TEST(NobrakCommandLine, SecretsInTheShownTextsAreMasked)
{
    EXPECT_EQ(MaskSecrets(CString(u"[SETTINGS]\r\nPASSWORD=geheim\r\nProxyPwd = x y\r\nAPP=Vandora\r\n")),
              "[SETTINGS]\r\nPASSWORD=********\r\nProxyPwd =********\r\nAPP=Vandora\r\n");
    EXPECT_EQ(MaskSecrets(CString(u"/DOWNLOADURL=https://user:pa55@up.example/v1 /APP=x")),
              "/DOWNLOADURL=https://user:********@up.example/v1 /APP=x");
    EXPECT_EQ(MaskSecrets(CString(u"https://up.example:8443/v1")), "https://up.example:8443/v1");
}

class NobrakStart : public zumo::test::TempFolderFixture {
protected:
    void SetUp() override
    {
        TempFolderFixture::SetUp();
        m_override = std::make_unique<zumo::test::ScopedEnv>("ZUMO_OVERRIDE_DIR", Q("override"));
        m_language = std::make_unique<zumo::test::ScopedEnv>("ZUMO_LANGUAGE", "ENGLISH");
        zumo::SetResourceLanguage(LANG_ENGLISH);
    }
    void TearDown() override
    {
        if (m_app && m_app->m_pMainWnd)
            m_app->m_pMainWnd->DestroyWindow();
        m_app.reset();
        m_override.reset();
        m_language.reset();
        zumo::SetResourceLanguage(LANG_NEUTRAL);
        TempFolderFixture::TearDown();
    }
    void WriteOverride(const QString& lines) { Touch("override/Nobrak/Settings.ini", zumo::test::Utf16File(lines)); }
    BOOL Start(const std::vector<CString>& arguments)
    {
        m_app = std::make_unique<CNobrakApp>();
        return m_app->StartUp(arguments, zumo::cmdline::JoinCommandLine(arguments));
    }

    std::unique_ptr<zumo::test::ScopedEnv> m_override;
    std::unique_ptr<zumo::test::ScopedEnv> m_language;
    std::unique_ptr<CNobrakApp> m_app;
};

TEST_F(NobrakStart, TheLanguageChoosesTheUpdateArea)
{
    const struct {
        const char16_t* lang;
        const char* code;
        const char* url;
    } cases[] = {
        {u"/LANG=GER", "GER", "https://up.example/v1/de"}, {u"/LANG=german", "GER", "https://up.example/v1/de"},
        {u"/LANG=", "ENU", "https://up.example/v1/en"},    {u"/lang=GER", "ENU", "https://up.example/v1/en"},
        {u"/LANG=ENU", "ENU", "https://up.example/v1/en"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.lang).toStdString());
        zumo::MessageBoxInterceptor boxes;
        std::vector<CString> arguments(kComplete.begin(), kComplete.end() - 1);
        arguments.emplace_back(c.lang);
        ASSERT_TRUE(Start(arguments));
        EXPECT_EQ(m_app->m_strLang, c.code);
        EXPECT_EQ(m_app->m_strDownloadUrl, c.url);
        EXPECT_EQ(boxes.Count(), 0);
        m_app->m_pMainWnd->DestroyWindow();
        m_app.reset();
    }
}

TEST_F(NobrakStart, WithoutARequiredSwitchOrASecureAddressItEndsWithMessage15)
{
    const struct {
        const char16_t* left; // the argument replaced
        const char16_t* replacement;
        bool showMessage;
        const char* named;
    } cases[] = {
        {u"/DOWNLOADURL=https://up.example/v1", u"/OTHER=1", true, "/DOWNLOADURL=\n"},
        {u"/SWVERSION=021015", u"/SWVERSION=", true, "/SWVERSION=\n"},
        {u"/APP=Vandora", u"/SHOWMESSAGE=0", false, nullptr},
        {u"/DOWNLOADURL=https://up.example/v1", u"/DOWNLOADURL=http://up.example/v1", true,
         "/DOWNLOADURL=http://up.example/v1 (https)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.replacement).toStdString());
        std::vector<CString> arguments;
        for (const CString& argument : kComplete)
            arguments.push_back(argument == CString(c.left) ? CString(c.replacement) : argument);
        zumo::MessageBoxInterceptor boxes;
        EXPECT_FALSE(Start(arguments));
        EXPECT_EQ(m_app->m_pMainWnd, nullptr);
        ASSERT_EQ(boxes.Count(), c.showMessage ? 2 : 1);
        EXPECT_EQ(boxes.Calls()[0].caption, "Nobrak-V3");
        EXPECT_EQ(boxes.Calls()[0].text,
                  "ERROR\n\nInsufficient or incorrect runtime parameters.\nThe program will terminate.");
        if (c.named) {
            EXPECT_TRUE(boxes.Last().text.toQString().contains(c.named)) << boxes.Last().text.toQString().toStdString();
        }
        m_app.reset();
    }
}

TEST_F(NobrakStart, TheOverrideFileWinsAndIsShownWithItsSecretsMasked)
{
    WriteOverride("[SETTINGS]\r\nDOWNLOADURL=http://127.0.0.1:9/test\r\nAPP=\r\nSWVERSION=5\r\nLANG=G\r\n"
                  "PROXYPASSWORD=hush\r\n");
    zumo::MessageBoxInterceptor boxes;
    ASSERT_TRUE(Start(kComplete));
    EXPECT_EQ(m_app->m_strDownloadUrl, "http://127.0.0.1:9/test/de");
    EXPECT_EQ(m_app->m_strApp, "Vandora"); // an empty value replaces nothing
    EXPECT_EQ(m_app->m_strSwVersion, "5");
    ASSERT_EQ(boxes.Count(), 1);
    const QString text = boxes.Last().text.toQString();
    EXPECT_TRUE(text.startsWith("TRACE \n\n ACHTUNG \n\n Das Updateverhalten wird aktuell durch:\n " + Q("override") +
                                "/Nobrak/Settings.ini \n gesteuert.\n\n\n[SETTINGS]"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("PROXYPASSWORD=********"));
    EXPECT_FALSE(text.contains("hush"));
}

TEST_F(NobrakStart, TraceShowsTheCommandLineOneSwitchPerLineBeforeTheWindow)
{
    WriteOverride("[SETTINGS]\r\nTRACE=1\r\n");
    zumo::MessageBoxInterceptor boxes;
    ASSERT_TRUE(Start(kComplete));
    ASSERT_EQ(boxes.Count(), 3);
    const QString line = boxes.Calls()[1].text.toQString();
    EXPECT_TRUE(line.startsWith("TRACE\n\nCommandLine:\n")) << line.toStdString();
    EXPECT_TRUE(line.contains("\n/WEBURL=https://www.example\n/DOWNLOADURL=https://up.example/v1\n/APP=Vandora\n"));
    EXPECT_EQ(boxes.Calls()[2].text,
              "TRACE\n\n" + Q("override") + "/Nobrak/Settings.ini:\n\n[SETTINGS]\r\nTRACE=1\r\n");
}

} // namespace

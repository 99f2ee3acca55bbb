#include "HelpSettings.h"

#include "platform/core/PathRules.h"

namespace {

bool IsPlainFolderName(const CString& name)
{
    return zumo::path::IsSafeRelativeName(name) && name.Find(u'\\') < 0 && name.Find(u'/') < 0 && name.Find(u':') < 0 &&
           name != "." && name != "..";
}

} // namespace

void ReadHelpConfiguration(HelpSettings& settings, const CString& configurationText)
{
    settings.pwValue.Empty();
    settings.isProtected = false;

    CMemProfile& profile = settings.configurationProfile;
    profile.Parse(configurationText);

    profile.GetString("NAME", "APP", HelpSettings::DEFAULT_HELP_NAME, settings.helpName);
    if (!IsPlainFolderName(settings.helpName))
        settings.helpName = HelpSettings::DEFAULT_HELP_NAME;
    profile.GetString("Default topic", "OPTIONS", CString(), settings.defaultTopic);
    profile.GetString("title", "OPTIONS", CString(), settings.titleOption);

    settings.windowX = profile.GetWindowInt("x", 0);
    settings.windowY = profile.GetWindowInt("y", 0);
    settings.windowWidth = profile.GetWindowInt("width", 640);
    settings.windowHeight = profile.GetWindowInt("height", 480);
    settings.paneWidth = profile.GetWindowInt("EXPLWIDTH", 215);

    if (settings.helpTitle.IsEmpty())
        settings.SetHelpTitle(settings.titleOption);

    profile.GetString("PW", "OPTIONS", CString(), settings.pwValue);
    settings.isProtected = settings.pwValue.GetLength() > HelpSettings::UNPROTECTED_PW_LENGTH;
}

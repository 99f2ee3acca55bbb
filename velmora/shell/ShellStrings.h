// The string-table texts of the update, help and support commands, in German and English.
#pragma once

#include "platform/core/WinTypes.h"

namespace shell_strings {

constexpr UINT kUpToDate = 1380;
constexpr UINT kCloseProjectFirst = 1381;
// The question before the update: the three texts joined.
constexpr UINT kUpdateSteps = 1382;
constexpr UINT kUpdateAdminRights = 1383;
constexpr UINT kUpdateContinue = 1384;
// The fallback support text, 1421 to 1425 joined; 1424 takes the support address for its "%s".
constexpr UINT kNoMailProgram = 1421;
constexpr UINT kNoAutomaticMail = 1422;
constexpr UINT kProceedAsFollows = 1423;
constexpr UINT kNewMailTo = 1424;
constexpr UINT kAddDashedText = 1425;
// "%s": the update server address that is not an https address.
constexpr UINT kUpdateServerNotHttps = 1460;
// "%s": the update launcher's path.
constexpr UINT kUpdateLauncherMissing = 1461;

} // namespace shell_strings

// Adds the texts to the string tables; idempotent, called before their first use.
void RegisterShellStrings();

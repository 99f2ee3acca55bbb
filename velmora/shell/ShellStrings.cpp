/*
 * Fills the string tables with the English and German texts that the update and support commands
 * load by number. A single function does it, guarded so that repeated calls cost nothing and add
 * nothing twice. Code that loads one of these numbers has to call it first, as
 * BuildSupportFallbackText and StartNobrak do.
 */
#include "ShellStrings.h"

#include "platform/ui/StringTable.h"

#include <mutex>

void RegisterShellStrings()
{
    static std::once_flag once;
    // Threads that arrive during the first call wait until it is done, so none goes on with
    // half-filled tables. If adding the texts throws, the flag stays unset and the next call tries
    // again.
    std::call_once(once, [] {
        using namespace shell_strings;
        // Both lists must hold the same numbers, and a text with "%s" needs exactly one in each
        // language, because the callers format it with one argument. Several texts are joined
        // without a separator, so their trailing blanks and line breaks are part of the layout:
        // kUpdateSteps ends with an empty line to set off the warning after it.
        zumo::StringTable::Add(
            LANG_ENGLISH,
            {
                {kUpToDate, "The software is up to date."},
                {kCloseProjectFirst,
                 "Please save and close your project first and then start the update search again."},
                {kUpdateSteps,
                 "Check for updates: \n\n - The update manager will start. \n - The Velmora will close. \n"
                 " - Updates will be downloaded and installed if necessary. \n - The Velmora will restart. \n\n"},
                {kUpdateAdminRights, "WARNING: \n You need administrator rights to install the update. \n\n"},
                {kUpdateContinue, "Continue?"},
                {kNoMailProgram,
                 "Unfortunately your PC-System or your email program does not have a MAPI-Interface. \n"},
                {kNoAutomaticMail, "Therefore, the support email cannot start automatically. \n\n"},
                {kProceedAsFollows, "Proceed as follows: \n"},
                {kNewMailTo, " \u2013 create a new email to: \"%s\" \n"},
                {kAddDashedText, " \u2013 add all the text from the dashed lines to the email. \n\n"},
                {kUpdateServerNotHttps, "The update cannot be started: the address of the update server must begin "
                                        "with https://\n%s"},
                {kUpdateLauncherMissing, "The update launcher cannot be started:\n%s"},
            });
        zumo::StringTable::Add(
            LANG_GERMAN,
            {
                {kUpToDate, "Die Software ist auf dem neuesten Stand."},
                {kCloseProjectFirst, "Bitte speichern und schlie\u00dfen Sie zuerst Ihr Projekt und starten Sie die "
                                     "Update-Suche dann erneut."},
                {kUpdateSteps, "Nach Updates suchen: \n\n - Der Update-Manager wird gestartet. \n - Der Velmora wird "
                               "beendet. \n - Updates werden bei Bedarf heruntergeladen und installiert. \n"
                               " - Der Velmora wird neu gestartet. \n\n"},
                {kUpdateAdminRights,
                 "ACHTUNG: \n Zur Installation des Updates ben\u00f6tigen Sie Administratorrechte. \n\n"},
                {kUpdateContinue, "Fortfahren?"},
                {kNoMailProgram, "Leider hat Ihr PC-System oder Ihr E-Mail-Programm keine MAPI-Schnittstelle. \n"},
                {kNoAutomaticMail, "Deshalb kann die Support-E-Mail nicht automatisch gestartet werden. \n\n"},
                {kProceedAsFollows, "Gehen Sie bitte so vor: \n"},
                {kNewMailTo, " \u2013 erstellen Sie eine neue E-Mail an: \"%s\" \n"},
                {kAddDashedText,
                 " \u2013 f\u00fcgen Sie den ganzen Text ab der gestrichelten Linie in die E-Mail ein. \n\n"},
                {kUpdateServerNotHttps, "Das Update kann nicht gestartet werden: die Adresse des Update-Servers muss "
                                        "mit https:// beginnen\n%s"},
                {kUpdateLauncherMissing, "Das Update-Startprogramm kann nicht gestartet werden:\n%s"},
            });
    });
}

// The support message: its subject and body, the "mailto:" link that hands it to the desktop's mail
// program, and the fallback text file opened in a text editor when no mail program takes the link.
#pragma once

#include "ProductSettings.h"

#include "platform/core/CString.h"

class CAppState;

// Subject "ZUMO-Vandora-Support-[]"; body "ZUMO-VDR1", an empty line, "Version: major.minor.third"
// and "OS: " with the platform's name, each line ending with "\n".
void ComposeSupportMessage(const CAppState& app, CString& subject, CString& body);
// "mailto:" + address + "?subject=" + subject (as it stands) + "&body=" + the encoded body + "%0d%0a".
// The body's line breaks become "%0d%0a", umlauts, "ß" and ":" their %XX forms and blanks "%20";
// "%", "&", "#", "?" and "+" are encoded first, so no text of the body can end it or add a field.
CString BuildSupportMailLink(const CString& address, const CString& subject, const CString& body);
// The fallback text: the instructions, a dashed line, the subject, an empty line and the body.
CString BuildSupportFallbackText(const CString& address, const CString& subject, const CString& body);

constexpr const char* kSupportMailFileName = "ZUMO-Support-Mail.txt";

enum class SupportMailOutcome {
    MailStarted,    // the mail program took the link
    FallbackOpened, // the fallback file was written and handed to the text editor
    Failed,         // neither: the folder or the file could not be made
};

// The support button: the mail link, else the fallback file %TEMP%\ZUMO\ZUMO-Support-Mail.txt
// (UTF-8, so every text of both languages survives) opened with the text editor.
SupportMailOutcome SendSupportMail(const CString& subject, const CString& body,
                                   const ProductSettings& settings = DefaultProductSettings());

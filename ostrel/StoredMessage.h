// Notices the help viewer keeps in scrambled form only (UnscrambleMessageText, OstrelFileHelpers.h).
#pragma once

// Kind 7: the documentation could not be unlocked, the program ends.
constexpr int kPasswordNotice = 7;

// Shows the notice of the kind in a message box with an OK button; other kinds show nothing.
void ShowStoredMessage(int kind);

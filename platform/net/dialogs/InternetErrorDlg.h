// InternetErrorDlg: the system's dialog for an internet error of a request. Of the errors only
// ERROR_INTERNET_INCORRECT_PASSWORD is answered: after a 401 answer whose server takes HTTP Basic it
// shows the credentials dialog (InternetCredentialsDialog.h) on the user-interface thread, also when
// called from a worker, which then waits for the answer. OK gives the request the user name and
// password (with FLAGS_ERROR_UI_FLAGS_CHANGE_OPTIONS; CHttpFile::SetCredentials) and returns
// ERROR_INTERNET_FORCE_RETRY; Cancel returns ERROR_CANCELLED, and so do every other error, a server
// that asks for another scheme only and a process without a user interface, without a dialog.
// The parent is not used: the dialog stands on its own.
#pragma once

#include "platform/net/CHttpFile.h"

inline constexpr DWORD ERROR_CANCELLED = 1223;
inline constexpr DWORD ERROR_INTERNET_FORCE_RETRY = 12032;
inline constexpr DWORD FLAGS_ERROR_UI_FLAGS_CHANGE_OPTIONS = 0x02;
inline constexpr DWORD FLAGS_ERROR_UI_FLAGS_GENERATE_DATA = 0x04;

DWORD InternetErrorDlg(HWND parent, CHttpFile* request, DWORD error, DWORD flags, void** data);

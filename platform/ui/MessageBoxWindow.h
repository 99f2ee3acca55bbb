// The message box window behind AfxMessageBox and MessageBox. The application object installs it with
// InstallMessageBoxWindow; every CWnd also installs it when it is constructed, so a program that has
// windows always shows real boxes. Button labels follow the box's language identifier, else the
// user-interface language (ZUMO_LANGUAGE, then the locale: "de..." is German).
#pragma once

namespace zumo {

void InstallMessageBoxWindow();

} // namespace zumo

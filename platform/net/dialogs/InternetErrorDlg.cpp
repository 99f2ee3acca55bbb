/*
 * Turns a rejected login into a modal question and reports the outcome as a code the caller acts
 * on. The dialog runs on the application object's thread, and a caller on another thread blocks
 * until it closes.
 */
#include "InternetErrorDlg.h"

#include "InternetCredentialsDialog.h"

#include <QApplication>
#include <QThread>

namespace {

DWORD AskForLogin(CHttpFile& request, const HttpAuthChallenge& challenge, DWORD flags)
{
    zumo::InternetCredentialsDialog dialog(challenge.server, challenge.realm, challenge.secure);
    if (dialog.DoModal() != IDOK)
        return ERROR_CANCELLED;
    // The flag decides only whether the request receives the login; the retry code comes back
    // after OK either way.
    if (flags & FLAGS_ERROR_UI_FLAGS_CHANGE_OPTIONS)
        request.SetCredentials(dialog.User(), dialog.Password());
    return ERROR_INTERNET_FORCE_RETRY;
}

} // namespace

DWORD InternetErrorDlg(HWND, CHttpFile* request, DWORD error, DWORD flags, void**)
{
    if (error != ERROR_INTERNET_INCORRECT_PASSWORD || !request)
        return ERROR_CANCELLED;
    const HttpAuthChallenge challenge = request->QueryAuthChallenge();
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!challenge.basic || !app)
        return ERROR_CANCELLED;
    if (QThread::currentThread() == app->thread())
        return AskForLogin(*request, challenge, flags);
    DWORD result = ERROR_CANCELLED;
    // The lambda may capture locals by reference because the blocking connection holds this frame
    // until it has run. Used on the application's own thread it would deadlock, hence the direct
    // call above.
    QMetaObject::invokeMethod(
        app, [&] { result = AskForLogin(*request, challenge, flags); }, Qt::BlockingQueuedConnection);
    return result;
}

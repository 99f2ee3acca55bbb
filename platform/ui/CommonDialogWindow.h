// CommonDialogWindow: the toolkit's window for one common-dialog request (the toolkit's own widget
// dialogs, never the desktop's native ones). RunCommonDialog shows it when a display is present; a
// test may build one, look at it and end it through Dialog().
// Captions and labels that the window sets, and the toolkit's own labels of these dialogs, are German
// in a German user interface (zumo::IsGermanUserInterface), English otherwise.
#pragma once

#include "CommonDialogInterceptor.h"

#include <QFont>

#include <memory>

class QDialog;
class QTranslator;

namespace zumo {

class CommonDialogWindow {
public:
    explicit CommonDialogWindow(const CommonDialogRequest& request);
    ~CommonDialogWindow();
    CommonDialogWindow(const CommonDialogWindow&) = delete;
    CommonDialogWindow& operator=(const CommonDialogWindow&) = delete;

    QDialog* Dialog() const { return m_dialog.get(); }
    // Runs the dialog modally and gives its answer.
    CommonDialogAnswer Exec();
    // What the dialog holds now: the answer it gives when it ends with OK.
    CommonDialogAnswer Result() const;

private:
    CommonDialogRequest m_request;
    std::unique_ptr<QTranslator> m_translator;
    std::unique_ptr<QDialog> m_dialog;
    QFont m_shownFont; // font dialog: the font it showed at the start
};

} // namespace zumo

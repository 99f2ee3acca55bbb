/*
 * Turns a message box request into a modal QMessageBox and the clicked button back into an answer
 * code. InstallMessageBoxWindow hands ShowBox to the message box layer as its presenter. ShowBox
 * takes icon, language, buttons and default answer from the request, runs the box and looks the
 * clicked button up in its list of button and answer pairs.
 */
#include "MessageBoxWindow.h"

#include "platform/core/MessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

// German labels for German boxes, English otherwise.
bool UseGerman(WORD languageId)
{
    // An explicit language wins: any nonzero identifier other than LANG_GERMAN gives English, and
    // 0 leaves the choice to the user-interface language.
    if (languageId == LANG_GERMAN)
        return true;
    if (languageId != 0)
        return false;
    return zumo::IsGermanUserInterface();
}

QString ButtonLabel(int answer, bool german)
{
    switch (answer) {
    case IDOK:
        return QStringLiteral("OK");
    case IDCANCEL:
        return german ? QStringLiteral("Abbrechen") : QStringLiteral("Cancel");
    case IDABORT:
        return german ? QStringLiteral("Abbrechen") : QStringLiteral("Abort");
    case IDRETRY:
        return german ? QStringLiteral("Wiederholen") : QStringLiteral("Retry");
    case IDIGNORE:
        return german ? QStringLiteral("Ignorieren") : QStringLiteral("Ignore");
    case IDYES:
        return german ? QStringLiteral("Ja") : QStringLiteral("Yes");
    case IDNO:
        return german ? QStringLiteral("Nein") : QStringLiteral("No");
    default:
        return QString();
    }
}

QMessageBox::Icon BoxIcon(UINT type)
{
    // The type word also carries the button set and the modality, so the icon bits are masked out
    // before they are compared.
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONASTERISK:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

int ShowBox(const zumo::MessageBoxRequest& request)
{
    QMessageBox box(BoxIcon(request.type), request.caption.toQString(), request.text.toQString(), QMessageBox::NoButton,
                    QApplication::activeWindow());
    if (request.type & (MB_SYSTEMMODAL | MB_TOPMOST))
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    const bool german = UseGerman(request.languageId);
    const std::vector<int> answers = zumo::MessageBoxButtons(request.type);
    const int defaultAnswer = zumo::MessageBoxDefaultAnswer(request.type);
    // The box owns its buttons; these pointers serve only to find the answer of the clicked one
    // while the box exists.
    std::vector<std::pair<QAbstractButton*, int>> buttons;
    for (int answer : answers) {
        const QMessageBox::ButtonRole role =
            answer == IDCANCEL || answer == IDNO ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
        QPushButton* button = box.addButton(ButtonLabel(answer, german), role);
        buttons.emplace_back(button, answer);
        if (answer == defaultAnswer)
            box.setDefaultButton(button);
        // Escape answers as the system's close box does: Cancel, or OK when it is the only button.
        if (answer == IDCANCEL || (answers.size() == 1 && answer == IDOK))
            box.setEscapeButton(button);
    }
    box.exec();
    for (const auto& [button, answer] : buttons)
        if (box.clickedButton() == button)
            return answer;
    // Reached when no listed button was clicked. The caller still gets a definite answer: that of
    // a single button, else IDCANCEL, even if the box showed no Cancel.
    return answers.size() == 1 ? answers.front() : IDCANCEL;
}

} // namespace

namespace zumo {

void InstallMessageBoxWindow()
{
    // A presenter that is already set stays, so repeated calls change nothing.
    if (!GetMessageBoxPresenter())
        SetMessageBoxPresenter(&ShowBox);
}

} // namespace zumo

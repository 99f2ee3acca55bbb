// The toolkit's windows of the common dialogs: where they start, what they give back, their texts in
// both languages, and how they look.
#include "platform/ui/CommonDialogWindow.h"
#include "platform/ui/CColorDialog.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CFontDialog.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>

#include <gtest/gtest.h>

#include "support/ScopedEnv.h"
#include "support/TestSupport.h"

namespace {

using zumo::CommonDialogKind;
using zumo::CommonDialogRequest;
using zumo::CommonDialogWindow;

// Members not named here start at zero, so italic, underline and strike-out are off unless a test
// sets them. A negative height is a character height in pixels, as in Win32.
LOGFONTW MakeFont(const char16_t* face, LONG height, LONG weight)
{
    LOGFONTW font{.lfHeight = height, .lfWeight = weight, .lfCharSet = DEFAULT_CHARSET};
    SetFaceName(font, face);
    return font;
}

TEST(CommonDialogWindowTest, FileDialogStartsInTheFolderGivenInAnyFormAndGivesFullPaths)
{
    const QString folder = zumo::test::MakeTempFolder();
    // The folder on disk is spelt "Repository" while the request below says "repository", so a
    // case-sensitive file system needs a search for the real name.
    QDir().mkpath(folder + "/Repository/Demo");
    zumo::test::WriteAll(folder + "/Repository/Demo/Demo.MENUP", "x");

    // The kind is left at its default, and the cast to QFileDialog below relies on that default
    // giving a file dialog.
    CommonDialogRequest request;
    request.filter = "Vandora Project Files (*.MENUP)|*.MENUP||";
    // The replacement covers the whole path, temporary folder included: "/tmp/x/repository\Demo"
    // would become "\tmp\x\repository\Demo", with no forward slash left to help.
    request.initialFolder = CString(QString(folder + "/repository\\Demo").replace('/', '\\'));
    request.defaultExtension = "MENUP";
    CommonDialogWindow window(request);
    auto* dialog = static_cast<QFileDialog*>(window.Dialog());
    EXPECT_EQ(dialog->directory().absolutePath(), folder + "/Repository/Demo"); // letter case resolved
    // The filter holds pairs of description and pattern, parted by bars and closed by an extra
    // one. Qt takes the patterns from the last parentheses, so the pattern is appended there and
    // shows twice when the description already names it.
    EXPECT_EQ(dialog->nameFilters(), QStringList{"Vandora Project Files (*.MENUP) (*.MENUP)"});
    // Selecting a name by code takes the place of the user's choice. The dialog is neither shown
    // nor run, so Result() has to work from its present state.
    dialog->selectFile("Demo.MENUP");
    const zumo::CommonDialogAnswer answer = window.Result();
    // A fatal check, because the next line would read past the end of an empty list.
    ASSERT_EQ(answer.paths.size(), 1u);
    EXPECT_EQ(answer.paths[0], CString(folder + "/Repository/Demo/Demo.MENUP"));
}

TEST(CommonDialogWindowTest, SaveDialogAppendsTheDefaultExtensionAndAsksBeforeReplacingOnlyWhenTold)
{
    const QString folder = zumo::test::MakeTempFolder();
    CommonDialogRequest request;
    request.kind = CommonDialogKind::FileSave;
    request.initialFolder = CString(folder);
    request.initialFile = "files.txt";
    request.defaultExtension = "txt";
    request.flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    CommonDialogWindow window(request);
    auto* dialog = static_cast<QFileDialog*>(window.Dialog());
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    // The Qt option has the opposite sense of the Win32 flag: OFN_OVERWRITEPROMPT set means
    // DontConfirmOverwrite clear.
    EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
    dialog->selectFile("Ostrel-Cfg");
    // The chosen name has no extension, so "txt" is added to it. Comparing the whole list also
    // proves that there is exactly one path and that the initial "files.txt" is gone.
    EXPECT_EQ(window.Result().paths, std::vector<CString>{CString(folder + "/Ostrel-Cfg.txt")});

    // The request is reused, so a second window is built from it to check the changed fields.
    request.flags = OFN_HIDEREADONLY;
    // This is a pattern and not an extension. It must leave the dialog without a default suffix,
    // or it would end up in the names of saved files.
    request.defaultExtension = "*.*";
    CommonDialogWindow plain(request);
    auto* plainDialog = static_cast<QFileDialog*>(plain.Dialog());
    EXPECT_TRUE(plainDialog->testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_EQ(plainDialog->defaultSuffix(), "");
}

TEST(CommonDialogWindowTest, FolderBrowserListsFoldersOnlyAndGivesTheChosenOne)
{
    const QString folder = zumo::test::MakeTempFolder();
    QDir().mkpath(folder + "/Setup/Source");
    CommonDialogRequest request;
    request.kind = CommonDialogKind::Folder;
    request.caption = "Select source folder.";
    request.initialFolder = CString(folder + "/Setup");
    CommonDialogWindow window(request);
    auto* dialog = static_cast<QFileDialog*>(window.Dialog());
    EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
    EXPECT_TRUE(dialog->testOption(QFileDialog::ShowDirsOnly));
    EXPECT_EQ(dialog->windowTitle(), "Select source folder.");
    // A full path this time, one level below the initial folder, so the answer cannot be mistaken
    // for the folder where the dialog started.
    dialog->selectFile(folder + "/Setup/Source");
    EXPECT_EQ(window.Result().paths, std::vector<CString>{CString(folder + "/Setup/Source")});
}

TEST(CommonDialogWindowTest, FontDialogConfirmedUnchangedGivesTheInitialFontAndColour)
{
    struct Case {
        const char16_t* face; // "ARIAL" is not installed: the dialog shows a substitute
        LONG height;
        LONG weight;
        COLORREF colour; // a listed colour, or one of the author's own
    } cases[] = {
        {u"ARIAL", -13, FW_NORMAL, RGB(0, 0, 0)},
        {u"Liberation Serif", -16, FW_BOLD, RGB(0, 0, 128)},
        {u"Liberation Sans", -17, FW_NORMAL, RGB(12, 34, 56)},
        {u"Courier New", -20, FW_BOLD, RGB(255, 255, 255)},
    };
    for (const Case& c : cases) {
        CommonDialogRequest request;
        request.kind = CommonDialogKind::Font;
        request.flags = CF_SCREENFONTS | CF_EFFECTS;
        request.font = MakeFont(c.face, c.height, c.weight);
        request.font.lfItalic = 1;
        // Replaces the DEFAULT_CHARSET from MakeFont, so the check below tells a kept value from a
        // default one.
        request.font.lfCharSet = ANSI_CHARSET;
        request.colour = c.colour;
        CommonDialogWindow window(request);
        const zumo::CommonDialogAnswer answer = window.Result();
        const CString face(c.face);
        EXPECT_EQ(GetFaceName(answer.font), face);
        // The cases share these lines, so the face is printed to tell which one failed.
        EXPECT_EQ(answer.font.lfHeight, c.height) << face.toQString().toStdString();
        EXPECT_EQ(answer.font.lfWeight, c.weight) << face.toQString().toStdString();
        EXPECT_EQ(answer.font.lfItalic, 1) << face.toQString().toStdString();
        EXPECT_EQ(answer.font.lfUnderline, 0) << face.toQString().toStdString();
        EXPECT_EQ(answer.font.lfCharSet, ANSI_CHARSET) << face.toQString().toStdString();
        EXPECT_EQ(answer.colour, c.colour) << face.toQString().toStdString();
    }
}

TEST(CommonDialogWindowTest, FontDialogGivesTheChosenEffectsAndColour)
{
    CommonDialogRequest request;
    request.kind = CommonDialogKind::Font;
    request.flags = CF_SCREENFONTS | CF_EFFECTS;
    request.font = MakeFont(u"Liberation Sans", -13, FW_NORMAL);
    CommonDialogWindow window(request);
    // The font chooser is a child inside the window's dialog and not the dialog itself, unlike the
    // file and colour dialogs, which are cast directly.
    auto* chooser = window.Dialog()->findChild<QFontDialog*>();
    ASSERT_NE(chooser, nullptr);
    QFont font = chooser->currentFont();
    font.setUnderline(true);
    font.setStrikeOut(true);
    // Starting from the current font and changing just the two effects leaves face and size alone,
    // which is why the height must still be -13 below.
    chooser->setCurrentFont(font);
    auto* colours = window.Dialog()->findChild<QComboBox*>("fontColour");
    ASSERT_NE(colours, nullptr);
    colours->setCurrentIndex(9); // red, the tenth colour of the list
    const zumo::CommonDialogAnswer answer = window.Result();
    EXPECT_EQ(answer.font.lfUnderline, 1);
    EXPECT_EQ(answer.font.lfStrikeOut, 1);
    EXPECT_EQ(answer.font.lfHeight, -13);
    EXPECT_EQ(answer.colour, RGB(255, 0, 0));

    QFont other("Liberation Serif");
    other.setPointSize(14);
    other.setBold(true);
    chooser->setCurrentFont(other);
    // The same window is asked a second time, so its answer has to follow the current selection
    // and not repeat the first one.
    const LOGFONTW changed = window.Result().font;
    EXPECT_EQ(GetFaceName(changed), "Liberation Serif");
    // 14 * 96 / 72 is 18.67, rounded to 19, and negative because it is a character height.
    EXPECT_EQ(changed.lfHeight, -19); // 14 points at 96 dots per inch
    EXPECT_EQ(changed.lfWeight, FW_BOLD);

    request.flags = CF_SCREENFONTS; // no effects: no colour to choose, the text colour stays
    request.colour = RGB(1, 2, 3);
    CommonDialogWindow plain(request);
    // A null pointer here means that the colour list was not created at all, not merely hidden.
    EXPECT_EQ(plain.Dialog()->findChild<QComboBox*>("fontColour"), nullptr);
    EXPECT_EQ(plain.Result().colour, RGB(1, 2, 3));
}

TEST(CommonDialogWindowTest, ColourDialogStartsAtTheInitialColour)
{
    CommonDialogRequest request;
    request.kind = CommonDialogKind::Colour;
    // In the Win32 dialog the colour of the request counts as the starting colour only with
    // CC_RGBINIT.
    request.flags = CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR;
    request.colour = RGB(192, 160, 32);
    CommonDialogWindow window(request);
    EXPECT_EQ(window.Result().colour, RGB(192, 160, 32));
    static_cast<QColorDialog*>(window.Dialog())->setCurrentColor(QColor(1, 2, 3));
    // COLORREF keeps red in its lowest byte, so this value is 0x00030201, whereas Qt keeps red
    // above green and blue. Three different channel values reveal a swap.
    EXPECT_EQ(window.Result().colour, RGB(1, 2, 3));
}

// Every visible label and button of the dialog shows its whole text inside the dialog.
void ExpectTextsFit(QDialog* dialog, const QString& name)
{
    const QRect inside = dialog->rect();
    for (QWidget* widget : dialog->findChildren<QWidget*>()) {
        // isVisibleTo leaves out widgets that are hidden inside the dialog, whose geometry may
        // never have been laid out.
        if (!widget->isVisibleTo(dialog))
            continue;
        // A widget's position is relative to its own parent, which may be a nested group, so it is
        // mapped to the dialog before the comparison.
        const QRect area(widget->mapTo(dialog, QPoint(0, 0)), widget->size());
        QString text;
        if (auto* label = qobject_cast<QLabel*>(widget))
            text = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            text = button->text();
        // Buttons with just an icon, picture labels and widgets of other types have no text to cut
        // off.
        if (text.isEmpty())
            continue;
        EXPECT_TRUE(inside.contains(area)) << name.toStdString() << ": " << text.toStdString();
        // Lying inside the dialog is not enough: a label squeezed below its minimum width still
        // cuts its text.
        EXPECT_GE(widget->width(), widget->minimumSizeHint().width())
            << name.toStdString() << ": " << text.toStdString();
    }
}

// The texts are collected raw, so the ampersands that mark access keys stay in and expected texts
// must have them, as in "&Font". Group titles are included here, though ExpectTextsFit does not
// measure them.
QStringList VisibleTexts(QDialog* dialog)
{
    QStringList texts{dialog->windowTitle()};
    for (QWidget* widget : dialog->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(dialog))
            continue;
        if (auto* label = qobject_cast<QLabel*>(widget))
            texts << label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            texts << button->text();
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            texts << group->title();
    }
    return texts;
}

TEST(CommonDialogWindowTest, DialogsSpeakTheUserInterfaceLanguageAndShowEveryTextWhole)
{
    const QString folder = zumo::test::MakeTempFolder();
    zumo::test::WriteAll(folder + "/Start.MENU", "x");
    zumo::test::WriteAll(folder + "/Licence.txt", "x");
    QDir().mkpath(folder + "/RESOURCE");
    // Screenshots go to ZUMO_SCREENSHOT_DIR when it is set, so a person can look at them.
    const QString shots = qEnvironmentVariable("ZUMO_SCREENSHOT_DIR");
    struct Case {
        const char* language;
        CommonDialogKind kind;
        const char* file;
        QStringList expected;
    } cases[] = {
        {"ENGLISH", CommonDialogKind::FileOpen, "file-open-en.png", {"Open", "Look in:", "File name:", "Cancel"}},
        {"GERMAN",
         CommonDialogKind::FileOpen,
         "file-open-de.png",
         {"Öffnen", "Suchen in:", "Dateiname:", "Dateityp:", "Abbrechen"}},
        {"GERMAN", CommonDialogKind::FileSave, "file-save-de.png", {"Speichern unter", "Speichern", "Abbrechen"}},
        {"ENGLISH", CommonDialogKind::Font, "font-en.png", {"Font", "&Font", "Effects", "&Color:", "Cancel"}},
        {"GERMAN",
         CommonDialogKind::Font,
         "font-de.png",
         {"Schriftart", "&Schriftart", "Effekte", "&Farbe:", "Abbrechen"}},
        {"GERMAN", CommonDialogKind::Colour, "colour-de.png", {"Farbe", "Grund&farben", "Abbrechen"}},
        {"GERMAN", CommonDialogKind::Folder, "folder-de.png", {"Ordner suchen", "Ordner:", "Auswählen"}},
    };
    for (const Case& c : cases) {
        // Declared before the window, so the language is set while the window builds its texts and
        // still holds when they are read.
        zumo::test::ScopedEnv language("ZUMO_LANGUAGE", c.language);
        CommonDialogRequest request;
        request.kind = c.kind;
        request.filter = "Text Files (txt, rtf)|*.txt;*.rtf|(txt)|*.txt|(rtf)|*.rtf||";
        request.initialFolder = CString(folder);
        // The meaning of the flag bits depends on the kind. The font cases need CF_EFFECTS, since
        // without it there is no colour list and so no reason for its label.
        request.flags = c.kind == CommonDialogKind::Font ? CF_SCREENFONTS | CF_EFFECTS : OFN_HIDEREADONLY;
        request.font = MakeFont(u"Liberation Sans", -13, FW_NORMAL);
        CommonDialogWindow window(request);
        QDialog* dialog = window.Dialog();
        dialog->show();
        // Gives the shown dialog time to lay itself out, as ExpectTextsFit measures real widget
        // sizes.
        zumo::test::ProcessEvents(200);
        const QStringList texts = VisibleTexts(dialog);
        // contains() compares whole strings, so "Open" is not satisfied by a longer text that
        // merely includes it.
        for (const QString& text : c.expected)
            EXPECT_TRUE(texts.contains(text))
                << c.file << ": " << text.toStdString() << " in " << texts.join(" | ").toStdString();
        ExpectTextsFit(dialog, c.file);
        if (!shots.isEmpty())
            dialog->grab().save(shots + '/' + c.file);
        dialog->hide();
    }
}

} // namespace

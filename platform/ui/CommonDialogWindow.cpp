/*
 * Turns one common-dialog request into a widget dialog, runs it and reads the choice back as a
 * CommonDialogAnswer. The constructor installs the German translator when needed and then has a
 * maker function build the dialog for the request's kind; Exec shows it modally, and Result reads
 * the values out of the same widgets. Makers and Result depend on each other: Result casts the
 * dialog by the request's kind and finds the font widgets by the object names "fontChooser" and
 * "fontColour". The font dialog also remembers the font it first showed, so that values left alone
 * go back exactly as the caller gave them.
 */
#include "CommonDialogWindow.h"

#include "CColorDialog.h"
#include "CFileDialog.h"
#include "CFont.h"
#include "CFontDialog.h"
#include "CWnd.h"
#include "FileFilter.h"
#include "PrintBackend.h"

#include "platform/core/PathRules.h"
#include "platform/core/SystemLanguage.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTranslator>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace zumo {

namespace {

// German for the toolkit's own texts of the file, font and colour dialogs, while one of ours is open.
class GermanDialogTexts : public QTranslator {
public:
    // No translation file is loaded here, so the base class would report an empty translator, one
    // with nothing to offer. The texts come from the table in translate.
    bool isEmpty() const override { return false; }
    // An entry counts only when context and source text both match: "Back" in "QFileDialog" gives
    // "Zurück", the same word in another context gives a null string. A null string means "not
    // translated", so Qt goes on to other translators and at last to the source text.
    QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                      int /*n*/) const override
    {
        // The context is the toolkit class that asks for the text. The source must equal the
        // toolkit's literal to the letter, with "&" and colon, which is why "New Folder" and "&New
        // Folder" are separate entries. The "&" in the German text marks the shortcut letter.
        static const struct {
            const char* context;
            const char* source;
            const char* german;
        } table[] = {
            {"QFileDialog", "Look in:", "Suchen in:"},
            {"QFileDialog", "File &name:", "Datei&name:"},
            {"QFileDialog", "Directory:", "Verzeichnis:"},
            {"QFileDialog", "Files of type:", "Dateityp:"},
            {"QFileDialog", "&Open", "Ö&ffnen"},
            {"QFileDialog", "&Save", "&Speichern"},
            {"QFileDialog", "&Choose", "&Auswählen"},
            {"QFileDialog", "Back", "Zurück"},
            {"QFileDialog", "Forward", "Vor"},
            {"QFileDialog", "Parent Directory", "Übergeordnetes Verzeichnis"},
            {"QFileDialog", "Create New Folder", "Neuen Ordner erstellen"},
            {"QFileDialog", "List View", "Liste"},
            {"QFileDialog", "Detail View", "Details"},
            {"QFileDialog", "Sidebar", "Seitenleiste"},
            {"QFileDialog", "Files", "Dateien"},
            {"QFileDialog", "New Folder", "Neuer Ordner"},
            {"QFileDialog", "&Rename", "&Umbenennen"},
            {"QFileDialog", "&Delete", "&Löschen"},
            {"QFileDialog", "Show &hidden files", "&Versteckte Dateien anzeigen"},
            {"QFileDialog", "&New Folder", "&Neuer Ordner"},
            {"QFileDialog", "All Files (*)", "Alle Dateien (*)"},
            {"QFileDialog", "Directories", "Ordner"},
            {"QFileSystemModel", "Name", "Name"},
            {"QAbstractFileIconProvider", "Folder", "Ordner"},
            {"QFileSystemModel", "Size", "Größe"},
            {"QFileSystemModel", "Type", "Typ"},
            {"QFileSystemModel", "Kind", "Art"},
            {"QFileSystemModel", "Date Modified", "Änderungsdatum"},
            {"QFileSystemModel", "My Computer", "Mein Computer"},
            {"QFileSystemModel", "Computer", "Computer"},
            {"QFontDialog", "&Font", "&Schriftart"},
            {"QFontDialog", "Font st&yle", "Schrifts&til"},
            {"QFontDialog", "&Size", "&Größe"},
            {"QFontDialog", "Effects", "Effekte"},
            {"QFontDialog", "Stri&keout", "Durch&gestrichen"},
            {"QFontDialog", "&Underline", "&Unterstrichen"},
            {"QFontDialog", "Sample", "Beispiel"},
            {"QFontDialog", "Wr&iting System", "Schrifts&ystem"},
            {"QFontDialog", "Select Font", "Schriftart auswählen"},
            {"QColorDialog", "Hu&e:", "&Farbton:"},
            {"QColorDialog", "&Sat:", "&Sättigung:"},
            {"QColorDialog", "&Val:", "&Hellwert:"},
            {"QColorDialog", "&Red:", "&Rot:"},
            {"QColorDialog", "&Green:", "&Grün:"},
            {"QColorDialog", "Bl&ue:", "Bla&u:"},
            {"QColorDialog", "A&lpha channel:", "A&lphakanal:"},
            {"QColorDialog", "&HTML:", "&HTML:"},
            {"QColorDialog", "&Basic colors", "Grund&farben"},
            {"QColorDialog", "&Custom colors", "&Benutzerdefinierte Farben"},
            {"QColorDialog", "&Add to Custom Colors", "Zu benutzerdefinierten Farben &hinzufügen"},
            {"QColorDialog", "&Pick Screen Color", "Farbe vom &Bildschirm wählen"},
            {"QColorDialog", "Select Color", "Farbe auswählen"},
        };
        // strcmp below must not get a null pointer.
        if (!context || !sourceText)
            return QString();
        for (const auto& entry : table)
            if (std::strcmp(entry.context, context) == 0 && std::strcmp(entry.source, sourceText) == 0)
                return QString::fromUtf8(entry.german);
        return QString();
    }
};

// The constructor asks for the language once and hands the flag down, so these texts and the
// installed translator agree within one dialog.
QString Text(bool german, const char* germanText, const char* englishText)
{
    return QString::fromUtf8(german ? germanText : englishText);
}

// Without a usable parent in the request the active window takes its place. That may be null too,
// and the dialog then has no parent.
QWidget* ParentWidget(const CommonDialogRequest& request)
{
    if (request.parent && request.parent->GetWidget())
        return request.parent->GetWidget();
    return QApplication::activeWindow();
}

// An initial folder in the operating system's form; empty when it names no existing folder.
QString StartFolder(const CString& folder)
{
    // An empty result makes MakeFileDialog skip setDirectory, so the toolkit's own start folder
    // stays.
    if (folder.IsEmpty())
        return QString();
    bool exists = false;
    const CString resolved = path::ResolvePath(folder, &exists);
    return exists ? resolved.toQString() : QString();
}

// Sets the two texts directly, since the German table has no entry for them. The search goes down
// through all levels, so it also reaches button boxes that the toolkit made itself; button() gives
// null for a button that a box does not have.
void SetButtonTexts(QDialog* dialog, bool german)
{
    for (QDialogButtonBox* box : dialog->findChildren<QDialogButtonBox*>()) {
        if (QPushButton* ok = box->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
        if (QPushButton* cancel = box->button(QDialogButtonBox::Cancel))
            cancel->setText(Text(german, "Abbrechen", "Cancel"));
    }
}

// Builds the dialog for opening, saving and choosing a folder. The folder case returns early,
// before filter, default extension and initial file come into play. The caller owns the result,
// although it also has a Qt parent.
QFileDialog* MakeFileDialog(const CommonDialogRequest& request, bool german)
{
    auto* dialog = new QFileDialog(ParentWidget(request));
    // The native dialog is ruled out first: the splitter looked up below is a child widget that
    // only the widget dialog has.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    const QString start = StartFolder(request.initialFolder);
    if (!start.isEmpty())
        dialog->setDirectory(start);
    // The labels last: setting the modes puts back the toolkit's own.
    // The side bar wide enough for its place names.
    if (auto* splitter = dialog->findChild<QSplitter*>(QStringLiteral("splitter")); splitter && splitter->count() == 2)
        splitter->setSizes({150, 450});
    // Shared by the folder path and the file path, each of which calls it as its last step before
    // returning.
    const auto setCommonLabels = [dialog, german] {
        dialog->setLabelText(QFileDialog::LookIn, Text(german, "Suchen in:", "Look in:"));
        dialog->setLabelText(QFileDialog::Reject, Text(german, "Abbrechen", "Cancel"));
    };
    if (request.kind == CommonDialogKind::Folder) {
        dialog->setFileMode(QFileDialog::Directory);
        // This option takes effect only in Directory mode, so it goes with the mode set above.
        dialog->setOption(QFileDialog::ShowDirsOnly);
        dialog->setWindowTitle(request.caption.IsEmpty() ? Text(german, "Ordner suchen", "Browse for Folder")
                                                         : request.caption.toQString());
        dialog->setLabelText(QFileDialog::FileName, Text(german, "Ordner:", "Folder:"));
        dialog->setLabelText(QFileDialog::Accept, Text(german, "Auswählen", "Choose"));
        setCommonLabels();
        return dialog;
    }
    const bool save = request.kind == CommonDialogKind::FileSave;
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving accepts a name that does not exist yet, opening insists on existing files.
    // multipleFiles counts for opening only.
    dialog->setFileMode(save ? QFileDialog::AnyFile
                             : (request.multipleFiles ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile));
    // The toolkit asks before overwriting unless told otherwise, while the request has to ask for
    // the prompt with OFN_OVERWRITEPROMPT. Without that flag the prompt is therefore switched off.
    if (save && !(request.flags & OFN_OVERWRITEPROMPT))
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
    // Shows a filter such as "Text files (*.txt)" as "Text files".
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    const FileFilter filter(request.filter);
    // A request without a filter keeps the toolkit's own list of types.
    if (!filter.IsEmpty())
        dialog->setNameFilters(filter.ToNameFilters());
    // The same rule as CFileDialog::WithDefaultExtension, so the overwrite prompt sees the final name.
    const CString probe = CFileDialog::WithDefaultExtension("a", request.defaultExtension);
    // The probe is the name "a" after the rule has been applied. If it became "a.txt", its length
    // is 5 and mid(2) drops the "a" and the dot, leaving "txt" as the suffix. A length of 1 means
    // that no extension was added, so no suffix is set.
    if (probe.GetLength() > 1)
        dialog->setDefaultSuffix(probe.toQString().mid(2));
    if (!request.initialFile.IsEmpty())
        dialog->selectFile(path::ToSlashes(request.initialFile).toQString());
    // The caller's caption wins; otherwise the title follows from saving or opening.
    dialog->setWindowTitle(!request.caption.IsEmpty() ? request.caption.toQString()
                           : save                     ? Text(german, "Speichern unter", "Save As")
                                                      : Text(german, "Öffnen", "Open"));
    dialog->setLabelText(QFileDialog::FileName, Text(german, "Dateiname:", "File name:"));
    dialog->setLabelText(QFileDialog::FileType, Text(german, "Dateityp:", "Files of type:"));
    dialog->setLabelText(QFileDialog::Accept,
                         save ? Text(german, "Speichern", "Save") : Text(german, "Öffnen", "Open"));
    setCommonLabels();
    return dialog;
}

QColorDialog* MakeColourDialog(const CommonDialogRequest& request, bool german)
{
    // A COLORREF keeps red in its lowest byte, unlike the order in a QColor's RGB value, so the
    // channels are taken out one by one.
    const COLORREF c = request.colour;
    auto* dialog = new QColorDialog(QColor(GetRValue(c), GetGValue(c), GetBValue(c)), ParentWidget(request));
    dialog->setOption(QColorDialog::DontUseNativeDialog);
    dialog->setWindowTitle(Text(german, "Farbe", "Color"));
    SetButtonTexts(dialog, german);
    return dialog;
}

// The sixteen colours of the font dialog's colour list, as the system names them.
struct NamedColour {
    COLORREF colour;
    const char* german;
    const char* english;
};
// The order here is the order of the rows in the list. The colours are all different, so at most
// one row matches the requested colour; MakeFontDialog adds a further row for a colour that is
// missing here.
constexpr NamedColour kFontColours[] = {
    {RGB(0, 0, 0), "Schwarz", "Black"},       {RGB(128, 0, 0), "Kastanienbraun", "Maroon"},
    {RGB(0, 128, 0), "Grün", "Green"},        {RGB(128, 128, 0), "Olivgrün", "Olive"},
    {RGB(0, 0, 128), "Marineblau", "Navy"},   {RGB(128, 0, 128), "Lila", "Purple"},
    {RGB(0, 128, 128), "Blaugrün", "Teal"},   {RGB(128, 128, 128), "Grau", "Gray"},
    {RGB(192, 192, 192), "Silber", "Silver"}, {RGB(255, 0, 0), "Rot", "Red"},
    {RGB(0, 255, 0), "Hellgrün", "Lime"},     {RGB(255, 255, 0), "Gelb", "Yellow"},
    {RGB(0, 0, 255), "Blau", "Blue"},         {RGB(255, 0, 255), "Fuchsia", "Fuchsia"},
    {RGB(0, 255, 255), "Aquamarin", "Aqua"},  {RGB(255, 255, 255), "Weiß", "White"},
};

QIcon ColourSwatch(COLORREF colour)
{
    QPixmap swatch(24, 12);
    swatch.fill(QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
    return QIcon(swatch);
}

// The font dialog: the toolkit's font chooser, with the colour list below it when effects are on.
QDialog* MakeFontDialog(const CommonDialogRequest& request, bool german)
{
    // The outer dialog is the one that is run and ended. The chooser, the colour list and the
    // buttons are its children and go with it.
    auto* dialog = new QDialog(ParentWidget(request));
    dialog->setWindowTitle(Text(german, "Schriftart", "Font"));
    auto* layout = new QVBoxLayout(dialog);
    auto* chooser = new QFontDialog(dialog);
    // The constructor and Result find the chooser by this name, so a change has to be made in all
    // three places.
    chooser->setObjectName(QStringLiteral("fontChooser"));
    // A QFontDialog is a window of its own even when it has a parent. As a plain widget it sits in
    // the layout of the outer dialog.
    chooser->setWindowFlags(Qt::Widget);
    chooser->setSizeGripEnabled(false);
    // The chooser's own buttons would end only the chooser and not the outer dialog, which has its
    // own pair below.
    chooser->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    QFont font = CFont::FontFromLogFont(request.font);
    // The chooser works with point sizes, so a size in pixels is converted at 96 pixels per inch:
    // 16 pixels become 16 * 72 / 96 = 12 points. A font that was set in points reports a pixel
    // size of -1 and is left as it is.
    if (font.pixelSize() > 0)
        font.setPointSizeF(font.pixelSize() * 72.0 / 96.0);
    chooser->setCurrentFont(font);
    layout->addWidget(chooser);
    // Without CF_EFFECTS there is no colour list, and Result then gives back the colour of the
    // request.
    if (request.flags & CF_EFFECTS) {
        auto* row = new QHBoxLayout;
        auto* label = new QLabel(Text(german, "&Farbe:", "&Color:"), dialog);
        auto* colours = new QComboBox(dialog);
        // Result looks the list up by this name.
        colours->setObjectName(QStringLiteral("fontColour"));
        // The shortcut letter in the label moves the focus to the list.
        label->setBuddy(colours);
        int current = -1;
        for (const NamedColour& named : kFontColours) {
            colours->addItem(ColourSwatch(named.colour), Text(german, named.german, named.english),
                             QVariant::fromValue(named.colour));
            // Only the low 24 bits are colour. A request of 0x020000FF is compared as 0x0000FF,
            // which is RGB(255, 0, 0), so the red row is found and current becomes 9.
            if (named.colour == (request.colour & 0xFFFFFF))
                current = colours->count() - 1;
        }
        // A colour outside the table gets a row of its own at the end, index 16, and that row is
        // selected. OK without a new choice then returns the caller's colour and not one of the
        // sixteen.
        if (current < 0) {
            colours->addItem(ColourSwatch(request.colour), Text(german, "Benutzerdefiniert", "Custom"),
                             QVariant::fromValue(request.colour & 0xFFFFFF));
            current = colours->count() - 1;
        }
        colours->setCurrentIndex(current);
        row->addWidget(label);
        // Of the spare width the list takes one part and the empty space after it two.
        row->addWidget(colours, 1);
        row->addStretch(2);
        layout->addLayout(row);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    // These connections end the outer dialog with Accepted or Rejected, the result that Exec
    // checks.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
    // Called once the button box is a child of the dialog, as the search would not find it before.
    SetButtonTexts(dialog, german);
    return dialog;
}

} // namespace

// The translator is installed before a dialog is built, because the toolkit fetches its texts
// while it creates the widgets. The request is copied into m_request, since Result needs its kind
// and initial values after the dialog has run.
CommonDialogWindow::CommonDialogWindow(const CommonDialogRequest& request) : m_request(request)
{
    const bool german = IsGermanUserInterface();
    if (german) {
        m_translator = std::make_unique<GermanDialogTexts>();
        QCoreApplication::installTranslator(m_translator.get());
    }
    switch (request.kind) {
    case CommonDialogKind::FileOpen:
    case CommonDialogKind::FileSave:
    case CommonDialogKind::Folder:
        m_dialog.reset(MakeFileDialog(request, german));
        break;
    case CommonDialogKind::Colour:
        m_dialog.reset(MakeColourDialog(request, german));
        break;
    case CommonDialogKind::Font:
        m_dialog.reset(MakeFontDialog(request, german));
        // Read back from the chooser and not taken from the request, since the chooser may show a
        // substitute. Compared with the requested font, a substituted family would look like a
        // choice of the person.
        m_shownFont = m_dialog->findChild<QFontDialog*>(QStringLiteral("fontChooser"))->currentFont();
        break;
    case CommonDialogKind::Print:
    case CommonDialogKind::PageSetup:
        // The toolkit's own dialogs on the program's printer; none without the print module.
        if (PrintBackend* backend = LoadPrintBackend())
            m_dialog.reset(backend->MakeDialog(request.kind == CommonDialogKind::PageSetup, nullptr));
        break;
    }
}

// The dialog goes first, while the translator is still installed. Removing a translator sends a
// language change to the widgets that are alive, and without the reset this dialog would still be
// among them, as members are destroyed only after this body.
CommonDialogWindow::~CommonDialogWindow()
{
    m_dialog.reset();
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
}

CommonDialogAnswer CommonDialogWindow::Exec()
{
    // There is no dialog when the print backend could not be loaded; that counts as a Cancel, like
    // any end other than OK.
    if (!m_dialog || m_dialog->exec() != QDialog::Accepted)
        return CommonDialogAnswer::Cancel();
    return Result();
}

// Reads the widgets as they stand and does not check how the dialog ended, so it also works while
// the dialog is open. The file, colour and font cases need an existing dialog; the print cases do
// not touch it.
CommonDialogAnswer CommonDialogWindow::Result() const
{
    switch (m_request.kind) {
    case CommonDialogKind::FileOpen:
    case CommonDialogKind::FileSave:
    case CommonDialogKind::Folder: {
        std::vector<CString> paths;
        // The cast holds because MakeFileDialog builds the dialog for all three of these kinds.
        for (const QString& file : static_cast<QFileDialog*>(m_dialog.get())->selectedFiles())
            paths.emplace_back(file);
        return CommonDialogAnswer::Paths(std::move(paths));
    }
    case CommonDialogKind::Colour: {
        const QColor c = static_cast<QColorDialog*>(m_dialog.get())->currentColor();
        return CommonDialogAnswer::Colour(RGB(c.red(), c.green(), c.blue()));
    }
    case CommonDialogKind::Font: {
        const auto* chooser = m_dialog->findChild<QFontDialog*>(QStringLiteral("fontChooser"));
        // What the person left as the dialog showed it keeps its initial value: a face the dialog does
        // not list ("ARIAL" shown as its substitute) survives a change of the colour alone.
        const QFont chosen = chooser->currentFont();
        // Face, style and size are compared one by one with the font shown at the start. If only
        // bold was picked, the face and lfHeight go back as requested, and only the weight and
        // italic come from the chooser.
        LOGFONTW font = CFont::LogFontFromFont(chosen, m_request.font);
        if (chosen.family() == m_shownFont.family())
            SetFaceName(font, GetFaceName(m_request.font));
        // Weight and italic are restored together, as the chooser offers them as one style. A
        // weight that has no exact match in its list thus survives as long as the style is left
        // alone.
        if (chosen.weight() == m_shownFont.weight() && chosen.italic() == m_shownFont.italic()) {
            font.lfWeight = m_request.font.lfWeight;
            font.lfItalic = m_request.font.lfItalic;
        }
        // A QFont has its size either in points or in pixels and gives -1 for the other, so both
        // are compared. Keeping lfHeight avoids a rounded way back: 13 pixels are shown as 9.75
        // points.
        if (chosen.pointSizeF() == m_shownFont.pointSizeF() && chosen.pixelSize() == m_shownFont.pixelSize())
            font.lfHeight = m_request.font.lfHeight;
        // Stays in force when the dialog was built without the colour list.
        COLORREF colour = m_request.colour;
        if (const auto* colours = m_dialog->findChild<QComboBox*>(QStringLiteral("fontColour")))
            colour = colours->currentData().value<COLORREF>();
        return CommonDialogAnswer::Font(font, colour);
    }
    case CommonDialogKind::Print:
    case CommonDialogKind::PageSetup:
        // The answer only says that the dialog was confirmed; it carries no settings.
        return CommonDialogAnswer::Ok();
    }
    // Each kind returns above; this line covers a value outside the enumeration.
    return CommonDialogAnswer::Cancel();
}

} // namespace zumo

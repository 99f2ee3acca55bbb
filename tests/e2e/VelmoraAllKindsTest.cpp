// Every kind of page object made through its own dialog in one Velmora run, saved, read back from the
// page files, and reopened by a later run that saves the pages unchanged; and every kind's dialog
// cancelled.
#include "VelmoraProcess.h"

#include "velmora/model/CLink.h"

#include "platform/core/PrivateProfile.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using zumo::test::VelmoraRun;

// An insert command of the menu "Objects" and the dialog runs that answer it, its own dialog first;
// "@" stands for the case's folder.
struct Kind {
    const char* command;
    const char* script;
};

// In the order of the menu, but the submenu last: its page window becomes the active one.
const Kind kKinds[] = {
    // button: a text, a tooltip and the function "Exit" on the link page (the sheet's third tab)
    {"32875", "dialog 410\nset 1089 Start\nset 1119 Start the tour\nselect 12320 2\nselect 1057 8\npress 1\n"},
    {"32876", "dialog 351\nset 1021 Welcome text\npress 1\n"},
    {"32877", "dialog 428\nset 1016 @/files/notes.txt\npress 1\n"},
    {"32878", "dialog 378\nset 1089 Contents\npress 1\n"},
    // image and image viewer: the picture comes through the image browser
    {"32880", "dialog 358\npress 1201\npress 1\ndialog 355\npress 1201\npress 1\n"},
    {"32881", "dialog 388\npress 1201\nset 1089 Gallery\npress 1\ndialog 355\npress 1201\npress 1\n"},
    // slideshow wizard: folder, pictures (the show is prepared), button text, finish
    {"32882", "dialog 386\npress 1201\npress 12324\npress 12324\nset 1135 Slideshow\npress 12324\npress 12325\n"},
    {"32883", "dialog 406\nset 1016 @/files/clip.mp3\npress 1\n"},
    {"32884", "dialog 360\npress 1201\nset 1135 Read me\npress 1\n"},
    {"32885", "dialog 435\npress 1201\nset 1089 Unpack\npress 1\n"},
    {"32886", "dialog 409\nset 1061 Tools\npress 1117\nset 1089 Install tools\npress 1\n"},
    // popup menu: one line, made in the button sheet's popup mode
    {"32887", "dialog 361\nset 1084 More\nset 1119 More choices\npress 1079\npress 1\n"
              "dialog 410\nset 1089 Leave\nselect 12320 1\nselect 1057 8\npress 1\n"},
    {"32888", "dialog 362\npress 1094\npress 1\n"},
    {"32889", "dialog 394\nset 1141 https://www.example.org\nset 1135 Our website\npress 1\n"},
    {"32890", "dialog 379\nset 1129 info@example.org\nset 1135 Write to us\npress 1\n"},
    {"32891", "dialog 475\nset 1515 Hello there\nset 1135 Greeting\npress 1\n"},
    {"32879", "dialog 356\nset 1000 Products\npress 1\n"},
};

class VelmoraAllKinds : public zumo::test::VelmoraProcessFixture {
protected:
    void SetUp() override
    {
        VelmoraProcessFixture::SetUp();
        // Files from outside the project, as an author picks them.
        Touch("files/logo.jpg", zumo::test::Encoded(zumo::test::Canvas(40, 30, qRgb(200, 0, 0)), "JPEG"));
        Touch("files/photo.jpg", zumo::test::Encoded(zumo::test::Canvas(64, 48), "JPEG"));
        Touch("files/notes.txt", "Notes of the text area");
        Touch("files/readme.txt", "Read me first");
        Touch("files/clip.mp3", "a sound");
        Touch("files/data.zumoar", "an archive");
        // The slideshow programs, found through the registry store.
        Touch("slides/Fennick.exe", "player");
        Touch("slides/Tandrel.exe", "editor");
        const CString slides = P("config/ZU-MO/registry/Tandrel V6.ini");
        const CString settings(u"Settings");
        WritePrivateProfileStringW(settings, CString(u"VERSION"), CString(u"600"), slides);
        WritePrivateProfileStringW(settings, CString(u"FN_APP_PATHNAME"), P("slides/Fennick.exe"), slides);
        WritePrivateProfileStringW(settings, CString(u"TD_APP_PATHNAME"), P("slides/Tandrel.exe"), slides);
    }

    static QString Root() { return QStringLiteral("repo/Demo/ROOT"); }
    QString PagePath(const char* name) const { return Root() + "/RESOURCE/" + name + ".MENU"; }

    // A page file as text (UTF-16 with a byte order mark).
    QString PageText(const char* name) const
    {
        const QByteArray bytes = Read(PagePath(name));
        if (bytes.size() < 2)
            return QString();
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    }

    // One line per object of a page, in the order of its sections: the kind, then what tells the
    // objects apart (buttons: text, link function and the button's OPTION; images and text areas:
    // their file).
    QStringList Objects(const char* name) const
    {
        const CString file = P(PagePath(name));
        const auto value = [&file](const CString& section, const char* key) {
            CString text;
            GetPrivateProfileStringW(section, CString(key), CString(), text, file);
            return text.toQString();
        };
        CStringArray sections;
        GetPrivateProfileSectionNamesW(sections, file);
        QStringList objects;
        for (int i = 0; i < sections.GetSize(); ++i) {
            const CString section = sections[i];
            const QString kind = section.toQString().section('-', 0, 0);
            if (kind == "BUTTON") {
                // The link is stored nested, with U+00A6 between its entries.
                CLink link;
                link.ReadRecord(CString(value(section, "LINK").replace(QChar(0x00A6), QChar(0x00B6))));
                objects << QStringList{kind, value(section, "TEXT"), link.GetFunctionName().toQString(),
                                       value(section, "OPTION")}
                               .join(' ')
                               .trimmed();
            } else if (kind == "TEXT" || kind == "GROUPBOX") {
                objects << kind + " " + value(section, "TEXT");
            } else if (kind == "IMAGE") {
                objects << kind + " " + value(section, "IMAGEFILE");
            } else if (kind == "TEXTAREA") {
                objects << kind + " " + value(section, "TEXTFILE");
            }
        }
        return objects;
    }

    // A new, empty project "Demo", saved.
    void CreateProject()
    {
        const VelmoraRun created =
            Run({}, "ENGLISH", "32771,32774", "dialog 462\nset 1023 1\npress 1\ndialog 311\nset 1000 Demo\npress 1\n");
        ASSERT_EQ(created.exitCode, 0);
        ASSERT_FALSE(PageText("START").isEmpty());
    }

    // What the author puts into the project with the file manager: the slideshow's pictures (and the
    // show file its editor writes) and the files of the list box.
    void AddAuthorFiles() const
    {
        Touch(Root() + "/Show/one.jpg", zumo::test::Encoded(zumo::test::Canvas(8, 8), "JPEG"));
        Touch(Root() + "/Show/Show.ini", "[SHOW]\r\n");
        Touch(Root() + "/Docs/guide.pdf", "%PDF-1.4");
    }

    // One run of every kind's insert command, then saving; with `cancel` each kind's own dialog is
    // filled in and then cancelled (the dialogs it opens on the way end with OK).
    VelmoraRun InsertEveryKind(bool cancel)
    {
        QStringList commands{"57616"};
        QString script;
        for (const Kind& kind : kKinds) {
            commands << kind.command;
            QString runs = QString::fromUtf8(kind.script).replace("@/", m_root + "/");
            if (cancel) {
                const int nested = runs.indexOf("dialog ", 1);
                const int end = nested < 0 ? runs.size() : nested;
                const int last = runs.lastIndexOf("press ", end - 1);
                runs.replace(last, end - last, "press 2\n");
            }
            script += runs;
        }
        commands << "32774";
        m_commonDialogAnswers = QStringList{Q("files/logo.jpg"),   Q("files/photo.jpg"),   Q(Root() + "/Show"),
                                            Q("files/readme.txt"), Q("files/data.zumoar"), Q(Root() + "/Docs")}
                                    .join(';');
        return Run({}, "ENGLISH", commands.join(','), script);
    }

    // The "%CURRENTDIR%" paths a page holds that name nothing in the project.
    QStringList MissingInProject(const char* name) const
    {
        QStringList missing;
        static const QRegularExpression path(QStringLiteral("%CURRENTDIR%[^\u00A6\u00B6\"<>\\r\\n]*"));
        for (const auto& match : path.globalMatch(PageText(name))) {
            const QString stored = match.captured().trimmed();
            QString local = stored;
            local.replace("%CURRENTDIR%", Q(Root())).replace('\\', '/');
            if (!QFileInfo::exists(local))
                missing << stored;
        }
        return missing;
    }
};

TEST_F(VelmoraAllKinds, OneObjectOfEachKindIsSavedAndReopenedEqual)
{
    ASSERT_NO_FATAL_FAILURE(CreateProject());
    AddAuthorFiles();

    // The recent list brings the project back; each kind is made through its dialog, then all is
    // saved. The new submenu page gets its default buttons from a command posted meanwhile, which runs
    // after the run's commands: closing asks to save them too.
    m_boxAnswers = "IDYES";
    const VelmoraRun made = InsertEveryKind(false);
    ASSERT_EQ(made.exitCode, 0);
    ASSERT_EQ(made.dialogs.size(), 20) << made.dialogs.join('\n').toStdString();
    for (const QString& dialog : made.dialogs) {
        const QString result = dialog.section('\t', 1, 1);
        EXPECT_TRUE(result == "1" || result == "12325") << dialog.toStdString(); // IDOK or ID_WIZFINISH
    }
    EXPECT_EQ(made.commonDialogs.size(), 6) << made.commonDialogs.join('\n').toStdString();
    ASSERT_EQ(made.boxes.size(), 1) << made.boxes.join('\n').toStdString();
    EXPECT_EQ(made.boxes[0].section('\t', 1, 1), "Save project?");

    const QStringList start{
        "IMAGE %CURRENTDIR%\\RESOURCE\\logo.jpg",
        "BUTTON Exit EXIT", // the new project's own
        "BUTTON Start EXIT",
        "BUTTON Gallery IMAGE_VIEWER",
        "BUTTON Slideshow STARTEXE",
        "BUTTON Play media file. STARTEXE MEDIAPLAYER",
        "BUTTON Read me STARTEXE",
        "BUTTON Unpack UNPACK",
        "BUTTON Install tools STARTEXE COPYAPP",
        "BUTTON More POPUPMENU POPUPMENU",
        "BUTTON Open file. OPENDOC LISTBOX",
        "BUTTON Our website OPENDOC URLLINK",
        "BUTTON Write to us EMAIL",
        "BUTTON Greeting MESSAGEBOX",
        "BUTTON Products SUBMENU",
        "TEXT Welcome text",
        "GROUPBOX Contents",
        "TEXTAREA %CURRENTDIR%\\RESOURCE\\notes.txt",
    };
    EXPECT_EQ(Objects("START"), start) << Objects("START").join('\n').toStdString();
    EXPECT_EQ(Objects("Products"), (QStringList{"BUTTON Exit EXIT", "BUTTON Home SUBMENU"}))
        << Objects("Products").join('\n').toStdString();

    // Every file the objects use was copied into the project (or made there) and is named from its
    // root: the page holds no path of the author's machine.
    const QString page = PageText("START");
    EXPECT_EQ(MissingInProject("START"), QStringList());
    EXPECT_EQ(page.split("\r\n").filter(m_root), QStringList());
    for (const char* stored :
         {"%CURRENTDIR%\\FILES\\photo.jpg", "%CURRENTDIR%\\Show\\Fennick.exe", "%CURRENTDIR%\\Show\\Show.ini",
          "<%CURRENTDIR%\\FILES\\clip.mp3>", "\"%CURRENTDIR%\\FILES\\readme.txt\"", "%CURRENTDIR%\\FILES\\data.zumoar",
          "/SRC=\"%CURRENTDIR%\\Setup\\Tools\"", "FOLDER=%CURRENTDIR%\\Docs", "%CURRENTDIR%\\RESOURCE\\Products.MENU",
          "DOC_FILE=https://www.example.org", "DOC_FILE=info@example.org", "PARAM_FILE=Hello there",
          "TOOLTIP=Start the tour", "TOOLTIP=More choices", "Item-00=TEXT=Leave"})
        EXPECT_TRUE(page.contains(stored)) << stored;

    // Opened again, with its submenu page, and saved: both pages come out as they were.
    const QString products = PageText("Products");
    m_commonDialogAnswers.clear();
    const VelmoraRun reopened = Run({}, "ENGLISH", "57616,32774");
    ASSERT_EQ(reopened.exitCode, 0);
    EXPECT_TRUE(reopened.dialogs.isEmpty()) << reopened.dialogs.join('\n').toStdString();
    // Only the question whether the submenu pages open too: nothing is left unsaved.
    EXPECT_EQ(reopened.boxes.size(), 1) << reopened.boxes.join('\n').toStdString();
    EXPECT_EQ(PageText("START"), page);
    EXPECT_EQ(PageText("Products"), products);
}

// Each kind's dialog filled in and cancelled: nothing is made, nothing is put into the project's
// RESOURCE folder, and the saved page is the one before.
TEST_F(VelmoraAllKinds, CancellingEachKindsDialogMakesNothing)
{
    ASSERT_NO_FATAL_FAILURE(CreateProject());
    AddAuthorFiles();
    const QByteArray before = Read(PagePath("START"));
    const QStringList resources = Entries(Root() + "/RESOURCE");

    const VelmoraRun cancelled = InsertEveryKind(true);
    ASSERT_EQ(cancelled.exitCode, 0);
    QStringList cancelledDialogs;
    for (const QString& dialog : cancelled.dialogs) {
        EXPECT_EQ(dialog.section('\t', 3, 3), "") << dialog.toStdString(); // every step was played
        if (dialog.section('\t', 1, 1) == "2")                             // IDCANCEL
            cancelledDialogs << dialog.section('\t', 0, 0);
        else
            EXPECT_EQ(dialog.section('\t', 1, 1), "1") << dialog.toStdString();
    }
    QStringList ownDialogs;
    for (const Kind& kind : kKinds)
        ownDialogs << QString::fromUtf8(kind.script).section('\n', 0, 0).section(' ', 1);
    EXPECT_EQ(cancelledDialogs, ownDialogs) << cancelled.dialogs.join('\n').toStdString();
    EXPECT_TRUE(cancelled.boxes.isEmpty()) << cancelled.boxes.join('\n').toStdString();
    EXPECT_EQ(Read(PagePath("START")), before);
    EXPECT_EQ(Entries(Root() + "/RESOURCE"), resources);
}

} // namespace

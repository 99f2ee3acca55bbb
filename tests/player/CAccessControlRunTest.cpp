/*
 * Starts the player on compiled menus whose start page is protected, and checks which dialogs come
 * up and whether the menu opens. The fixture writes the documents and the access record into a
 * menu folder and compiles it. A test then scripts the answers to the dialogs and only afterwards
 * constructs the player, because the questions are asked during that construction. The
 * interceptors keep what was shown, so both the texts and the number of questions can be checked.
 */
#include "MenuWindowTestSupport.h"

#include "player/CAccessDialogs.h"

#include "velmora/model/CAccessControl.h"

#include "platform/ui/DialogScript.h"
#include "support/TempFolderFixture.h"

using namespace player_test;
using zumo::DialogInterceptor;
using zumo::MessageBoxInterceptor;

namespace {

// Longer than four characters, so a digest can be made from it.
const char* const kPassword = "open sesame";

// Builds the protected menu in the temporary folder. Access makes the record, WriteAccessMenu puts
// it on the start page, and Digest supplies the stored form of a password.
class AccessRunTest : public zumo::test::TempFolderFixture {
protected:
    // A compiled menu whose start page asks for what the access record says; the documents travel in
    // its archive.
    void WriteAccessMenu(const CString& access, const QByteArray& licence = "You may use this disc at home.")
    {
        // One test writes the menu twice in the same temporary folder, so what the earlier round
        // left has to go first. The documents must then be in place before the menu is compiled.
        QDir(Q("menu")).removeRecursively();
        Touch("menu/RESOURCE/licence.txt", licence);
        Touch("menu/RESOURCE/note.rtf", "{\\rtf1 Insert the disc {\\b before} you start.}");
        PageContent start;
        start.title = "Protected";
        start.access = access;
        WriteMenu(P("menu"), {start});
        CompileMenu(P("menu"));
    }
    // Both document paths go into the record even when their switch is "0", so the switch alone
    // decides whether a document is shown. Without a digest argument the PASSWORD field is empty.
    CString Access(bool licence, bool note, bool password, const CString& digest = CString()) const
    {
        CString record;
        AddRecordString(record, "LICENSE_EN", licence ? "1" : "0");
        AddRecordString(record, "LICENSEFILE", P("menu") + "\\RESOURCE\\licence.txt");
        AddRecordString(record, "NOTE_EN", note ? "1" : "0");
        AddRecordString(record, "NOTEFILE", P("menu") + "\\RESOURCE\\note.rtf");
        AddRecordString(record, "PASSWORD_EN", password ? "1" : "0");
        AddRecordString(record, "PASSWORD", digest);
        return record;
    }
    // Uses the model's own digest function, so the tests depend on no fixed digest value. For a
    // password that is too short the result is empty.
    static CString Digest(const char* password)
    {
        CString digest;
        CAccessControl::MakePasswordDigest(CString(password), digest);
        return digest;
    }
};

TEST_F(AccessRunTest, DecliningTheLicenceEndsThePlayer)
{
    // Licence and note are both on but only the licence gets an answer, so a count of one proves
    // that declining stops the sequence.
    WriteAccessMenu(Access(true, true, false));
    DialogInterceptor dialogs;
    dialogs.Script(IDD_PLAYER_LICENCE).Press(IDCANCEL);
    StartedPlayer run(P("menu/MENU.EXE"));
    EXPECT_FALSE(run.started);
    EXPECT_EQ(run.player->GetMenuWnd(), nullptr);
    ASSERT_EQ(dialogs.Count(), 1); // the note is not shown
    EXPECT_EQ(dialogs.Last().values[IDC_PLAYER_DOCUMENT_TEXT], CString("You may use this disc at home."));
}

// The licence document is shown whole, whether it is 8-bit text or UTF-16 text with a byte-order mark.
TEST_F(AccessRunTest, ShowsTheLicenceInEitherTextForm)
{
    // The umlaut is one byte in Latin-1 and two in UTF-16, so text read in the wrong form would
    // not compare equal.
    const QString licence = QString::fromUtf8("Nutzung nur für zu Hause erlaubt.");
    for (const QByteArray& bytes : {licence.toLatin1(), zumo::test::Utf16File(licence)}) {
        SCOPED_TRACE(bytes.startsWith("\xff\xfe") ? "UTF-16" : "8-bit");
        WriteAccessMenu(Access(true, false, false), bytes);
        DialogInterceptor dialogs;
        dialogs.Script(IDD_PLAYER_LICENCE).Press(IDCANCEL);
        StartedPlayer run(P("menu/MENU.EXE"));
        ASSERT_EQ(dialogs.Count(), 1);
        EXPECT_EQ(dialogs.Last().values[IDC_PLAYER_DOCUMENT_TEXT], CString(licence));
    }
}

TEST_F(AccessRunTest, AcceptedLicenceAndNoteOpenTheMenu)
{
    WriteAccessMenu(Access(true, true, false));
    DialogInterceptor dialogs;
    dialogs.Script(IDD_PLAYER_LICENCE).Press(IDOK);
    dialogs.Script(IDD_PLAYER_NOTE).Press(IDOK);
    StartedPlayer run(P("menu/MENU.EXE"));
    EXPECT_TRUE(run.started);
    ASSERT_EQ(dialogs.Count(), 2);
    EXPECT_EQ(dialogs.Calls()[1].dialogId, IDD_PLAYER_NOTE);
    // The RTF control words and braces are gone and the bold word remains as plain text.
    EXPECT_EQ(dialogs.Calls()[1].values.at(IDC_PLAYER_DOCUMENT_TEXT), CString("Insert the disc before you start."));
}

TEST_F(AccessRunTest, ThePasswordIsCheckedAgainstTheStoredDigest)
{
    struct Case {
        const char* what;
        std::vector<const char*> typed; // nullptr: Cancel
        bool opens;
        int wrongMessages;
    };
    // Three wrong entries end the attempt, each with its own message. In the second case "guess"
    // and "open sesamE" give two messages and the third entry opens the menu, which also shows
    // that case counts. "open" and "open sesam" show that the beginning of the password is not
    // enough.
    const std::vector<Case> cases = {
        {"right at once", {kPassword}, true, 0},
        {"right at the third try", {"guess", "open sesamE", kPassword}, true, 2},
        {"wrong three times", {"a", "open", "open sesam"}, false, 3},
        {"cancelled", {nullptr}, false, 0},
    };
    WriteAccessMenu(Access(false, false, true, Digest(kPassword)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DialogInterceptor dialogs;
        // Queues one answer for each expected question. The dialog count is compared with the
        // number of answers later, so a fourth question or a missing one would show.
        for (const char* typed : c.typed) {
            if (typed)
                dialogs.Script(IDD_PLAYER_PASSWORD).Set(IDC_PLAYER_PASSWORD, CString(typed)).Press(IDOK);
            else
                dialogs.Script(IDD_PLAYER_PASSWORD).Press(IDCANCEL);
        }
        MessageBoxInterceptor boxes;
        StartedPlayer run(P("menu/MENU.EXE"));
        EXPECT_EQ(run.started, c.opens);
        EXPECT_EQ(dialogs.Count(), static_cast<int>(c.typed.size()));
        EXPECT_EQ(static_cast<int>(boxes.Calls().size()), c.wrongMessages);
        for (const auto& box : boxes.Calls())
            EXPECT_NE(box.text.Find(CString("The password is wrong.")), -1);
    }
}

// A password that is on but has no stored digest (one of four characters or fewer) refuses the menu
// without asking: any typed password would otherwise be compared with nothing.
TEST_F(AccessRunTest, APasswordWithoutDigestRefusesTheMenu)
{
    // "abcd" has four characters, so the record switches the password on while its digest stays
    // empty.
    WriteAccessMenu(Access(false, false, true, Digest("abcd")));
    DialogInterceptor dialogs;
    MessageBoxInterceptor boxes;
    StartedPlayer run(P("menu/MENU.EXE"));
    EXPECT_FALSE(run.started);
    EXPECT_EQ(dialogs.Count(), 0);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_NE(boxes.Calls()[0].text.Find(CString("no valid password")), -1);
}

} // namespace

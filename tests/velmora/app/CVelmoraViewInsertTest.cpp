// The page editor's ways of making objects: the insert commands with their dialogs and page limits,
// palette drops and files dropped from the file manager.
#include "PageEditorFixture.h"

#include "../deploy/ArchiveTestSupport.h"

#include "velmora/deploy/CArchiveAppDlg.h"
#include "velmora/deploy/CDorrikDlg.h"
#include "velmora/dialogs/CButPage_Link.h"
#include "velmora/dialogs/CButPage_Text.h"
#include "velmora/dialogs/CCopyAppDlg.h"
#include "velmora/dialogs/CEmailDlg.h"
#include "velmora/dialogs/CFNWizard.h"
#include "velmora/dialogs/CFennickMsgDlg.h"
#include "velmora/dialogs/CGroupBoxDlg.h"
#include "velmora/dialogs/CImageOpen.h"
#include "velmora/dialogs/CImageUsingDlg.h"
#include "velmora/dialogs/CImageViewerDlg.h"
#include "velmora/dialogs/CListBoxDlg.h"
#include "velmora/dialogs/CMediaPlayerDlg.h"
#include "velmora/dialogs/CMessageboxDlg.h"
#include "velmora/dialogs/CPopupDlg.h"
#include "velmora/dialogs/CSoundUsingDlg.h"
#include "velmora/dialogs/CStaticPropDlg.h"
#include "velmora/dialogs/CSubmenuDlg.h"
#include "velmora/dialogs/CTextAreaDlg.h"
#include "velmora/dialogs/CTextViewerDlg.h"
#include "velmora/dialogs/CURLLinkDlg.h"
#include "velmora/model/CUIGroupBox.h"
#include "velmora/model/CUIImage.h"
#include "velmora/model/CUIListbox.h"
#include "velmora/model/CUIPopupMenu.h"
#include "velmora/model/CUIStatic.h"
#include "velmora/model/CUITextViewer.h"

#include "platform/core/FaultInjector.h"
#include "platform/core/LaunchRecorder.h"
#include "platform/core/MessageBox.h"
#include "platform/core/PathRules.h"
#include "platform/core/Registry.h"
#include "platform/ui/CPropertySheet.h"
#include "platform/ui/CommonDialogInterceptor.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/DragDropInterceptor.h"

#include "support/ScopedEnv.h"

#include <QImage>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using zumo::test::Text;

// These tests drive a live view over an empty start page with the same input the editor gets in
// use: command messages, palette text and file drops. Dialogs, message boxes and file choosers are
// answered by interceptors, so a test queues its scripts and answers first, then sends the
// command, then reads the outcome. That outcome is judged from the object manager, the text
// records the objects write, the start page's fields and the project's modified flag. Input that
// makes nothing is checked as closely as input that succeeds, since a leftover object or a wrongly
// set flag would otherwise go unseen.
class CVelmoraViewInsertTest : public zumo::test::EmptyStartPageFixture {
protected:
    // Offers the drop with both copy and move allowed, the way a file list may arrive from
    // outside. A dialog that the drop brings up runs inside this call, so its script must be
    // queued beforehand. Events are pumped afterwards so that work posted by the drop is finished
    // before the caller looks at the page.
    void DropFiles(const std::vector<CString>& files, CPoint point)
    {
        QMimeData data;
        QList<QUrl> urls;
        for (const CString& file : files)
            urls.push_back(QUrl::fromLocalFile(file.toQString()));
        data.setUrls(urls);
        zumo::DeliverDrop(m_view, &data, point, DROPEFFECT_COPY | DROPEFFECT_MOVE);
        zumo::test::ProcessEvents(30);
    }

    // Collects objects in the manager's index order, which is why the tests can read back() as the
    // newest one. The dynamic_cast also accepts classes derived from T. The pointers still belong
    // to the manager and go stale once an object is deleted, so take a fresh list after changes to
    // the page.
    template <class T> std::vector<T*> Objects() const
    {
        std::vector<T*> found;
        for (int i = 0; i < m_objects->GetObjectCount(); ++i)
            if (auto* object = dynamic_cast<T*>(m_objects->GetObject(i)))
                found.push_back(object);
        return found;
    }

    // The record of the only button on the page; empty (and a failure) when there is not exactly one.
    CString OnlyButtonRecord() const
    {
        // ASSERT macros cannot be used in a function that returns a value, so a wrong count is
        // recorded by EXPECT and the function carries on with an empty string. Callers that later
        // use Buttons(...).front() first assert that the record is not empty, because front() on
        // an empty vector is undefined.
        CString record;
        const std::vector<CUIButton*> buttons = Buttons(*m_objects);
        EXPECT_EQ(buttons.size(), 1u);
        if (buttons.size() == 1)
            buttons.front()->WriteRecord(record);
        return record;
    }

    // A missing field reads as an empty string here, so comparing the result with an empty string
    // cannot tell "absent" from "present but empty". A test that needs the difference calls
    // GetRecordString with its own default instead.
    static CString Key(const CString& record, const char* key)
    {
        return GetRecordString(record, CString(key), CString());
    }

    // A program folder with the viewers, which links copy into the project's files folder.
    void UseProgramFolder()
    {
        // The viewers lie outside the project, so a test can tell a copied program from the
        // original by its path. The files folder is created as well as set in the state, since the
        // text viewer test makes writing to exactly that folder fail.
        Touch("program/Cobrin.exe", "viewer");
        Touch("program/Gaskel.exe", "viewer");
        State().m_strProgramFolder = P("program");
        QDir().mkpath(Q("project/FILES"));
        State().m_strFilesFolder = m_root + "\\FILES";
    }

    // Every script was played and each of its dialogs ended with OK.
    static void ExpectAllOk(const zumo::DialogInterceptor& dialogs)
    {
        // The loop alone would pass when no dialog opened at all; the pending count catches that
        // case. The wizard ends with ID_WIZFINISH rather than IDOK, so its test checks the result
        // itself.
        EXPECT_EQ(dialogs.PendingScripts(), 0u);
        for (const zumo::DialogRecord& run : dialogs.Calls())
            EXPECT_EQ(run.result, IDOK) << run.dialogId << ": " << run.error.toStdString();
    }

    // Sends the insert command of the kind.
    void Insert(UINT kind)
    {
        // SendMessage returns only after the handler has finished, including any modal dialog it
        // ran, so scripts have to be in place before this call. The short pumping afterwards lets
        // posted messages arrive before the checks.
        m_view->SendMessage(WM_COMMAND, kind);
        zumo::test::ProcessEvents(10);
    }
};

TEST_F(CVelmoraViewInsertTest, ADroppedFileMakesALinkButtonAndDroppedOntoAButtonReLinksIt)
{
    Touch("outside/readme.txt", "read me");
    Touch("outside/notes.txt", "notes");
    Touch("outside/other.txt", "other");
    // The drop point becomes the top left corner and the button takes a size of 120 by 30: from
    // (50, 60) that gives (50, 60, 170, 90), the rectangle checked below.
    DropFiles({P("outside/readme.txt")}, CPoint(50, 60));
    std::vector<CUIButton*> buttons = Buttons(*m_objects);
    ASSERT_EQ(buttons.size(), 1u);
    CUIButton& button = *buttons.front();
    EXPECT_EQ(button.m_strText, CString(u"readme"));
    EXPECT_EQ(button.m_Link.m_strTooltip, CString(u"Open file."));
    // The dropped document is linked through the function that starts a program, with its path in
    // the parameter field. Searching for the file name leaves open how the path in front of it is
    // written.
    EXPECT_EQ(button.m_Link.GetFunction(), LINK_STARTEXE);
    EXPECT_GE(button.m_Link.m_strParamFile.Find(CString(u"readme.txt")), 0);
    EXPECT_EQ(Text(button.m_rect), Text(CRect(50, 60, 170, 90)));
    EXPECT_TRUE(State().IsModified());

    // Onto the button: the same button takes the new link.
    DropFiles({P("outside/notes.txt")}, CPoint(60, 70));
    // The list is built anew because the old vector would still hold one entry even if the drop
    // had added a second button. The point (60, 70) lies inside (50, 60, 170, 90), so the drop
    // counts as a hit on the existing button, and both its text and its link must change.
    buttons = Buttons(*m_objects);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons.front()->m_strText, CString(u"notes"));
    EXPECT_GE(buttons.front()->m_Link.m_strParamFile.Find(CString(u"notes.txt")), 0);

    // Three files on free space: one button, for the first.
    DropFiles({P("outside/other.txt"), P("outside/readme.txt"), P("outside/notes.txt")}, CPoint(300, 200));
    // The point (300, 200) is clear of the first button, so a new one is made. Two buttons in
    // total, the last named "other", show that the second and third files were dropped from
    // consideration and that the order of the list decides.
    buttons = Buttons(*m_objects);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons.back()->m_strText, CString(u"other"));
}

TEST_F(CVelmoraViewInsertTest, ADroppedPathOverTheLimitIsReportedAndAMissingFileIgnored)
{
    zumo::MessageBoxInterceptor boxes;
    // The path is 301 characters long, a slash and 300 letters. It is refused with false and a
    // message box as soon as it is handed over, before the page drop is handled.
    EXPECT_FALSE(m_view->KeepDroppedFile(CString(u"/") + CString(u'a', 300), CPoint(5, 5)));
    EXPECT_EQ(boxes.Count(), 1);
    // A true result means only that the path was accepted for handling, not that the file exists.
    // The following OnPageDrop has to cope with the missing file by making no object and leaving
    // the project unmodified.
    EXPECT_TRUE(m_view->KeepDroppedFile(P("missing.txt"), CPoint(5, 5)));
    m_view->OnPageDrop();
    EXPECT_EQ(m_objects->GetObjectCount(), 0);
    EXPECT_FALSE(State().IsModified());
}

TEST_F(CVelmoraViewInsertTest, StaticTextsAndGroupBoxesTakeTheirFixedHeights)
{
    zumo::DialogInterceptor dialogs;
    // Scripts are tied to a dialog id, so the static text and the group box each get their own
    // answers although both are queued before the first command is sent.
    dialogs.Script(IDD_STATIC_PROPERTIES).Set(IDC_STATIC_TEXT, CString(u"Hello")).Press(IDOK);
    dialogs.Script(IDD_GROUPBOX_PROPERTIES).Press(IDOK);
    m_view->SendMessage(WM_COMMAND, ID_MENU_INSERT_FIRST + 1); // "Insert static text..."
    m_view->SendMessage(WM_COMMAND, ID_INSERT_GROUPBOX);
    ASSERT_EQ(Objects<CUIStatic>().size(), 1u) << dialogs.Calls().front().error.toStdString();
    // Inserted by command, the text starts at the page's origin and is 120 by 20, lower than the
    // 30 of a standard button. The group box is measured by m_rectBox, whose height must be 100.
    EXPECT_EQ(Text(Objects<CUIStatic>().front()->m_rect), Text(CRect(0, 0, 120, 20)));
    ASSERT_EQ(Objects<CUIGroupBox>().size(), 1u);
    EXPECT_EQ(Objects<CUIGroupBox>().front()->m_rectBox.Height(), 100);

    // A palette drop: the drag frame's width, the static text's height.
    dialogs.Script(IDD_STATIC_PROPERTIES).Set(IDC_STATIC_TEXT, CString(u"Dropped")).Press(IDOK);
    QMimeData palette;
    // A palette drag carries plain text instead of file URLs, and the view must recognise the kind
    // of object from that text. The same properties dialog then opens as for the menu command, so
    // it needs a script here too.
    palette.setText(QStringLiteral("Static;CommandID=319"));
    zumo::DeliverDrop(m_view, &palette, CPoint(200, 150), DROPEFFECT_MOVE);
    ASSERT_EQ(Objects<CUIStatic>().size(), 2u);
    EXPECT_EQ(Objects<CUIStatic>().back()->m_rect.Height(), 20);
    EXPECT_EQ(Objects<CUIStatic>().back()->m_rect.Width(), 120);

    // Cancelling the group box still marks the project changed.
    State().SetModified(false);
    // The flag was cleared just before, so the true value checked below can come only from this
    // cancelled dialog. The count of one shows that the cancel itself added no second box.
    dialogs.Script(IDD_GROUPBOX_PROPERTIES).Press(IDCANCEL);
    m_view->SendMessage(WM_COMMAND, ID_INSERT_GROUPBOX);
    EXPECT_EQ(Objects<CUIGroupBox>().size(), 1u);
    EXPECT_TRUE(State().IsModified());
}

TEST_F(CVelmoraViewInsertTest, AKindAtItsLimitOpensNoDialog)
{
    CString record;
    // A default button's record serves as the pattern for all the buttons that fill the page. They
    // are created through the manager directly, which needs no dialog and no script.
    CUIButton().WriteRecord(record);
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(m_objects->CreateButton(record));
    zumo::MessageBoxInterceptor boxes;
    zumo::DialogInterceptor dialogs;
    // This script is meant to stay unused. Were the dialog to open by mistake, it would be
    // answered at once and counted, so the test would fail on the count rather than wait for
    // input.
    dialogs.Script(IDD_EMAIL_LINK).Press(IDOK);
    m_view->SendMessage(WM_COMMAND, ID_INSERT_EMAIL);
    zumo::test::ProcessEvents(10);
    EXPECT_EQ(dialogs.Count(), 0);
    EXPECT_EQ(m_objects->GetObjectCount(), 100);
    EXPECT_EQ(boxes.Count(), 1);
}

TEST_F(CVelmoraViewInsertTest, ANewButtonTakesTheLookOfTheLastButtonButNotItsLinkOrOption)
{
    CUIButton last;
    last.m_crText = RGB(1, 2, 3);
    CString look;
    // The remembered record gets both kinds of content: a text colour that the next button should
    // inherit, and an option, caption and target that it must not. Writing the button first
    // supplies the look, and the later calls then overwrite single fields.
    last.WriteRecord(look);
    SetRecordString(look, CString(u"OPTION"), CString(u"URLLINK"));
    SetRecordString(look, CString(u"LINKTEXT"), CString(u"Old"));
    SetRecordString(look, CString(u"DOC_FILE"), CString(u"old.htm"));
    // Setting the manager's record directly takes the place of an earlier insert, so this test
    // depends on no other dialog.
    m_objects->m_strLastButtonRecord = look;
    zumo::DialogInterceptor dialogs;
    dialogs.Script(IDD_EMAIL_LINK)
        .Set(IDC_EMAIL_RECIPIENT, CString(u"a@b.example"))
        .Set(IDC_EMAIL_BUTTONTEXT, CString(u"Mail us"))
        .Press(IDOK);
    m_view->SendMessage(WM_COMMAND, ID_INSERT_EMAIL);
    ASSERT_EQ(Buttons(*m_objects).size(), 1u) << dialogs.Last().error.toStdString();
    CString made;
    Buttons(*m_objects).front()->WriteRecord(made);
    // The unusual colour RGB(1, 2, 3) could hardly come from a default, so finding it proves that
    // the look was taken from the remembered record.
    EXPECT_EQ(GetRecordColor(made, CString(u"TEXTCOLOR"), 0), RGB(1, 2, 3));
    // The default "-" would come back if OPTION were absent. An empty result therefore shows a
    // field that is present but cleared, not the old URLLINK. DOC_FILE is checked next in the same
    // spirit: the recipient has replaced old.htm.
    EXPECT_EQ(GetRecordString(made, CString(u"OPTION"), CString(u"-")), CString());
    EXPECT_EQ(GetRecordString(made, CString(u"DOC_FILE"), CString()), CString(u"a@b.example"));
    EXPECT_EQ(GetRecordString(made, CString(u"FUNC"), CString()), CString(u"EMAIL"));
    EXPECT_TRUE(Buttons(*m_objects).front()->m_bSelected);
}

TEST_F(CVelmoraViewInsertTest, AButtonMadeInTheSheetBecomesTheTemplateOfTheNextOne)
{
    zumo::MessageBoxInterceptor boxes;
    zumo::DialogInterceptor dialogs;
    // A property sheet is scripted under the id of its first page. The link page must be brought
    // to the front by its tab, index 2 in this sheet, before its function list can be chosen from.
    dialogs.Script(CButPage_Text::IDD)
        .Set(CButPage_Text::kText, CString(u"Start"))
        .Select(AFX_IDC_TAB_CONTROL, 2)
        .Select(CButPage_Link::kFunction, LINK_EXIT)
        .Press(IDOK);
    m_view->SendMessage(WM_COMMAND, ID_MENU_INSERT_FIRST); // "Insert button..."
    // The interceptor answers message boxes silently, so an unexpected one would leave little
    // trace. Turning its text into a failure tells why the sheet was refused.
    for (const auto& box : boxes.Calls())
        ADD_FAILURE() << box.text.toStdString();
    ASSERT_EQ(Buttons(*m_objects).size(), 1u) << dialogs.Last().error.toStdString();
    EXPECT_EQ(Buttons(*m_objects).front()->m_strText, CString(u"Start"));
    EXPECT_EQ(Text(Buttons(*m_objects).front()->m_rect), Text(CRect(0, 0, 120, 30)));
    // The template is held both by the project state and by the page's manager. The two must
    // agree, otherwise the look of the next button would depend on which copy is read.
    EXPECT_FALSE(State().m_strLastButtonRecord.IsEmpty());
    EXPECT_EQ(State().m_strLastButtonRecord, m_objects->m_strLastButtonRecord);
    EXPECT_TRUE(State().IsModified());
}

TEST_F(CVelmoraViewInsertTest, ADroppedArchiveLinksTheChosenEntryWithTheRootAsCurrentDir)
{
    ASSERT_TRUE(archive_test::MakeArchive(Q("src"), {"a.txt", "docs/b.txt"}, Q("project/data/pack.zumoar")));
    zumo::DialogInterceptor dialogs;

    // Cancelling comes first, while the page is still empty, so the zero count and the clear flag
    // can be checked before the second drop makes a button.
    dialogs.Script(IDD_DORRIK).Press(IDCANCEL);
    DropFiles({P("project/data/pack.zumoar")}, CPoint(40, 50));
    EXPECT_EQ(m_objects->GetObjectCount(), 0);
    EXPECT_FALSE(State().IsModified());

    // Index 1 is the second entry in the list, which the checks below expect to be docs/b.txt.
    dialogs.Script(IDD_DORRIK).Select(IDC_DORRIK_ENTRIES, 1).Press(IDOK);
    DropFiles({P("project/data/pack.zumoar")}, CPoint(40, 50));
    // The interceptor lives across both drops, so its count includes the cancelled dialog.
    ASSERT_EQ(dialogs.Calls().size(), 2u);
    const CString record = OnlyButtonRecord();
    // The three link fields are joined so that the test does not fix which of them holds the
    // target. The bar between them keeps a match from running across two fields.
    const CString target = Key(record, "DOC_FILE") + "|" + Key(record, "EXE_FILE") + "|" + Key(record, "PARAM_FILE");
    // The link names the archive from the project root, then a question mark and the entry, all
    // within angle brackets. The check is split between "docs" and "b.txt>" so that either path
    // separator inside the archive is accepted. The search for m_root below makes sure that no
    // absolute project path slipped in.
    EXPECT_GE(target.Find(CString(u"<%CURRENTDIR%\\data\\pack.zumoar?docs")), 0) << target.toStdString();
    EXPECT_GE(target.Find(CString(u"b.txt>")), 0) << target.toStdString();
    EXPECT_LT(target.Find(m_root), 0) << target.toStdString();
    EXPECT_EQ(Key(record, "TOOLTIP"), CString(u"Open file."));
    EXPECT_EQ(Text(Buttons(*m_objects).front()->m_rect), Text(CRect(40, 50, 160, 80)));
    EXPECT_TRUE(State().IsModified());
}

TEST_F(CVelmoraViewInsertTest, ADroppedSoundBecomesTheBackgroundSoundOrAButton)
{
    Touch("outside/bell.wav", "RIFF sound");
    zumo::DialogInterceptor dialogs;

    // Both boxes are ticked because repeating is stored in a page field of its own, apart from the
    // one that switches the sound on.
    dialogs.Script(IDD_SOUND_USING)
        .Set(IDC_SOUND_BACKGROUND, CString(u"1"))
        .Set(IDC_SOUND_REPEAT, CString(u"1"))
        .Press(IDOK);
    DropFiles({P("outside/bell.wav")}, CPoint(30, 30));
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_EQ(dialogs.Last().error, CString()) << dialogs.Last().error.toStdString();
    // A background sound is a property of the page, not an object on it, so the manager stays
    // empty while the page's fields change. The stored path points at the copy in RESOURCE, which
    // keeps the project independent of the outside folder.
    EXPECT_EQ(m_objects->GetObjectCount(), 0);
    EXPECT_TRUE(StartPage().m_bBgSound);
    EXPECT_TRUE(StartPage().m_bBgSoundRepeat);
    EXPECT_EQ(StartPage().m_strBgSoundFile, CString(u"%CURRENTDIR%\\RESOURCE\\bell.wav"));
    EXPECT_TRUE(QFile::exists(Q("project/RESOURCE/bell.wav")));
    EXPECT_TRUE(State().IsModified());

    dialogs.Script(IDD_SOUND_USING).Set(IDC_SOUND_BUTTON, CString(u"1")).Press(IDOK);
    // The same file is dropped again when RESOURCE already holds bell.wav from the first pass, so
    // an existing copy must not stop the link. The single button found afterwards comes from this
    // drop.
    DropFiles({P("outside/bell.wav")}, CPoint(30, 30));
    const CString record = OnlyButtonRecord();
    EXPECT_EQ(Key(record, "TEXT"), CString(u"bell"));
    EXPECT_EQ(Key(record, "TOOLTIP"), CString(u"Open file."));
}

TEST_F(CVelmoraViewInsertTest, ADroppedPictureFollowsTheChoiceOfItsDialog)
{
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // QImage::save does not create folders, so both target folders must exist before a picture is
    // written.
    QDir().mkpath(Q("outside"));
    QDir().mkpath(Q("project/pictures"));
    ASSERT_TRUE(picture.save(Q("outside/logo.bmp")));
    zumo::DialogInterceptor dialogs;

    // Image object: the measured size at the drop point, the picture copied into RESOURCE.
    dialogs.Script(CImageUsingDlg::IDD).Set(CImageUsingDlg::kChoiceIds[3], CString(u"1")).Press(IDOK);
    DropFiles({P("outside/logo.bmp")}, CPoint(100, 80));
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_EQ(dialogs.Last().error, CString()) << dialogs.Last().error.toStdString();
    ASSERT_EQ(Objects<CUIImage>().size(), 1u);
    CString record;
    Objects<CUIImage>().front()->WriteRecord(record);
    // The rectangle comes from the 40 by 40 picture, not from a standard size: from (100, 80) it
    // reaches to (140, 120).
    EXPECT_EQ(Text(Objects<CUIImage>().front()->m_rect), Text(CRect(100, 80, 140, 120)));
    EXPECT_GE(Key(record, "IMAGEFILE").Find(CString(u"logo.bmp")), 0);
    EXPECT_TRUE(QFile::exists(Q("project/RESOURCE/logo.bmp")));
    // As with buttons, the last image's record is kept by both the state and the manager, and the
    // two must match.
    EXPECT_EQ(State().m_strLastImageRecord, m_objects->m_strLastImageRecord);
    EXPECT_TRUE(State().IsModified());

    // Image viewer: a button on free space; a picture inside the project is named from its root.
    dialogs.Script(CImageUsingDlg::IDD).Set(CImageUsingDlg::kChoiceIds[0], CString(u"1")).Press(IDOK);
    ASSERT_TRUE(picture.save(Q("project/pictures/logo.bmp")));
    // The point (300, 300) is well clear of the image at (100, 80, 140, 120), so this counts as
    // free space. The file lies in the project, so its link should keep the pictures folder rather
    // than name a copy in RESOURCE.
    DropFiles({P("project/pictures/logo.bmp")}, CPoint(300, 300));
    // The image made before does not disturb this call, since the helper counts buttons alone.
    record = OnlyButtonRecord();
    EXPECT_EQ(Key(record, "FUNC"), CString(u"IMAGE_VIEWER"));
    EXPECT_EQ(Key(record, "TEXT"), CString(u"logo"));
    const CString target = Key(record, "DOC_FILE") + "|" + Key(record, "EXE_FILE") + "|" + Key(record, "PARAM_FILE");
    EXPECT_GE(target.Find(CString(u"%CURRENTDIR%\\pictures\\logo.bmp")), 0) << target.toStdString();
    EXPECT_LT(target.Find(m_root), 0) << target.toStdString();

    // Page background: a picture that does not load leaves every choice open.
    Touch("outside/back.jpg", "not really a picture");
    dialogs.Script(CImageUsingDlg::IDD).Set(CImageUsingDlg::kChoiceIds[4], CString(u"1")).Press(IDOK);
    DropFiles({P("outside/back.jpg")}, CPoint(500, 400));
    EXPECT_TRUE(StartPage().m_bBgImage);
    EXPECT_GE(StartPage().m_strBgImageFile.Find(CString(u"back.jpg")), 0);
    EXPECT_TRUE(QFile::exists(Q("project/RESOURCE/back.jpg")));
    // The two objects are the image and the viewer button; the background is stored in the page's
    // fields and adds none.
    EXPECT_EQ(m_objects->GetObjectCount(), 2);
}

// A full page refuses its kind before any dialog opens; the manager's limit text is shown once.
TEST_F(CVelmoraViewInsertTest, EveryKindAtItsPageLimitOpensNoDialog)
{
    // These records are captured by reference in the table's functions below, so they must be
    // filled before the loop runs and live as long as the table does.
    CString button;
    CUIButton().WriteRecord(button);
    CString text;
    CUIStatic().WriteRecord(text);
    CString place;
    AddRecordRect(place, "POSITION", CRect(10, 10, 110, 110));
    // One row ties a limit to a way of filling it and to the commands that must respect it. A new
    // insert command belongs in the row of the limit that its object counts against; eleven
    // commands share the button limit, for example.
    struct Case {
        const char* name;
        int limit;
        std::function<bool(CObjManager&)> createOne;
        std::vector<UINT> kinds;
    } const cases[] = {
        {"buttons",
         CObjManager::MAX_BUTTONS,
         [&](CObjManager& objects) { return objects.CreateButton(button) != nullptr; },
         {ID_INSERT_BUTTON, ID_INSERT_SUBMENU, ID_INSERT_TEXTVIEWER_LINK, ID_INSERT_SLIDESHOW, ID_INSERT_IMAGEVIEWER,
          ID_INSERT_WEBLINK, ID_INSERT_EMAIL, ID_INSERT_MEDIA, ID_INSERT_COPYAPP, ID_INSERT_ARCHIVE_LINK,
          ID_INSERT_MESSAGEBOX}},
        {"other objects",
         CObjManager::MAX_ITEMS,
         [&](CObjManager& objects) { return objects.CreateStatic(text) != nullptr; },
         {ID_INSERT_STATIC, ID_INSERT_IMAGE, ID_INSERT_GROUPBOX}},
        {"list boxes",
         CObjManager::MAX_LISTBOXES,
         [&](CObjManager& objects) { return objects.CreateListboxButton(place, button) != nullptr; },
         {ID_INSERT_LISTBOX}},
        {"popup menus",
         CObjManager::MAX_POPUPMENUS,
         [&](CObjManager& objects) { return objects.CreatePopupMenuButton(button, CString(u"TEXT=One")) != nullptr; },
         {ID_INSERT_POPUPMENU}},
        {"text areas",
         CObjManager::MAX_TEXTAREAS,
         [&](CObjManager& objects) { return objects.CreateTextViewer(place) != nullptr; },
         {ID_INSERT_TEXTAREA}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without emptying the page, objects from the previous row could use up another limit and
        // make createOne fail early.
        m_objects->DeleteAllObjects();
        for (int i = 0; i < c.limit; ++i)
            ASSERT_TRUE(c.createOne(*m_objects)) << i;
        // The count is read back instead of taken from the limit, so the comparison holds however
        // many objects a single creating call adds, such as a list box together with its button.
        const int count = m_objects->GetObjectCount();
        for (UINT kind : c.kinds) {
            SCOPED_TRACE(kind);
            State().SetModified(false);
            // The interceptors are made anew for each command, so their counts start at zero and
            // the expected single message belongs to this command alone.
            zumo::MessageBoxInterceptor boxes;
            zumo::DialogInterceptor dialogs;
            Insert(kind);
            EXPECT_EQ(dialogs.Count(), 0);
            EXPECT_EQ(boxes.Count(), 1);
            EXPECT_EQ(m_objects->GetObjectCount(), count);
            EXPECT_FALSE(State().IsModified());
        }
    }
}

TEST_F(CVelmoraViewInsertTest, ASubmenuButtonOpensTheNewPageByItsProjectRelativeFile)
{
    zumo::MessageBoxInterceptor boxes;
    zumo::DialogInterceptor dialogs;
    // The name is typed before cancelling, which makes sure that the text alone creates no page.
    // The next script uses the same name again, so a page left behind here would also disturb the
    // successful pass.
    dialogs.Script(CSubmenuDlg::IDD).Set(CSubmenuDlg::kName, CString(u"Products")).Press(IDCANCEL);
    Insert(ID_INSERT_SUBMENU);
    EXPECT_EQ(m_objects->GetObjectCount(), 0);
    EXPECT_EQ(State().m_menuDoc.FindSubmenuPage(CString(u"Products")), nullptr);
    EXPECT_FALSE(State().IsModified());

    dialogs.Script(CSubmenuDlg::IDD).Set(CSubmenuDlg::kName, CString(u"Products")).Press(IDOK);
    Insert(ID_INSERT_SUBMENU);
    CMenuPage* page = State().m_menuDoc.FindSubmenuPage(CString(u"Products"));
    ASSERT_NE(page, nullptr) << dialogs.Last().error.toStdString();
    // The new page remembers the page it was called from by name, so the start page's name must
    // appear here for the way back.
    EXPECT_EQ(page->m_strCallingPageName, StartPage().m_strName);
    EXPECT_TRUE(QFile::exists(Q("project/RESOURCE/Products.MENU")));
    const CString record = OnlyButtonRecord();
    ASSERT_FALSE(record.IsEmpty());
    EXPECT_EQ(Key(record, "LINKTEXT"), CString(u"Products"));
    EXPECT_EQ(Key(record, "FUNC"), CString(u"SUBMENU"));
    // The button refers to the page's file below the project root and not to its name or an
    // absolute path. LINKTEXT carries the name that the user typed.
    EXPECT_EQ(Key(record, "DOC_FILE"), CString(u"%CURRENTDIR%\\RESOURCE\\Products.MENU"));
    EXPECT_EQ(Text(Buttons(*m_objects).front()->m_rect), Text(CRect(0, 0, 120, 30)));
    EXPECT_TRUE(State().IsModified());
}

TEST_F(CVelmoraViewInsertTest, ATextViewerButtonStartsTheViewerOfTheDocumentFromTheProjectOrNothingIsMade)
{
    UseProgramFolder();
    Touch("project/docs/guide.htm", "<p>guide</p>");
    // The failing pass runs first on purpose: it must leave the page empty, and the successful
    // pass then expects exactly one button. In the reverse order the zero count would not hold.
    for (const bool copyFails : {true, false}) {
        SCOPED_TRACE(copyFails ? "viewer copy fails" : "viewer copied");
        if (copyFails)
            zumo::FaultInjector::Fail(zumo::FaultOp::OpenWrite, P("project/FILES"));
        zumo::MessageBoxInterceptor boxes;
        zumo::CommonDialogInterceptor files;
        // Pressing the browse button in the script opens a file chooser, which takes this path as
        // its answer. It has to be registered before the command is sent.
        files.AnswerPath(P("project/docs/guide.htm"));
        zumo::DialogInterceptor dialogs;
        dialogs.Script(IDD_TEXTVIEWER_LINK).Press(IDC_TEXTVIEWER_BROWSE).Press(IDOK);
        Insert(ID_INSERT_TEXTVIEWER_LINK);
        // The fault is cleared right after the command and ahead of the assertions, so a check
        // that leaves the test early cannot carry it into later tests.
        zumo::FaultInjector::Clear();
        ExpectAllOk(dialogs);
        if (copyFails) {
            // The copy's own message, and no button that would start nothing.
            EXPECT_EQ(boxes.Count(), 1);
            EXPECT_EQ(m_objects->GetObjectCount(), 0);
            EXPECT_FALSE(State().IsModified());
            continue;
        }
        EXPECT_EQ(boxes.Count(), 0);
        const CString record = OnlyButtonRecord();
        ASSERT_FALSE(record.IsEmpty());
        EXPECT_EQ(Key(record, "FUNC"), CString(u"STARTEXE"));
        // The script sets no button text, so this is the caption that the dialog worked out by
        // itself after guide.htm was chosen.
        EXPECT_EQ(Key(record, "LINKTEXT"), CString(u"Guide"));
        EXPECT_EQ(zumo::path::ToSlashes(Key(record, "EXE_FILE")), CString(u"%CURRENTDIR%/FILES/Cobrin.exe"));
        // A find position of 0 means that the parameters begin with the quoted document path; more
        // may follow it. ToSlashes makes the check independent of the separator in use.
        EXPECT_EQ(zumo::path::ToSlashes(Key(record, "PARAM_FILE")).Find(CString(u"\"%CURRENTDIR%/docs/guide.htm\"")), 0)
            << Key(record, "PARAM_FILE").toStdString();
        EXPECT_EQ(Text(Buttons(*m_objects).front()->m_rect), Text(CRect(0, 0, 120, 30)));
        EXPECT_TRUE(Buttons(*m_objects).front()->m_bSelected);
        EXPECT_TRUE(State().IsModified());
    }
}

TEST_F(CVelmoraViewInsertTest, APopupMenuButtonCarriesTheLinesOfItsDialog)
{
    zumo::MessageBoxInterceptor boxes;
    zumo::DialogInterceptor dialogs;
    // Pressing Add opens the button sheet while the popup dialog is still open, and the popup's OK
    // is pressed only after that sheet has closed. Both scripts must therefore be queued before
    // the command.
    dialogs.Script(CPopupDlg::IDD).Set(CPopupDlg::kButtonText, CString(u"More")).Press(CPopupDlg::kAdd).Press(IDOK);
    // In this sheet the link page is at tab index 1, while the sheet of the plain insert command
    // has it at index 2.
    dialogs.Script(CButPage_Text::IDD)
        .Set(CButPage_Text::kText, CString(u"Leave"))
        .Select(AFX_IDC_TAB_CONTROL, 1)
        .Select(CButPage_Link::kFunction, LINK_EXIT)
        .Press(IDOK);
    Insert(ID_INSERT_POPUPMENU);
    ExpectAllOk(dialogs);
    const CString record = OnlyButtonRecord();
    ASSERT_FALSE(record.IsEmpty());
    EXPECT_EQ(Key(record, "LINKTEXT"), CString(u"More"));
    EXPECT_EQ(Key(record, "FUNC"), CString(u"POPUPMENU"));
    EXPECT_EQ(Key(record, "OPTION"), CString(u"POPUPMENU"));
    CUIButton* button = Buttons(*m_objects).front();
    ASSERT_NE(button->GetPopupMenu(), nullptr);
    // The menu lines are read from the popup menu attached to the button, so the pointer is
    // asserted first.
    EXPECT_GE(button->GetPopupMenu()->GetItemsText().Find(CString(u"Leave")), 0);
    EXPECT_EQ(Text(button->m_rect), Text(CRect(0, 0, 120, 30)));
    EXPECT_TRUE(State().IsModified());
}

TEST_F(CVelmoraViewInsertTest, AListBoxStandsAtTheInsertPointWithItsButtonBelow)
{
    zumo::MessageBoxInterceptor boxes;
    Touch("project/Docs/a.pdf", "%PDF");
    zumo::CommonDialogInterceptor files;
    // The list is filled from a folder, so the chooser's answer is the folder itself and not the
    // file in it.
    files.AnswerPath(P("project/Docs"));
    zumo::DialogInterceptor dialogs;
    dialogs.Script(CListBoxDlg::IDD).Press(CListBoxDlg::kBrowseFolder).Press(IDOK);
    Insert(ID_INSERT_LISTBOX);
    ExpectAllOk(dialogs);
    const CString record = OnlyButtonRecord();
    ASSERT_FALSE(record.IsEmpty());
    CUIButton* button = Buttons(*m_objects).front();
    ASSERT_NE(button->GetListbox(), nullptr);
    // The box takes 200 by 100 from the origin. The button begins 10 below it, at 110, and is 30
    // high, which gives 140; its width follows the box, 200 rather than the usual 120.
    EXPECT_EQ(Text(button->GetListbox()->m_rect), Text(CRect(0, 0, 200, 100)));
    EXPECT_EQ(Text(button->m_rect), Text(CRect(0, 110, 200, 140)));
    EXPECT_EQ(Key(record, "OPTION"), CString(u"LISTBOX"));
    EXPECT_EQ(Key(record, "LINKTEXT"), CString(u"Open file."));
    EXPECT_EQ(Key(record, "TOOLTIP"), CString(u"Open file."));
    EXPECT_EQ(Key(record, "FUNC"), CString(u"OPENDOC"));
    // The link holds a placeholder instead of a file, because one button serves whichever entry of
    // the list is chosen.
    EXPECT_EQ(Key(record, "DOC_FILE"), CString(u"%LISTBOX%"));
    // The full record has to carry the list box's data along with the button's, or the list would
    // be lost wherever the button is rebuilt from this text.
    const CString full = CVelmoraView::FullRecord(button);
    EXPECT_GE(full.Find(CString(u"LISTBOX=")), 0);
    EXPECT_GE(full.Find(CString(u"pdf")), 0) << full.toStdString();
    EXPECT_TRUE(State().IsModified());
}

TEST_F(CVelmoraViewInsertTest, AnImageViewerButtonNamesThePictureFromTheProjectRoot)
{
    zumo::MessageBoxInterceptor boxes;
    QDir().mkpath(Q("project/pictures"));
    ASSERT_TRUE(zumo::test::Canvas(40, 40, qRgb(200, 0, 0)).save(Q("project/pictures/logo.jpg")));
    zumo::CommonDialogInterceptor files;
    files.AnswerPath(P("project/pictures/logo.jpg"));
    zumo::DialogInterceptor dialogs;
    // Three dialogs are nested here: browsing opens the image dialog scripted below, and browsing
    // in that one opens the file chooser answered above. They close in the reverse order, after
    // which the text is set and OK pressed.
    dialogs.Script(IDD_IMAGEVIEWER_LINK)
        .Press(IDC_IMAGEVIEWER_BROWSE)
        .Set(IDC_IMAGEVIEWER_BUTTONTEXT, CString(u"Logo"))
        .Press(IDOK);
    dialogs.Script(CImageOpen::IDD).Press(CImageOpen::kBrowse).Press(IDOK);
    Insert(ID_INSERT_IMAGEVIEWER);
    ExpectAllOk(dialogs);
    const CString record = OnlyButtonRecord();
    ASSERT_FALSE(record.IsEmpty());
    EXPECT_EQ(Key(record, "FUNC"), CString(u"IMAGE_VIEWER"));
    EXPECT_EQ(Key(record, "LINKTEXT"), CString(u"Logo"));
    EXPECT_EQ(Key(record, "DOC_FILE"), CString(u"%CURRENTDIR%\\pictures\\logo.jpg"));
    // The presence of the size setting is checked but not its value, so a different default in the
    // dialog would not break this test.
    EXPECT_GE(Key(record, "PARAM_FILE").Find(CString(u"SIZETYPE=")), 0) << Key(record, "PARAM_FILE").toStdString();
    EXPECT_TRUE(Buttons(*m_objects).front()->m_bSelected);
    EXPECT_TRUE(State().IsModified());
}

TEST_F(CVelmoraViewInsertTest, AMediaButtonStartsThePlayerCopiedIntoTheProjectOrNothingIsMade)
{
    // The player starts outside the project, so the program must be copied in before a button can
    // refer to it from the project root.
    Touch("players/MPlayerC.exe", "player");
    Touch("project/media/film.mp4", "film");
    CString settings;
    AddRecordString(settings, CString(u"MPLAYERC"), P("players/MPlayerC.exe"));
    AddRecordInt(settings, CString(u"MPLAYERTYPE"), 1);
    // The dialog takes its player from the project's settings, so they must be stored before the
    // command; the script then has to supply only the media file.
    State().m_project.SetMediaPlayer(settings);
    for (const bool copyFails : {true, false}) {
        SCOPED_TRACE(copyFails ? "copy fails" : "copied");
        // The fault is set on the folder that receives the player, so the dialog itself still ends
        // with OK and the failure comes afterwards, during the copy.
        if (copyFails)
            zumo::FaultInjector::Fail(zumo::FaultOp::OpenWrite, P("project/MPlayerC"));
        zumo::MessageBoxInterceptor boxes;
        zumo::DialogInterceptor dialogs;
        dialogs.Script(IDD_MEDIAPLAYER).Set(IDC_MEDIAPLAYER_FILE, P("project/media/film.mp4")).Press(IDOK);
        Insert(ID_INSERT_MEDIA);
        zumo::FaultInjector::Clear();
        ExpectAllOk(dialogs);
        // The dialog's settings go back into the project either way.
        EXPECT_GE(State().m_project.m_strMediaPlayer.Find(CString(u"MPLAYERSCREENTYPE")), 0);
        if (copyFails) {
            ASSERT_EQ(boxes.Count(), 1);
            EXPECT_EQ(boxes.Last().text, CString(u"The player software could not be copied to the project. \n Please "
                                                 u"repeat the process and check the player configuration."));
            EXPECT_EQ(m_objects->GetObjectCount(), 0);
            continue;
        }
        EXPECT_EQ(boxes.Count(), 0);
        const CString record = OnlyButtonRecord();
        ASSERT_FALSE(record.IsEmpty());
        EXPECT_EQ(Key(record, "FUNC"), CString(u"STARTEXE"));
        EXPECT_EQ(Key(record, "OPTION"), CString(u"MEDIAPLAYER"));
        // The prefix is 13 characters long: 12 for %CURRENTDIR% and one for the backslash.
        // Checking it alone shows that the link starts from the project root and leaves the rest
        // of the path open.
        EXPECT_EQ(Key(record, "EXE_FILE").Left(13), CString(u"%CURRENTDIR%\\"))
            << Key(record, "EXE_FILE").toStdString();
        // The media file comes first, in angle brackets and followed by a space, which separates
        // it from the player options after it.
        EXPECT_EQ(Key(record, "PARAM_FILE").Find(CString(u"<%CURRENTDIR%\\media\\film.mp4> ")), 0)
            << Key(record, "PARAM_FILE").toStdString();
        // The spelling of the copied program's name may differ in case, which matters on file
        // systems that tell the two apart, so either form is accepted.
        EXPECT_TRUE(QFile::exists(Q("project/MPlayerC/mplayerc.exe")) ||
                    QFile::exists(Q("project/MPlayerC/MPlayerC.exe")));
        EXPECT_TRUE(Buttons(*m_objects).front()->m_bSelected);
        EXPECT_TRUE(State().IsModified());
    }
}

TEST_F(CVelmoraViewInsertTest, AFileCopyButtonRunsTheCopyToolOfTheProjectOrNothingIsMade)
{
    QDir().mkpath(Q("project/Setup/Tools"));
    Touch("program/Cobrin.exe", "viewer");
    State().m_strProgramFolder = P("program");
    struct Case {
        const char* name;
        bool toolPresent;
    } const cases[] = {{"no copy tool", false}, {"copy tool", true}};
    // The pass without the tool has to come first, since the second one creates the file and
    // nothing removes it. It also leaves the page empty for the single button expected later.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.toolPresent)
            Touch("program/Jostal.exe", "copy tool");
        zumo::MessageBoxInterceptor boxes;
        zumo::CommonDialogInterceptor files;
        files.AnswerPath(P("project/Setup/Tools"));
        zumo::DialogInterceptor dialogs;
        dialogs.Script(IDD_COPYAPP)
            .Press(IDC_COPYAPP_SOURCE_BROWSE)
            .Set(IDC_COPYAPP_BUTTONTEXT, CString(u"Install"))
            .Press(IDOK);
        Insert(ID_INSERT_COPYAPP);
        ExpectAllOk(dialogs);
        if (!c.toolPresent) {
            // The dialog has already ended with OK at this point; the missing tool is noticed only
            // when it is to be copied. The user gets one message, and neither a button nor the
            // modified flag remains.
            ASSERT_EQ(boxes.Count(), 1);
            EXPECT_EQ(boxes.Last().text, CString(u"The copy app could not be copied to the project. \n Please repeat "
                                                 u"the process and repeat the configuration."));
            EXPECT_EQ(m_objects->GetObjectCount(), 0);
            EXPECT_FALSE(State().IsModified());
            continue;
        }
        EXPECT_EQ(boxes.Count(), 0);
        const CString record = OnlyButtonRecord();
        ASSERT_FALSE(record.IsEmpty());
        EXPECT_EQ(Key(record, "FUNC"), CString(u"STARTEXE"));
        EXPECT_EQ(Key(record, "OPTION"), CString(u"COPYAPP"));
        EXPECT_EQ(Key(record, "LINKTEXT"), CString(u"Install"));
        // The tool is placed in Setup, the parent of the chosen source folder Setup\Tools, so it
        // is not itself among the files to be copied. Both paths start from the project root.
        EXPECT_EQ(Key(record, "EXE_FILE"), CString(u"%CURRENTDIR%\\Setup\\Jostal.exe"));
        EXPECT_EQ(Key(record, "PARAM_FILE").Find(CString(u"/SRC=\"%CURRENTDIR%\\Setup\\Tools\"")), 0)
            << Key(record, "PARAM_FILE").toStdString();
        EXPECT_TRUE(QFile::exists(Q("project/Setup/Jostal.exe")));
        EXPECT_TRUE(Buttons(*m_objects).front()->m_bSelected);
        EXPECT_TRUE(State().IsModified());
    }
}

TEST_F(CVelmoraViewInsertTest, AnArchiveButtonUnpacksTheChosenArchiveOfTheProject)
{
    zumo::MessageBoxInterceptor boxes;
    ASSERT_TRUE(archive_test::MakeArchive(Q("src"), {"a.txt"}, Q("project/data/set.zumoar")));
    zumo::CommonDialogInterceptor files;
    files.AnswerPath(P("project/data/set.zumoar"));
    zumo::DialogInterceptor dialogs;
    dialogs.Script(IDD_ARCHIVE_APP).Press(IDC_ARCHIVE_BROWSE).Set(IDC_BUTTON_TEXT, CString(u"Unpack")).Press(IDOK);
    Insert(ID_INSERT_ARCHIVE_LINK);
    ExpectAllOk(dialogs);
    const CString record = OnlyButtonRecord();
    ASSERT_FALSE(record.IsEmpty());
    // This button handles the archive as a whole, so DOC_FILE is the plain project path, without
    // the angle brackets and the entry part that a link to a single file in an archive has.
    EXPECT_EQ(Key(record, "FUNC"), CString(u"UNPACK"));
    EXPECT_EQ(Key(record, "LINKTEXT"), CString(u"Unpack"));
    EXPECT_EQ(Key(record, "DOC_FILE"), CString(u"%CURRENTDIR%\\data\\set.zumoar"));
    EXPECT_EQ(Text(Buttons(*m_objects).front()->m_rect), Text(CRect(0, 0, 120, 30)));
    EXPECT_TRUE(Buttons(*m_objects).front()->m_bSelected);
    EXPECT_TRUE(State().IsModified());
}

TEST_F(CVelmoraViewInsertTest, ASlideshowButtonPlaysTheShowTheWizardMadeInTheProject)
{
    // The registry is redirected into the test's own folder until the end of this scope, so the
    // values written below reach no later test. It has to happen before the first profile or
    // registry write.
    zumo::test::ScopedEnv registry("ZUMO_REGISTRY_DIR", Q("registry"));
    QDir().mkpath(Q("registry"));
    // The new store must keep the instructions switched off too: the page window's first showing may
    // post their command late, while this case waits for its own dialogs.
    m_app->WriteProfileInt(CString(u"SETTINGS"), CString(u"INSTRUCTIONS_DI"), 1);
    zumo::launch::ScopedLaunchRecorder launches;
    zumo::MessageBoxInterceptor boxes;
    zumo::DialogInterceptor dialogs;

    // Without the slideshow programs the wizard does not run.
    dialogs.Script(IDD_FENNICK_MISSING).Press(IDCANCEL);
    Insert(ID_INSERT_SLIDESHOW);
    // The assertion comes before Last() is read, because there is no last dialog when none was
    // opened. It also fixes the starting count for the wizard's check further down.
    ASSERT_EQ(dialogs.Count(), 1);
    EXPECT_EQ(dialogs.Last().dialogId, IDD_FENNICK_MISSING);
    EXPECT_EQ(m_objects->GetObjectCount(), 0);
    EXPECT_FALSE(State().IsModified());

    // The programs are found through registry values that hold their paths, so the files and the
    // values are both set up before the second attempt.
    Touch("tandrel/Fennick.exe", "player");
    Touch("tandrel/Tandrel.exe", "editor");
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, CString(u"Software\\ZU-MO\\Tandrel V4\\Settings"), &key),
              ERROR_SUCCESS);
    RegSetValueExW(key, CString(u"VERSION"), CString(u"420"));
    RegSetValueExW(key, CString(u"FN_APP_PATHNAME"), P("tandrel/Fennick.exe"));
    RegSetValueExW(key, CString(u"TD_APP_PATHNAME"), P("tandrel/Tandrel.exe"));
    RegCloseKey(key);
    Touch("project/Show/picture.jpg", "picture");
    // The show file is written in advance because no real editor runs in the test. The button's
    // parameter is later expected to name exactly this file.
    Touch("project/Show/Show.ini", "the show the editor wrote");
    zumo::CommonDialogInterceptor files;
    files.AnswerPath(P("project/Show"));
    // The wizard is scripted under its first page, and the following presses work on whichever
    // page is then in front. The order is therefore binding: a control can be reached only after
    // the right number of Next presses.
    dialogs.Script(CFNSL_Folder::IDD)
        .Press(1201)
        .Press(ID_WIZNEXT)
        .Press(ID_WIZNEXT)
        .Set(1135, CString(u"Holiday"))
        .Press(ID_WIZNEXT)
        .Press(1134)
        .Press(1137)
        .Press(ID_WIZFINISH);
    Insert(ID_INSERT_SLIDESHOW);
    // One interceptor serves both attempts, so two means the dialog about the missing programs
    // plus the wizard.
    ASSERT_EQ(dialogs.Count(), 2);
    EXPECT_EQ(dialogs.Last().result, ID_WIZFINISH) << dialogs.Last().error.toStdString();
    const CString record = OnlyButtonRecord();
    ASSERT_FALSE(record.IsEmpty());
    EXPECT_EQ(Key(record, "FUNC"), CString(u"STARTEXE"));
    EXPECT_EQ(Key(record, "LINKTEXT"), CString(u"Holiday"));
    // The player is expected beside the show in the project rather than in its original folder, so
    // the button keeps working when the project is moved.
    EXPECT_EQ(zumo::path::ToSlashes(Key(record, "EXE_FILE")), CString(u"%CURRENTDIR%/Show/Fennick.exe"));
    EXPECT_EQ(zumo::path::ToSlashes(Key(record, "PARAM_FILE")), CString(u"%CURRENTDIR%/Show/Show.ini"));
    EXPECT_TRUE(QFile::exists(Q("project/Show/Fennick.exe")));
    EXPECT_EQ(Text(Buttons(*m_objects).front()->m_rect), Text(CRect(0, 0, 120, 30)));
    // Unlike the other link buttons checked for it here, the slideshow button is not left selected
    // after the insert.
    EXPECT_FALSE(Buttons(*m_objects).front()->m_bSelected);
    EXPECT_TRUE(State().IsModified());
}

} // namespace

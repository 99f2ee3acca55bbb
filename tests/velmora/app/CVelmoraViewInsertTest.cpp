// The page editor's ways of making objects: the insert commands, palette drops and files dropped
// from the file manager.
#include "PageEditorFixture.h"

#include "../deploy/ArchiveTestSupport.h"

#include "velmora/deploy/CDorrikDlg.h"
#include "velmora/dialogs/CButPage_Link.h"
#include "velmora/dialogs/CButPage_Text.h"
#include "velmora/dialogs/CEmailDlg.h"
#include "velmora/dialogs/CGroupBoxDlg.h"
#include "velmora/dialogs/CImageUsingDlg.h"
#include "velmora/dialogs/CSoundUsingDlg.h"
#include "velmora/dialogs/CStaticPropDlg.h"
#include "velmora/model/CUIGroupBox.h"
#include "velmora/model/CUIImage.h"
#include "velmora/model/CUIStatic.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/CPropertySheet.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/DragDropInterceptor.h"

#include <QImage>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace {

using zumo::test::Text;

class CVelmoraViewInsertTest : public zumo::test::PageEditorFixture {
protected:
    void SetUp() override
    {
        PageEditorFixture::SetUp();
        m_view = Open("START.MENU");
        ASSERT_NE(m_view, nullptr);
        m_objects = m_view->GetObjManager();
        m_objects->DeleteAllObjects();
        State().SetModified(false);
    }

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
        CString record;
        const std::vector<CUIButton*> buttons = Buttons(*m_objects);
        EXPECT_EQ(buttons.size(), 1u);
        if (buttons.size() == 1)
            buttons.front()->WriteRecord(record);
        return record;
    }

    static CString Key(const CString& record, const char* key)
    {
        return GetRecordString(record, CString(key), CString());
    }

    CVelmoraView* m_view = nullptr;
    CObjManager* m_objects = nullptr;
};

TEST_F(CVelmoraViewInsertTest, ADroppedFileMakesALinkButtonAndDroppedOntoAButtonReLinksIt)
{
    Touch("outside/readme.txt", "read me");
    Touch("outside/notes.txt", "notes");
    Touch("outside/other.txt", "other");
    DropFiles({P("outside/readme.txt")}, CPoint(50, 60));
    std::vector<CUIButton*> buttons = Buttons(*m_objects);
    ASSERT_EQ(buttons.size(), 1u);
    CUIButton& button = *buttons.front();
    EXPECT_EQ(button.m_strText, CString(u"readme"));
    EXPECT_EQ(button.m_Link.m_strTooltip, CString(u"Open file."));
    EXPECT_EQ(button.m_Link.GetFunction(), LINK_STARTEXE);
    EXPECT_GE(button.m_Link.m_strParamFile.Find(CString(u"readme.txt")), 0);
    EXPECT_EQ(Text(button.m_rect), Text(CRect(50, 60, 170, 90)));
    EXPECT_TRUE(State().IsModified());

    // Onto the button: the same button takes the new link.
    DropFiles({P("outside/notes.txt")}, CPoint(60, 70));
    buttons = Buttons(*m_objects);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons.front()->m_strText, CString(u"notes"));
    EXPECT_GE(buttons.front()->m_Link.m_strParamFile.Find(CString(u"notes.txt")), 0);

    // Three files on free space: one button, for the first.
    DropFiles({P("outside/other.txt"), P("outside/readme.txt"), P("outside/notes.txt")}, CPoint(300, 200));
    buttons = Buttons(*m_objects);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons.back()->m_strText, CString(u"other"));
}

TEST_F(CVelmoraViewInsertTest, ADroppedPathOverTheLimitIsReportedAndAMissingFileIgnored)
{
    zumo::MessageBoxInterceptor boxes;
    EXPECT_FALSE(m_view->KeepDroppedFile(CString(u"/") + CString(u'a', 300), CPoint(5, 5)));
    EXPECT_EQ(boxes.Count(), 1);
    EXPECT_TRUE(m_view->KeepDroppedFile(P("missing.txt"), CPoint(5, 5)));
    m_view->OnPageDrop();
    EXPECT_EQ(m_objects->GetObjectCount(), 0);
    EXPECT_FALSE(State().IsModified());
}

TEST_F(CVelmoraViewInsertTest, StaticTextsAndGroupBoxesTakeTheirFixedHeights)
{
    zumo::DialogInterceptor dialogs;
    dialogs.Script(IDD_STATIC_PROPERTIES).Set(IDC_STATIC_TEXT, CString(u"Hello")).Press(IDOK);
    dialogs.Script(IDD_GROUPBOX_PROPERTIES).Press(IDOK);
    m_view->SendMessage(WM_COMMAND, ID_MENU_INSERT_FIRST + 1); // "Insert static text..."
    m_view->SendMessage(WM_COMMAND, ID_INSERT_GROUPBOX);
    ASSERT_EQ(Objects<CUIStatic>().size(), 1u) << dialogs.Calls().front().error.toStdString();
    EXPECT_EQ(Text(Objects<CUIStatic>().front()->m_rect), Text(CRect(0, 0, 120, 20)));
    ASSERT_EQ(Objects<CUIGroupBox>().size(), 1u);
    EXPECT_EQ(Objects<CUIGroupBox>().front()->m_rectBox.Height(), 100);

    // A palette drop: the drag frame's width, the static text's height.
    dialogs.Script(IDD_STATIC_PROPERTIES).Set(IDC_STATIC_TEXT, CString(u"Dropped")).Press(IDOK);
    QMimeData palette;
    palette.setText(QStringLiteral("Static;CommandID=319"));
    zumo::DeliverDrop(m_view, &palette, CPoint(200, 150), DROPEFFECT_MOVE);
    ASSERT_EQ(Objects<CUIStatic>().size(), 2u);
    EXPECT_EQ(Objects<CUIStatic>().back()->m_rect.Height(), 20);
    EXPECT_EQ(Objects<CUIStatic>().back()->m_rect.Width(), 120);

    // Cancelling the group box still marks the project changed.
    State().SetModified(false);
    dialogs.Script(IDD_GROUPBOX_PROPERTIES).Press(IDCANCEL);
    m_view->SendMessage(WM_COMMAND, ID_INSERT_GROUPBOX);
    EXPECT_EQ(Objects<CUIGroupBox>().size(), 1u);
    EXPECT_TRUE(State().IsModified());
}

TEST_F(CVelmoraViewInsertTest, AKindAtItsLimitOpensNoDialog)
{
    CString record;
    CUIButton().WriteRecord(record);
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(m_objects->CreateButton(record));
    zumo::MessageBoxInterceptor boxes;
    zumo::DialogInterceptor dialogs;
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
    last.WriteRecord(look);
    SetRecordString(look, CString(u"OPTION"), CString(u"URLLINK"));
    SetRecordString(look, CString(u"LINKTEXT"), CString(u"Old"));
    SetRecordString(look, CString(u"DOC_FILE"), CString(u"old.htm"));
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
    EXPECT_EQ(GetRecordColor(made, CString(u"TEXTCOLOR"), 0), RGB(1, 2, 3));
    EXPECT_EQ(GetRecordString(made, CString(u"OPTION"), CString(u"-")), CString());
    EXPECT_EQ(GetRecordString(made, CString(u"DOC_FILE"), CString()), CString(u"a@b.example"));
    EXPECT_EQ(GetRecordString(made, CString(u"FUNC"), CString()), CString(u"EMAIL"));
    EXPECT_TRUE(Buttons(*m_objects).front()->m_bSelected);
}

TEST_F(CVelmoraViewInsertTest, AButtonMadeInTheSheetBecomesTheTemplateOfTheNextOne)
{
    zumo::MessageBoxInterceptor boxes;
    zumo::DialogInterceptor dialogs;
    dialogs.Script(CButPage_Text::IDD)
        .Set(CButPage_Text::kText, CString(u"Start"))
        .Select(AFX_IDC_TAB_CONTROL, 2)
        .Select(CButPage_Link::kFunction, LINK_EXIT)
        .Press(IDOK);
    m_view->SendMessage(WM_COMMAND, ID_MENU_INSERT_FIRST); // "Insert button..."
    for (const auto& box : boxes.Calls())
        ADD_FAILURE() << box.text.toStdString();
    ASSERT_EQ(Buttons(*m_objects).size(), 1u) << dialogs.Last().error.toStdString();
    EXPECT_EQ(Buttons(*m_objects).front()->m_strText, CString(u"Start"));
    EXPECT_EQ(Text(Buttons(*m_objects).front()->m_rect), Text(CRect(0, 0, 120, 30)));
    EXPECT_FALSE(State().m_strLastButtonRecord.IsEmpty());
    EXPECT_EQ(State().m_strLastButtonRecord, m_objects->m_strLastButtonRecord);
    EXPECT_TRUE(State().IsModified());
}

TEST_F(CVelmoraViewInsertTest, ADroppedArchiveLinksTheChosenEntryWithTheRootAsCurrentDir)
{
    ASSERT_TRUE(archive_test::MakeArchive(Q("src"), {"a.txt", "docs/b.txt"}, Q("project/data/pack.zumoar")));
    zumo::DialogInterceptor dialogs;

    dialogs.Script(IDD_DORRIK).Press(IDCANCEL);
    DropFiles({P("project/data/pack.zumoar")}, CPoint(40, 50));
    EXPECT_EQ(m_objects->GetObjectCount(), 0);
    EXPECT_FALSE(State().IsModified());

    dialogs.Script(IDD_DORRIK).Select(IDC_DORRIK_ENTRIES, 1).Press(IDOK);
    DropFiles({P("project/data/pack.zumoar")}, CPoint(40, 50));
    ASSERT_EQ(dialogs.Calls().size(), 2u);
    const CString record = OnlyButtonRecord();
    const CString target = Key(record, "DOC_FILE") + "|" + Key(record, "EXE_FILE") + "|" + Key(record, "PARAM_FILE");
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

    dialogs.Script(IDD_SOUND_USING)
        .Set(IDC_SOUND_BACKGROUND, CString(u"1"))
        .Set(IDC_SOUND_REPEAT, CString(u"1"))
        .Press(IDOK);
    DropFiles({P("outside/bell.wav")}, CPoint(30, 30));
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_EQ(dialogs.Last().error, CString()) << dialogs.Last().error.toStdString();
    EXPECT_EQ(m_objects->GetObjectCount(), 0);
    EXPECT_TRUE(StartPage().m_bBgSound);
    EXPECT_TRUE(StartPage().m_bBgSoundRepeat);
    EXPECT_EQ(StartPage().m_strBgSoundFile, CString(u"%CURRENTDIR%\\RESOURCE\\bell.wav"));
    EXPECT_TRUE(QFile::exists(Q("project/RESOURCE/bell.wav")));
    EXPECT_TRUE(State().IsModified());

    dialogs.Script(IDD_SOUND_USING).Set(IDC_SOUND_BUTTON, CString(u"1")).Press(IDOK);
    DropFiles({P("outside/bell.wav")}, CPoint(30, 30));
    const CString record = OnlyButtonRecord();
    EXPECT_EQ(Key(record, "TEXT"), CString(u"bell"));
    EXPECT_EQ(Key(record, "TOOLTIP"), CString(u"Open file."));
}

TEST_F(CVelmoraViewInsertTest, ADroppedPictureFollowsTheChoiceOfItsDialog)
{
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(Qt::red);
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
    EXPECT_EQ(Text(Objects<CUIImage>().front()->m_rect), Text(CRect(100, 80, 140, 120)));
    EXPECT_GE(Key(record, "IMAGEFILE").Find(CString(u"logo.bmp")), 0);
    EXPECT_TRUE(QFile::exists(Q("project/RESOURCE/logo.bmp")));
    EXPECT_EQ(State().m_strLastImageRecord, m_objects->m_strLastImageRecord);
    EXPECT_TRUE(State().IsModified());

    // Image viewer: a button on free space; a picture inside the project is named from its root.
    dialogs.Script(CImageUsingDlg::IDD).Set(CImageUsingDlg::kChoiceIds[0], CString(u"1")).Press(IDOK);
    ASSERT_TRUE(picture.save(Q("project/pictures/logo.bmp")));
    DropFiles({P("project/pictures/logo.bmp")}, CPoint(300, 300));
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
    EXPECT_EQ(m_objects->GetObjectCount(), 2);
}

} // namespace

// A single-document program whose view is a form: values typed into controls reach the document through
// data exchange, the form's buttons take their handlers or the view's route, and the frame takes the
// form's size.
#include "PlainFrame.h"
#include "support/DialogGeometry.h"

#include "platform/ui/CButton.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CFormView.h"
#include "platform/ui/CSingleDocTemplate.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/StringTable.h"

#include "support/TempFolderFixture.h"
#include "support/TestSupport.h"

#include <QImage>
#include <QMainWindow>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

constexpr UINT kResource = 7300;
constexpr UINT kForm = 7301;
constexpr int kFolder = 1000;
constexpr int kNewer = 1001;
constexpr int kApply = 1002;
constexpr int kCheck = 1003;
constexpr UINT kStartCommand = 310;

// Registers one form under a single id in two languages. Both descriptions use the same control
// ids and differ just in their texts, so the code addresses controls by id whichever language is
// set.
void RegisterForm()
{
    using zumo::ControlKind;
    const auto form = [](WORD language, const char* label, const char* newer, const char* apply, const char* check) {
        zumo::DialogTemplate description;
        description.id = kForm;
        description.language = language;
        zumo::DialogItem folder = MakeDialogItem(ControlKind::Edit, kFolder, "");
        folder.style = WS_BORDER;
        folder.label = CString(label);
        folder.width = 160;
        description.items = {folder, MakeDialogItem(ControlKind::CheckBox, kNewer, newer)};
        description.buttons = {MakeDialogItem(ControlKind::PushButton, kApply, apply),
                               MakeDialogItem(ControlKind::PushButton, kCheck, check)};
        return description;
    };
    zumo::DialogTemplate::Register(
        form(LANG_ENGLISH, "Destination Folder:", "Copy only newer files", "Apply", "Check"));
    zumo::DialogTemplate::Register(
        form(LANG_GERMAN, "Ziel-Ordner:", "Nur neuere Dateien kopieren", "Übernehmen", "Prüfen"));
}

class JobDoc : public CDocument {
    DECLARE_DYNCREATE(JobDoc)
public:
    JobDoc()
    {
        // The id of the Check button doubles as a command id. JobForm has no handler for it, so a
        // click travels on from the view to the document and is counted here.
        AddCommandHandler(static_cast<UINT>(kCheck), [this] { ++checks; });
    }
    CString folder;
    int newer = 0;
    int checks = 0;
};
IMPLEMENT_DYNCREATE(JobDoc, CDocument)

class JobForm : public CFormView {
    DECLARE_DYNCREATE(JobForm)
public:
    JobForm() : CFormView(kForm)
    {
        // The controls are read into the members first. If that exchange fails, the handler
        // returns before touching the document, which then keeps its earlier values.
        MapCommand(kApply, BN_CLICKED, [this] {
            if (!UpdateData(TRUE))
                return;
            auto* doc = static_cast<JobDoc*>(GetDocument());
            doc->folder = m_folder;
            doc->newer = m_newer;
        });
        AddCommandHandler(kStartCommand, [this] { ++starts; });
    }

    // The base call comes first because it fills the controls from the members. The frame is then
    // laid out so that the fit starts from the view's current size and not from a stale one.
    void OnInitialUpdate() override
    {
        CFormView::OnInitialUpdate();
        GetParentFrame()->RecalcLayout();
        ResizeParentToFit();
        PostMessage(WM_COMMAND, kStartCommand, 0);
    }

    // A non-empty default lets a test tell a control filled by the initial update from an edit
    // field that is still blank.
    CString m_folder{u"/media/stick"};
    int m_newer = BST_UNCHECKED;
    int starts = 0;

protected:
    // Serves both directions: the initial update copies the members into the controls, and
    // UpdateData(TRUE) copies the controls back. A new control needs its line here, or its value
    // stays in the window.
    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Text(dx, kFolder, m_folder);
        DDX_Check(dx, kNewer, m_newer);
    }
};
IMPLEMENT_DYNCREATE(JobForm, CFormView)

class FormViewTest : public zumo::test::TempFolderFixture {
protected:
    void SetUp() override
    {
        TempFolderFixture::SetUp();
        RegisterForm();
        // Seven fields separated by line breaks, in the order a document template reads them:
        // window title, document name, name for new files, filter name, filter extension, type id
        // and type name. The second, fourth and fifth are empty, so this document type has no file
        // filter.
        zumo::StringTable::Add(LANG_ENGLISH, {{kResource, "Jostal\n\nJostal\n\n\nJostal.Document\nJostal.Document"}});
        m_app = std::make_unique<CWinApp>(u"FormTest");
        // The application takes over the template with AddDocTemplate. m_template is a borrowed
        // pointer and must not be deleted by the fixture.
        m_template =
            new CSingleDocTemplate(kResource, RUNTIME_CLASS(JobDoc), RUNTIME_CLASS(PlainFrame), RUNTIME_CLASS(JobForm));
        m_app->AddDocTemplate(m_template);
    }
    // The window goes before the application through which it is reached; the pointer is null when
    // a test failed before opening a form. Resetting the language keeps a German case from
    // changing the texts of later tests.
    void TearDown() override
    {
        if (m_app->m_pMainWnd)
            m_app->m_pMainWnd->DestroyWindow();
        m_app.reset();
        zumo::SetResourceLanguage(LANG_NEUTRAL);
        TempFolderFixture::TearDown();
    }

    // A new document in the main frame, its initial update done.
    JobForm* OpenForm()
    {
        // An empty path asks the template for a new document instead of a file. Callers must check
        // for null, which also covers a main window or view of another type.
        if (!m_template->OpenDocumentFile(CString()))
            return nullptr;
        auto* frame = dynamic_cast<CFrameWnd*>(m_app->m_pMainWnd);
        return frame ? dynamic_cast<JobForm*>(frame->GetActiveView()) : nullptr;
    }
    // The assertion leaves just this helper, so after a missing button the calling test goes on
    // and reports its own failures too.
    static void Click(CWnd* form, int id)
    {
        auto* button = dynamic_cast<CButton*>(form->GetDlgItem(id));
        ASSERT_NE(button, nullptr) << id;
        button->Click();
    }

    std::unique_ptr<CWinApp> m_app;
    CSingleDocTemplate* m_template = nullptr;
};

TEST_F(FormViewTest, ValuesSetByIdReachTheDocumentThroughDataExchange)
{
    JobForm* form = OpenForm();
    ASSERT_NE(form, nullptr);
    // The initial update filled the controls from the members.
    EXPECT_EQ(form->GetDlgItemText(kFolder), CString(u"/media/stick"));
    EXPECT_EQ(form->IsDlgButtonChecked(kNewer), static_cast<UINT>(BST_UNCHECKED));

    // These two calls change the controls alone. The document learns of the values when the click
    // below runs the exchange.
    form->SetDlgItemText(kFolder, u"/srv/backup");
    form->CheckDlgButton(kNewer, BST_CHECKED);
    Click(form, kApply);
    auto* doc = static_cast<JobDoc*>(form->GetDocument());
    EXPECT_EQ(doc->folder, CString(u"/srv/backup"));
    EXPECT_EQ(doc->newer, BST_CHECKED);
    // Apply has a handler of its own in the form, so its click ends there and does not reach the
    // document's counter.
    EXPECT_EQ(doc->checks, 0);
}

TEST_F(FormViewTest, AButtonWithoutHandlerAndAPostedCommandTakeTheViewsRoute)
{
    JobForm* form = OpenForm();
    ASSERT_NE(form, nullptr);
    // Posted from the initial update: it runs on the next turn of the loop, not inside it.
    EXPECT_EQ(form->starts, 0);
    EXPECT_TRUE(zumo::test::ProcessEventsUntil([form] { return form->starts == 1; }));

    Click(form, kCheck);
    EXPECT_EQ(static_cast<JobDoc*>(form->GetDocument())->checks, 1);
}

TEST_F(FormViewTest, ResizeParentToFitGivesTheViewTheFormsSize)
{
    JobForm* form = OpenForm();
    ASSERT_NE(form, nullptr);
    auto* frame = dynamic_cast<CFrameWnd*>(m_app->m_pMainWnd);
    QWidget* view = form->GetWidget();
    const QSize formSize(form->GetFormSize().cx, form->GetFormSize().cy);
    // With an empty form size the comparisons below could hold without showing anything.
    ASSERT_FALSE(formSize.isEmpty());
    // The frame starts larger than the form and shrank to it.
    EXPECT_EQ(view->size(), formSize);

    // A frame made larger shrinks back to the form; it cannot be made smaller than the form.
    QMainWindow* window = frame->MainWindow();
    // The parts of the window around the view keep their size, so the view grows by the same 120
    // by 40. That is asserted first, since the fit needs something to shrink.
    window->resize(window->size() + QSize(120, 40));
    frame->RecalcLayout();
    ASSERT_EQ(view->size(), formSize + QSize(120, 40));
    form->ResizeParentToFit(TRUE);
    EXPECT_EQ(view->size(), formSize);
    window->resize(window->size() - QSize(50, 50));
    frame->RecalcLayout();
    EXPECT_EQ(view->size(), formSize);
}

TEST_F(FormViewTest, AFormWithoutDescriptionIsNotCreated)
{
    class MissingForm : public CFormView {
    public:
        MissingForm() : CFormView(7399) {}
    };
    // Opens the normal form first to have a main window that can serve as parent. The failure
    // below then comes from id 7399, for which no description is registered.
    ASSERT_NE(OpenForm(), nullptr);
    auto* form = new MissingForm; // a view deletes itself with its failed window
    EXPECT_FALSE(form->CreateEx(0, CString(), CString(), WS_CHILD, CRect(0, 0, 0, 0), m_app->m_pMainWnd, 0, nullptr));
}

// One language case: the id picks the resources, the name goes into the test name and the
// picture's file name, and the text is the expected check box label.
struct Language {
    WORD id;
    const char* name;
    const char16_t* newer;
};

class FormViewLanguageTest : public FormViewTest, public ::testing::WithParamInterface<Language> {};

TEST_P(FormViewLanguageTest, TheFormIsLaidOutInTheFrameWithoutClippedOrOverlappingControls)
{
    // Must come before the form is opened, because the controls get their texts when they are
    // created.
    zumo::SetResourceLanguage(GetParam().id);
    JobForm* form = OpenForm();
    ASSERT_NE(form, nullptr);
    auto* frame = dynamic_cast<CFrameWnd*>(m_app->m_pMainWnd);
    frame->ShowWindow(SW_SHOW);
    // Lets the pending show and layout events run, so that the geometry check and the picture see
    // the final positions.
    zumo::test::ProcessEvents(0);
    EXPECT_EQ(form->GetDlgItemText(kNewer), CString(GetParam().newer));
    for (const std::string& problem : zumo::test::GeometryProblems(*form))
        ADD_FAILURE() << problem;

    const QImage shot = frame->GetWidget()->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(Q(QStringLiteral("form-%1.png").arg(GetParam().name)), "PNG"));
    zumo::test::KeepScreenshot(shot, QStringLiteral("form-%1").arg(GetParam().name));
}

// The last argument names the cases "english" and "german" in place of the default numbers 0 and
// 1.
INSTANTIATE_TEST_SUITE_P(BothLanguages, FormViewLanguageTest,
                         ::testing::Values(Language{LANG_ENGLISH, "english", u"Copy only newer files"},
                                           Language{LANG_GERMAN, "german", u"Nur neuere Dateien kopieren"}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace

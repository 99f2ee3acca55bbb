// A property sheet of three pages and a wizard of five pages with a branch, in German and English,
// for the sheet tests and their screenshots. Every page notes its calls ("9101:KillActive", ...) in
// the shared log, so tests can check the order of the calls.
//
// Sheet: General (name, count 1 to 10), Size (width; a button that resets the name on General; its
// apply refuses an empty name and shows General), Notes.
// Wizard: Start -> Kind (title, colour or image background) -> Colour (width, clamped to 300..800 on
// Next) or Image (file) -> Done. Start shows Next, Kind and Colour Back and Next, Done Back and Finish;
// Image leaves the buttons as they are. Back goes through the history of the pages entered, as the project
// wizard does: each activation is stored in 100 slots; Back drops the last two and names the page
// before the current one, or gives 0 when only one or none, or all 100, are used.
#pragma once

#include "platform/ui/CPropertySheet.h"

#include <string>
#include <vector>

namespace sheets {

constexpr UINT kGeneralId = 9101;
constexpr UINT kSizeId = 9102;
constexpr UINT kNotesId = 9103;
constexpr UINT kStartId = 9201;
constexpr UINT kKindId = 9202;
constexpr UINT kColourId = 9203;
constexpr UINT kImageId = 9204;
constexpr UINT kDoneId = 9205;

enum : int {
    kName = 1101,    // edit
    kCount = 1102,   // edit, integer 1 to 10
    kWidth = 1103,   // edit, integer
    kReset = 1104,   // push button: the name on General back to "Menu"
    kNotes = 1105,   // multi-line edit
    kWelcome = 1200, // static
    kTitle = 1201,   // edit, at most 20 characters, required on Next
    kColour = 1202,  // radio: colour background (the group's first)
    kImage = 1203,   // radio: image background
    kMenuWidth = 1204,
    kFile = 1205,
};

void RegisterTemplates();

using Log = std::vector<std::string>;

// A page that notes its calls in the log.
class CLoggedPage : public CPropertyPage {
public:
    CLoggedPage(UINT id, Log& log) : CPropertyPage(id), m_log(log) {}

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    BOOL OnApply() override;
    LRESULT OnWizardNext() override;
    LRESULT OnWizardBack() override;

protected:
    BOOL OnInitDialog() override;
    void Note(const char* call);
    // The page's own Next and Back; the base gives 0.
    virtual LRESULT Next() { return 0; }
    virtual LRESULT Back() { return 0; }

    Log& m_log;
};

class CGeneralPage : public CLoggedPage {
public:
    explicit CGeneralPage(Log& log) : CLoggedPage(kGeneralId, log) {}
    CString m_name = "Menu";
    int m_count = 5;

protected:
    void DoDataExchange(CDataExchange* dx) override;
};

class CSizePage : public CLoggedPage {
public:
    CSizePage(Log& log, CGeneralPage& general);
    int m_width = 620;
    BOOL OnApply() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    CGeneralPage& m_general;
};

class CNotesPage : public CLoggedPage {
public:
    explicit CNotesPage(Log& log) : CLoggedPage(kNotesId, log) {}
    CString m_notes;

protected:
    void DoDataExchange(CDataExchange* dx) override;
};

class CTestSheet : public CPropertySheet {
public:
    CTestSheet();
    Log m_log;
    CGeneralPage m_general{m_log};
    CSizePage m_size{m_log, m_general};
    CNotesPage m_notesPage{m_log};
};

class CTestWizard;

// A wizard page whose Back goes through the wizard's history.
class CWizardPage : public CLoggedPage {
public:
    CWizardPage(UINT id, CTestWizard& wizard);

    BOOL OnSetActive() override;

protected:
    LRESULT Back() override;
    CTestWizard& Wizard() const;
    // The buttons the page shows on becoming active; 0 leaves them as they are.
    DWORD m_buttons = 0;
};

class CStartPage : public CWizardPage {
public:
    explicit CStartPage(CTestWizard& wizard);
};

class CKindPage : public CWizardPage {
public:
    explicit CKindPage(CTestWizard& wizard);
    CString m_title;
    int m_kind = 0; // 0 colour, 1 image

protected:
    void DoDataExchange(CDataExchange* dx) override;
    LRESULT Next() override;
};

class CColourPage : public CWizardPage {
public:
    explicit CColourPage(CTestWizard& wizard);
    int m_width = 620;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    LRESULT Next() override;
};

class CImagePage : public CWizardPage {
public:
    explicit CImagePage(CTestWizard& wizard);
    CString m_file;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    LRESULT Next() override;
};

class CDonePage : public CWizardPage {
public:
    explicit CDonePage(CTestWizard& wizard);
};

class CTestWizard : public CPropertySheet {
public:
    static constexpr int kSlots = 100;

    CTestWizard();
    // Stores the page in the first free slot; nothing when all are used.
    void Enter(UINT pageId);
    LRESULT HistoryBack();
    std::vector<UINT> History() const;

    Log m_log;
    CStartPage m_start{*this};
    CKindPage m_kind{*this};
    CColourPage m_colour{*this};
    CImagePage m_image{*this};
    CDonePage m_done{*this};

private:
    UINT m_history[kSlots] = {};
};

} // namespace sheets

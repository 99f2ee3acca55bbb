// The dialog gallery: one dialog with every control kind of the layer and every kind of data exchange,
// in German and English, used by the dialog tests, their screenshots and the dialog benchmark. A
// second, small dialog places its controls by dialog units and is opened from the gallery's
// "Placed..." button, so scripts can drive nested dialogs.
#pragma once

#include "platform/ui/CDialogEx.h"
#include "platform/ui/CMFCColorButton.h"
#include "platform/ui/DialogTemplate.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace gallery {

constexpr UINT kGalleryId = 9001;
constexpr UINT kPlacedId = 9002;

// Control ids.
enum : int {
    kName = 1001,     // edit, text, at most 20 characters
    kCount = 1002,    // edit, integer 1 to 10
    kSize = 1003,     // edit, unsigned integer
    kFactor = 1004,   // edit, number 0 to 100
    kPassword = 1005, // password edit
    kUsed = 1006,     // read-only edit: characters of kText
    kText = 1007,     // multi-line edit
    kOptions = 1010,  // group box
    kFrame = 1011,    // check box
    kMixed = 1012,    // three-state check box
    kTransparent = 1013,
    kBackground = 1014, // radio group 1
    kSolid = 1015,
    kGradient = 1016,   // radio group 2
    kFrameColor = 1017, // colour button
    kFunction = 1020,   // drop-down list
    kFont = 1021,       // sorted combo box with an edit field
    kPages = 1030,      // sorted list box
    kFiles = 1031,      // multi-select list box
    kObjects = 1040,    // report list
    kTree = 1041,       // tree
    kProgress = 1050,   // progress bar
    kPreview = 1060,    // picture frame
    kTemplate = 1061,   // static text
    kNotes = 1062,      // rich-edit control
    kPlaced = 1070,     // push button opening the placed dialog
    kMove = 1071,       // (placed dialog) push button
    kKind = 1072,       // (placed dialog) static
};

void RegisterTemplates();

// Items of a description: a control, with a label before it, beside the previous item, with a least
// size, or at a fixed place (dialog units).
zumo::DialogItem Labelled(zumo::DialogItem item, const char* label);
zumo::DialogItem Beside(zumo::DialogItem item);
zumo::DialogItem Sized(zumo::DialogItem item, int width, int height);
zumo::DialogItem Placed(zumo::DialogItem item, int left, int top, int width, int height);

class CGalleryDlg : public CDialogEx {
public:
    CGalleryDlg();

    CString m_name = "Menu";
    int m_count = 5;
    UINT m_size = 640;
    double m_factor = 1.5;
    CString m_password;
    CString m_text = "first\r\nsecond";
    int m_frame = 0;
    int m_mixed = 0;
    int m_background = 0;
    int m_barStyle = 1;
    int m_function = 2;
    CString m_fontName = "Arial";
    CString m_page = "beta";
    int m_file = -1;
    CMFCColorButton* m_frameColor = nullptr;

    // Notifications seen: (control id, code) -> count; the order of events by name.
    std::map<std::pair<int, UINT>, int> m_notified;
    std::vector<std::string> m_events;
    INT_PTR m_placedResult = 0;
    bool m_visibleAtFirstPaint = false;

    int Notified(int id, UINT code) const;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;
    void OnFirstPaint() override;

private:
    void Note(int id, UINT code) { ++m_notified[{id, code}]; }
};

// The placed dialog: its button moves itself and the static 60 pixels up.
class CPlacedDlg : public CDialogEx {
public:
    CPlacedDlg();
};

} // namespace gallery

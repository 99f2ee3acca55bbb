// CButPage_Style: the Visual properties page of the button property sheet: position and size, button
// type, frame type, colours, font and the image file of image buttons. The type decides which style
// controls are enabled and which frames may be chosen (the rules below, reachable without widgets).
// Its apply clamps position and size and refuses an image or bitmap button without an image file.
#pragma once

#include "platform/ui/CPropertyPage.h"

class CButtonPropertySheet;

class CButPage_Style : public CPropertyPage {
public:
    static constexpr UINT IDD = 412;
    static constexpr int kX = 1025;
    static constexpr int kY = 1026;
    static constexpr int kWidth = 1027;
    static constexpr int kHeight = 1028;
    static constexpr int kTypeIds[8] = {1022, 1056, 1023, 1024, 1051, 1052, 1053, 1054};
    static constexpr int kFrameIds[4] = {1030, 1031, 1032, 1521};
    static constexpr int kImageFile = 1195;
    static constexpr int kFont = 1049;
    static constexpr int kBkColor = 1194;
    static constexpr int kFrameColor = 1072;
    static constexpr int kTextColor = 1073;
    static constexpr int kChooseImage = 1055;

    explicit CButPage_Style(CButtonPropertySheet& sheet);

    // "-" for no file, else "....." and the last 35 characters (the whole path when shorter).
    static CString ImageFileDisplay(const CString& path);

    struct StyleControls {
        bool imageFile;
        bool bkColor;
        bool textColor;
        bool size;
    };
    // The style controls a button type enables.
    static StyleControls StyleControlsFor(int buttonType);

    struct FrameControls {
        bool radios[4]; // NULL, FRAME3D, FRAMECOLOR, FRAMEFOCUS
        bool frameColor;
    };
    // The frame radios and frame colour a type allows; the frame type is corrected when the type does
    // not allow it (NULL becomes FRAME3D for the colour types, anything becomes NULL for hypertext).
    static FrameControls FrameControlsFor(int buttonType, int& frameType);

    // The image browser's height limit for the type: 1201 for bitmaps (three states), else 400.
    static int MaxImageHeight(int buttonType);

    BOOL OnApply() override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    void OnTypeChanged();
    void UpdateFrameControls();
    void ChooseColor(COLORREF& color);
    void ChooseImage();
    void Enable(int id, bool enable);

    CButtonPropertySheet& m_sheet;
    CString m_strImageDisplay;
};

void RegisterButtonStylePage();

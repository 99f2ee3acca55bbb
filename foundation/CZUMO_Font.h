// CZUMO_Font: the font of page objects and controls, kept as a logical font and created on first use.
#pragma once

#include "foundation/CZUMO_LogFont.h"
#include "platform/core/CObject.h"
#include "platform/core/CSize.h"
#include "platform/core/CString.h"

#include <memory>

class CDC;
class CFont;
class CWnd;

class CZUMO_Font : public CObject {
public:
    // Face "ARIAL", height -13, weight 400, character set 1.
    CZUMO_Font();
    ~CZUMO_Font() override;
    CZUMO_Font(const CZUMO_Font&) = delete;
    CZUMO_Font& operator=(const CZUMO_Font&) = delete;

    // Creates the font object from the logical font the first time (a later change of the logical
    // font does not recreate it) and selects it; GetOldFont then gives the font it replaced.
    // Nothing is selected when the font cannot be created.
    void SelectFont(CDC* dc);
    CFont* GetOldFont() const { return m_pOldFont; }
    CFont* GetFont() const { return m_pFont.get(); }
    // Reads the logical font from the FONT entry of a settings record.
    void ReadRecord(const CString& record);

    CZUMO_LogFont m_LogFont;

private:
    std::unique_ptr<CFont> m_pFont;
    CFont* m_pOldFont = nullptr;
};

// "font:<px>px <face>[,generic];font-weight:<weight>;" for the web export.
void GetCssFontStyle(const CZUMO_Font& font, CString& text);

// Size of a text of several lines in the font of the record's FONT entry, measured in the window's
// device context. The text is turned into its stored form ("<BR>" for line breaks) in place. After
// maxLines lines the rest counts as one more line; maxLines <= 0 sets no limit. 0 x 0 without window.
void MeasureMultilineText(CWnd* wnd, CString& text, CSize& size, const CString& record, int maxLines);

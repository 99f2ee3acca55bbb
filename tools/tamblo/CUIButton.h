// CUIButton: the preview's small bitmap button, drawn at its own size.
//
// Load looks at the file name in lower case: "_tn." after its first character marks a thumbnail;
// otherwise a name beginning with "bt_3s" marks a three-state strip, whose face height is n for a
// strip of 3n + 1 pixels and 0 for any other height. Any other picture's face is its whole height.
#pragma once

#include "foundation/CPicture.h"
#include "platform/core/CObject.h"
#include "platform/ui/CBitmap.h"

class CDC;

class CUIButton : public CObject {
public:
    bool Load(const CString& path);
    // On the first draw the picture is rendered into the cached bitmap; then it is drawn at its own
    // size at the button's position.
    void Draw(CDC* dc);
    void SetPosition(int left, int top)
    {
        m_nLeft = left;
        m_nTop = top;
    }

    bool IsThumbnail() const { return m_bThumbnail; }
    bool IsThreeState() const { return m_bThreeState; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    int GetFaceHeight() const { return m_nFaceHeight; }

private:
    void Reset();

    CPicture m_picture;
    CBitmap m_bitmap;
    bool m_bBitmapMade = false;
    CString m_strPath;
    bool m_bThumbnail = false;
    bool m_bThreeState = false;
    int m_nLeft = 0;
    int m_nTop = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nFaceHeight = 0;
};

// A picture at its own size with its top left corner at (x, y).
void DrawAt(CPicture& picture, int x, int y, CDC* dc);

// CRessourceBar: the object palette, a column of object kinds in the main frame's outlook bar. Pointing
// at an enabled item highlights it; a click posts the item's kind (command 318 to 334) to the main
// frame, which routes it to the active page view; dragging an item starts a drag whose text (clipboard
// format 1, UTF-16) is "<kind name>;CommandID=<id>", at most 47 characters. Items start disabled; the
// main frame switches them with SetEnabled (commands 315 and 316). The palette takes no drops.
#pragma once

#include "velmora/app/CResBarButtons.h"

#include "platform/ui/CBrush.h"
#include "platform/ui/CWnd.h"

#include <memory>

class COleDropTarget;

// The palette's own command: the item released last is posted to the main frame.
constexpr UINT ID_PALETTE_ITEM_RELEASED = 312;

class CRessourceBar : public CWnd {
public:
    static constexpr COLORREF kBackgroundColor = RGB(224, 224, 224);
    // The longest drag text, without its terminator.
    static constexpr int kMaxDragText = 47;

    CRessourceBar();
    ~CRessourceBar() override;

    // The palette's switch: a change is copied into every item and repaints the window.
    void SetEnabled(int enabled);
    int IsEnabled() const { return m_nEnabled; }

    // Hover tracking at the point: the hit item becomes hovered, every other loses hover and press.
    void TrackHover(int x, int y);
    // Starts the drag of the enabled hovered item; false when there is none or no memory for it.
    bool StartDrag();
    // The drag text of a command id.
    CString DragText(int commandId) const;

    CResBarButtons& GetItems() { return m_Items; }
    int GetLastCommand() const { return m_nCommand; }

protected:
    int OnCreate(LPCREATESTRUCT cs) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;

private:
    void RepaintItem(const CResBarButton& item);
    void OnItemReleased();

    CResBarButtons m_Items;
    int m_nCommand = 0;
    int m_nEnabled = 0;
    CBrush m_BackgroundBrush;
    std::unique_ptr<COleDropTarget> m_pDropTarget;
};

// The palette's pictures (bitmap resources 317 to 469, as the items name them) for the layer's bitmap
// loader; idempotent.
void RegisterPalettePictures();

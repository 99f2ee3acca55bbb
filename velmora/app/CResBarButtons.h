// CResBarButtons: the items of the object palette, in palette order. At most 29 items are held (the
// array has 30 slots); item i lies at (2, 35 i + 10, 162, 35 i + 40).
#pragma once

#include "velmora/app/CResBarButton.h"

#include <memory>

class CResBarButtons {
public:
    static constexpr int kSlots = 30;
    static constexpr int kMaxItems = kSlots - 1;

    CResBarButtons() = default;
    virtual ~CResBarButtons() = default;
    CResBarButtons(const CResBarButtons&) = delete;
    CResBarButtons& operator=(const CResBarButtons&) = delete;

    // Ignored when the palette is full.
    void Add(int pictureId, int commandId);
    // Deletes every item; the pressed index becomes -1.
    void Clear();

    // The index of the first item that contains the point, or -1.
    int HitTest(int x, int y) const;
    // The kind name of the first item with the command id, "Unknown" when none.
    CString NameOfCommand(int commandId) const;

    int GetCount() const { return m_nCount; }
    CResBarButton* Get(int index) const { return index >= 0 && index < m_nCount ? m_Items[index].get() : nullptr; }

    int m_nPressed = -1;

private:
    std::unique_ptr<CResBarButton> m_Items[kSlots];
    int m_nCount = 0;
};

// CThumbnails: the thumbnails of one thumbnail folder, at most kSlots of them.
#pragma once

#include "tools/tamblo/CThumbnail.h"

#include <memory>
#include <vector>

class CThumbnails : public CObject {
public:
    static constexpr int kSlots = 1000;

    // Empties the slots, keeps the folder and loads each name of the "|"-separated list; a
    // thumbnail that loads takes the next slot. Stops when every slot is filled.
    void Load(const CString& folder, const CString& list);

    int GetCount() const { return static_cast<int>(m_slots.size()); }
    const CThumbnail& Get(int index) const { return *m_slots[static_cast<std::size_t>(index)]; }
    const CString& GetFolder() const { return m_strFolder; }

private:
    std::vector<std::unique_ptr<CThumbnail>> m_slots;
    CString m_strFolder;
};

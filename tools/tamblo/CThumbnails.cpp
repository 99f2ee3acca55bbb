/*
 * Turns a list of names into rendered thumbnails, dropping those that fail to load without using
 * up a slot.
 */
#include "tools/tamblo/CThumbnails.h"

#include "foundation/StringHelpers.h"

void CThumbnails::Load(const CString& folder, const CString& list)
{
    m_slots.clear();
    m_strFolder = folder;
    CString rest = list;
    while (!rest.IsEmpty() && GetCount() < kSlots) {
        CString name;
        SplitAtSeparator(name, rest, CString(u"|"));
        // An empty name, as from two separators in a row, is passed over.
        if (name.IsEmpty())
            continue;
        auto thumbnail = std::make_unique<CThumbnail>();
        if (thumbnail->Load(folder, name))
            m_slots.push_back(std::move(thumbnail));
    }
}

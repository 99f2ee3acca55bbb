// The walk of the web export's object writers over the objects of one menu page.
#pragma once

#include "velmora/model/CObjManager.h"
#include "velmora/model/CUIBasisObj.h"

#include "platform/core/CString.h"

// Calls write(T*) for every object of the manager whose type name is exactly typeName and that is a
// T, in array order, up to the count taken before the walk; empty slots are skipped. A missing
// manager writes nothing.
template <class T, class Write> void ForEachPageObject(const CObjManager* objects, const char* typeName, Write write)
{
    if (!objects)
        return;
    const CString type(typeName);
    const int count = objects->GetObjectCount();
    for (int i = 0; i < count; ++i) {
        CUIBasisObj* object = objects->GetObject(i);
        if (!object || object->GetTypeName() != type)
            continue;
        if (T* typed = dynamic_cast<T*>(object))
            write(typed);
    }
}

// CZUMO_Resource: the help viewer's own custom resources (type "ZUMO_SOURCEFILES": "COBRIN_INI", a
// help configuration text, and "QBVF", a whole help container) in the running program's table.
//
// Every operation looks the resource up by name and type; on failure the error text gets
// "Fehler:\n\nDie Resource kann nicht geöffnet werden:\n<type> - <name>" (not found) or
// "... geladen werden ..." (not loadable) and the result is 0.
#pragma once

#include "platform/core/CFile.h"
#include "platform/core/CObject.h"
#include "platform/core/CString.h"

class CZUMO_Resource : public CObject {
public:
    int GetResourceSize(const CString& type, const CString& name, CString& errorText) const;
    // Copies the resource's bytes to the destination, which must hold its size.
    int CopyResourceData(const CString& type, const CString& name, void* destination, CString& errorText) const;
    // The resource as text (first byte below 0xFE ANSI, else UTF-16LE, byte-order mark kept); its length.
    int LoadResourceText(const CString& type, const CString& name, CString& text, CString& errorText) const;
    // Writes the whole resource to the open file; its size, 0 on failure.
    int WriteResourceToFile(const CString& type, const CString& name, CFile& file, CString& errorText) const;

private:
    // The locked bytes and their size; null on failure with the error text set.
    const void* Lock(const CString& type, const CString& name, int& size, CString& errorText) const;
};

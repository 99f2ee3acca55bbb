#include "CZUMO_Resource.h"

#include "CFileManager.h"

#include "platform/core/Resource.h"

#include <QByteArray>

#include <cstring>

const void* CZUMO_Resource::Lock(const CString& type, const CString& name, int& size, CString& errorText) const
{
    size = 0;
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, ResourceId(name), ResourceId(type));
    if (!found) {
        errorText.Format("Fehler:\n\nDie Resource kann nicht geöffnet werden:\n%s - %s", type, name);
        return nullptr;
    }
    HGLOBAL loaded = LoadResource(module, found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) {
        errorText.Format("Fehler:\n\nDie Resource kann nicht geladen werden:\n%s - %s", type, name);
        return nullptr;
    }
    size = static_cast<int>(SizeofResource(module, found));
    return data;
}

int CZUMO_Resource::GetResourceSize(const CString& type, const CString& name, CString& errorText) const
{
    int size = 0;
    Lock(type, name, size, errorText);
    return size;
}

int CZUMO_Resource::CopyResourceData(const CString& type, const CString& name, void* destination,
                                     CString& errorText) const
{
    int size = 0;
    const void* data = Lock(type, name, size, errorText);
    if (data && size > 0)
        std::memcpy(destination, data, static_cast<std::size_t>(size));
    return size;
}

int CZUMO_Resource::LoadResourceText(const CString& type, const CString& name, CString& text,
                                     CString& errorText) const
{
    text.Empty();
    int size = 0;
    const void* data = Lock(type, name, size, errorText);
    if (!data || size <= 0)
        return 0;
    text = DecodeHelpText(QByteArray(static_cast<const char*>(data), size));
    return text.GetLength();
}

int CZUMO_Resource::WriteResourceToFile(const CString& type, const CString& name, CFile& file,
                                        CString& errorText) const
{
    int size = 0;
    const void* data = Lock(type, name, size, errorText);
    if (!data || size <= 0)
        return 0;
    try {
        file.Write(data, static_cast<UINT>(size));
    } catch (const CFileException&) {
        return 0;
    }
    return size;
}

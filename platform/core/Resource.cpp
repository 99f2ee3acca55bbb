#include "Resource.h"

#include "FaultInjector.h"
#include "PathRules.h"

#include <QFile>

#include <memory>
#include <mutex>
#include <set>

namespace {

struct DataModule {
    zumo::ResourceTable table;
};

struct ResourceUpdate {
    CString given;
    std::string osPath;
    zumo::ResourceTable table;
};

std::mutex g_mutex;
std::set<const void*> g_dataModules;
std::set<const void*> g_updates;

const zumo::ResourceTable& OwnResources()
{
    // The program's own file, read once; a program without a readable table has no resources.
    static const zumo::ResourceTable table = [] {
        zumo::ResourceTable t;
        if (!zumo::ResourceTable::ReadFromFile(QStringLiteral("/proc/self/exe"), t))
            t = zumo::ResourceTable();
        return t;
    }();
    return table;
}

// The table of a module handle: a loaded data module, else the running program.
const zumo::ResourceTable& TableOf(HMODULE module)
{
    if (module) {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (g_dataModules.count(module))
            return static_cast<const DataModule*>(module)->table;
    }
    return OwnResources();
}

const zumo::ResourceEntry* EntryOf(HMODULE module, HRSRC resource)
{
    if (!resource)
        return nullptr;
    const auto& entries = TableOf(module).Entries();
    const auto* entry = reinterpret_cast<const zumo::ResourceEntry*>(resource);
    if (entries.empty() || entry < entries.data() || entry >= entries.data() + entries.size())
        return nullptr;
    return entry;
}

HRSRC HandleOf(const zumo::ResourceEntry* entry)
{
    return reinterpret_cast<HRSRC>(const_cast<zumo::ResourceEntry*>(entry));
}

bool ReadTableAt(const CString& given, const std::string& osPath, zumo::ResourceTable& table)
{
    if (zumo::FaultInjector::Check(zumo::FaultOp::OpenRead, given, osPath))
        return false;
    return zumo::ResourceTable::ReadFromFile(QFile::decodeName(QByteArray::fromStdString(osPath)), table);
}

} // namespace

namespace zumo {

bool ReadProgramResources(const CString& path, ResourceTable& table)
{
    table = ResourceTable();
    bool exists = false;
    const std::string osPath = path::ResolveOsPath(path, &exists);
    return exists && ReadTableAt(path, osPath, table);
}

} // namespace zumo

HMODULE GetModuleHandleW(LPCWSTR moduleName)
{
    if (moduleName)
        return nullptr;
    // The running program's handle: any value that is not a data module stands for it.
    static char self;
    return &self;
}

HMODULE LoadLibraryExW(const CString& path, HANDLE, DWORD flags)
{
    if (!(flags & (LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE | LOAD_LIBRARY_AS_DATAFILE_EXCLUSIVE)))
        return nullptr;
    auto module = std::make_unique<DataModule>();
    if (!zumo::ReadProgramResources(path, module->table))
        return nullptr;
    std::lock_guard<std::mutex> lock(g_mutex);
    g_dataModules.insert(module.get());
    return module.release();
}

BOOL FreeLibrary(HMODULE module)
{
    if (!module)
        return FALSE;
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_dataModules.erase(module))
        return TRUE;
    delete static_cast<DataModule*>(module);
    return TRUE;
}

HRSRC FindResourceW(HMODULE module, const ResourceId& name, const ResourceId& type)
{
    return HandleOf(TableOf(module).FindAnyLanguage(type, name));
}

HRSRC FindResourceExW(HMODULE module, const ResourceId& type, const ResourceId& name, WORD language)
{
    if (language == 0)
        return FindResourceW(module, name, type);
    return HandleOf(TableOf(module).Find(type, name, language));
}

HGLOBAL LoadResource(HMODULE module, HRSRC resource)
{
    const zumo::ResourceEntry* entry = EntryOf(module, resource);
    if (!entry)
        return nullptr;
    // A resource of 0 bytes still loads; its data pointer is the (empty) array's own.
    return const_cast<char*>(entry->data.constData());
}

LPVOID LockResource(HGLOBAL loaded)
{
    return loaded;
}

DWORD SizeofResource(HMODULE module, HRSRC resource)
{
    const zumo::ResourceEntry* entry = EntryOf(module, resource);
    return entry ? static_cast<DWORD>(entry->data.size()) : 0;
}

HANDLE BeginUpdateResourceW(const CString& file, BOOL deleteExistingResources)
{
    auto update = std::make_unique<ResourceUpdate>();
    bool exists = false;
    update->given = file;
    update->osPath = zumo::path::ResolveOsPath(file, &exists);
    if (!exists || zumo::FaultInjector::Check(zumo::FaultOp::OpenWrite, file, update->osPath))
        return nullptr;
    const QString native = QFile::decodeName(QByteArray::fromStdString(update->osPath));
    QFile probe(native);
    if (!probe.open(QIODevice::ReadWrite))
        return nullptr;
    probe.close();
    // The existing table must be sound even when its entries are dropped: it is replaced, not appended to.
    if (!ReadTableAt(file, update->osPath, update->table))
        return nullptr;
    if (deleteExistingResources)
        update->table = zumo::ResourceTable();
    std::lock_guard<std::mutex> lock(g_mutex);
    g_updates.insert(update.get());
    return update.release();
}

BOOL UpdateResourceW(HANDLE handle, const ResourceId& type, const ResourceId& name, WORD language, LPCVOID data,
                     DWORD size)
{
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (!handle || !g_updates.count(handle))
            return FALSE;
    }
    auto* update = static_cast<ResourceUpdate*>(handle);
    if (!data) {
        if (size != 0)
            return FALSE;
        update->table.Remove(type, name, language);
        return TRUE;
    }
    const bool stored =
        update->table.Set(type, name, language, QByteArray(static_cast<const char*>(data), qsizetype(size)));
    return stored ? TRUE : FALSE;
}

BOOL EndUpdateResourceW(HANDLE handle, BOOL discard)
{
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (!handle || !g_updates.erase(handle))
            return FALSE;
    }
    std::unique_ptr<ResourceUpdate> update(static_cast<ResourceUpdate*>(handle));
    if (discard)
        return TRUE;
    using zumo::FaultInjector;
    using zumo::FaultOp;
    for (FaultOp op : {FaultOp::OpenWrite, FaultOp::Write, FaultOp::Rename})
        if (FaultInjector::Check(op, update->given, update->osPath))
            return FALSE;
    return update->table.WriteToFile(QFile::decodeName(QByteArray::fromStdString(update->osPath))) ? TRUE : FALSE;
}

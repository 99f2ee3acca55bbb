#include "Resource.h"

#include "OsFiles.h"

#include <QtGlobal>

#include <atomic>
#include <memory>
#include <mutex>
#include <set>

namespace {

struct DataModule {
    zumo::ResourceTable table;
};

struct ResourceUpdate {
    CString path;
    zumo::ResourceTable table;
};

std::mutex g_mutex;
std::set<const void*> g_dataModules;
std::set<const void*> g_updates;

// The running program's table: its directory is read once from its own file, the whole table checked
// as it passes; each entry's data is read from the file at its first LoadResource and kept for the run,
// so that megabytes a program carries (an embedded menu, read by its own reader) are not copied here.
// The file cannot change under the running program: its bytes are those of the running image, and the
// programs that rewrite a program file refuse one that runs (FileInUse.h).
class OwnTable {
public:
    static OwnTable& Get()
    {
        static OwnTable own;
        return own;
    }
    const zumo::ResourceTable& Table() const { return m_table; }
    DWORD SizeOf(const zumo::ResourceEntry* entry) const { return m_places[IndexOf(entry)].size; }
    // Null when the bytes cannot be read.
    const char* DataOf(const zumo::ResourceEntry* entry);

private:
    OwnTable();
    std::size_t IndexOf(const zumo::ResourceEntry* entry) const
    {
        return std::size_t(entry - m_table.Entries().data());
    }

    const CString m_path{"/proc/self/exe"};
    zumo::ResourceTable m_table; // entries without their data
    std::vector<zumo::FilePlace> m_places;
    std::vector<std::unique_ptr<QByteArray>> m_data; // null until read
    std::mutex m_mutex;
};

const zumo::ResourceTable& OwnResources()
{
    return OwnTable::Get().Table();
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

bool IsOwnTable(HMODULE module)
{
    return &TableOf(module) == &OwnResources();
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

// False, with the error text "<what> <path>: <OS error>".
bool Refuse(QString* error, const QString& what, const CString& path, int osError)
{
    if (error)
        *error = QStringLiteral("%1 %2: %3").arg(what, path.toQString(), qt_error_string(osError));
    return false;
}

HRSRC HandleOf(const zumo::ResourceEntry* entry)
{
    return reinterpret_cast<HRSRC>(const_cast<zumo::ResourceEntry*>(entry));
}

} // namespace

namespace zumo {

namespace {

// ReadProgramResources with the table's LeaveData and the file place of every entry's data.
bool ReadResources(const CString& path, ResourceTable& table, qint64* imageSize, QString* error,
                   const ResourceTable::LeaveData& leave, std::vector<FilePlace>* places)
{
    table = ResourceTable();
    os::File file;
    os::FileInfo info;
    int err = file.Open(os::Path(path), os::ForReading);
    if (!err)
        err = file.Status(info);
    if (err)
        return Refuse(error, QStringLiteral("cannot open"), path, err);
    const qint64 size = qint64(info.size);
    QByteArray tail(ResourceTable::TrailerSize, Qt::Uninitialized);
    if (size >= ResourceTable::TrailerSize) {
        std::size_t got = 0;
        err = file.ReadAt(tail.data(), std::size_t(tail.size()), quint64(size - tail.size()), got);
        if (err)
            return Refuse(error, QStringLiteral("cannot read"), path, err);
        tail.truncate(qsizetype(got));
    }
    ResourceTable::TableLocation where;
    if (!ResourceTable::Locate(tail, size, where, error))
        return false;
    std::atomic<int> readError{0};
    const ResourceTable::ReadTableBytes read = [&](char* buffer, quint32 offset, quint32 count) {
        std::size_t got = 0;
        if (const int failed = file.ReadAt(buffer, count, where.offset + offset, got)) {
            readError = failed;
            return false;
        }
        return got == count;
    };
    std::vector<ResourceTable::DataPlace> inTable;
    if (!ResourceTable::ReadLocated(read, where, table, error, leave, places ? &inTable : nullptr)) {
        if (readError)
            return Refuse(error, QStringLiteral("cannot read"), path, readError);
        return false;
    }
    if (places) {
        places->clear();
        for (const ResourceTable::DataPlace& place : inTable)
            places->push_back({where.offset + place.offset, place.size});
    }
    if (imageSize)
        *imageSize = where.present ? qint64(where.offset) : size;
    return true;
}

} // namespace

} // namespace zumo

namespace {

OwnTable::OwnTable()
{
    // A program without a readable table has no resources.
    if (!zumo::ReadResources(
            m_path, m_table, nullptr, nullptr, [](const zumo::ResourceEntry&) { return true; }, &m_places)) {
        m_table = zumo::ResourceTable();
        m_places.clear();
    }
    m_data.resize(m_places.size());
}

const char* OwnTable::DataOf(const zumo::ResourceEntry* entry)
{
    const std::size_t index = IndexOf(entry);
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_data[index]) {
        const zumo::FilePlace place = m_places[index];
        auto bytes = std::make_unique<QByteArray>(qsizetype(place.size), Qt::Uninitialized);
        zumo::os::File file;
        std::size_t got = 0;
        if (file.Open(zumo::os::Path(m_path), zumo::os::ForReading) != 0 ||
            file.ReadAt(bytes->data(), place.size, place.offset, got) != 0 || got != place.size)
            return nullptr;
        m_data[index] = std::move(bytes);
    }
    // A resource of 0 bytes still loads; its data pointer is the (empty) array's own.
    return m_data[index]->constData();
}

} // namespace

namespace zumo {

bool ReadProgramResources(const CString& path, ResourceTable& table, qint64* imageSize, QString* error)
{
    return ReadResources(path, table, imageSize, error, {}, nullptr);
}

bool ReadProgramResourcesLeaving(const CString& path, const ResourceId& type, const ResourceId& name,
                                 ResourceTable& table, FilePlace& place, QString* error)
{
    place = FilePlace();
    std::vector<FilePlace> places;
    const auto leave = [&](const ResourceEntry& e) { return e.type == type && e.name == name; };
    if (!ReadResources(path, table, nullptr, error, leave, &places))
        return false;
    if (const ResourceEntry* found = table.FindAnyLanguage(type, name))
        place = places[std::size_t(found - table.Entries().data())];
    return true;
}

bool WriteProgramResources(const CString& path, const ResourceTable& table, QString* error)
{
    const os::Path target(path);
    QByteArray old;
    os::FileInfo status;
    if (const int err = os::ReadAll(target, old, &status))
        return Refuse(error, QStringLiteral("cannot read"), path, err);
    QByteArray bytes;
    if (!table.ReplaceIn(old, bytes, error))
        return false;
    old.clear();
    os::File out;
    os::Path temp;
    if (const int err = out.CreateBeside(target, temp))
        return Refuse(error, QStringLiteral("cannot write beside"), path, err);
    int err = out.Write(bytes.constData(), std::size_t(bytes.size()));
    if (!err)
        err = out.SetMode(status.mode);
    if (!err)
        err = out.Sync();
    if (const int closeErr = out.Close(); !err)
        err = closeErr;
    if (!err)
        err = os::Rename(temp, target, os::Replace::Yes);
    if (err) {
        os::RemoveFile(temp);
        return Refuse(error, QStringLiteral("cannot replace"), path, err);
    }
    return true;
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
    if (IsOwnTable(module))
        return const_cast<char*>(OwnTable::Get().DataOf(entry));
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
    if (!entry)
        return 0;
    return IsOwnTable(module) ? OwnTable::Get().SizeOf(entry) : static_cast<DWORD>(entry->data.size());
}

HANDLE BeginUpdateResourceW(const CString& file, BOOL deleteExistingResources)
{
    auto update = std::make_unique<ResourceUpdate>();
    update->path = file;
    // The file must be there and writable.
    const zumo::os::Path target(file);
    zumo::os::File probe;
    if (!target.Existed() || probe.Open(target, zumo::os::ForReading | zumo::os::ForWriting) != 0)
        return nullptr;
    probe.Close();
    // The existing table must be sound even when its entries are dropped: it is replaced, not appended to.
    if (!zumo::ReadProgramResources(file, update->table))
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
    return zumo::WriteProgramResources(update->path, update->table) ? TRUE : FALSE;
}

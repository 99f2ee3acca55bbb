/*
 * Finds the folder the loaded Qt library came from and, if it is a travelling one, makes its
 * plugins the toolkit's whole search list.
 */
#include "TravellingPlugins.h"

#include <QCoreApplication>
#include <QStringList>
#include <QtGlobal>

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace zumo {

std::string TravellingPluginFolder()
{
    // The address of a Qt function leads to the library file actually loaded; canonical then
    // resolves links, so the name test sees the real folder.
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&qVersion), &info) == 0 || !info.dli_fname)
        return std::string();
    std::error_code error;
    const std::filesystem::path library = std::filesystem::canonical(info.dli_fname, error);
    if (error)
        return std::string();
    // Only the suite's own library folder: a system folder may hold an unrelated "plugins".
    if (library.parent_path().filename() != "zumolib")
        return std::string();
    const std::filesystem::path plugins = library.parent_path() / "plugins";
    if (!std::filesystem::is_directory(plugins, error))
        return std::string();
    return plugins.string();
}

void UseTravellingPlugins()
{
    const std::string folder = TravellingPluginFolder();
    // setLibraryPaths replaces the whole list, so it is skipped without a folder.
    if (!folder.empty())
        QCoreApplication::setLibraryPaths(QStringList{QString::fromStdString(folder)});
}

} // namespace zumo

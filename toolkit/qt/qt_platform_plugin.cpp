// Qt 6 backend: Use_Shipped_Platform_Plugin (qt_backend.h), the xcb plug-in a disk carries beside
// the menu, loaded by the bytes of its path: Qt names every folder it searches as UTF-8 text, so
// it could not find a plug-in under a folder named in another encoding.
#include <dlfcn.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QtPlugin>
#include <optional>
#include <string>

#include "error.h"
#include "executable_folder.h"
#include "qt_backend.h"

namespace toolkit::qt {

void Use_Shipped_Platform_Plugin() {
    const std::optional<std::string> folder = posix::Executable_Folder();
    if (!folder) {
        return;
    }
    const std::string path = *folder + "/plugins/platforms/libqxcb.so";
    // A build of the menu uses the plug-ins of the Qt installed on the machine.
    if (::access(path.c_str(), F_OK) != 0) {
        return;
    }
    // The plug-in carries no RUNPATH (editing it would move the metadata note its code reads),
    // so the one library it needs that the menu has not loaded is loaded first, from beside the
    // menu's others; the plug-in then finds it by its name. Neither is ever closed: the platform
    // lives as long as the process.
    const std::string library = *folder + "/lib/libQt6XcbQpa.so.6";
    void* const plugin = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL) != nullptr
                             ? ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)
                             : nullptr;
    if (plugin == nullptr) {
        throw Error("Cannot show the menu: the X platform plug-in " + path +
                    " cannot be loaded: " + ::dlerror());
    }
    const auto instance =
        reinterpret_cast<QtPluginInstanceFunction>(::dlsym(plugin, "qt_plugin_instance"));
    const auto meta_data =
        reinterpret_cast<QtPluginMetaDataFunction>(::dlsym(plugin, "qt_plugin_query_metadata_v2"));
    if (instance == nullptr || meta_data == nullptr) {
        throw Error("Cannot show the menu: " + path + " is not a Qt plug-in of this Qt");
    }
    // Qt is given the disk's plug-in as one built into the menu, and no folder to search: the
    // machine's own Qt plug-ins, built for another Qt, are never loaded.
    QCoreApplication::setLibraryPaths({});
    qRegisterStaticPluginFunction(QStaticPlugin(instance, meta_data));
}

}  // namespace toolkit::qt

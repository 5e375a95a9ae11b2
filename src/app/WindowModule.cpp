#include "app/WindowModule.h"

#include "app/WindowEntry.h"
#include "ui/desktop/VisibleText.h"

#include <QString>

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace gloam {

namespace {

constexpr int CannotStart = 1;

int refuse(const QString& line)
{
    std::fprintf(stderr, "gloamreach: %s\n", withVisibleControls(line).toLocal8Bit().constData());
    return CannotStart;
}

} // namespace

int runWindowSide(int argc, char* argv[], WindowRequest& request)
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return refuse(QStringLiteral("cannot find where the program is: %1.")
                          .arg(QString::fromStdString(error.message())));
    const std::filesystem::path module =
        (program.parent_path() / GLOAM_WINDOW_MODULE).lexically_normal();
    // The module's own copies of the game's code serve it; nothing of it is
    // offered to later libraries.
    void* handle = dlopen(module.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!handle)
        return refuse(QStringLiteral("cannot load the game's window part: %1.")
                          .arg(QString::fromLocal8Bit(dlerror())));
    const auto entry = reinterpret_cast<WindowEntry>(dlsym(handle, WindowEntryName));
    if (!entry)
        return refuse(QStringLiteral("the game's window part %1 is not this program's.")
                          .arg(QString::fromStdString(module.string())));
    // Never closed: Qt's and the game's objects of the module live until
    // the process ends.
    return entry(argc, argv, &request);
}

} // namespace gloam

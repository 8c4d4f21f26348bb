#include "core/shell/ModuleLoad.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace tarnel::ModuleLoad {
namespace {

// Whether the loader holds an object of the name `name` already: it would hand that one out for it,
// unopened, whatever the descriptor now holds.
bool loaderHolds(const std::string& name)
{
    struct Search {
        const std::string& name;
        bool found = false;
    } search{name};
    ::dl_iterate_phdr(
        [](dl_phdr_info* object, std::size_t, void* data) {
            auto& wanted = *static_cast<Search*>(data);
            wanted.found = object->dlpi_name != nullptr && wanted.name == object->dlpi_name;
            return wanted.found ? 1 : 0;
        },
        &search);
    return search.found;
}

// The loader's name of what `fd` holds: through this process's number rather than "self", so that a
// debugger or a sanitizer's symbolizer, another process, opens the module's file by it too; "self"
// where /proc numbers processes otherwise (another PID namespace's).
std::string loaderName(int fd)
{
    const std::string numbered = "/proc/" + std::to_string(::getpid()) + "/fd/" + std::to_string(fd);
    struct stat named {};
    struct stat held {};
    if (::stat(numbered.c_str(), &named) == 0 && ::fstat(fd, &held) == 0 && named.st_dev == held.st_dev &&
        named.st_ino == held.st_ino)
        return numbered;
    return ModuleFile::descriptorPath(fd);
}

}  // namespace

Loaded load(const std::filesystem::path& file, std::string_view identity, std::string_view digest)
{
    return load(ModuleFile::open(file, identity, digest));
}

Loaded load(ModuleFile::Opened checked)
{
    Loaded loaded{nullptr, checked.verdict, {}};
    if (checked.verdict != ModuleFile::Verdict::sound) return loaded;
    const std::string name = loaderName(checked.file.get());
    if (loaderHolds(name)) {
        // Another's file once had this descriptor's number: the loader would hand that one out.
        loaded.nameTaken = true;
        return loaded;
    }
    loaded.handle = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (loaded.handle == nullptr) {
        const char* said = ::dlerror();
        loaded.failure = said != nullptr ? said : "the loader refused it";
        return loaded;
    }
    // Kept open: the loader knows the module by the descriptor's number.
    (void)checked.file.release();
    return loaded;
}

}  // namespace tarnel::ModuleLoad

#include "core/shell/ModuleLoad.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace tarnel::ModuleLoad {
namespace {

// The loader's name of what `fd` holds: through this process's number rather than "self", so that
// the loader's own messages name it as any process would read it; "self" where /proc numbers
// processes otherwise (another PID namespace's).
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

// The modules loaded here, with the file each is.
struct Known {
    void* handle;
    dev_t device;
    ino_t inode;
};
std::mutex knownMutex;
std::vector<Known> known;
// The names given to the loader once a module is loaded, kept for the process's life as it keeps them.
std::deque<std::string> paths;

// Whether the loader holds an object by `name` that is not the file `fd` holds: it keeps every
// name it was given for an object, and would hand that object out for it, unopened.
bool holdsAnother(const std::string& name, int fd)
{
    void* resident = ::dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (resident == nullptr) {
        (void)::dlerror();  // not resident: no failure of the caller's
        return false;
    }
    struct stat held {};
    bool same = false;
    if (::fstat(fd, &held) == 0) {
        const std::lock_guard lock(knownMutex);
        for (const Known& each : known)
            same = same || (each.handle == resident && each.device == held.st_dev && each.inode == held.st_ino);
    }
    ::dlclose(resident);
    return !same;
}

// The loaded module known by the path it was opened at from now on: the loader's name of it is what
// a crash dump records, and a debugger reading the dump opens the module by that name to name its
// frames, long after the descriptor's number has gone with the process. (A debugger that attaches
// to a running Tarnel after an update of it reads the new file there.)
void nameByPath(void* handle, const std::filesystem::path& file)
{
    link_map* map = nullptr;
    if (file.empty() || ::dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr) return;
    const std::lock_guard lock(knownMutex);
    paths.push_back(std::filesystem::absolute(file).lexically_normal().string());
    map->l_name = paths.back().data();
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
    const int fd = checked.file.get();
    const std::string name = loaderName(fd);
    if (holdsAnother(name, fd)) {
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
    struct stat held {};
    if (::fstat(fd, &held) == 0) {
        const std::lock_guard lock(knownMutex);
        known.push_back({loaded.handle, held.st_dev, held.st_ino});
    }
    nameByPath(loaded.handle, checked.path);
    // Kept open: the loader knows the module by the descriptor's number too.
    (void)checked.file.release();
    return loaded;
}

}  // namespace tarnel::ModuleLoad

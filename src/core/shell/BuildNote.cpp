// The identity of the build that made this program or module, in an ELF note: ModuleFile reads it
// from a module's file before opening it, and from the running program's memory to compare. Built
// into each program and module that opens or is opened (see tarnel_build_note), never into the core.
#include "core/shell/BuildIdentity.h"
#include "core/shell/ModuleFile.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace tarnel {
namespace {

constexpr std::size_t buildIdentitySize = sizeof(TARNEL_BUILD_IDENTITY) - 1;
static_assert(buildIdentitySize % 4 == 0, "the note's parts are padded to four bytes");

constexpr std::array<char, buildIdentitySize> buildIdentityBytes()
{
    std::array<char, buildIdentitySize> bytes{};
    for (std::size_t index = 0; index < buildIdentitySize; ++index) bytes[index] = TARNEL_BUILD_IDENTITY[index];
    return bytes;
}

// An ELF note: the sizes of its name and of what it describes, its type, then both, each padded.
struct BuildIdentityNote {
    std::uint32_t nameBytes;
    std::uint32_t describedBytes;
    std::uint32_t type;
    char name[(sizeof ModuleFile::noteName + 3) / 4 * 4];
    std::array<char, buildIdentitySize> identity;
};

// A section of type note (by its name), kept by the linker although nothing refers to it.
[[gnu::used, gnu::retain, gnu::section(".note.tarnel.build")]] alignas(4) const BuildIdentityNote buildIdentityNote{
    sizeof ModuleFile::noteName, buildIdentitySize, ModuleFile::noteType, "Tarnel", buildIdentityBytes()};

}  // namespace
}  // namespace tarnel

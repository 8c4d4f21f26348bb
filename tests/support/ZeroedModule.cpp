/*
 * Finds where the last loadable segment ends in the file and zeroes everything from half that
 * offset on, keeping the size.
 */
#include "support/ZeroedModule.h"

#include <elf.h>

#include <algorithm>
#include <cstring>

namespace tarnel::testing {

std::string zeroedTail(std::string bytes)
{
    Elf64_Ehdr header{};
    if (bytes.size() < sizeof header) return bytes;
    std::memcpy(&header, bytes.data(), sizeof header);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_phoff + std::size_t{header.e_phnum} * sizeof(Elf64_Phdr) > bytes.size())
        return bytes;
    std::size_t loadedEnd = 0;
    for (std::size_t index = 0; index < header.e_phnum; ++index) {
        Elf64_Phdr segment{};
        std::memcpy(&segment, bytes.data() + header.e_phoff + index * sizeof segment, sizeof segment);
        if (segment.p_type == PT_LOAD) loadedEnd = std::max<std::size_t>(loadedEnd, segment.p_offset + segment.p_filesz);
    }
    // With segments ending at 1000 in a file of 1500 bytes, bytes 500 to 1499 become zero. The
    // limit keeps the start inside a file shorter than its headers claim.
    const std::size_t from = std::min(loadedEnd / 2, bytes.size());
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end(), '\0');
    return bytes;
}

}  // namespace tarnel::testing

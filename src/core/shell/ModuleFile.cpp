#include "core/shell/ModuleFile.h"

#include "core/common/FileDescriptor.h"
#include "core/common/Processors.h"
#include "core/shell/InstallLayout.h"

#include <openssl/evp.h>

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarnel::ModuleFile {
namespace {

#if defined(__x86_64__)
constexpr Elf64_Half thisMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr Elf64_Half thisMachine = EM_AARCH64;
#else
#error "Tarnel's modules are read as x86-64 or AArch64 shared objects"
#endif
static_assert(sizeof(void*) == 8 && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__);

// Far more than the few notes a module carries: a larger note segment is no module of ours.
constexpr std::uint64_t largestNotes = 1 << 16;

// False unless all `size` bytes at `offset` are there.
bool readAt(int fd, void* into, std::size_t size, std::uint64_t offset)
{
    auto* bytes = static_cast<char*>(into);
    while (size > 0) {
        const ssize_t got = ::pread(fd, bytes, size, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        bytes += got;
        size -= static_cast<std::size_t>(got);
        offset += static_cast<std::uint64_t>(got);
    }
    return true;
}

// `size` bytes at `offset` lie within `total` bytes.
bool within(std::uint64_t offset, std::uint64_t size, std::uint64_t total) { return offset <= total && size <= total - offset; }

constexpr std::uint64_t aligned(std::uint64_t value, std::uint64_t alignment)
{
    return (value + alignment - 1) / alignment * alignment;
}

// The identity in a note segment's notes (laid out as the loader reads them); nothing when none is
// Tarnel's.
std::optional<std::string> identityIn(const unsigned char* notes, std::uint64_t size, std::uint64_t alignment)
{
    alignment = alignment == 8 ? 8 : 4;
    std::uint64_t at = 0;
    while (size - at >= sizeof(Elf64_Nhdr)) {
        Elf64_Nhdr header{};
        std::memcpy(&header, notes + at, sizeof header);
        const std::uint64_t described = aligned(sizeof header + header.n_namesz, alignment);
        if (!within(described, header.n_descsz, size - at)) return std::nullopt;
        if (header.n_type == noteType && header.n_namesz == sizeof noteName &&
            std::memcmp(notes + at + sizeof header, noteName, sizeof noteName) == 0)
            return std::string(reinterpret_cast<const char*>(notes + at + described), header.n_descsz);
        const std::uint64_t next = aligned(described + header.n_descsz, alignment);
        if (next >= size - at) break;
        at += next;
    }
    return std::nullopt;
}

// A module's ELF header and program headers, read and found whole; nothing when it is damaged.
struct Layout {
    Elf64_Ehdr header{};
    std::vector<Elf64_Phdr> segments;
};

std::optional<Layout> layoutOf(int fd, Kind kind)
{
    struct stat status {};
    if (fd < 0 || ::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    const auto size = static_cast<std::uint64_t>(status.st_size);

    Layout layout;
    Elf64_Ehdr& header = layout.header;
    if (!readAt(fd, &header, sizeof header, 0)) return std::nullopt;
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 ||
        header.e_ident[EI_DATA] != ELFDATA2LSB || header.e_ident[EI_VERSION] != EV_CURRENT ||
        !(header.e_type == ET_DYN || (kind == Kind::program && header.e_type == ET_EXEC)) || header.e_machine != thisMachine || header.e_phentsize != sizeof(Elf64_Phdr) ||
        header.e_phnum == 0 || header.e_phnum == PN_XNUM)
        return std::nullopt;
    const std::uint64_t tableSize = std::uint64_t{header.e_phnum} * sizeof(Elf64_Phdr);
    if (!within(header.e_phoff, tableSize, size)) return std::nullopt;
    // The section headers end a linked file: a file cut by even a byte lacks some of them.
    if (header.e_shoff != 0 && (header.e_shentsize != sizeof(Elf64_Shdr) ||
                                !within(header.e_shoff, std::uint64_t{header.e_shnum} * sizeof(Elf64_Shdr), size)))
        return std::nullopt;
    layout.segments.resize(header.e_phnum);
    if (!readAt(fd, layout.segments.data(), tableSize, header.e_phoff)) return std::nullopt;

    // Every byte a segment takes from the file must be in it: the loader maps them without looking.
    bool loads = false;
    for (const Elf64_Phdr& segment : layout.segments) {
        if (!within(segment.p_offset, segment.p_filesz, size)) return std::nullopt;
        if (segment.p_type != PT_LOAD) continue;
        if (segment.p_filesz > segment.p_memsz) return std::nullopt;
        loads = true;
    }
    if (!loads) return std::nullopt;
    return layout;
}

struct DigestDeleter {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using DigestContext = std::unique_ptr<EVP_MD_CTX, DigestDeleter>;

constexpr std::size_t sha256Size = 32;
using PieceDigest = std::array<unsigned char, sha256Size>;

// What the loader maps is hashed in pieces of this size, apart and on several threads, and the
// pieces' digests then in order: one SHA-256 over the application's module, on one core, was the
// largest part of what a start does before it opens the module. The pieces lie where the file's
// layout puts them, so the digest is the same whatever the count of threads.
constexpr std::uint64_t pieceSize = std::uint64_t{4} << 20;
// A start shares the processor with what it starts next; more threads gain little on a module.
constexpr std::size_t mostThreads = 8;

// `size` bytes at `offset` of the file.
struct Piece {
    std::uint64_t offset;
    std::uint64_t size;
};

std::vector<Piece> piecesOf(const Layout& layout)
{
    std::vector<Piece> pieces;
    for (const Elf64_Phdr& segment : layout.segments) {
        if (segment.p_type != PT_LOAD) continue;
        for (std::uint64_t done = 0; done < segment.p_filesz; done += pieceSize)
            pieces.push_back({segment.p_offset + done, std::min(pieceSize, segment.p_filesz - done)});
    }
    return pieces;
}

// The SHA-256 of one piece, with `header` in place of the ELF header where the piece holds it.
bool hashPiece(int fd, const Elf64_Ehdr& header, const Piece& piece, std::vector<unsigned char>& bytes, PieceDigest& digest)
{
    const DigestContext context(EVP_MD_CTX_new());
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) return false;
    for (std::uint64_t done = 0; done < piece.size;) {
        const auto size = static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size(), piece.size - done));
        const std::uint64_t at = piece.offset + done;
        if (!readAt(fd, bytes.data(), size, at)) return false;
        if (at < sizeof header) {
            const auto overlap = static_cast<std::size_t>(std::min<std::uint64_t>(sizeof header - at, size));
            std::memcpy(bytes.data(), reinterpret_cast<const unsigned char*>(&header) + at, overlap);
        }
        if (EVP_DigestUpdate(context.get(), bytes.data(), size) != 1) return false;
        done += size;
    }
    unsigned int length = 0;
    return EVP_DigestFinal_ex(context.get(), digest.data(), &length) == 1 && length == digest.size();
}

// The SHA-256 of the digests of the pieces of the bytes the loader maps, segment by segment as the
// program headers list them. The ELF header's fields for the section headers are hashed as zeros:
// stripping a module (as its package does) moves and drops sections the loader never reads, and
// rewrites only those fields of what it maps.
std::optional<std::string> loadedDigestOf(int fd, const Layout& layout)
{
    Elf64_Ehdr header = layout.header;
    header.e_shoff = 0;
    header.e_shnum = 0;
    header.e_shstrndx = 0;
    const std::vector<Piece> pieces = piecesOf(layout);
    std::vector<PieceDigest> digests(pieces.size());
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    const auto hashPieces = [&] {
        std::vector<unsigned char> bytes(std::size_t{1} << 20);
        for (std::size_t index = next++; index < pieces.size() && !failed; index = next++) {
            if (!hashPiece(fd, header, pieces[index], bytes, digests[index])) failed = true;
        }
    };
    onThreads(std::min({usableProcessors(), mostThreads, std::max<std::size_t>(pieces.size(), 1)}),
              [&hashPieces](std::size_t) { hashPieces(); });
    if (failed) return std::nullopt;

    const DigestContext context(EVP_MD_CTX_new());
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) return std::nullopt;
    for (const PieceDigest& digest : digests) {
        if (EVP_DigestUpdate(context.get(), digest.data(), digest.size()) != 1) return std::nullopt;
    }
    PieceDigest digest{};
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context.get(), digest.data(), &length) != 1 || length != digest.size()) return std::nullopt;
    static constexpr char hex[] = "0123456789abcdef";
    std::string text;
    for (const unsigned char byte : digest) {
        text += hex[byte >> 4];
        text += hex[byte & 0xf];
    }
    return text;
}

// The identity the notes of a file of `layout` carry; nothing when none is Tarnel's, and then
// `damaged` when a note segment could not be read whole.
std::optional<std::string> carriedIdentity(int fd, const Layout& layout, bool& damaged)
{
    for (const Elf64_Phdr& segment : layout.segments) {
        if (segment.p_type != PT_NOTE || segment.p_filesz > largestNotes) continue;
        std::vector<unsigned char> notes(segment.p_filesz);
        if (!readAt(fd, notes.data(), notes.size(), segment.p_offset)) {
            damaged = true;
            return std::nullopt;
        }
        if (auto carried = identityIn(notes.data(), notes.size(), segment.p_align)) return carried;
    }
    return std::nullopt;
}

}  // namespace

Opened open(const std::filesystem::path& file, std::string_view identity, std::string_view digest, Kind kind)
{
    Opened opened{Verdict::damaged, FileDescriptor(::open(file.c_str(), O_RDONLY | O_CLOEXEC)), file};
    const int fd = opened.file.get();
    const std::optional<Layout> layout = layoutOf(fd, kind);
    if (!layout) return opened;

    opened.verdict = Verdict::otherBuild;
    if (identity.empty() || digest.empty()) return opened;
    bool damaged = false;
    const std::optional<std::string> carried = carriedIdentity(fd, *layout, damaged);
    if (damaged) opened.verdict = Verdict::damaged;
    if (carried != identity) return opened;
    // Of this build, so its bytes are known: a file of full size whose middle or end is zeros (space
    // set aside for a copy that stopped, a power cut) keeps every header and kills the loader.
    const std::optional<std::string> loaded = loadedDigestOf(fd, *layout);
    opened.verdict = loaded && *loaded == digest ? Verdict::sound : Verdict::damaged;
    return opened;
}

Verdict check(const std::filesystem::path& file, std::string_view identity, std::string_view digest, Kind kind)
{
    return open(file, identity, digest, kind).verdict;
}

std::string descriptorPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

std::optional<std::string> loadedDigest(const std::filesystem::path& file)
{
    const FileDescriptor opened(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    const std::optional<Layout> layout = layoutOf(opened.get(), Kind::program);
    if (!layout) return std::nullopt;
    return loadedDigestOf(opened.get(), *layout);
}

std::optional<std::string> identityOf(const std::filesystem::path& file)
{
    const FileDescriptor opened(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    const std::optional<Layout> layout = layoutOf(opened.get(), Kind::program);
    if (!layout) return std::nullopt;
    bool damaged = false;
    return carriedIdentity(opened.get(), *layout, damaged);
}

std::string_view otherBuildSentence(const std::optional<std::string>& installed, std::string_view running)
{
    return installed == running ? mixedSentence : updatedSentence;
}

std::string_view otherBuildSentence()
{
    return otherBuildSentence(identityOf(InstallLayout::runningExecutable()), runningIdentity());
}

bool updateInstalled(const std::filesystem::path& runningProgram, std::string_view running)
{
    if (running.empty()) return false;
    std::string path = runningProgram.string();
    constexpr std::string_view renamedOver = " (deleted)";
    // The kernel names a program renamed over so; the path without it holds what replaced it.
    if (path.ends_with(renamedOver) && !std::filesystem::exists(runningProgram))
        path.resize(path.size() - renamedOver.size());
    const std::optional<std::string> installed = identityOf(path);
    return installed && *installed != running;
}

bool updateInstalled() { return updateInstalled(InstallLayout::runningExecutable(), runningIdentity()); }

const std::string& runningIdentity()
{
    // Read from the loaded notes of the object holding this very function.
    static const std::string identity = [] {
        struct Search {
            std::uintptr_t address;
            std::string found;
        } search{reinterpret_cast<std::uintptr_t>(&runningIdentity), {}};
        ::dl_iterate_phdr(
            [](dl_phdr_info* object, std::size_t, void* data) {
                auto& wanted = *static_cast<Search*>(data);
                bool holds = false;
                for (ElfW(Half) index = 0; index < object->dlpi_phnum; ++index) {
                    const ElfW(Phdr)& segment = object->dlpi_phdr[index];
                    const std::uintptr_t start = object->dlpi_addr + segment.p_vaddr;
                    if (segment.p_type == PT_LOAD && wanted.address >= start && wanted.address - start < segment.p_memsz)
                        holds = true;
                }
                if (!holds) return 0;
                for (ElfW(Half) index = 0; index < object->dlpi_phnum; ++index) {
                    const ElfW(Phdr)& segment = object->dlpi_phdr[index];
                    if (segment.p_type != PT_NOTE) continue;
                    const auto* notes = reinterpret_cast<const unsigned char*>(object->dlpi_addr + segment.p_vaddr);
                    if (auto carried = identityIn(notes, segment.p_memsz, segment.p_align)) {
                        wanted.found = std::move(*carried);
                        break;
                    }
                }
                return 1;
            },
            &search);
        return search.found;
    }();
    return identity;
}

}  // namespace tarnel::ModuleFile

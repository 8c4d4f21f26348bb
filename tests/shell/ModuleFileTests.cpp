#include "core/shell/ModuleFile.h"

#include "core/shell/ModuleLoad.h"

#include "modules/ApplicationDigest.h"
#include "modules/ModuleDigests.h"
#include "support/TemporaryFolder.h"
#include "support/ZeroedModule.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <unistd.h>
#include <elf.h>
#include <gnu/libc-version.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using ModuleFile::Verdict;

std::string bytesOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::filesystem::path write(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

// A module this build made, as the application opens it at first use, and its recorded digest.
const std::filesystem::path built = TARNEL_MODULE_BUILT;
constexpr std::string_view digest = TARNEL_DICTATION_DIGEST;

TEST(ModuleFile, TheBuildsOwnModuleIsSoundForIt)
{
    const std::string& identity = ModuleFile::runningIdentity();
    ASSERT_EQ(identity.size(), 64U);
    EXPECT_EQ(identity.find_first_not_of("0123456789abcdef"), std::string::npos) << identity;
    EXPECT_EQ(ModuleFile::check(built, identity, digest), Verdict::sound);
}

// The fault mended here: a module cut short was opened, and the loader's touch of a page past the
// file's end killed the process with SIGBUS. Cut at any length, it is damaged, and never mapped.
TEST(ModuleFile, AModuleCutShortIsDamaged)
{
    const std::string whole = bytesOf(built);
    ASSERT_GT(whole.size(), std::size_t{64 * 1024});
    testing::TemporaryFolder folder;
    for (const std::size_t cut : {std::size_t{0}, std::size_t{1}, std::size_t{63}, std::size_t{1024}, std::size_t{4096},
                                  std::size_t{16 * 1024}, std::size_t{64 * 1024}, whole.size() - 1}) {
        const auto file = write(folder.path() / ("cut-" + std::to_string(cut) + ".so"), whole.substr(0, cut));
        EXPECT_EQ(ModuleFile::check(file, ModuleFile::runningIdentity(), digest), Verdict::damaged) << cut;
    }
}

TEST(ModuleFile, WhatIsNoSharedObjectOfThisMachineIsDamaged)
{
    const std::string whole = bytesOf(built);
    Elf64_Ehdr header{};
    std::memcpy(&header, whole.data(), sizeof header);
    const auto withHeader = [&whole](const Elf64_Ehdr& changed) {
        std::string bytes = whole;
        std::memcpy(bytes.data(), &changed, sizeof changed);
        return bytes;
    };
    Elf64_Ehdr tableBeyondTheEnd = header;
    tableBeyondTheEnd.e_phoff = whole.size() - sizeof(Elf64_Phdr);
    Elf64_Ehdr otherMachine = header;
    otherMachine.e_machine = EM_RISCV;
    Elf64_Ehdr anExecutable = header;
    anExecutable.e_type = ET_EXEC;
    Elf64_Ehdr noSegments = header;
    noSegments.e_phnum = 0;
    // Its last loaded segment taking a page more of the file than the file holds.
    std::string longSegment = whole;
    std::size_t lastLoad = 0;
    for (Elf64_Half index = 0; index < header.e_phnum; ++index) {
        Elf64_Phdr segment{};
        const std::size_t at = header.e_phoff + index * sizeof segment;
        std::memcpy(&segment, whole.data() + at, sizeof segment);
        if (segment.p_type == PT_LOAD) lastLoad = at;
    }
    ASSERT_NE(lastLoad, 0U);
    Elf64_Phdr segment{};
    std::memcpy(&segment, whole.data() + lastLoad, sizeof segment);
    segment.p_filesz = whole.size() - segment.p_offset + 4096;
    segment.p_memsz = std::max(segment.p_memsz, segment.p_filesz);
    std::memcpy(longSegment.data() + lastLoad, &segment, sizeof segment);
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"text", "not a shared object\n"},
        {"its program headers past its end", withHeader(tableBeyondTheEnd)},
        {"a segment past its end", longSegment},
        {"of another machine", withHeader(otherMachine)},
        {"an executable", withHeader(anExecutable)},
        {"no segments", withHeader(noSegments)},
    };
    testing::TemporaryFolder folder;
    for (const Case& row : cases) {
        const auto file = write(folder.path() / "module.so", row.bytes);
        EXPECT_EQ(ModuleFile::check(file, ModuleFile::runningIdentity(), digest), Verdict::damaged) << row.name;
    }
    EXPECT_EQ(ModuleFile::check(folder.path(), ModuleFile::runningIdentity(), digest), Verdict::damaged) << "a folder";
    EXPECT_EQ(ModuleFile::check(folder.path() / "missing.so", ModuleFile::runningIdentity(), digest), Verdict::damaged);
}

// The fault mended here: after an update under a running Tarnel, the old program opened the new
// module. A module whose identity differs by one character, or a shared object that carries none,
// is of another build; and a program that carries none opens nothing.
TEST(ModuleFile, AModuleOfAnotherBuildIsRefused)
{
    const std::string& identity = ModuleFile::runningIdentity();
    std::string other = bytesOf(built);
    const std::size_t at = other.find(identity);
    ASSERT_NE(at, std::string::npos);
    other[at] = other[at] == '0' ? '1' : '0';
    testing::TemporaryFolder folder;
    const auto file = write(folder.path() / "other.so", other);
    EXPECT_EQ(ModuleFile::check(file, identity, digest), Verdict::otherBuild);

    Dl_info library{};
    ASSERT_NE(::dladdr(reinterpret_cast<void*>(&::gnu_get_libc_version), &library), 0);
    EXPECT_EQ(ModuleFile::check(library.dli_fname, identity, digest), Verdict::otherBuild) << library.dli_fname;

    EXPECT_EQ(ModuleFile::check(built, "", digest), Verdict::otherBuild);
    EXPECT_EQ(ModuleFile::check(built, identity, ""), Verdict::otherBuild);
}

// The fault mended here: a module of another build found by a program whose own installed file is
// unchanged since it started (an update that stopped, or one under way, left files of two builds)
// said "Quit Tarnel and open it again" at every start, which never mends it. Another build is an
// update under the running program only where the program installed there is of another build too.
TEST(ModuleFile, AnotherBuildIsAnUpdateUnderTheRunningProgramOnlyWhereItsOwnFileChangedToo)
{
    const std::string& identity = ModuleFile::runningIdentity();
    std::string other = bytesOf(built);
    other[other.find(identity)] ^= 1;
    testing::TemporaryFolder folder;
    const auto otherFile = write(folder.path() / "other.so", other);
    const auto text = write(folder.path() / "text.so", "not a shared object\n");
    const std::string otherIdentity = [&] {
        std::string changed = identity;
        changed[0] ^= 1;
        return changed;
    }();
    EXPECT_EQ(ModuleFile::identityOf(built), identity);
    EXPECT_EQ(ModuleFile::identityOf(otherFile), otherIdentity);
    EXPECT_EQ(ModuleFile::identityOf(text), std::nullopt);
    EXPECT_EQ(ModuleFile::identityOf(folder.path() / "missing"), std::nullopt);

    const std::vector<std::pair<std::optional<std::string>, std::string_view>> cases = {
        {identity, ModuleFile::mixedSentence},
        {otherIdentity, ModuleFile::updatedSentence},
        // Replaced by one that carries no identity, or renamed over ("… (deleted)"): updated.
        {std::nullopt, ModuleFile::updatedSentence},
    };
    for (const auto& [installed, sentence] : cases)
        EXPECT_EQ(ModuleFile::otherBuildSentence(installed, identity), sentence) << installed.value_or("none");
    // This program's own file is the one running.
    EXPECT_EQ(ModuleFile::otherBuildSentence(), ModuleFile::mixedSentence);
}

// A second start during an update brought up the old panel and said nothing; the user first heard of
// the update when a PDF failed to open. The running program tells an update installed under it
// from its own file, from one renamed over ("… (deleted)"), and from one removed.
TEST(ModuleFile, AnUpdateIsInstalledWhereTheProgramAtTheRunningPathIsOfAnotherBuild)
{
    const std::string& identity = ModuleFile::runningIdentity();
    std::string other = bytesOf(built);
    other[other.find(identity)] ^= 1;
    testing::TemporaryFolder folder;
    const auto replaced = write(folder.path() / "tarnel", other);
    const std::vector<std::pair<std::filesystem::path, bool>> cases = {
        {built, false},
        {replaced, true},
        {folder.path() / "tarnel (deleted)", true},
        {folder.path() / "gone", false},
        {folder.path() / "gone (deleted)", false},
    };
    for (const auto& [program, updated] : cases)
        EXPECT_EQ(ModuleFile::updateInstalled(program, identity), updated) << program;
    EXPECT_FALSE(ModuleFile::updateInstalled(replaced, ""));
    EXPECT_FALSE(ModuleFile::updateInstalled());
}

// Runs `command` on `file`; true when it ran and ended well.
bool ran(const std::string& command, const std::filesystem::path& file)
{
    return std::system((command + " '" + file.string() + "'").c_str()) == 0;
}

// The package strips its modules at install, and other tools drop notes the loader never reads: the
// digest is of what the loader maps, which they leave alone, so the installed module is sound.
TEST(ModuleFile, AStrippedModuleIsStillTheOneItsBuildMade)
{
    EXPECT_EQ(ModuleFile::loadedDigest(built), std::string(digest));
    testing::TemporaryFolder folder;
    for (const std::string& command : {std::string(TARNEL_STRIP), std::string(TARNEL_STRIP) + " --strip-unneeded",
                                      std::string(TARNEL_OBJCOPY) + " --remove-section .comment"}) {
        const auto file = write(folder.path() / "stripped.so", bytesOf(built));
        ASSERT_TRUE(ran(command, file)) << command;
        EXPECT_LT(std::filesystem::file_size(file), std::filesystem::file_size(built)) << command;
        EXPECT_EQ(ModuleFile::loadedDigest(file), std::string(digest)) << command;
        EXPECT_EQ(ModuleFile::check(file, ModuleFile::runningIdentity(), digest), Verdict::sound) << command;
    }
}

// The fault mended here: a module of full size whose inside is zeros (space set aside for a copy
// that stopped; some file systems after a power cut) kept every header and was opened, and the
// loader's relocation killed the process. Any byte the loader maps that differs makes it damaged.
TEST(ModuleFile, AModuleOfFullSizeWhoseInsideDiffersIsDamaged)
{
    testing::TemporaryFolder folder;
    const auto stripped = write(folder.path() / "stripped.so", bytesOf(built));
    ASSERT_TRUE(ran(TARNEL_STRIP, stripped));
    const std::string whole = bytesOf(stripped);
    // The middle of its largest loaded segment, its code.
    Elf64_Ehdr header{};
    std::memcpy(&header, whole.data(), sizeof header);
    Elf64_Phdr largest{};
    for (Elf64_Half index = 0; index < header.e_phnum; ++index) {
        Elf64_Phdr segment{};
        std::memcpy(&segment, whole.data() + header.e_phoff + index * sizeof segment, sizeof segment);
        if (segment.p_type == PT_LOAD && segment.p_filesz > largest.p_filesz) largest = segment;
    }
    ASSERT_GT(largest.p_filesz, 8192U);
    const std::size_t middle = largest.p_offset + largest.p_filesz / 2;
    struct Case {
        const char* name;
        std::size_t from;
        std::size_t to;
    };
    const std::vector<Case> cases = {
        {"its second half zeros", whole.size() / 2, whole.size()},
        {"a page of zeros in its middle", middle - 2048, middle + 2048},
        {"one byte in its middle", middle, middle + 1},
    };
    for (const Case& row : cases) {
        std::string bytes = whole;
        for (std::size_t at = row.from; at < row.to; ++at) bytes[at] = static_cast<char>(bytes[at] == 0 ? 0x5a : 0);
        const auto file = write(folder.path() / "module.so", bytes);
        EXPECT_EQ(ModuleFile::check(file, ModuleFile::runningIdentity(), digest), Verdict::damaged) << row.name;
    }
    EXPECT_EQ(ModuleFile::check(stripped, ModuleFile::runningIdentity(), digest), Verdict::sound);
}

// The application's module is hashed in pieces, on several threads: one byte changed at the start
// or the end of any segment the loader maps, or anywhere between, makes it damaged.
TEST(ModuleFile, ALargeModuleIsCheckedInEveryPart)
{
    const std::filesystem::path application = TARNEL_APPLICATION_MODULE_BUILT;
    constexpr std::string_view applicationDigest = TARNEL_APPLICATION_DIGEST;
    ASSERT_EQ(ModuleFile::check(application, ModuleFile::runningIdentity(), applicationDigest), Verdict::sound);
    testing::TemporaryFolder folder;
    const auto file = folder.path() / "application.so";
    std::filesystem::copy_file(application, file);
    std::fstream module(file, std::ios::binary | std::ios::in | std::ios::out);
    Elf64_Ehdr header{};
    module.read(reinterpret_cast<char*>(&header), sizeof header);
    std::vector<Elf64_Phdr> segments(header.e_phnum);
    module.seekg(static_cast<std::streamoff>(header.e_phoff));
    module.read(reinterpret_cast<char*>(segments.data()), static_cast<std::streamsize>(segments.size() * sizeof(Elf64_Phdr)));
    ASSERT_TRUE(module.good());

    std::vector<std::uint64_t> places;
    std::uint64_t loaded = 0;
    constexpr std::uint64_t spread = 16;
    for (const Elf64_Phdr& segment : segments) {
        if (segment.p_type != PT_LOAD || segment.p_filesz == 0) continue;
        loaded += segment.p_filesz;
        for (std::uint64_t part = 0; part < spread; ++part) places.push_back(segment.p_offset + segment.p_filesz * part / spread);
        places.push_back(segment.p_offset + segment.p_filesz - 1);
    }
    ASSERT_GT(loaded, std::uint64_t{16} << 20) << "a module of several pieces";
    // Past the ELF header, whose section fields are not hashed.
    std::erase_if(places, [&](std::uint64_t place) { return place < sizeof header; });
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());

    for (const std::uint64_t place : places) {
        char byte = 0;
        module.seekg(static_cast<std::streamoff>(place));
        module.get(byte);
        module.seekp(static_cast<std::streamoff>(place));
        module.put(static_cast<char>(~byte)).flush();
        EXPECT_EQ(ModuleFile::check(file, ModuleFile::runningIdentity(), applicationDigest), Verdict::damaged) << place;
        module.seekp(static_cast<std::streamoff>(place));
        module.put(byte).flush();
    }
    ASSERT_TRUE(module.good());
    EXPECT_EQ(ModuleFile::check(file, ModuleFile::runningIdentity(), applicationDigest), Verdict::sound);
}

// A program (the PDF reader) is checked as a module is; a sanitized build links it at a fixed
// address, which no module of ours is.
TEST(ModuleFile, AProgramOfFixedAddressIsLookedAtOnlyAsAProgram)
{
    std::string bytes = bytesOf(built);
    Elf64_Ehdr header{};
    std::memcpy(&header, bytes.data(), sizeof header);
    header.e_type = ET_EXEC;
    std::memcpy(bytes.data(), &header, sizeof header);
    testing::TemporaryFolder folder;
    const auto file = write(folder.path() / "program", bytes);
    EXPECT_EQ(ModuleFile::check(file, ModuleFile::runningIdentity(), digest), Verdict::damaged);
    // Its header differs from the build's in its type, which the loader reads.
    EXPECT_EQ(ModuleFile::check(file, ModuleFile::runningIdentity(), digest, ModuleFile::Kind::program),
              Verdict::damaged);
    EXPECT_TRUE(ModuleFile::loadedDigest(file).has_value());
    EXPECT_EQ(ModuleFile::check(file, ModuleFile::runningIdentity(), *ModuleFile::loadedDigest(file),
                                ModuleFile::Kind::program),
              Verdict::sound);
}

// The fault mended here: a module was checked through one descriptor and then opened again by its
// path, so that a damaged copy renamed in meanwhile (an update renames each new file in) was the one
// mapped, and the loader died on it. What is loaded is the file checked; the copy now at the path is
// refused, never mapped.
TEST(ModuleFile, AModuleRenamedOverAfterItsCheckIsNotTheOneLoaded)
{
    const std::string& identity = ModuleFile::runningIdentity();
    testing::TemporaryFolder folder;
    const auto module = write(folder.path() / "module.so", bytesOf(built));
    const auto damaged = write(folder.path() / "damaged.so", testing::zeroedTail(bytesOf(built)));
    ModuleFile::Opened checked = ModuleFile::open(module, identity, digest);
    ASSERT_EQ(checked.verdict, Verdict::sound);
    std::filesystem::rename(damaged, module);

    const ModuleLoad::Loaded loaded = ModuleLoad::load(std::move(checked));
    ASSERT_NE(loaded.handle, nullptr) << loaded.failure;
    EXPECT_EQ(loaded.verdict, Verdict::sound);
    void* entry = ::dlsym(loaded.handle, "tarnel_dictation_recognizer");
    ASSERT_NE(entry, nullptr);
    const ModuleLoad::Loaded again = ModuleLoad::load(module, identity, digest);
    EXPECT_EQ(again.handle, nullptr);
    EXPECT_EQ(again.verdict, Verdict::damaged);
}

// The fault mended here: the loader knew a module by its descriptor's number alone, which a crash
// dump keeps and a debugger reading the dump cannot open once the process has gone: gdb named none
// of the application module's frames. Loaded, a module is known by the path it was opened at.
TEST(ModuleFile, ALoadedModuleIsKnownByItsPathAsACrashDumpNamesIt)
{
    testing::TemporaryFolder folder;
    const auto module = write(folder.path() / "named.so", bytesOf(built));
    const ModuleLoad::Loaded loaded = ModuleLoad::load(module, ModuleFile::runningIdentity(), digest);
    ASSERT_NE(loaded.handle, nullptr) << loaded.failure;
    Dl_info named{};
    ASSERT_NE(::dladdr(::dlsym(loaded.handle, "tarnel_dictation_recognizer"), &named), 0);
    EXPECT_EQ(std::string(named.dli_fname), module.string());
    std::vector<std::string> listed;
    ::dl_iterate_phdr(
        [](dl_phdr_info* object, std::size_t, void* data) {
            static_cast<std::vector<std::string>*>(data)->emplace_back(object->dlpi_name);
            return 0;
        },
        &listed);
    EXPECT_NE(std::ranges::find(listed, module.string()), listed.end());
}

// The loader knows a module loaded through its descriptor by the descriptor's number: each module
// keeps its own, and a module loaded after another is that module, not the first again.
TEST(ModuleFile, ModulesLoadedOneAfterAnotherAreEachTheOneAsked)
{
    const ModuleLoad::Loaded first = ModuleLoad::load(built, ModuleFile::runningIdentity(), digest);
    ASSERT_NE(first.handle, nullptr) << first.failure;
    const std::filesystem::path joiner = built.parent_path() / "libtarnel_pdfjoin.so";
    const ModuleLoad::Loaded second = ModuleLoad::load(joiner, ModuleFile::runningIdentity(), TARNEL_PDFJOIN_DIGEST);
    ASSERT_NE(second.handle, nullptr) << second.failure;
    EXPECT_NE(first.handle, second.handle);
    EXPECT_NE(::dlsym(second.handle, "tarnel_pdf_joiner"), nullptr);
    EXPECT_EQ(::dlsym(second.handle, "tarnel_dictation_recognizer"), nullptr);
}

// The fault mended here: a module whose descriptor got the number of one loaded before (whose own
// was closed) was said to be of another build, "Tarnel was updated while it was running". It is
// whole and not loaded, and says so on its own.
TEST(ModuleFile, AModuleGivenTheLoadersNameOfAnotherIsNotLoadedAndSaysSo)
{
    testing::TemporaryFolder folder;
    // Copies, so that the loader holds each by the name given here and by no other.
    const auto first = write(folder.path() / "first.so", bytesOf(built));
    const auto second = write(folder.path() / "second.so", bytesOf(built));
    // The number the next file opened gets, which the first module's descriptor takes.
    const int held = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GT(held, 2);
    ::close(held);
    const ModuleLoad::Loaded loaded = ModuleLoad::load(first, ModuleFile::runningIdentity(), digest);
    ASSERT_NE(loaded.handle, nullptr) << loaded.failure;
    ASSERT_NE(::fcntl(held, F_GETFD), -1);

    ModuleFile::Opened checked = ModuleFile::open(second, ModuleFile::runningIdentity(), digest);
    ASSERT_EQ(checked.verdict, Verdict::sound);
    // The first's descriptor closed, and its number given to the second's.
    ASSERT_EQ(::dup2(checked.file.get(), held), held);
    checked.file.reset(held);
    const ModuleLoad::Loaded again = ModuleLoad::load(std::move(checked));
    EXPECT_EQ(again.handle, nullptr);
    EXPECT_EQ(again.verdict, Verdict::sound);
    EXPECT_TRUE(again.nameTaken);
    EXPECT_EQ(ModuleLoad::nameTakenSentence, "Tarnel couldn't open one of its parts in this run. Quit Tarnel and open it again.");
}

}  // namespace
}  // namespace tarnel

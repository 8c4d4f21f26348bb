// The claims and the exchange starts kept on this computer: any bytes read as a whole or refused,
// never a crash or a stray exception; every claim read is one a Square sale can be, and what is
// read writes back to the same reading, what couldn't be read among it.
#include "fuzz/FuzzCheck.h"

#include "core/refunds/RefundStartsFile.h"
#include "core/square/QuoteClaimsFile.h"
#include "core/storage/AtomicFile.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

// The folder the inputs are written to, removed when the run ends.
struct KeptFolder {
    KeptFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kept-sale-files-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path = pattern;
    }
    ~KeptFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    KeptFolder(const KeptFolder&) = delete;
    KeptFolder& operator=(const KeptFolder&) = delete;
    std::filesystem::path path;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tarnel;
    static const KeptFolder files;
    const std::filesystem::path& folder = files.path;
    const std::filesystem::path claims = folder / std::string(QuoteClaimsFile::fileName);
    const std::filesystem::path starts = folder / std::string(RefundStartsFile::fileName);
    for (const std::filesystem::path& file : {claims, starts})
        AtomicFile::write(file, fuzz::text(data, size), AtomicFile::Durability::ordinary);

    if (const auto read = QuoteClaimsFile::read(claims)) {
        for (const auto& [scope, kept] : read->scopes)
            for (const QuoteClaimsFile::Claim& claim : kept)
                fuzz::require(QuoteClaimsFile::amountFits(claim.amount), "a claim read fits a Square sale");
        fuzz::require(QuoteClaimsFile::write(claims, *read), "what is read is written");
        const auto again = QuoteClaimsFile::read(claims);
        fuzz::require(again && again->scopes == read->scopes, "the claims read back the same");
        fuzz::require(again->unread == read->unread, "what couldn't be read comes back as it was");
    }
    if (const auto read = RefundStartsFile::read(starts)) {
        fuzz::require(RefundStartsFile::write(starts, read->entries, read->unread), "what is read is written");
        fuzz::require(RefundStartsFile::read(starts) == read, "the starts read back the same");
    }
    return 0;
}

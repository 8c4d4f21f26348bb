// A customer message is filled while the sheet is open, and every send writes the sent-message log
// before the outside call: both sit between the user's click and what they see.
#include "core/common/Json.h"
#include "core/messages/CustomerMessages.h"
#include "core/messages/MessageLogStore.h"
#include "core/zoho/PaymentLinkQuote.h"

#include <nlohmann/json.hpp>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace tarnel {
namespace {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder for the whole run.
class BenchFolder {
public:
    BenchFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "tarnel-bench-XXXXXX").string();
        // mkdtemp rewrites the six X of the pattern in place, hence the mutable string. When it
        // fails, path stays empty and the destructor's remove_all has nothing to delete.
        if (mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~BenchFolder()
    {
        // The error_code overload keeps a failed removal from throwing; an exception leaving a
        // destructor would end the program.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    // The destructor deletes the tree, so a copy going out of scope would take the folder from
    // under the other.
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    fs::path path;
};

// Entries depend on the index alone, so every run saves the same log: even indexes are emails to
// two recipients, odd ones are texts.
std::vector<SentMessage> fullLog(std::size_t count)
{
    std::vector<SentMessage> log;
    for (std::size_t index = 0; index < count; ++index) {
        const bool email = index % 2 == 0;
        // Index 7 gives quote:46000000100007, a text 259 seconds after the first entry, with the
        // last field false as at each multiple of 7, 0 included.
        log.push_back({"quote:46000000" + std::to_string(100000 + index),
                       email ? MessageChannel::email : MessageChannel::text,
                       email ? "ada" + std::to_string(index) + "@example.com,bo@example.com" : "+16175550134",
                       Date::fromReferenceSeconds(819'000'000.25 + static_cast<double>(index) * 37), index % 7 != 0});
    }
    return log;
}

// Saving re-reads the whole file (with another organization's 300 entries) and replaces it.
void BM_SaveLogOf300Entries(benchmark::State& state)
{
    BenchFolder folder;
    const MessageLogStore store{folder.path / "BrimmoralTarnel"};
    const auto log = fullLog(MessageLogStore::limit);
    // Written before the loop, so that even the first timed save finds the other organization's
    // entries in the file.
    store.save(log, "700", ZohoRegion::eu);
    for (auto _ : state) store.save(log, "123", ZohoRegion::us);
}
BENCHMARK(BM_SaveLogOf300Entries)->Unit(benchmark::kMillisecond);

// The fixed total of 75800 is the sum of 200 lines at 2 x 189.5 = 379 each; with another line
// count the two no longer agree.
Json estimateOf(std::size_t lines)
{
    Json items = Json::array();
    for (std::size_t index = 0; index < lines; ++index) {
        // A braced list made only of pairs led by a string becomes a JSON object, so each push
        // appends one object. Names run from B12 to B41 and then repeat, while the ids stay
        // distinct.
        items.push_back({{"line_item_id", std::to_string(460000000200000 + index)},
                         {"name", "Base cabinet B" + std::to_string(12 + index % 30)},
                         {"description", "Shaker door, soft close, maple finish"},
                         {"quantity", 2},
                         {"rate", 189.5},
                         {"item_total", 379}});
    }
    return {{"estimate_id", "460000000012345"},
            {"estimate_number", "QT-000123"},
            {"customer_id", "460000000000777"},
            {"customer_name", "Ada Lovelace"},
            {"status", "sent"},
            {"total", 75800},
            {"currency_code", "usd"},
            {"expiry_date", "2027-01-31"},
            {"line_items", std::move(items)}};
}

// After the reads: the quote's facts checked, the words written, the recipient and the basis.
void BM_FillQuoteMessageFrom200Lines(benchmark::State& state)
{
    // Serialized once outside the loop: each pass pays for parsing the estimate's text but not for
    // writing it, and the contact is handed over already parsed.
    const std::string estimateText = writeJson(estimateOf(200));
    const Json contact{{"contact_id", "460000000000777"},
                       {"contact_name", "Ada Lovelace"},
                       {"first_name", "Ada"},
                       {"email", "ada@example.com"},
                       {"mobile", "617 555 0134"}};
    const QuoteCompany company = QuoteCompany::brimmoral();
    const SalesRep rep{"Dana Reyes", "617-555-0199", "dana@example.com"};
    for (auto _ : state) {
        const auto estimate = parseJson(estimateText);
        const PaymentLinkQuote quote = PaymentLinkQuote::fromBooks(*estimate, contact);
        const QuoteMessageFacts facts{quote.number, quote.total, quote.currencyCode, quote.firstName,
                                      quote.expiryDate.value_or("")};
        benchmark::DoNotOptimize(
            CustomerMessages::quoteText(facts, company, rep, "https://pw.example/watch/document/a"));
        benchmark::DoNotOptimize(CustomerMessages::quoteEmail(facts, company, rep));
        // When phoneNumber yields nothing, the quote's phone text goes to displayPhone as it
        // stands.
        benchmark::DoNotOptimize(displayPhone(phoneNumber(quote.phone).value_or(quote.phone)));
        benchmark::DoNotOptimize(CustomerMessages::problem(MessageChannel::email, quote.email, "Quote", "Hi"));
    }
}
BENCHMARK(BM_FillQuoteMessageFrom200Lines)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarnel

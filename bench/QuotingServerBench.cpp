// The quoting server as an AI client meets it: a fresh process per session, and every tool call
// reading the saved catalog from disk.
#include "BenchOnce.h"
#include "core/demo/DemoData.h"
#include "core/mcp/QuotingMCP.h"
#include "core/mcp/SavedCatalogCache.h"
#include "core/storage/CatalogStore.h"
#include "support/GeneratedCabinetCatalog.h"
#include "support/TemporaryFolder.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace tarnel {
namespace {

// From fork to the tools/list answer of `tarnel --mcp --demo`.
void startToToolsList(benchmark::State& state, const std::string& executable)
{
    const testing::TemporaryFolder home;
    const std::string request = R"({"jsonrpc":"2.0","id":1,"method":"tools/list"})" "\n";
    for (auto _ : state) {
        int in[2];
        int out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) state.SkipWithError("pipe");
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::dup2(in[0], STDIN_FILENO);
            ::dup2(out[1], STDOUT_FILENO);
            ::close(in[1]);
            ::close(out[0]);
            ::setenv("XDG_DATA_HOME", (home.path() / "data").c_str(), 1);
            ::setenv("XDG_CONFIG_HOME", (home.path() / "config").c_str(), 1);
            ::execl(executable.c_str(), executable.c_str(), "--mcp", "--demo", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        [[maybe_unused]] const auto sent = ::write(in[1], request.data(), request.size());
        std::string reply;
        char chunk[65536];
        while (reply.find('\n') == std::string::npos) {
            const ssize_t count = ::read(out[0], chunk, sizeof chunk);
            if (count <= 0) break;
            reply.append(chunk, static_cast<std::size_t>(count));
        }
        state.PauseTiming();
        ::close(in[1]);
        ::close(out[0]);
        ::waitpid(pid, nullptr, 0);
        if (reply.find("send_quote_to_tarnel") == std::string::npos) state.SkipWithError("no tool list");
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(startToToolsList, built, std::string(TARNEL_EXECUTABLE))->Unit(benchmark::kMillisecond);

// TARNEL_MCP_COMPARED names another build's `tarnel`, timed beside this build's in the same run.
[[maybe_unused]] const bool comparedRegistered = [] {
    const char* compared = std::getenv("TARNEL_MCP_COMPARED");
    if (compared == nullptr || compared[0] == '\0') return false;
    benchmark::RegisterBenchmark("startToToolsList/compared", startToToolsList, std::string(compared))
        ->Unit(benchmark::kMillisecond);
    return true;
}();

std::vector<InventoryItem> twentyThousandItems()
{
    std::vector<InventoryItem> items;
    const auto wanted = static_cast<std::size_t>(bench::items(20'000));
    while (items.size() < wanted) {
        for (InventoryItem item : testing::generatedCabinetCatalog(54)) {
            item.id += "-" + std::to_string(items.size());
            items.push_back(std::move(item));
            if (items.size() == wanted) break;
        }
    }
    return items;
}

// search_catalog over a saved 20,000-item catalog, the way the server answers: through the cache of
// the saved file, read again (with the indexes built again) when the file changed since the last
// call, and not when it did not.
class SavedCatalogServer {
public:
    SavedCatalogServer()
        : memory_((QuotingMCP::keepFreedMemory(), true)), store_(folder_.path()),
          cache_(folder_.path() / CatalogStore::fileName,
                 [this](const std::string& id, ZohoRegion region) { return store_.load(id, region); }),
          server_("bench", [this] {
              return QuotingMCP::catalog(
                  false, [this] { return preferences_; }, cache_);
          })
    {
        store_.save({"1", ZohoRegion::us, twentyThousandItems(), Date::fromUnixSeconds(1'742'997'909), false});
        preferences_.organization = Organization{"1", "Shop", "USD", 2};
    }

    std::optional<std::string> search() const { return server_.handle(call); }
    // A new modification time, as a save of the same catalog leaves.
    void touch() const
    {
        std::filesystem::last_write_time(folder_.path() / CatalogStore::fileName,
                                         std::filesystem::file_time_type::clock::now());
    }

private:
    static constexpr std::string_view call =
        R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"search_catalog","arguments":{"query":"B30"}}})";

    bool memory_;  // the server process's allocator settings, made first
    testing::TemporaryFolder folder_;
    CatalogStore store_;
    SavedCatalogCache cache_;
    Preferences preferences_;
    QuotingServer server_;
};

void searchSavedCatalog(benchmark::State& state)
{
    const SavedCatalogServer server;
    for (auto _ : state) {
        state.PauseTiming();
        server.touch();
        state.ResumeTiming();
        benchmark::DoNotOptimize(server.search());
    }
}
BENCHMARK(searchSavedCatalog)->Unit(benchmark::kMillisecond);

void searchUnchangedSavedCatalog(benchmark::State& state)
{
    const SavedCatalogServer server;
    server.search();
    for (auto _ : state) benchmark::DoNotOptimize(server.search());
}
BENCHMARK(searchUnchangedSavedCatalog)->Unit(benchmark::kMillisecond);

// Every call reading the snapshot and building the list engine's index, as before the cache.
void searchSavedCatalogReadingEach(benchmark::State& state)
{
    const testing::TemporaryFolder folder;
    const CatalogStore store(folder.path());
    store.save({"1", ZohoRegion::us, twentyThousandItems(), Date::fromUnixSeconds(1'742'997'909), false});
    Preferences preferences;
    preferences.organization = Organization{"1", "Shop", "USD", 2};
    const QuotingServer server("bench", [&] {
        return QuotingMCP::catalog(
            false, [&] { return preferences; },
            [&](const std::string& id, ZohoRegion region) { return store.load(id, region); });
    });
    const std::string call =
        R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"search_catalog","arguments":{"query":"B30"}}})";
    for (auto _ : state) {
        auto reply = server.handle(call);
        benchmark::DoNotOptimize(reply);
    }
}
BENCHMARK(searchSavedCatalogReadingEach)->Unit(benchmark::kMillisecond);

// The two halves of that call: reading the snapshot, and the search over items in memory, which
// builds the list engine's index for each call as that path does. The call on an unchanged file,
// which keeps both, is `searchUnchangedSavedCatalog`.
void readSavedCatalog(benchmark::State& state)
{
    const testing::TemporaryFolder folder;
    const CatalogStore store(folder.path());
    store.save({"1", ZohoRegion::us, twentyThousandItems(), Date::fromUnixSeconds(1'742'997'909), false});
    for (auto _ : state) benchmark::DoNotOptimize(store.load("1", ZohoRegion::us));
}
BENCHMARK(readSavedCatalog)->Unit(benchmark::kMillisecond);

void searchItemsInMemory(benchmark::State& state)
{
    const QuotingCatalog catalog{twentyThousandItems(), std::nullopt, "Shop", "USD"};
    const Json arguments = {{"query", "B30"}};
    for (auto _ : state) benchmark::DoNotOptimize(QuotingServer::search(arguments, catalog));
}
BENCHMARK(searchItemsInMemory)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarnel

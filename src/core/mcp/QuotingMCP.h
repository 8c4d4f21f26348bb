#pragma once

#include "core/catalog/ZohoRegion.h"
#include "core/mcp/QuotingServer.h"
#include "core/mcp/SavedCatalogCache.h"
#include "core/storage/CatalogStore.h"
#include "core/storage/Preferences.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The quoting server run mode: `tarnel --mcp` serves AI assistants on standard input and output.
namespace tarnel::QuotingMCP {

inline constexpr std::string_view flag = "--mcp";
inline constexpr std::string_view demoFlag = "--demo";
// The longest input line read; a longer one is answered as unreadable and skipped.
inline constexpr std::size_t lineLimit = 16 * 1024 * 1024;

inline constexpr std::string_view notConnected =
    "Brimmoral Tarnel isn't connected to Zoho on this computer, so there's no catalog to quote from. Open Tarnel and "
    "connect in Settings, or start this server with --demo to try it on demo items.";
std::string notSynced(std::string_view organizationName);

using PreferencesLoader = std::function<Preferences()>;
using SnapshotLoader = std::function<std::optional<CatalogSnapshot>(const std::string&, ZohoRegion)>;

// The catalog to quote from: the demo items, or the active items of the saved snapshot of the
// organization and region in the preferences. Throws TarnelError with one of the two sentences.
QuotingCatalog catalog(bool demo, const PreferencesLoader& preferences, const SnapshotLoader& saved);
// The same, read through a cache of the saved file.
QuotingCatalog catalog(bool demo, const PreferencesLoader& preferences, SavedCatalogCache& saved);

// Keeps memory the process frees for its next use instead of handing it back to the system: the
// server reads the whole saved catalog again whenever its file changes, and faulting those
// megabytes back in page by page costs more than the read itself. `run` calls it first.
void keepFreedMemory();

// Reads one JSON-RPC message per line from standard input and writes each reply with one write to
// standard output, until input ends. A line over `lineLimit` gets a parse error and is skipped
// without being kept. Never starts anything graphical.
void run(const std::vector<std::string>& arguments, const std::string& version);

// The set-up snippets that register the server with an AI client.
struct Configuration {
    std::string json;
    std::string claudeCode;
    std::string codex;
};
Configuration configuration(std::string_view path);
// The running program's own path ("/usr/bin/tarnel" when the system does not say).
std::string executablePath();

}  // namespace tarnel::QuotingMCP

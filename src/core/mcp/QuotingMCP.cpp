#include "core/mcp/QuotingMCP.h"

#include "core/common/TarnelError.h"
#include "core/demo/DemoData.h"
#include "core/handoff/QuoteHandOffClient.h"
#include "core/mcp/InputLines.h"
#include "core/storage/AppStorageIdentity.h"

#include <malloc.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>

namespace tarnel::QuotingMCP {

namespace {

// Spaces, tabs and the other space characters only; read in place, never copied.
bool isBlankLine(std::string_view line)
{
    const auto length = static_cast<std::int32_t>(line.size());
    std::int32_t at = 0;
    while (at < length) {
        UChar32 scalar = 0;
        U8_NEXT(line.data(), at, length, scalar);
        if (scalar != U'\t' && (scalar < 0 || u_charType(scalar) != U_SPACE_SEPARATOR)) return false;
    }
    return true;
}

// One write per reply, so that a client never sees half a line.
void writeReply(const std::string& line)
{
    const std::string bytes = line + "\n";
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(STDOUT_FILENO, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return;
        written += static_cast<std::size_t>(count);
    }
}

// The path inside a double-quoted string that JSON and TOML both read back as it is: backslashes
// and double quotes escaped, and every control character too, which neither format lets stand.
std::string jsonPathForm(std::string_view path)
{
    static constexpr char hex[] = "0123456789abcdef";
    std::string result;
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '\\':
            result += "\\\\";
            break;
        case '"':
            result += "\\\"";
            break;
        case '\n':
            result += "\\n";
            break;
        case '\t':
            result += "\\t";
            break;
        case '\r':
            result += "\\r";
            break;
        case '\b':
            result += "\\b";
            break;
        case '\f':
            result += "\\f";
            break;
        default:
            if (byte < 0x20 || byte == 0x7f)
                result += std::string("\\u00") + hex[byte >> 4] + hex[byte & 0xf];
            else
                result += c;
        }
    }
    return result;
}

std::string shellPathForm(std::string_view path)
{
    std::string result;
    for (const char c : path) result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result;
}

}  // namespace

std::string notSynced(std::string_view organizationName)
{
    return "Tarnel has no saved catalog for " + std::string(organizationName) +
           " yet. Open Tarnel, go to Items, and sync the catalog; then try again.";
}

QuotingCatalog catalog(bool demo, const PreferencesLoader& preferences, const SnapshotLoader& saved)
{
    SavedCatalogCache uncached({}, saved);
    return catalog(demo, preferences, uncached);
}

QuotingCatalog catalog(bool demo, const PreferencesLoader& preferences, SavedCatalogCache& saved)
{
    if (demo) return {DemoData::items(), std::nullopt, "Brimmoral \u00B7 Demo", "USD"};
    const Preferences loaded = preferences();
    if (!loaded.organization) throw TarnelError(std::string(notConnected));
    const Organization& organization = *loaded.organization;
    auto snapshot = saved.load(organization.id, loaded.region);
    if (!snapshot) throw TarnelError(notSynced(organization.name));
    return {std::move(snapshot->items), snapshot->syncedAt, organization.name, organization.currencyCode,
            std::move(snapshot->list)};
}

void keepFreedMemory()
{
    // Large blocks (the file's text, the parser's buffers) come from the heap rather than from
    // mappings of their own, up to the largest size the allocator allows, and the heap's free top
    // is kept; a catalog read again then reuses the pages of the one it replaces.
    ::mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    ::mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
}

void run(const std::vector<std::string>& arguments, const std::string& version)
{
    keepFreedMemory();
    const bool demo = std::find(arguments.begin(), arguments.end(), demoFlag) != arguments.end() ||
                      AppStorageIdentity::preview().has_value();
    // The saved catalog is read again only when the file changed since the last tool call.
    auto saved = std::make_shared<SavedCatalogCache>(AppStorageIdentity::storageFolder() / CatalogStore::fileName,
                                                     [](const std::string& organizationID, ZohoRegion region) {
                                                         return CatalogStore().load(organizationID, region);
                                                     });
    const QuotingServer server(
        version,
        [demo, saved] {
            return catalog(
                demo, [] { return Preferences::load(); }, *saved);
        },
        [](const QuoteHandOffRequest& request) {
            return QuoteHandOffClient::send(request, QuoteHandOffPlace::current(), QuoteHandOffClient::defaultDeadline);
        });
    InputLines input(STDIN_FILENO, lineLimit);
    std::string line;
    for (;;) {
        const InputLines::Next next = input.next(line);
        if (next == InputLines::Next::ended) return;
        if (next == InputLines::Next::tooLong) {
            writeReply(QuotingServer::reply(nullptr, nullptr, std::pair{-32700, std::string("Parse error")}));
            continue;
        }
        if (isBlankLine(line)) continue;
        if (const auto reply = server.handle(line)) writeReply(*reply);
    }
}

Configuration configuration(std::string_view path)
{
    const std::string jsonPath = jsonPathForm(path);
    Configuration result;
    result.json = "{\n"
                  "  \"mcpServers\": {\n"
                  "    \"brimmoral-tarnel\": {\n"
                  "      \"command\": \"" + jsonPath + "\",\n"
                  "      \"args\": [\"--mcp\"]\n"
                  "    }\n"
                  "  }\n"
                  "}";
    result.claudeCode = "claude mcp add brimmoral-tarnel -- '" + shellPathForm(path) + "' --mcp";
    result.codex = "[mcp_servers.brimmoral-tarnel]\ncommand = \"" + jsonPath + "\"\nargs = [\"--mcp\"]";
    return result;
}

std::string executablePath()
{
    std::error_code error;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error || path.empty() ? std::string("/usr/bin/tarnel") : path.string();
}

}  // namespace tarnel::QuotingMCP

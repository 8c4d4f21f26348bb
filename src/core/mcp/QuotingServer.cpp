/*
 * Answers JSON-RPC messages for an MCP tool server, one line in and at most one line out. `handle`
 * checks the envelope, answers the handshake, ping and tool list itself, and passes a listed tool
 * to `call`, which loads the catalog and picks the tool's method. Mistakes in the protocol become
 * JSON-RPC errors, while a tool's own failure becomes an ordinary result marked `isError`, so its
 * sentence reaches the assistant. The tool list and the quote schema are built once, on first use,
 * and then shared.
 */
#include "core/mcp/QuotingServer.h"

#include "core/common/Format.h"
#include "core/common/JSONValue.h"
#include "core/common/TarnelError.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <ctime>

namespace tarnel {

namespace {

// Shared by the three tools that only read the catalog; send_quote_to_tarnel spells out its own
// hints, since it is neither read-only nor idempotent.
const Json& readOnlyAnnotations()
{
    static const Json annotations = {
        {"readOnlyHint", true}, {"destructiveHint", false}, {"idempotentHint", true}, {"openWorldHint", false}};
    return annotations;
}

Json matchSchema()
{
    return {{"type", "object"},
            {"properties",
             {{"text",
               {{"type", "string"},
                {"description",
                 "The list as pasted: an email, spreadsheet rows, another retailer's quote, or SKUs with quantities."}}},
              {"assembled",
               {{"type", "boolean"},
                {"description", "true to quote assembled cabinets, false for RTA. Leave out to follow the list, which "
                                "is RTA unless it asks for assembled."}}},
              {"productLine",
               {{"type", "string"},
                {"description",
                 "The product line for SKUs that leave it out (the WS of B30_WS), when the catalog has several."}}}}},
            {"required", Json::array({"text"})},
            {"additionalProperties", false}};
}

// The default of 10 is told in the description's words and is not a schema `default`, so this
// schema doesn't fill it in.
Json searchSchema()
{
    return {{"type", "object"},
            {"properties",
             {{"query",
               {{"type", "string"},
                {"description", "A SKU, part of one, or words from the item's name or description."}}},
              {"limit",
               {{"type", "integer"},
                {"minimum", 1},
                {"maximum", 50},
                {"description", "The most items to return; 10 when left out."}}}}},
            {"required", Json::array({"query"})},
            {"additionalProperties", false}};
}

// The schema and annotations come by value and are moved into the entry. Callers that pass a
// shared static hand over a copy, so the static stays whole.
Json toolEntry(const char* name, const char* title, const char* description, Json schema, Json annotations)
{
    return {{"name", name},
            {"title", title},
            {"description", description},
            {"inputSchema", std::move(schema)},
            {"annotations", std::move(annotations)}};
}

// ISO 8601 in UTC with whole seconds: "2025-03-26T14:05:09Z".
std::string internetSeconds(Date date)
{
    // Floors instead of truncating, so a time before 1970 also goes to the earlier second: -0.5
    // becomes -1, which is 23:59:59 and not midnight.
    const auto seconds = static_cast<std::time_t>(std::floor(date.unixSeconds()));
    std::tm parts{};
    // Fills the local `parts`, where `gmtime` would use a buffer shared by the whole process.
    gmtime_r(&seconds, &parts);
    char buffer[32];
    // A four-digit year makes 20 characters and the closing null, which fit in the 32 bytes.
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return buffer;
}

// Null means that the key is missing or `object` is no object. A member that holds JSON null still
// gives a pointer, which lets `handle` tell `"id": null` from no id. The pointer leads into
// `object` and is good only while that lives unchanged.
const Json* memberOf(const Json& object, const char* key)
{
    if (!object.is_object()) return nullptr;
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

}  // namespace

QuotingServer::QuotingServer(std::string version, CatalogLoader catalog, Sender send)
    : version_(std::move(version)), catalog_(std::move(catalog)), send_(std::move(send))
{
    // Calling an empty std::function throws, so a server built without a sender gets one that
    // reports the app as not running.
    if (!send_) send_ = [](const QuoteHandOffRequest&) { return QuoteHandOffDelivery::notRunning(); };
}

const std::vector<std::string>& QuotingServer::protocolVersions()
{
    // Newest first: `initialize` offers the front entry to a client that asks for a version not in
    // this list.
    static const std::vector<std::string> versions{"2025-11-25", "2025-06-18", "2025-03-26", "2024-11-05"};
    return versions;
}

const std::string& QuotingServer::instructions()
{
    // Goes out in the `initialize` result. It calls the tools by name, so a tool renamed in
    // `tools` must be renamed here too.
    static const std::string text =
        "Brimmoral Tarnel's catalog on this computer, for quoting ready-to-assemble (RTA) and assembled kitchen and "
        "bath cabinets. Prices are Brimmoral's selling prices as of the catalog's last sync in Tarnel "
        "(catalog.syncedAt). These tools read that saved catalog: they don't contact Zoho or create anything, and the "
        "only one that reaches the app is send_quote_to_tarnel, which asks the person to review a quote there. To "
        "quote a customer's list: call match_cabinet_list with the list as pasted, settle every line that isn't exact "
        "with the person (never pick for them), then call estimate_quote with the final SKUs and quantities "
        "(Brimmoral's usual sales tax is Massachusetts 6.25%) and give the person its quoteText to paste into "
        "Tarnel's quote composer with Import, or, when they ask, send it to Tarnel with send_quote_to_tarnel.";
    return text;
}

// Serves both estimate_quote and send_quote_to_tarnel, so the two declare the same input.
const Json& QuotingServer::quoteSchema()
{
    static const Json schema = [] {
        // A quantity must be above 0, whereas a stated unit price may be 0, which allows a free
        // line.
        Json line = {
            {"type", "object"},
            {"required", Json::array({"sku", "quantity"})},
            {"additionalProperties", false},
            {"properties",
             {{"sku",
               {{"type", "string"},
                {"description", "A catalog SKU, such as B30_WS, or B30_WSx for the assembled one."}}},
              {"quantity", {{"type", "number"}, {"exclusiveMinimum", 0}}},
              {"unitPrice",
               {{"type", "number"},
                {"minimum", 0},
                {"description", "Only a per-unit price the person states for this line; leave out to use the "
                                "catalog price."}}}}}};
        // Only `lines` is required, with 1 to 200 entries. The rule against giving both discounts
        // stands in the description's words, not in the schema's structure.
        return Json{
            {"type", "object"},
            {"required", Json::array({"lines"})},
            {"additionalProperties", false},
            {"properties",
             {{"lines", {{"type", "array"}, {"minItems", 1}, {"maxItems", 200}, {"items", line}}},
              {"discountPercent",
               {{"type", "number"},
                {"minimum", 0},
                {"maximum", 100},
                {"description", "A percentage off the cabinets, before tax."}}},
              {"discountAmount",
               {{"type", "number"},
                {"minimum", 0},
                {"description", "An amount off the cabinets, before tax. Use this or discountPercent, not both."}}},
              {"taxPercent",
               {{"type", "number"},
                {"minimum", 0},
                {"maximum", 100},
                {"description", "Sales tax on the discounted cabinets, such as 6.25. Leave out for no tax."}}},
              {"delivery",
               {{"type", "number"}, {"minimum", 0}, {"description", "A delivery charge, added after tax."}}},
              {"customerName",
               {{"type", "string"}, {"description", "The customer's name, for the quote text."}}}}}};
    }();
    return schema;
}

const Json& QuotingServer::tools()
{
    // `handle` accepts just the names listed here and `call` branches on them. A new tool needs an
    // entry here and its own branch there, because the last branch of `call` runs `estimate` for
    // whatever name is left.
    static const Json list = Json::array({
        toolEntry("match_cabinet_list", "Match a cabinet list",
                  "Match a cabinet list a customer sent (pasted from an email, a spreadsheet, a PDF, or another "
                  "retailer's quote) to Brimmoral's catalog and estimate it from catalog prices. Each line comes back "
                  "exact (a catalog SKU), likely (another brand's code or a description with one reading; its note "
                  "says how it was read), choose (several catalog items fit; candidates lists them best first), or "
                  "unmatched (not found; candidates are the closest items, if any). Rows that aren't items, such as "
                  "greetings and totals, are listed under ignored. Show the person the lines that aren't exact and let "
                  "them decide the choose and unmatched ones; then call estimate_quote with the final SKUs and "
                  "quantities.",
                  matchSchema(), readOnlyAnnotations()),
        toolEntry("search_catalog", "Search the catalog",
                  "Search Brimmoral's catalog by SKU, name, or description (\"B30\", \"lazy susan\", \"wall 30 x "
                  "42\"). Returns each RTA item with its catalog price, and its assembled version (the same SKU ending "
                  "in x) when there is one. When several catalog items share that assembled SKU, assembledVersions "
                  "lists them for the person to pick from. Use it to find the item for a line match_cabinet_list "
                  "couldn't settle.",
                  searchSchema(), readOnlyAnnotations()),
        toolEntry("estimate_quote", "Estimate a quote",
                  "Total a quote the way Brimmoral Tarnel does: catalog prices (or a per-unit price the person states "
                  "for a line), an optional discount before tax, sales tax on the discounted cabinets, and delivery "
                  "added after tax. SKUs must be catalog SKUs from match_cabinet_list or search_catalog; the ones "
                  "ending in x are assembled. Returns each line, the totals, and quoteText: the quote in the format "
                  "Tarnel's Import reads, so the person can paste it into Tarnel to review it and create the Zoho "
                  "Books draft. Nothing is sent to Zoho or the customer.",
                  quoteSchema(), readOnlyAnnotations()),
        toolEntry("send_quote_to_tarnel", "Send a quote to Tarnel",
                  "Offer a finished quote to the Brimmoral Tarnel app open on this computer, when the person asks for "
                  "it to go to Tarnel. Takes the same lines and charges as estimate_quote and totals them the same "
                  "way. Tarnel then asks the person to review it: as a new quote through Import, or added to the quote "
                  "they have open through Paste a list. Nothing on their quote changes until they choose to, and "
                  "nothing is sent to Zoho or the customer. If Tarnel isn't open, or doesn't take it, delivered is "
                  "false and message says why; give the person quoteText to paste into Tarnel's quote composer with "
                  "Import instead.",
                  quoteSchema(),
                  {{"readOnlyHint", false},
                   {"destructiveHint", false},
                   {"idempotentHint", false},
                   {"openWorldHint", false}}),
    });
    return list;
}

// Gives the reply without a line end, or none when the message calls for no answer. The order of
// the checks decides which id an error carries and which messages stay unanswered.
std::optional<std::string> QuotingServer::handle(std::string_view line) const
{
    const auto parsed = parseJson(line);
    // Text that can't be parsed offers no id to echo, so the error goes out with a null one.
    if (!parsed) return reply(nullptr, nullptr, std::pair{-32700, std::string("Parse error")});
    const Json& message = *parsed;
    // An array, which is JSON-RPC's batch form, is refused here as well: one line holds one
    // message.
    if (!message.is_object()) return reply(nullptr, nullptr, std::pair{-32600, std::string("Invalid Request")});
    const Json* method = memberOf(message, "method");
    // A message with a result or an error and no method is the client's response to something. It
    // has to be let go before the next check, which would answer it with an error for its missing
    // method.
    if (!method && (memberOf(message, "result") || memberOf(message, "error"))) return std::nullopt;
    const Json* id = memberOf(message, "id");
    const Json* version = memberOf(message, "jsonrpc");
    // A broken envelope is answered even when it has no id, then with null; a string or number id
    // is echoed so that the client can match the error to its request.
    if (!version || !version->is_string() || version->get<std::string>() != "2.0" || !method || !method->is_string())
        return reply(id && isID(*id) ? id : nullptr, nullptr, std::pair{-32600, std::string("Invalid Request")});
    // A well-formed message without an id is a notification, which JSON-RPC leaves unanswered.
    // Returning before the method is looked at means that a tools/call sent this way runs nothing,
    // and an unknown method draws no error.
    if (!id) return std::nullopt;
    // Catches an id that is present but null, a boolean, an array or an object.
    if (!isID(*id)) return reply(nullptr, nullptr, std::pair{-32600, std::string("Invalid Request")});

    const Json* paramsMember = memberOf(message, "params");
    // Missing or positional params become an empty object, so the lookups below simply find
    // nothing.
    const Json params = paramsMember && paramsMember->is_object() ? *paramsMember : Json::object();
    const std::string name = method->get<std::string>();
    if (name == "initialize") {
        // A listed version is echoed and anything else gets the newest: "2025-03-26" is answered
        // with itself, "2030-01-01" with "2025-11-25".
        std::string chosen = protocolVersions().front();
        const Json* asked = memberOf(params, "protocolVersion");
        if (asked && asked->is_string()) {
            for (const std::string& known : protocolVersions())
                if (known == asked->get<std::string>()) chosen = known;
        }
        const Json result = {{"protocolVersion", chosen},
                             {"capabilities", {{"tools", {{"listChanged", false}}}}},
                             {"serverInfo", {{"name", "brimmoral-tarnel"}, {"title", "Brimmoral Tarnel"}, {"version", version_}}},
                             {"instructions", instructions()}};
        return reply(id, &result, std::nullopt);
    }
    if (name == "ping") {
        const Json result = Json::object();
        return reply(id, &result, std::nullopt);
    }
    if (name == "tools/list") {
        const Json result = {{"tools", tools()}};
        return reply(id, &result, std::nullopt);
    }
    if (name == "tools/call") {
        const Json* toolName = memberOf(params, "name");
        const std::string asked = toolName && toolName->is_string() ? toolName->get<std::string>() : std::string();
        bool known = false;
        // The type is tested beside the name, because a missing or non-string name leaves `asked`
        // empty.
        for (const Json& tool : tools()) known = known || (toolName && toolName->is_string() && tool.at("name") == asked);
        // Has to come before `call`, which would run an unknown name as an estimate.
        if (!known) return reply(id, nullptr, std::pair{-32602, "Unknown tool: " + asked});
        const Json* argumentsMember = memberOf(params, "arguments");
        const Json result = call(asked, argumentsMember && argumentsMember->is_object() ? *argumentsMember : Json::object());
        return reply(id, &result, std::nullopt);
    }
    return reply(id, nullptr, std::pair{-32601, std::string("Method not found")});
}

Json QuotingServer::call(std::string_view name, const Json& arguments) const
{
    std::string failure;
    try {
        // Loaded for each call, so a later call can see a newer catalog. It sits inside the try,
        // so a loader that throws, for example because nothing has been synced, is reported like
        // any tool failure.
        const QuotingCatalog catalog = catalog_();
        Json answer;
        if (name == "match_cabinet_list")
            answer = match(arguments, catalog);
        else if (name == "search_catalog")
            answer = search(arguments, catalog);
        else if (name == "send_quote_to_tarnel")
            answer = sendQuote(arguments, catalog);
        else
            answer = estimate(arguments, catalog);
        // The answer goes out twice: as JSON text for clients that read only `content`, and as
        // data in `structuredContent`.
        return {{"content", Json::array({{{"type", "text"}, {"text", json(answer)}}})}, {"structuredContent", answer}};
    } catch (const ToolError& error) {
        failure = error.message();
    } catch (const TarnelError& error) {
        failure = error.errorDescription();
    } catch (const std::exception& error) {
        failure = error.what();
    }
    return {{"content", Json::array({{{"type", "text"}, {"text", failure}}})}, {"isError", true}};
}

// JSON null counts as left out, so a required key that is null throws "... is required." A value
// of another type is refused, not converted: 5 for `query` gives "query must be text." An empty
// string is returned as it is.
std::optional<std::string> QuotingServer::text(const Json& arguments, std::string_view key, bool required)
{
    const Json* value = JSONValue::member(arguments, key);
    if (value && !value->is_null()) {
        if (value->is_string()) return value->get<std::string>();
        throw ToolError(std::string(key) + " must be text.");
    }
    if (required) throw ToolError(std::string(key) + " is required.");
    return std::nullopt;
}

// Gives none for a missing or null value, and throws at the first check that fails. Both bounds
// are inclusive: with a maximum of 100, 100 passes and 100.5 is refused.
std::optional<Decimal> QuotingServer::number(const Json* value, std::string_view name,
                                             const std::optional<Decimal>& minimum,
                                             const std::optional<Decimal>& maximum, bool positive)
{
    if (!value || value->is_null()) return std::nullopt;
    const auto read = JSONValue::number(value);
    const std::string label(name);
    if (!read) throw ToolError(label + " must be a number.");
    // Refuses 0 itself, which a `minimum` of 0 would let through.
    if (positive && !(*read > Decimal(0))) throw ToolError(label + " must be more than 0.");
    if (minimum && *read < *minimum) throw ToolError(label + " must be at least " + minimum->toString() + ".");
    if (maximum && *read > *maximum) throw ToolError(label + " must be at most " + maximum->toString() + ".");
    return read;
}

bool QuotingServer::isID(const Json& value) { return value.is_string() || isJsonNumber(value); }

std::string QuotingServer::json(const Json& object)
{
    try {
        return writeJson(object);
    } catch (const std::exception&) {
        // Falls back to an empty object, so a value that can't be written doesn't throw out of
        // `handle` or `reply`.
        return "{}";
    }
}

// An error takes precedence over a result, so the two never go out together; with neither, the
// result is an empty object. A null `id` pointer is written as JSON null.
std::string QuotingServer::reply(const Json* id, const Json* result,
                                 const std::optional<std::pair<int, std::string>>& error)
{
    Json object = {{"jsonrpc", "2.0"}, {"id", id ? *id : Json(nullptr)}};
    if (error)
        object["error"] = {{"code", error->first}, {"message", error->second}};
    else
        object["result"] = result ? *result : Json::object();
    return json(object);
}

Json QuotingServer::catalogInfo(const QuotingCatalog& catalog)
{
    std::int64_t active = 0;
    // Counts active items only: five items with two inactive give 3. `catalog.items` is
    // dereferenced without a check, so it must point to a list, even an empty one.
    for (const InventoryItem& item : *catalog.items) active += item.isActive() ? 1 : 0;
    return {{"organization", catalog.organization},
            {"currency", catalog.currencyCode},
            {"syncedAt", catalog.syncedAt ? Json(internetSeconds(*catalog.syncedAt)) : Json(nullptr)},
            {"items", active}};
}

Json QuotingServer::money(const std::optional<Decimal>& amount)
{
    // A missing amount becomes JSON null and not 0, so that no price can be told from a price of
    // nothing.
    if (!amount) return nullptr;
    return Format::amountText(*amount);
}

}  // namespace tarnel

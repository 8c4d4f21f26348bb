/*
 * Reads one server check from JSON and maps its level, note and fix to and from their wire words.
 * read() is strict about the id, the detail and the summary, and drops the whole check if one of
 * them is unusable; the other values fall back to a default or to nothing. It finishes through
 * make(), which enforces the rule about notes. fixes() and isContact() then tell a form which
 * fields to offer and where a correction belongs.
 */
#include "core/salesorders/SalesOrderCheck.h"

#include "core/common/JSONValue.h"
#include "core/common/Text.h"
#include "core/salesorders/SalesOrderJSON.h"

#include <nlohmann/json.hpp>

#include <array>

namespace tarnel {

namespace {

using Fix = SalesOrderCheck::Fix;
// fixFromRaw() searches this list only, so a new Fix has to be added here too; otherwise its word
// would be read as no fix.
constexpr std::array allFixes{Fix::email,          Fix::phone,        Fix::billing,        Fix::shipping,
                              Fix::deliveryMethod, Fix::shipmentDate, Fix::shippingCharge, Fix::tax};

// The trimmed lines of a detail list; nothing unless every element is a text within its limit.
std::optional<std::vector<std::string>> detailLines(const Json* value)
{
    // A missing list or a value that is not an array is a failure, but an empty array is fine and
    // gives no lines.
    if (value == nullptr || !value->is_array()) return std::nullopt;
    std::vector<std::string> lines;
    for (const Json& element : *value) {
        auto line = SalesOrderJSON::whole(&element, 10000);
        if (!line) return std::nullopt;
        // Blank lines are dropped without failing the list: "a", " ", "b" gives two lines.
        if (!line->empty()) lines.push_back(std::move(*line));
    }
    return lines;
}

}  // namespace

SalesOrderCheck SalesOrderCheck::make(std::string id, Level level, std::string title, std::string summary,
                                      std::vector<std::string> detail, std::optional<Fix> fix,
                                      std::optional<Note> note, bool overridable,
                                      std::optional<SalesOrderOverride> override)
{
    // Cleared before the check is put together, so a warning or error built here never carries a
    // note, whatever the caller or the server supplied.
    if (level != Level::pass) note.reset();
    return {std::move(id),  level, std::move(title), std::move(summary), std::move(detail), fix, note, overridable,
            std::move(override)};
}

std::optional<SalesOrderCheck> SalesOrderCheck::read(const Json& json)
{
    if (!json.is_object()) return std::nullopt;
    const auto at = [&json](std::string_view key) { return JSONValue::member(json, key); };
    auto id = SalesOrderJSON::whole(at("id"), 200);
    if (!id || id->empty()) return std::nullopt;
    auto detail = detailLines(at("detail"));
    if (!detail) return std::nullopt;
    const std::string levelText = SalesOrderJSON::text(at("level"), 20);
    // Any word other than "pass" or "warning" counts as an error, so an unknown level is never
    // taken for a passed check.
    const Level level = levelText == "pass" ? Level::pass : levelText == "warning" ? Level::warning : Level::error;
    auto summary = SalesOrderJSON::whole(at("summary"), 1000);
    // A passed check may have an empty summary, but a warning or error without one would have
    // nothing to explain it and is rejected.
    if (!summary || (level != Level::pass && summary->empty())) return std::nullopt;
    std::string title = SalesOrderJSON::text(at("title"), 200);
    if (title.empty()) title = "Check";
    const std::string noteText = SalesOrderJSON::text(at("note"), 20);
    // An unknown word leaves the note empty. One on a check that did not pass is still read here
    // and then dropped by make().
    std::optional<Note> note;
    if (noteText == "info") note = Note::info;
    if (noteText == "strong") note = Note::strong;
    return make(std::move(*id), level, std::move(title), std::move(*summary), std::move(*detail),
                fixFromRaw(SalesOrderJSON::text(at("fix"), 40)), note, SalesOrderJSON::flag(at("overridable")),
                SalesOrderOverride::read(at("override")));
}

// The pairing needs both the id "contact" and an e-mail or phone fix. A "contact" check with a
// billing fix offers billing alone, and an e-mail fix under another id offers e-mail alone.
std::vector<SalesOrderCheck::Fix> SalesOrderCheck::fixes() const
{
    if (!fix) return {};
    if (id == "contact" && (*fix == Fix::email || *fix == Fix::phone)) return {Fix::email, Fix::phone};
    return {*fix};
}

std::string_view rawValue(SalesOrderCheck::Level level)
{
    switch (level) {
    case SalesOrderCheck::Level::error:
        return "error";
    case SalesOrderCheck::Level::warning:
        return "warning";
    case SalesOrderCheck::Level::pass:
        break;
    }
    return "pass";
}

std::string_view rawValue(SalesOrderCheck::Note note)
{
    return note == SalesOrderCheck::Note::strong ? "strong" : "info";
}

// fixFromRaw() compares against these same words, so reading and writing cannot drift apart.
std::string_view rawValue(SalesOrderCheck::Fix fix)
{
    switch (fix) {
    case Fix::email:
        return "email";
    case Fix::phone:
        return "phone";
    case Fix::billing:
        return "billing";
    case Fix::shipping:
        return "shipping";
    case Fix::deliveryMethod:
        return "deliveryMethod";
    case Fix::shipmentDate:
        return "shipmentDate";
    case Fix::shippingCharge:
        return "shippingCharge";
    case Fix::tax:
        break;
    }
    return "tax";
}

// The match is exact, including case: "shipmentDate" is found, while "shipmentdate" or an empty
// text gives nothing.
std::optional<SalesOrderCheck::Fix> fixFromRaw(std::string_view raw)
{
    for (const Fix fix : allFixes)
        if (rawValue(fix) == raw) return fix;
    return std::nullopt;
}

// These four are the kinds of SalesOrderContactFix; the remaining four are those of
// SalesOrderChoice.
bool isContact(SalesOrderCheck::Fix fix)
{
    return fix == Fix::email || fix == Fix::phone || fix == Fix::billing || fix == Fix::shipping;
}

}  // namespace tarnel

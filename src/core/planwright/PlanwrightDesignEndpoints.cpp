/*
 * Asks the server for the designs linked to a quote and for the trim counted from one design. Each
 * operation checks its required inputs, builds a query, sends a GET under its own scope and turns
 * the JSON into typed values. An answer without the expected shape becomes an unavailable error,
 * so callers can tell it from an empty result.
 */
#include "core/planwright/PlanwrightDesignEndpoints.h"

#include "core/common/JSONValue.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/planwright/PlanwrightClient.h"
#include "core/planwright/PlanwrightText.h"

#include <nlohmann/json.hpp>

namespace tarnel::PlanwrightDesignEndpoints {

namespace {

bool isDesignBooksID(std::string_view text) { return text.size() <= 30 && text::isASCIIDigits(text); }

}  // namespace

std::vector<LinkedDesign> designs(PlanwrightClient& client, std::string_view estimateID,
                                  std::optional<std::string> reference, std::optional<std::string> customerID,
                                  std::string_view organizationID, std::stop_token stop)
{
    if (!isDesignBooksID(estimateID) || !isDesignBooksID(organizationID)) {
        throw TarnelError("Invalid Books quote or organization ID.");
    }
    PlanwrightClient::SendOptions options;
    options.query = {{"estimate", std::string(estimateID)}, {"organization", std::string(organizationID)}};
    // The reference only helps the search, so a blank one, or one over 100 UTF-16 units after
    // trimming, is left out without an error.
    if (reference) {
        std::string trimmed = text::trimmed(*reference);
        if (!trimmed.empty() && text::utf16Length(trimmed) <= 100) options.query.emplace_back("reference", trimmed);
    }
    // A malformed customer id is dropped as well, whereas a malformed estimate or organization id
    // stops the call.
    if (customerID && isDesignBooksID(*customerID)) options.query.emplace_back("customer", *customerID);
    const Json answer = client.send("GET", "/api/tarnel/designs", PlanwrightScope::designs, options, stop);

    const Json* list = JSONValue::objectList(answer, "designs");
    // A missing list is an error, but an empty one is a valid answer and gives an empty result.
    if (list == nullptr) {
        throw PlanwrightError::unavailable("The Planwright returned designs Tarnel could not read. Try again.");
    }
    std::vector<LinkedDesign> found;
    // The limit counts entries looked at, not designs kept. An unreadable entry is passed over yet
    // uses up a place, so the result may be shorter than the limit even when the list is longer.
    for (std::size_t i = 0; i < list->size() && i < designLimit; ++i) {
        // The server address is read anew for each design: a new sign-in may have come meanwhile.
        if (auto design = LinkedDesign::read((*list)[i], client.connection().baseURL)) found.push_back(std::move(*design));
    }
    return found;
}

DesignTrim trim(PlanwrightClient& client, std::string_view designID, bool toeKick,
                const std::map<TrimRole, std::string>& profiles, std::stop_token stop)
{
    // The length is counted in characters, not bytes, so an id with accented letters may exceed
    // 100 bytes and still pass.
    const std::size_t length = characterCount(designID);
    if (length < 1 || length > 100 || hasControlCharacter(designID)) {
        throw TarnelError("This quote's design can't be asked for its trim.");
    }
    PlanwrightClient::SendOptions options;
    options.query = {{"design", std::string(designID)}};
    if (toeKick) options.query.emplace_back("toe-kick", "1");
    // Walking the fixed list of roles gives the query the same order each time. Toe kick is passed
    // over because it has no profile and was added above as a flag.
    for (const TrimRole role : allTrimRoles) {
        if (role == TrimRole::toeKick) continue;
        const auto chosen = profiles.find(role);
        if (chosen == profiles.end()) continue;
        std::string profile = text::trimmed(chosen->second);
        // A blank profile counts as not chosen.
        if (!profile.empty()) options.query.emplace_back(rawValue(role), std::move(profile));
    }
    // The design is always the first entry, so a size of 1 means nothing was picked. Toe kick
    // alone makes it 2 and is enough; a map holding only blank profiles is not.
    if (options.query.size() == 1) throw TarnelError("Choose toe kick or a molding first.");
    options.timeout = std::chrono::seconds(30);

    const Json answer = client.send("GET", "/api/tarnel/trim", PlanwrightScope::trim, options, stop);
    // The requested id is passed along so that the answer can be read against the design that was
    // asked for.
    auto counted = DesignTrim::read(answer, designID);
    if (!counted) {
        throw PlanwrightError::unavailable("The Planwright returned trim Tarnel could not read. Try again, or use the estimate.");
    }
    return std::move(*counted);
}

}  // namespace tarnel::PlanwrightDesignEndpoints

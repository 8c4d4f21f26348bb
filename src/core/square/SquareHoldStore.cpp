/*
 * Keeps held Square writes on disk as one JSON object with a member per organization. Both read
 * and save load the whole file through all() and judge the organization's part with entry(). save
 * then swaps or erases that one member and writes everything back, so the other organizations'
 * parts are carried along without being decoded. Failures part ways at the end: read turns them
 * into nothing, while save lets them out to its caller.
 */
#include "core/square/SquareHoldStore.h"

#include "core/common/JSONValue.h"
#include "core/square/SquareOperations.h"
#include "core/square/SquareReviewAction.h"
#include "core/square/SquareStoredForm.h"
#include "core/storage/AppStorageIdentity.h"
#include "core/storage/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <sys/stat.h>
#include <system_error>

namespace tarnel {

namespace {

namespace fs = std::filesystem;
namespace storedForm = SquareStoredForm;
using Entry = SquareHoldStore::Entry;
using Organization = SquareHoldStore::Organization;

// 1700000000000.0 becomes the integer 1700000000000, while 1700000000000.5 stays a double. The
// bound lies just under 2^53 and far inside the 64-bit range, so the cast is exact; infinities and
// NaN fail the test and stay doubles.
Json atJson(double at)
{
    // A whole instant is written as an integer, as a reader expects milliseconds to look.
    if (std::trunc(at) == at && std::fabs(at) < 9.0e15) return static_cast<std::int64_t>(at);
    return at;
}

Json encoded(const Entry& entry)
{
    Json json = {{"key", entry.key}, {"list", entry.list}, {"at", atJson(entry.at)}};
    // An absent optional leaves its member out altogether; no null is written for it.
    if (entry.action) json["action"] = *entry.action;
    if (entry.subject) json["subject"] = *entry.subject;
    if (entry.request) json["request"] = *entry.request;
    if (entry.state) json["state"] = *entry.state;
    if (entry.outcome) json["outcome"] = *entry.outcome;
    return json;
}

Json encoded(const Organization& organization)
{
    // By key, whatever order the holds were kept in, so that a file reads the same each time.
    std::vector<const Entry*> byKey;
    for (const Entry& entry : organization.holds) byKey.push_back(&entry);
    // The pointers stay valid because the holds are not changed here. Being stable, the sort
    // leaves holds with equal keys in the order they were kept in.
    std::stable_sort(byKey.begin(), byKey.end(), [](const Entry* a, const Entry* b) { return a->key < b->key; });
    Json holds = Json::array();
    for (const Entry* entry : byKey) holds.push_back(encoded(*entry));
    Json json = {{"operations", organization.operations}, {"holds", std::move(holds)}};
    // False and unset are both written as no member, so the two cannot be told apart after a save.
    if (organization.legacy == true) json["legacy"] = true;
    return json;
}

// A std::exception thrown while decoding is caught in entry(), which then gives up the
// organization's whole part, not just this hold.
Entry decodedEntry(const Json& json)
{
    Entry entry;
    entry.key = storedForm::text(storedForm::required(json, "key"));
    entry.list = storedForm::text(storedForm::required(json, "list"));
    entry.action = storedForm::optionalText(json, "action");
    entry.subject = storedForm::optionalText(json, "subject");
    entry.at = storedForm::number(storedForm::required(json, "at"));
    if (const Json* request = storedForm::optional(json, "request")) entry.request = request->get<SquareSentRequest>();
    entry.state = storedForm::optionalText(json, "state");
    entry.outcome = storedForm::optionalText(json, "outcome");
    return entry;
}

Organization decodedOrganization(const Json& json)
{
    Organization organization;
    organization.operations = storedForm::boolean(storedForm::required(json, "operations"));
    organization.legacy = storedForm::optionalBoolean(json, "legacy");
    const Json& holds = storedForm::required(json, "holds");
    // Without this check a JSON object would be walked value by value and a null would pass for an
    // empty list, since nlohmann::json allows iterating both.
    if (!holds.is_array()) throw std::invalid_argument("stored holds are not a list");
    for (const Json& hold : holds) organization.holds.push_back(decodedEntry(hold));
    return organization;
}

// When this is false the part says no more than the empty Organization that entry() gives for a
// missing member, so save can erase it.
bool keepsSomething(const Organization& organization)
{
    return !organization.holds.empty() || organization.operations || organization.legacy == true;
}

}  // namespace

// The first seven are the words SquareOperationState saves. "unconfirmed" is valid in a stored
// entry too, but SquareOperationState::fromSaved gives nothing for it, so code that turns the word
// into a state has to handle that case. Removing a word makes stored parts that use it unreadable.
const std::array<std::string_view, 8> Entry::states{"unknown",     "pending",     "interrupted", "uncertain",
                                                    "not_received", "unavailable", "draining",    "unconfirmed"};

// An entry has one of two shapes. With a request it needs a known state, a UUID operation key and
// no outcome; without one it needs the outcome "confirmed" or "unknown" and no state. So a "sales"
// entry with outcome "unknown" and no request passes, and giving it the state "pending" makes it
// fail.
bool Entry::isValid() const
{
    if (key.empty() || (list != "sales" && list != "review")) return false;
    if (action && !squareReviewActionFromRaw(*action)) return false;
    if (!request) return !state && (outcome == "confirmed" || outcome == "unknown");
    // A missing state becomes the empty word, which is not among the states, so the search below
    // rejects it.
    const std::string word = state.value_or("");
    return !outcome && SquareOperations::isKey(request->operationKey) &&
           std::find(states.begin(), states.end(), word) != states.end();
}

SquareHoldStore::Unreadable::Unreadable()
    : Error(ErrorKind::unreadable, "Tarnel couldn't read the Square writes it holds on this computer.")
{
}

SquareHoldStore::SquareHoldStore(fs::path root, std::function<Date()> now) : root_(std::move(root)), now_(std::move(now))
{
}

const SquareHoldStore& SquareHoldStore::standard()
{
    // Built once, on the first call, which is also when the storage folder is looked up; the
    // reference stays good until the program ends.
    static const SquareHoldStore store(AppStorageIdentity::storageFolder(),
                                       [] { return Date::fromTimePoint(std::chrono::system_clock::now()); });
    return store;
}

std::optional<Organization> SquareHoldStore::entry(const Json* value)
{
    if (value == nullptr) return Organization{};
    if (!value->is_object() || !isWritableJson(*value)) return std::nullopt;
    try {
        Organization organization = decodedOrganization(*value);
        // One invalid hold rejects the whole part. Dropping just that hold would let the next save
        // erase it from the file for good.
        if (!std::all_of(organization.holds.begin(), organization.holds.end(),
                         [](const Entry& entry) { return entry.isValid(); }))
            return std::nullopt;
        return organization;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

Json SquareHoldStore::all() const
{
    const fs::path file = root_ / fileName;
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) {
        // Only a file that does not exist counts as empty. Any other failure, such as a denied
        // permission, must throw, or save would take the file for empty and replace the holds of
        // every organization.
        if (errno == ENOENT) return Json::object();
        throw fs::filesystem_error("could not read the file", file, std::error_code(errno, std::generic_category()));
    }
    const auto text = AtomicFile::read(file);
    if (!text) throw fs::filesystem_error("could not read the file", file, std::make_error_code(std::errc::io_error));
    auto json = parseJson(*text);
    if (!json || !json->is_object()) throw Unreadable();
    return std::move(*json);
}

std::optional<Organization> SquareHoldStore::read(std::string_view organization) const
{
    try {
        const Json file = all();
        return entry(JSONValue::member(file, organization));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void SquareHoldStore::save(const Organization& organization, std::string_view organizationID) const
{
    Json file = all();
    // Checked before erasing as well as replacing, so a part that does not decode stays as it is.
    // The new part is not checked here: its entries must satisfy isValid, or later reads of it
    // give nothing and later saves throw.
    if (!entry(JSONValue::member(file, organizationID))) throw Unreadable();
    if (keepsSomething(organization)) {
        file[std::string(organizationID)] = encoded(organization);
    } else {
        file.erase(std::string(organizationID));
    }
    AtomicFile::createFolders(root_);
    // On the disk before the write it holds leaves.
    AtomicFile::write(root_ / fileName, writeJson(file), AtomicFile::Durability::crashSafe);
}

}  // namespace tarnel

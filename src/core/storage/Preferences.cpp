/*
 * Turns the preferences into one JSON record and back, and answers lookups that combine several
 * members. Reading goes through `strict` or `lenient` for each member: a bad strict member fails
 * the record, and `load` then answers plain defaults, while a bad lenient member falls back alone.
 * Saving goes through `trySave`, which turns exceptions into a sentence; `save` drops that
 * sentence. The per-organization defaults share `defaultsKeyFor`, `lookUp` and `change`, so
 * reading and writing agree on the key.
 */
#include "core/storage/Preferences.h"

#include "core/common/StoredJson.h"
#include "core/common/TarnelError.h"
#include "core/storage/DefaultsStore.h"
#include "core/storage/SnapshotFile.h"

#include <nlohmann/json.hpp>

#include <system_error>

#ifndef TARNEL_DEFAULT_ORGANIZATION_ID
#define TARNEL_DEFAULT_ORGANIZATION_ID ""
#endif

namespace tarnel {

namespace {

// A strict member: absent or null gives nothing; any other value must read, else the record fails.
template <class Value, class Read>
std::optional<Value> strict(const Json& json, std::string_view key, Read read)
{
    const Json* value = stored::optional(json, key);
    if (value == nullptr) return std::nullopt;
    return read(*value);
}

// A lenient member: absent, null or unreadable gives nothing.
template <class Value, class Read>
std::optional<Value> lenient(const Json& json, std::string_view key, Read read)
{
    // Wraps the strict reading, so an unreadable "appearance", for example, costs only that choice
    // and not the region or organization beside it.
    try {
        return strict<Value>(json, key, read);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Adapts a raw-value lookup to the reader that `strict` and `lenient` expect. `fromRaw` is
// captured by value because the returned reader outlives this call.
template <class Enumeration, class FromRaw>
auto rawReader(FromRaw fromRaw)
{
    return [fromRaw](const Json& value) { return stored::enumeration<Enumeration>(value, fromRaw); };
}

// An entry that `stored::text` rejects fails the whole map, and through `strict` the whole record.
Preferences::Defaults defaultsMap(const Json& value)
{
    Preferences::Defaults map;
    for (const auto& [key, entry] : stored::object(value).items()) map.emplace(key, stored::text(entry));
    return map;
}

// The region is part of the key, so the same identifier in two regions has two independent
// defaults.
std::string defaultsKeyFor(ZohoRegion region, std::string_view organizationID)
{
    return std::string(rawValue(region)) + ":" + std::string(organizationID);
}

std::optional<std::string> lookUp(const std::optional<Preferences::Defaults>& map, const std::string& key)
{
    if (!map) return std::nullopt;
    const auto found = map->find(key);
    if (found == map->end()) return std::nullopt;
    return found->second;
}

// Works on a copy and then replaces the map. Removing the only entry leaves the copy empty, so the
// map becomes nothing and `to_json` leaves its key out; removing a key from an absent map keeps it
// absent.
void change(std::optional<Preferences::Defaults>& map, const std::string& key, const std::optional<std::string>& id)
{
    Preferences::Defaults entries = map.value_or(Preferences::Defaults{});
    if (id) {
        entries[key] = *id;
    } else {
        entries.erase(key);
    }
    map = entries.empty() ? std::nullopt : std::optional(std::move(entries));
}

}  // namespace

// `OrderedJson` keeps insertion order, so the order of these statements is the order of the stored
// keys. Only "organization" is written, so a record that was read from "booksOrganization" carries
// the newer key after its next save.
void to_json(OrderedJson& json, const Preferences& preferences)
{
    json = OrderedJson::object();
    json["region"] = rawValue(preferences.region);
    if (preferences.organization) json["organization"] = Json(*preferences.organization);
    if (preferences.organizationTargetID) json["organizationTargetID"] = *preferences.organizationTargetID;
    if (preferences.replacedOrganization) json["replacedOrganization"] = Json(*preferences.replacedOrganization);
    json["basis"] = rawValue(preferences.basis);
    json["includeComposite"] = preferences.includeComposite;
    json["shortcut"] = preferences.shortcut;
    json["appearance"] = rawValue(preferences.appearance);
    if (preferences.booksLocationDefaults) json["booksLocationDefaults"] = *preferences.booksLocationDefaults;
    if (preferences.booksTaxDefaults) json["booksTaxDefaults"] = *preferences.booksTaxDefaults;
    json["tourCompleted"] = preferences.tourCompleted;
    json["catalogAssembly"] = rawValue(preferences.catalogAssembly);
    json["catalogCategory"] = rawValue(preferences.catalogCategory);
    if (preferences.savedQuoteCompany) json["quoteCompany"] = Json(*preferences.savedQuoteCompany);
    json["quotePicturePaper"] = rawValue(preferences.quotePicturePaper);
}

void from_json(const Json& json, Preferences& preferences)
{
    // Called for its check alone: a record that is not an object fails here, before any member is
    // read.
    stored::object(json);
    const auto text = [](const Json& value) { return stored::text(value); };
    const auto boolean = [](const Json& value) { return stored::boolean(value); };
    // Members are gathered in a local value and moved out at the end, so a failure halfway leaves
    // the caller's `preferences` unchanged.
    Preferences read;
    read.region = strict<ZohoRegion>(json, "region", [](const Json& value) {
                      return value.get<ZohoRegion>();
                  }).value_or(ZohoRegion::us);
    read.organization = strict<Organization>(json, "organization", stored::decoded<Organization>);
    // The older key counts only when the newer one is absent or null. An "organization" that is
    // present but unreadable has already thrown above and does not fall back.
    if (stored::optional(json, "organization") == nullptr) {
        read.organization = strict<Organization>(json, "booksOrganization", stored::decoded<Organization>);
    }
    read.organizationTargetID = strict<std::string>(json, "organizationTargetID", text);
    // Lenient: an unreadable value reads as no replaced organization, and the rest of the record
    // survives.
    read.replacedOrganization = lenient<Organization>(json, "replacedOrganization", stored::decoded<Organization>);
    read.basis = strict<StockBasis>(json, "basis", [](const Json& value) {
                     return value.get<StockBasis>();
                 }).value_or(StockBasis::physical);
    read.includeComposite = strict<bool>(json, "includeComposite", boolean).value_or(true);
    // The fallback is taken from a default-constructed value, so the shortcut's text stands only
    // in the struct.
    read.shortcut = strict<std::string>(json, "shortcut", text).value_or(Preferences().shortcut);
    // `value_or` covers both cases here, a missing member and one that could not be read.
    read.appearance =
        lenient<AppearanceChoice>(json, "appearance", rawReader<AppearanceChoice>(appearanceChoiceFromRaw))
            .value_or(AppearanceChoice::system);
    read.booksLocationDefaults = strict<Preferences::Defaults>(json, "booksLocationDefaults", defaultsMap);
    read.booksTaxDefaults = strict<Preferences::Defaults>(json, "booksTaxDefaults", defaultsMap);
    // Records from before the tour existed belong to users who never need it.
    read.tourCompleted = strict<bool>(json, "tourCompleted", boolean).value_or(true);
    read.savedQuoteCompany = lenient<QuoteCompany>(json, "quoteCompany", stored::decoded<QuoteCompany>);
    read.catalogAssembly = lenient<CatalogAssemblyFilter>(
                               json, "catalogAssembly", rawReader<CatalogAssemblyFilter>(catalogAssemblyFilterFromRaw))
                               .value_or(CatalogAssemblyFilter::unassembled);
    read.catalogCategory = lenient<CatalogCategoryFilter>(
                               json, "catalogCategory", rawReader<CatalogCategoryFilter>(catalogCategoryFilterFromRaw))
                               .value_or(CatalogCategoryFilter::all);
    read.quotePicturePaper =
        lenient<QuotePicturePaper>(json, "quotePicturePaper", rawReader<QuotePicturePaper>(quotePicturePaperFromRaw))
            .value_or(QuotePicturePaper::letter);
    // Reached only when every strict member was readable.
    preferences = std::move(read);
}

std::string_view Preferences::defaultOrganizationID() { return TARNEL_DEFAULT_ORGANIZATION_ID; }

Preferences Preferences::load(const DefaultsStore& defaults)
{
    try {
        const auto stored = defaults.value(defaultsKey);
        // Without any record `tourCompleted` is false, whereas an existing record that lacks the
        // member reads as true.
        if (!stored) return Preferences();
        return stored->get<Preferences>();
    } catch (const std::exception&) {
        return Preferences();  // the stored record stays until the next save replaces it
    }
}

Preferences Preferences::load() { return load(DefaultsStore::standard()); }

void Preferences::save(DefaultsStore& defaults) const
{
    // Not reported: the next change saves again.
    (void)trySave(defaults);
}

// The encoding happens inside the `try` too, so its exceptions also become a sentence. A
// `TarnelError` brings its own text; any other exception is reported as a general input/output
// error on "your settings".
std::optional<std::string> Preferences::trySave(DefaultsStore& defaults) const
{
    try {
        defaults.setValue(defaultsKey, OrderedJson(*this));
        return std::nullopt;
    } catch (const TarnelError& error) {
        return error.errorDescription();
    } catch (const std::exception&) {
        return SnapshotFile::saveFailure("your settings", std::make_error_code(std::errc::io_error));
    }
}

void Preferences::save() const { save(DefaultsStore::standard()); }

// The full organization wins over the bare target identifier, so a leftover `organizationTargetID`
// has no effect once `organization` is set.
std::string Preferences::organizationID() const
{
    if (organization) return organization->id;
    if (organizationTargetID) return *organizationTargetID;
    return std::string(defaultOrganizationID());
}

// The built-in details are looked up at each call and not stored, so a user without details of
// their own follows any change to them.
QuoteCompany Preferences::quoteCompany() const { return savedQuoteCompany.value_or(QuoteCompany::brimmoral()); }

void Preferences::setQuoteCompany(const QuoteCompany& company)
{
    // Compares the whole value: details edited back to match the built-in ones count as not
    // customized again.
    if (company == QuoteCompany::brimmoral()) {
        savedQuoteCompany.reset();
    } else {
        savedQuoteCompany = company;
    }
}

std::optional<std::string> Preferences::defaultBooksTaxID(std::string_view id) const
{
    // `id` is the organization's identifier, not the tax's. The key uses the current `region`, so
    // after a change of region the lookup finds that region's entry while the earlier one stays in
    // the map.
    return lookUp(booksTaxDefaults, defaultsKeyFor(region, id));
}

std::optional<std::string> Preferences::defaultBooksLocationID(std::string_view id) const
{
    return lookUp(booksLocationDefaults, defaultsKeyFor(region, id));
}

void Preferences::setDefaultBooksTaxID(const std::optional<std::string>& id, std::string_view organizationID)
{
    // Here `id` is the tax and `organizationID` goes into the key. `region` must already be the
    // organization's own, or the default is filed where a later lookup will not find it.
    change(booksTaxDefaults, defaultsKeyFor(region, organizationID), id);
}

void Preferences::setDefaultBooksLocationID(const std::optional<std::string>& id, std::string_view organizationID)
{
    // Changes memory only, like the tax setter; the caller has to save the preferences for the
    // choice to survive a restart.
    change(booksLocationDefaults, defaultsKeyFor(region, organizationID), id);
}

}  // namespace tarnel

#pragma once

#include "core/catalog/CatalogAssemblyFilter.h"
#include "core/catalog/CatalogCategoryFilter.h"
#include "core/catalog/Organization.h"
#include "core/catalog/StockBasis.h"
#include "core/catalog/ZohoRegion.h"
#include "core/common/Json.h"
#include "core/storage/AppearanceChoice.h"
#include "core/storage/QuotePictureRecords.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

class DefaultsStore;

// Everything the user chose that must survive a restart, kept as one JSON object in the user
// defaults under "preferences.v1". Older records are read too: a missing member takes a default,
// the organization may come from the older key "booksOrganization", and six members are lenient.
struct Preferences {
    using Defaults = std::map<std::string, std::string>;

    static constexpr std::string_view defaultsKey = "preferences.v1";

    std::optional<std::string> organizationTargetID;
    std::optional<Organization> replacedOrganization;
    ZohoRegion region = ZohoRegion::us;
    std::optional<Organization> organization;
    StockBasis basis = StockBasis::physical;
    bool includeComposite = true;
    // Ctrl+Shift+Space: Alt+Space is the window menu of the common Linux desktops.
    std::string shortcut = "commandShiftSpace";
    AppearanceChoice appearance = AppearanceChoice::system;
    bool tourCompleted = false;
    CatalogAssemblyFilter catalogAssembly = CatalogAssemblyFilter::unassembled;
    CatalogCategoryFilter catalogCategory = CatalogCategoryFilter::all;
    QuotePicturePaper quotePicturePaper = QuotePicturePaper::letter;
    // Default Books location and tax per organization, under region raw value + ":" + identifier.
    std::optional<Defaults> booksLocationDefaults;
    std::optional<Defaults> booksTaxDefaults;
    std::optional<QuoteCompany> savedQuoteCompany;  // only when it differs from the built-in details

    // The organization worked in when the user has chosen none (a setting of the build).
    static std::string_view defaultOrganizationID();

    // The stored preferences, or `Preferences()` when there are none or they cannot be read.
    static Preferences load(const DefaultsStore& defaults);
    static Preferences load();
    // Stores the value under "preferences.v1"; a failure stores nothing and is not reported.
    void save(DefaultsStore& defaults) const;
    void save() const;
    // The same, giving the sentence of a save that failed (the store's, such as a full disk's).
    std::optional<std::string> trySave(DefaultsStore& defaults) const;

    // The chosen organization's identifier, else `organizationTargetID`, else the build's default.
    std::string organizationID() const;

    QuoteCompany quoteCompany() const;
    // The built-in details clear `savedQuoteCompany`; any other value is kept.
    void setQuoteCompany(const QuoteCompany& company);

    std::optional<std::string> defaultBooksTaxID(std::string_view organizationID) const;
    std::optional<std::string> defaultBooksLocationID(std::string_view organizationID) const;
    // Stores or (with nothing) removes the default; a map left empty becomes nothing.
    void setDefaultBooksTaxID(const std::optional<std::string>& id, std::string_view organizationID);
    void setDefaultBooksLocationID(const std::optional<std::string>& id, std::string_view organizationID);

    friend bool operator==(const Preferences&, const Preferences&) = default;
};

// Encoding writes the keys in their fixed order ("region" first, "quotePicturePaper" last) and
// leaves every absent member out; decoding follows the strict and lenient rules of each member and
// throws (a stored::StoredFormError or nlohmann exception) where the record fails.
void to_json(OrderedJson& json, const Preferences& preferences);
void from_json(const Json& json, Preferences& preferences);

}  // namespace tarnel

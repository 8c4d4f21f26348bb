/*
 * Lists unfinished payment links by reading an organization's folder in two passes: first the
 * matching file names are gathered and sorted, then each file is parsed into a row. Problems
 * become rows or empty fields instead of errors, so one bad file doesn't hide the others.
 */
#include "core/storage/LegacyPaymentLinks.h"

#include "core/common/Format.h"
#include "core/common/JSONValue.h"
#include "core/common/Text.h"
#include "core/storage/AppStorageIdentity.h"
#include "core/storage/SnapshotFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <system_error>

namespace tarnel {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view linkPrefix = "link-";
constexpr std::string_view linkSuffix = ".json";

// A member that is absent or not an object counts as an empty object.
const Json& memberObject(const Json& link, std::string_view key)
{
    // Static because a reference to it is returned and must outlive the call.
    static const Json empty = Json::object();
    const Json* value = JSONValue::member(link, key);
    return value != nullptr && value->is_object() ? *value : empty;
}

std::string number(const Json& link, std::string_view key)
{
    return JSONValue::string(memberObject(link, key), "number").value_or("");
}

}  // namespace

const LegacyPaymentLinks& LegacyPaymentLinks::standard()
{
    static const LegacyPaymentLinks links(AppStorageIdentity::storageFolder() / "payment-links");
    return links;
}

std::vector<LegacyPaymentLinks::Link> LegacyPaymentLinks::unfinished(const std::string& organizationID,
                                                                     ZohoRegion region) const
{
    // Only digits go into the path, so the identifier can't bring in separators or dots that lead
    // to another folder.
    if (!text::isASCIIDigits(organizationID)) return {};
    const fs::path folder = root_ / (std::string(rawValue(region)) + "-" + organizationID);

    std::vector<std::string> names;
    std::error_code error;
    // The error-code forms don't throw. A failure in opening or advancing ends the loop, so error
    // has to be examined afterwards to tell a full listing from a broken one.
    for (fs::directory_iterator entries(folder, error), end; !error && entries != end; entries.increment(error)) {
        const std::string name = entries->path().filename().string();
        if (name.starts_with(linkPrefix) && name.ends_with(linkSuffix)) {
            names.push_back(name);
        }
    }
    // No folder simply means the organization has no old links, so it gives no row.
    if (error == std::errc::no_such_file_or_directory) return {};
    if (error) {
        return {Link{"folder", "", "", "",
                     "The payment links folder " + folder.string() + " couldn’t be read (" + error.message() +
                         "), so any link in it is not listed here.",
                     true}};
    }
    // Directory order is unspecified. The sort compares text, so link-10.json comes before
    // link-2.json.
    std::sort(names.begin(), names.end());

    std::vector<Link> links;
    for (const std::string& name : names) {
        // For "link-42.json" this takes 12 - 5 - 5 = 2 characters from position 5, "42". Prefix
        // and suffix can't overlap, so a matching name has at least 10 characters and the length
        // never goes below zero.
        const std::string id = name.substr(linkPrefix.size(), name.size() - linkPrefix.size() - linkSuffix.size());
        const auto json = SnapshotFile::readJson(folder / name);
        if (!json || !json->is_object()) {
            // An unreadable file still gets a row, with its name in the amount field, so that
            // someone can look at it.
            links.push_back(Link{id, "", "", "", name, true});
            continue;
        }
        const Json* phaseValue = JSONValue::member(*json, "phase");
        // A missing or non-text phase counts as "creating", so a doubtful link is listed rather
        // than skipped as finished.
        const std::string phase =
            phaseValue != nullptr && phaseValue->is_string() ? phaseValue->get<std::string>() : "creating";
        if (phase != "creating" && phase != "awaitingPayment") continue;
        std::string amount;
        // Without a usable number the amount stays empty and the link is still listed. The
        // currency comes from the quote, with USD when it names none.
        if (const auto value = JSONValue::number(*json, "amount")) {
            const std::string currency =
                JSONValue::string(memberObject(*json, "quote"), "currencyCode").value_or("USD");
            amount = Format::price(value, currency, 2);
        }
        links.push_back(Link{id, number(*json, "quote"), number(*json, "retainer"), number(*json, "invoice"), amount,
                             phase == "awaitingPayment"});
    }
    return links;
}

}  // namespace tarnel

/*
 * Turns the account's stored JSON into a checked record and names its last writer for the user.
 * The settings object and the revision must be sound or nothing is returned, while a bad time or
 * writer only loses that detail. The Json overload converts first, then goes through the same
 * checks.
 */
#include "core/appearance/AppearanceAccountRecord.h"

#include "core/appearance/AppearanceWholeNumber.h"
#include "core/theme/ThemeJSON.h"

#include <algorithm>
#include <cmath>

namespace tarnel {

std::optional<AppearanceAccountRecord> AppearanceAccountRecord::read(const ThemeJSON* json)
{
    if (json == nullptr || json->object() == nullptr) return std::nullopt;
    auto document = AppearanceDocument::normalized(json->member("appearance"));
    if (!document || json->member("appearance")->object() == nullptr) return std::nullopt;
    const ThemeJSON* revisionMember = json->member("revision");
    const auto revision = revisionMember ? appearanceWholeNumber(*revisionMember) : std::nullopt;
    // Revision 0 is refused because the sync state uses it for "never agreed".
    if (!revision || *revision < 1) return std::nullopt;

    AppearanceAccountRecord record;
    record.document = std::move(*document);
    record.revision = *revision;
    const ThemeJSON* updatedAt = json->member("updatedAt");
    // Milliseconds become seconds, so 1500 gives 1.5; a missing, zero or non-finite time leaves
    // the date empty and the record still reads.
    if (const auto milliseconds = updatedAt ? updatedAt->number() : std::nullopt;
        milliseconds && std::isfinite(*milliseconds) && *milliseconds > 0)
        record.updatedAt = Date::fromUnixSeconds(*milliseconds / 1000);
    const ThemeJSON* updatedBy = json->member("updatedBy");
    const std::string* saver = updatedBy ? updatedBy->string() : nullptr;
    // An unlisted or absent writer is stored as "other", which appName() words as "another app".
    record.updatedBy = saver && std::find(savers.begin(), savers.end(), *saver) != savers.end() ? *saver : "other";
    return record;
}

std::optional<AppearanceAccountRecord> AppearanceAccountRecord::read(const Json& json)
{
    const auto value = ThemeJSON::fromJson(json);
    return value ? read(&*value) : std::nullopt;
}

std::string AppearanceAccountRecord::appName() const
{
    if (updatedBy == "planwright") return "the Planwright";
    if (updatedBy == "tarnel") return "Brimmoral Tarnel";
    if (updatedBy == "corrix") return "corrix";
    return "another app";
}

}  // namespace tarnel

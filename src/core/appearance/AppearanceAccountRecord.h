#pragma once

#include "core/common/Date.h"
#include "core/common/Json.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tarnel {

// The synced appearance document; `canonical` is its compact JSON text with a stable key order,
// sent to the server exactly as it is.
struct AppearanceDocument {
    std::string canonical;

    friend bool operator==(const AppearanceDocument&, const AppearanceDocument&) = default;

    // Nothing unless `json` is an object.
    static std::optional<AppearanceDocument> read(const Json& json);
};

// The appearance the account keeps, with its revision, in its keyed form.
struct AppearanceAccountRecord {
    AppearanceDocument document;
    std::int64_t revision = 1;
    std::optional<Date> updatedAt;
    std::string updatedBy;

    friend bool operator==(const AppearanceAccountRecord&, const AppearanceAccountRecord&) = default;

    // "appearance" (an object), "revision" (a whole number from 1), "updatedAt" (epoch
    // milliseconds above 0, optional) and "updatedBy"; nothing when the object is not such a record.
    static std::optional<AppearanceAccountRecord> read(const Json& json);
};

// What became of a save or a removal of the account's appearance.
struct AppearanceWriteResult {
    enum class Kind { saved, conflict, removed };

    Kind kind = Kind::removed;
    // saved: the record now kept; conflict: the account's current record, or none.
    std::optional<AppearanceAccountRecord> record;

    friend bool operator==(const AppearanceWriteResult&, const AppearanceWriteResult&) = default;
};

}  // namespace tarnel

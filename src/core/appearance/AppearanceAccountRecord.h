#pragma once

#include "core/appearance/AppearanceDocument.h"
#include "core/common/Date.h"
#include "core/common/Json.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

class ThemeJSON;

// The appearance the account keeps, with its revision and who wrote it last.
struct AppearanceAccountRecord {
    static constexpr std::array<std::string_view, 3> savers{"planwright", "tarnel", "corrix"};

    AppearanceDocument document;
    std::int64_t revision = 1;
    std::optional<Date> updatedAt;
    // One of `savers`, else "other".
    std::string updatedBy = "tarnel";

    friend bool operator==(const AppearanceAccountRecord&, const AppearanceAccountRecord&) = default;

    // "appearance" (an object), "revision" (a whole number from 1 below 2^53), "updatedAt" (epoch
    // milliseconds, a date only above 0) and "updatedBy"; nothing when it is not such a record.
    static std::optional<AppearanceAccountRecord> read(const ThemeJSON* json);
    static std::optional<AppearanceAccountRecord> read(const Json& json);

    // The application that wrote last, as a question names it.
    std::string appName() const;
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

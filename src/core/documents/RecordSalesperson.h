#pragma once

#include "core/common/Json.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

struct DocumentRecord;

// A Zoho Books salesperson as a record names it.
struct RecordSalesperson {
    std::string id;
    std::string name;
    std::string email;

    // From an untyped JSON value: nothing unless it is an object whose "id" (text, or a number as its
    // text), trimmed, is 1 to 40 ASCII digits. The name is the trimmed "name", or "Salesperson " and
    // the identifier when that is empty; the e-mail the trimmed "email", or empty.
    static std::optional<RecordSalesperson> fromJson(const Json& json);
    // An array of salesperson objects in the server's order; nothing when it is no array or when
    // any element is unreadable, so part of a list is never offered as the whole.
    static std::optional<std::vector<RecordSalesperson>> list(const Json& json);

    // The identifier of a salesperson known only by name: the 32-bit FNV-1a hash of the lower-cased
    // name's UTF-8 bytes, in decimal; the same for the name in any letter case.
    static std::string demoID(std::string_view name);

    // The distinct salespeople named on the records, one per identifier (the record's own, an empty
    // one included, else the name's demo identifier), named as the first record names them, without
    // e-mail, sorted by name case-insensitively in the user's locale. Records without a name are skipped.
    static std::vector<RecordSalesperson> named(const std::vector<DocumentRecord>& records);
    // The first of each identifier, sorted by name case-insensitively in the user's locale; equal
    // names keep the order given.
    static std::vector<RecordSalesperson> distinct(std::vector<RecordSalesperson> people);

    friend bool operator==(const RecordSalesperson&, const RecordSalesperson&) = default;
};

}  // namespace tarnel

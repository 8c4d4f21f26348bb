#pragma once

#include "core/common/Date.h"
#include "core/common/Error.h"
#include "core/common/Json.h"
#include "core/square/SquareSentRequest.h"

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// The hold file of the Square sales model: per Books organization, the writes held until their
// outcome is known and what was learnt about the server. Read and written whole; an organization's
// part that cannot be read is never written over.
class SquareHoldStore {
public:
    // One held write.
    struct Entry {
        std::string key;   // a sale's payment id or a review item's id
        std::string list;  // "sales" or "review"
        std::optional<std::string> action;
        std::optional<std::string> subject;
        double at = 0;  // milliseconds since 1970, possibly with a fraction
        std::optional<SquareSentRequest> request;
        std::optional<std::string> state;
        std::optional<std::string> outcome;

        friend bool operator==(const Entry&, const Entry&) = default;

        // The state words an entry with a request may carry.
        static const std::array<std::string_view, 8> states;
        bool isValid() const;
    };

    // One organization's part of the file.
    struct Organization {
        bool operations = false;
        std::optional<bool> legacy;
        std::vector<Entry> holds;

        friend bool operator==(const Organization&, const Organization&) = default;
    };

    // The file, or one organization's part of it, cannot be read.
    class Unreadable : public Error {
    public:
        Unreadable();
    };

    static constexpr std::string_view fileName = "square-holds-v2.json";

    SquareHoldStore(std::filesystem::path root, std::function<Date()> now);

    // The store of the application's storage folder, on the system clock.
    static const SquareHoldStore& standard();

    const std::filesystem::path& root() const { return root_; }
    Date now() const { return now_(); }

    // One organization's part: empty when it has none; nothing when the file or the part cannot be read.
    std::optional<Organization> read(std::string_view organization) const;
    // Replaces (or, when it keeps nothing, removes) one organization's part, its holds in key
    // order, and writes the whole file, crash-safe, before returning. Throws Unreadable when the file or that part cannot be
    // read, std::filesystem::filesystem_error when it cannot be written.
    void save(const Organization& organization, std::string_view organizationID) const;

    // The part stored under one organization (null: none stored): an empty organization, the
    // decoded one when every entry is valid, else nothing.
    static std::optional<Organization> entry(const Json* value);

private:
    // The whole file as an object; empty when there is no file.
    Json all() const;

    std::filesystem::path root_;
    std::function<Date()> now_;
};

}  // namespace tarnel

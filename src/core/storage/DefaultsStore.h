#pragma once

#include "core/common/Json.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

// The user defaults: JSON values under text keys that survive a restart. A value keeps the order
// of its objects' keys as it was stored (a `Json` given sorts them).
class DefaultsStore {
public:
    virtual ~DefaultsStore() = default;

    // The value under `key`, or nothing.
    virtual std::optional<Json> value(std::string_view key) const = 0;
    // Stores `value` under `key`, replacing what was there. Throws when it cannot be stored.
    virtual void setValue(std::string_view key, const OrderedJson& value) = 0;
    // Removes `key`. Throws when it cannot be stored.
    virtual void removeValue(std::string_view key) = 0;

    // Once, the sentence telling that the stored defaults could not be read and were set aside (the
    // store looks at them now); nothing when they read or were already told.
    virtual std::optional<std::string> takeDamageNotice() = 0;

    // The Boolean under `key`; false when it is missing or not a Boolean.
    bool boolean(std::string_view key) const;

    // The application's own defaults file (made once, on first use).
    static DefaultsStore& standard();
};

}  // namespace tarnel

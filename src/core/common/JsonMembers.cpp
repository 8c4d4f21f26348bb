/*
 * Builds the hash index that finds a key's position in a table, and reads an object's members
 * through those positions, since slot n of an object belongs to key n of its table. The value
 * readers on top turn a scalar into text, a number or a Boolean, and a missing member passes
 * through them as a null pointer that gives nothing.
 */
#include "core/common/JsonMembers.h"

#include "core/common/JSONValue.h"
#include "core/common/Json.h"
#include "core/common/JsonNumber.h"
#include "core/common/Text.h"

#include <algorithm>
#include <cstdint>

namespace tarnel {

// Sorting comes first because the slots store positions in the sorted list. The slot count is a
// power of two, so that a mask can replace a modulo, and at least four times the key count: 5 keys
// give 32 slots. Some slot therefore stays empty, which is what ends a probe for an unknown key.
JsonKeyTable::JsonKeyTable(std::vector<Key> keys) : keys_(std::move(keys))
{
    std::sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.name < b.name; });
    std::size_t size = 8;
    while (size < keys_.size() * 4) size *= 2;
    slots_.assign(size, 0);
    for (std::size_t position = 0; position < keys_.size(); ++position) {
        std::size_t slot = hash(keys_[position].name) & (size - 1);
        while (slots_[slot] != 0) slot = (slot + 1) & (size - 1);
        // Zero marks an empty slot, so positions are stored one higher.
        slots_[slot] = static_cast<std::uint16_t>(position + 1);
    }
}

const JsonMembers::Slot& JsonMembers::slotOf(std::string_view key) const
{
    const int position = table_->find(key);
    // A key outside the table was never collected; reporting it as missing would hide that.
    if (position < 0) throw JsonReaderGiveUp{};
    return slots_[static_cast<std::size_t>(position)];
}

const JsonScalar* JsonMembers::find(std::string_view key) const
{
    const Slot& found = slotOf(key);
    return found.present ? &found.value : nullptr;
}

const std::vector<JsonMembers>& JsonMembers::nested(std::string_view key) const
{
    const int position = table_->find(key);
    if (position < 0 || table_->nested(position) == nullptr) throw JsonReaderGiveUp{};
    return slots_[static_cast<std::size_t>(position)].nested;
}

// Values and nested objects stay behind from the previous object, so `find` must show a member as
// present before `nested` is used.
void JsonMembers::clear()
{
    for (Slot& slot : slots_) slot.present = false;
}

namespace JSONValue {

std::optional<std::string> string(const JsonScalar* value)
{
    if (value == nullptr) return std::nullopt;
    if (value->kind == JsonScalar::Kind::string) return std::string(value->text);
    if (value->kind == JsonScalar::Kind::number) return JsonNumber::text(value->text);
    return std::nullopt;
}

std::optional<std::string> trimmedText(const JsonScalar* value)
{
    if (value != nullptr && value->kind == JsonScalar::Kind::string) return text::trimmed(value->text);
    const auto raw = string(value);
    if (!raw) return std::nullopt;
    return text::trimmed(*raw);
}

std::optional<Decimal> number(const JsonScalar* value)
{
    // The number's own token is read directly, without first becoming text.
    if (value != nullptr && value->kind == JsonScalar::Kind::number) return JsonNumber::lenientValue(value->text);
    const auto raw = string(value);
    if (!raw) return std::nullopt;
    return numberFromText(*raw);
}

std::optional<bool> boolean(const JsonScalar* value)
{
    if (value == nullptr) return std::nullopt;
    if (value->kind == JsonScalar::Kind::boolean) return value->truth;
    // Numbers are not taken as Booleans: 1 gives nothing.
    if (value->kind != JsonScalar::Kind::string) return std::nullopt;
    return booleanFromText(value->text);
}

const JsonScalar* member(const JsonMembers& object, std::string_view key) { return object.find(key); }

const std::vector<JsonMembers>* objectList(const JsonMembers& object, std::string_view key)
{
    static const std::vector<JsonMembers> none;
    const JsonScalar* value = object.find(key);
    if (value == nullptr || value->kind != JsonScalar::Kind::array || !value->objectsOnly) return nullptr;
    // An empty list is answered here, so it needs no nested table for its key.
    if (value->empty) return &none;
    return &object.nested(key);
}

const JsonMembers* objectMember(const JsonMembers& object, std::string_view key)
{
    const JsonScalar* value = object.find(key);
    if (value == nullptr || value->kind != JsonScalar::Kind::object) return nullptr;
    return &object.nested(key).front();
}

}  // namespace JSONValue

}  // namespace tarnel

#pragma once

#include "core/common/Decimal.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// Thrown by a fast reader (JsonReader.h) that leaves a text to the full reader.
struct JsonReaderGiveUp {};

// One member value of an outside object, as the tolerant readers (JSONValue) look at it; texts
// point into the reader's buffers and live as long as the text being read.
struct JsonScalar {
    enum class Kind : std::uint8_t { null, boolean, number, string, object, array };
    Kind kind = Kind::null;
    bool truth = false;        // a Boolean's value
    bool objectsOnly = false;  // an array that holds objects only (an empty one too)
    bool empty = true;         // an array without elements
    std::string_view text;     // a string's text, or a number's own token
};

// The keys a fast reader asks for in one kind of outside object. A key may name a nested object,
// or list of objects, that is read with a table of its own.
class JsonKeyTable {
public:
    struct Key {
        std::string name;
        const JsonKeyTable* nested = nullptr;
    };

    JsonKeyTable(std::initializer_list<Key> keys) : JsonKeyTable(std::vector<Key>(keys)) {}
    explicit JsonKeyTable(std::vector<Key> keys);

    // The position of `key`, or -1 when it is not asked for. Here, with its hash, so that every
    // compiler inlines them into the readers' loops (GCC does not across the source file).
    int find(std::string_view key) const
    {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t slot = hash(key) & mask; slots_[slot] != 0; slot = (slot + 1) & mask) {
            const std::size_t position = slots_[slot] - 1U;
            if (keys_[position].name == key) return static_cast<int>(position);
        }
        return -1;
    }
    std::size_t size() const { return keys_.size(); }
    const JsonKeyTable* nested(int position) const { return keys_[static_cast<std::size_t>(position)].nested; }

private:
    static std::size_t hash(std::string_view key)
    {
        // Every member of every row is looked up: the key's first and last eight bytes and its
        // length tell the keys of a table apart, and a rare likeness costs one probe more.
        const std::size_t size = key.size();
        const std::size_t part = std::min<std::size_t>(size, 8);
        std::uint64_t head = 0;
        std::uint64_t tail = 0;
        if (part != 0) {
            std::memcpy(&head, key.data(), part);
            std::memcpy(&tail, key.data() + size - part, part);
        }
        std::uint64_t value = (head ^ (tail * 0xC2B2AE3D27D4EB4FULL) ^ size) * 0x9E3779B97F4A7C15ULL;
        value ^= value >> 32U;
        value *= 0xD6E8FEB86659FD93ULL;
        return static_cast<std::size_t>(value ^ (value >> 29U));
    }

    std::vector<Key> keys_;  // sorted by name
    // Open addressing over the keys' hashes: each slot holds a position in keys_ plus one, or 0.
    // Every member of every row is looked up here, so one hash and one comparison pay.
    std::vector<std::uint16_t> slots_;
};

// The asked-for members of one outside object, filled by `JsonReader::readMembers`. The
// JSONValue overloads below read it exactly as they read the same object parsed whole, so one
// decoder serves both (InventoryItem::fromZoho and its kin).
class JsonMembers {
public:
    struct Slot {
        bool present = false;
        JsonScalar value;
        std::vector<JsonMembers> nested;  // the object, or each object of the list, of a nested key
    };

    explicit JsonMembers(const JsonKeyTable& table) : table_(&table), slots_(table.size()) {}

    bool is_object() const { return true; }
    bool contains(std::string_view key) const { return find(key) != nullptr; }
    // The member `key`; nothing when it is missing. Gives up on a key the table does not ask for.
    const JsonScalar* find(std::string_view key) const;
    // What was read of the member `key`; gives up when it is present and was not read deep.
    const std::vector<JsonMembers>& nested(std::string_view key) const;

    const JsonKeyTable& table() const { return *table_; }
    Slot& slot(int position) { return slots_[static_cast<std::size_t>(position)]; }
    void clear();

private:
    const Slot& slotOf(std::string_view key) const;

    const JsonKeyTable* table_;
    std::vector<Slot> slots_;
};

namespace JSONValue {

std::optional<std::string> string(const JsonScalar* value);
std::optional<std::string> trimmedText(const JsonScalar* value);
std::optional<Decimal> number(const JsonScalar* value);
std::optional<bool> boolean(const JsonScalar* value);

const JsonScalar* member(const JsonMembers& object, std::string_view key);
// The objects of the member `key` when it is a list of objects only; else nothing.
const std::vector<JsonMembers>* objectList(const JsonMembers& object, std::string_view key);
// The member `key` when it is an object; else nothing.
const JsonMembers* objectMember(const JsonMembers& object, std::string_view key);

inline std::optional<std::string> string(const JsonMembers& object, std::string_view key)
{
    return string(member(object, key));
}
inline std::optional<std::string> trimmedText(const JsonMembers& object, std::string_view key)
{
    return trimmedText(member(object, key));
}
inline std::optional<Decimal> number(const JsonMembers& object, std::string_view key)
{
    return number(member(object, key));
}
inline std::optional<bool> boolean(const JsonMembers& object, std::string_view key)
{
    return boolean(member(object, key));
}

}  // namespace JSONValue

}  // namespace tarnel

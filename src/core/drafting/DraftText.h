#pragma once

#include "core/catalog/InventoryItem.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The catalog as the AI reads it, and the tidying of every text that goes to or comes from it:
// runs of white space made one space, ends trimmed.
namespace tarnel::drafting {

// "SKU | name" lines (with " | x" when an assembled twin exists) of every active item, in the file
// browsers' order, under a two-line header. Never cut.
std::string catalogText(const std::vector<InventoryItem>& items);

// The first line of a text, tidied.
std::string firstLine(std::string_view text);
// A text tidied; none gives the empty text.
std::string tidied(const std::optional<std::string>& value);
// Each text tidied, empty ones dropped, at most `limit` kept from the front.
std::vector<std::string> tidiedTexts(const std::optional<std::vector<std::string>>& list, std::size_t limit);
// Assumption notes split at "; ", without empty pieces and the engine's own trim-count notes.
std::vector<std::string> withoutTrimNote(const std::vector<std::string>& notes);

// The start of the note that explains a trim count the engine made itself.
inline constexpr std::string_view trimNoteStart = "Tarnel's count for ";

}  // namespace tarnel::drafting

#pragma once

#include "core/help/HelpGroup.h"
#include "core/help/HelpTopic.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// The built-in help: 55 topics in 7 groups, compiled in, built once on first use and never
// changed; the look-ups of the topic list and the weighted search over the topics.
namespace HelpLibrary {

// Every topic, group by group in group order: the order of the list and of an empty search.
const std::vector<HelpTopic>& topics();
const std::vector<HelpGroup>& groups();

// The title of the first group that holds the id; none when no group does.
std::optional<std::string> groupTitle(std::string_view id);
// The heading above `topics[index]` in a list: its group's title where the group starts (or at
// the top), none otherwise. `index` must be a valid index.
std::optional<std::string> groupHeading(const std::vector<HelpTopic>& topics, std::size_t index);

// The keys that open search for a shortcut preset of the preferences ("Alt+Space" for an unknown
// one).
std::string openSearchKeys(std::string_view preset);
// The topic as this computer's settings have it: its open-search rows and sentences name `keys`
// (as `openSearchKeys` words them) and, when those are not the default keys, say they were set
// in Settings.
HelpTopic withOpenSearchKeys(HelpTopic topic, std::string_view keys);

// Folded (case, accents, width), key symbols spelt out as words, everything but letters, marks and
// numbers made a space, and single spaces between the words.
std::string normalize(std::string_view text);

// The sum of the best grade of each word of the query in the topic; none when a word is found in
// none of its fields (or the query has no words).
std::optional<double> score(std::string_view query, const HelpTopic& topic);

// The topics in which every word of the query is found, best first (title before keywords before
// summary before body; a whole word before a word start before any place); equal scores keep the
// given order. A query without words gives `topics` unchanged.
std::vector<HelpTopic> search(std::string_view query, const std::vector<HelpTopic>& topics = HelpLibrary::topics());

}  // namespace HelpLibrary

}  // namespace tarnel

/*
 * Reduces a list of candidate catalog groups to those that best fit what a text says, and words
 * the note for a size that isn't there. narrow goes by the hand and by name words, standardDepth
 * drops unusual wall depths, and nearestSizes picks the wanted width or its neighbors. narrow and
 * standardDepth ignore a test that would leave nothing, so a non-empty list stays non-empty. The
 * lists hold plain pointers to groups owned elsewhere, which have to outlive the result.
 */
#include "core/cabinetlist/FamilyTables.h"
#include "core/cabinetlist/Ranking.h"
#include "core/cabinetlist/WorkingText.h"

#include <algorithm>
#include <set>

namespace tarnel::cabinetlist {

namespace {

bool containsWord(const std::vector<std::string>& words, std::initializer_list<const char*> wanted)
{
    return std::any_of(words.begin(), words.end(), [&wanted](const std::string& word) {
        return std::any_of(wanted.begin(), wanted.end(), [&word](const char* one) { return word == one; });
    });
}

}  // namespace

std::vector<const Group*> narrow(const std::vector<const Group*>& groups, const std::vector<std::string>& words,
                                 const Catalog& catalog)
{
    if (words.empty()) return groups;
    std::vector<const Group*> result = groups;
    std::string hand;
    // Left is tested first, so a text with both "left" and "right" counts as left.
    if (containsWord(words, {"left", "lh", "l"})) {
        hand = "L";
    } else if (containsWord(words, {"right", "rh", "r"})) {
        hand = "R";
    }
    if (!hand.empty()) {
        const bool someHand = std::any_of(result.begin(), result.end(), [&hand](const Group* g) { return g->tail == hand; });
        const bool someOther = std::any_of(result.begin(), result.end(), [&hand](const Group* g) { return g->tail != hand; });
        // The hand filters only where it tells groups apart. If no group has that tail, the word
        // is ignored rather than emptying the list.
        if (someHand && someOther) {
            std::erase_if(result, [&hand](const Group* g) { return g->tail != hand; });
        }
    }
    // Each word works on what the earlier words left. It counts if some, but not all, of the
    // remaining groups have it in their names, so a word unknown to the catalog changes nothing.
    for (const std::string& word : words) {
        if (word.size() < 3 || stopWords().contains(word) || hasDigit(word)) continue;
        std::vector<const Group*> kept;
        for (const Group* group : result) {
            const std::vector<std::string>& names = catalog.nameWords(*group);
            if (std::find(names.begin(), names.end(), word) != names.end()) kept.push_back(group);
        }
        if (!kept.empty() && kept.size() < result.size()) result = std::move(kept);
    }
    return result;
}

// For a text that states no depth, drops wall groups with three or more dimensions, since those
// write a depth of their own. If that would drop every group, the list comes back unchanged.
std::vector<const Group*> standardDepth(const std::vector<const Group*>& groups, bool depthStated)
{
    if (depthStated) return groups;
    std::vector<const Group*> kept;
    for (const Group* group : groups) {
        if (!(wallFamilies().contains(group->family) && group->dims.size() >= 3)) kept.push_back(group);
    }
    return kept.empty() ? groups : kept;
}

std::vector<const Group*> nearestSizes(const std::vector<const Group*>& groups, const std::string& width,
                                       const Context& context)
{
    std::vector<const Group*> exact;
    for (const Group* group : groups) {
        if (!group->dims.empty() && sameSize(group->dims[0], width)) exact.push_back(group);
    }
    // An exact width ends the search. Passing false makes standardDepth filter, as this function
    // is told a width and no depth.
    if (!exact.empty()) {
        return firstChoices(rank(standardDepth(preferLine(exact, context.line), false), context));
    }
    const std::optional<double> wanted = numberValue(width);
    if (!wanted) return {};
    std::set<double> sizes;
    for (const Group* group : groups) {
        if (group->dims.empty()) continue;
        if (const auto value = numberValue(group->dims[0])) sizes.insert(*value);
    }
    // The sizes run in ascending order, so the last smaller one and the first larger one are the
    // neighbors: for 34 among 30, 33, 36 and 39 they are 33 and 36. Beyond either end of the range
    // just one neighbor exists.
    std::optional<double> below;
    std::optional<double> above;
    for (double size : sizes) {
        if (size < *wanted) below = size;
        if (size > *wanted && !above) above = size;
    }
    std::vector<const Group*> near;
    for (const Group* group : groups) {
        if (group->dims.empty()) continue;
        const auto value = numberValue(group->dims[0]);
        // Comparing doubles with == works here because both sides come from numberValue on the
        // same dimension texts.
        if (value && ((below && *value == *below) || (above && *value == *above))) near.push_back(group);
    }
    return firstChoices(rank(preferLine(near, context.line), context));
}

std::string missingNote(const std::vector<const Group*>& groups, const std::string& width, const std::string& where)
{
    // The list must not be empty. The first group's family names them all, so the groups should
    // belong to one family.
    const std::string name = familyName(groups.front()->family);
    const bool widthExists = std::any_of(groups.begin(), groups.end(), [&width](const Group* group) {
        return sameSize(group->dims.empty() ? std::string() : group->dims[0], width);
    });
    // When the width itself exists, another dimension is what fails, and naming the width would
    // mislead.
    if (widthExists) return "No " + name + " that size " + where + ". Pick the nearest size.";
    return "No " + width + "\" " + name + " " + where + ". Pick the nearest size.";
}

}  // namespace tarnel::cabinetlist

/*
 * Reads a cabinet described in words and sizes into a reading. `readDescription` strips counts and
 * assembly words, picks a family phrase, has `dimsOf` turn the numbers into sizes, and keeps the
 * groups that `fitOf` scores lowest. Without a phrase, or without a group of the phrase's tail,
 * `byName` matches the words against item names instead. When no group fits, a lone bare number is
 * tried as a quantity, and after that the nearest widths are offered. Sizes travel as canonical
 * number text, feet already turned into inches, because they are compared as text.
 */
#include "core/cabinetlist/FamilyTables.h"
#include "core/cabinetlist/Pattern.h"
#include "core/cabinetlist/Quantities.h"
#include "core/cabinetlist/Ranking.h"
#include "core/cabinetlist/Readers.h"
#include "core/cabinetlist/WorkingText.h"
#include "core/common/Decimal.h"
#include "core/common/Text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

namespace tarnel::cabinetlist {

namespace {

// Trim is sold in 8 ft pieces; a length that needs more than this many is no order for trim but a
// slip of the keyboard, and is left for the staff to check.
constexpr double mostPieces = 500;

bool isFeetUnit(const std::string& unit) { return unit == "'" || unit == "ft" || unit == "feet" || unit == "foot"; }

// Length is not among the results: in `dimsOf` only a number in feet becomes a length.
std::optional<Role> markedRole(const std::string& marker)
{
    if (marker.empty()) return std::nullopt;
    if (Pattern::widthMarker().found(marker)) return Role::width;
    if (Pattern::heightMarker().found(marker)) return Role::height;
    if (Pattern::depthMarker().found(marker)) return Role::depth;
    return std::nullopt;
}

// Sorts a phrase's families into two sides, so that `readDescription` can drop one when the text
// says wall, upper or base.
bool onWallSide(const std::string& family)
{
    return wallFamilies().contains(family) || family == "WF" || family == "WEP";
}

// A tail the phrase names must match exactly. Otherwise a group passes with no tail or a
// one-character one, but trim passes only with none.
bool passesTail(const Group& group, const FamilyPhrase& phrase)
{
    if (!phrase.tail.empty()) return group.tail == phrase.tail;
    return group.tail.empty() || (group.tail.size() == 1 && !pieceFamilies().contains(group.family));
}

// A stated trim length: the pieces it needs, or that it is too long to be one.
struct TrimLength {
    std::optional<int> pieces;
    bool implausible = false;
};

// Counts pieces only when every group is trim and the first length is over 96 inches. 20 ft
// arrives as 240 inches, 240 / 96 is 2.5, and so 3 pieces are needed.
TrimLength trimLength(const std::vector<Dim>& dims, const std::vector<const Group*>& groups)
{
    const auto length = std::find_if(dims.begin(), dims.end(), [](const Dim& dim) { return dim.role == Role::length; });
    if (length == dims.end()) return {};
    const bool allTrim = std::all_of(groups.begin(), groups.end(),
                                     [](const Group* group) { return pieceFamilies().contains(group->family); });
    const std::optional<double> inches = numberValue(length->value);
    // Written as a negated comparison so that a value that is not a number is turned away too.
    if (!allTrim || !inches || !(*inches > 96)) return {};
    const double pieces = std::ceil(*inches / 96);
    // Tested before the cast, which keeps the count within the range of an int. The limit of 500
    // pieces is 4000 ft.
    if (!(pieces <= mostPieces)) return {std::nullopt, true};
    return {static_cast<int>(pieces), false};
}

}  // namespace

// Sizes keep the order of the text, which matters later: `fitOf` hands numbers without a role to
// the family's roles in that order.
std::vector<Dim> dimsOf(const std::string& text)
{
    std::vector<Dim> dims;
    for (const text::Regex::Match& match : Pattern::dims().all(text)) {
        const std::string number = match.group(1);
        const std::string unit = text::trimmed(match.group(2));
        const std::string marker = match.group(3);
        Dim dim;
        const bool feet = isFeetUnit(unit);
        const std::optional<Decimal> decimal = feet ? Decimal::parse(number) : std::nullopt;
        if (decimal && !decimal->isNaN()) {
            // Feet become inches here, so 7.5 ft gives "90" and can be compared with catalog
            // sizes. If the number can't be parsed as a decimal, it is handled below as written,
            // without conversion.
            dim.value = cleanNumber((*decimal * Decimal(12)).toString());
            dim.role = Role::length;
        } else {
            dim.value = cleanNumber(number);
            dim.role = markedRole(marker);
            if (!dim.role) {
                // The role may be named ahead of the number instead. Trailing blanks are cut so
                // that the word before the number ends the text these patterns see.
                std::string before = text.substr(0, std::min(text.size(), match.location));
                while (!before.empty() && (before.back() == ' ' || before.back() == '\t' || before.back() == '\n')) before.pop_back();
                if (Pattern::widthBefore().found(before)) {
                    dim.role = Role::width;
                } else if (Pattern::heightBefore().found(before)) {
                    dim.role = Role::height;
                } else if (Pattern::depthBefore().found(before)) {
                    dim.role = Role::depth;
                }
            }
        }
        // The feet as written are kept beside the inches, for the notes shown to the user.
        if (feet) dim.feet = cleanNumber(number);
        dims.push_back(std::move(dim));
    }
    return dims;
}

namespace {

// What the family tables say of one family, looked up once for all its groups.
struct FamilyFacts {
    const std::vector<Role>* roles;
    const std::map<Role, std::string>* implied;
    bool trim;
};

FamilyFacts factsOf(const std::string& family)
{
    // Holds addresses into the tables rather than copies, so the tables must stay in place while
    // the facts are in use.
    return {&rolesOf(family), &impliedOf(family), pieceFamilies().contains(family)};
}

// Scores how a group meets the stated sizes: 0 when the unmarked numbers follow the family's order
// of roles, 1 when one is out of order or met only by a standard size, none when a size isn't met.
// Sizes with a role are settled first, so that unmarked numbers can claim only the roles left
// over. With no sizes stated, every group scores 0.
std::optional<int> fitOf(const std::vector<Dim>& dims, const Group& group, const FamilyFacts& facts)
{
    // Sizes here are all canonical number text, so equal sizes are equal texts.
    constexpr std::size_t roleCount = 5;
    // Indexed by the value of Role without a bounds check, so `roleCount` must stay above the
    // highest value in the enum.
    std::array<const std::string*, roleCount> written{};
    std::array<const std::string*, roleCount> standard{};
    const auto slot = [](Role role) { return static_cast<std::size_t>(role); };
    const std::vector<Role>& roles = *facts.roles;
    for (std::size_t index = 0; index < roles.size() && index < group.dims.size(); ++index) {
        // The family's roles give the group's sizes their meaning by position: with roles width
        // and height, 30 and 12 are a width of 30 and a height of 12.
        written[slot(roles[index])] = &group.dims[index];
    }
    for (const auto& [role, size] : *facts.implied) standard[slot(role)] = &size;
    const auto known = [&written, &standard, &slot](Role role) {
        // A size the group writes takes the place of the one its family implies.
        return written[slot(role)] != nullptr ? written[slot(role)] : standard[slot(role)];
    };
    const bool trim = facts.trim;
    std::array<bool, roleCount> used{};
    for (const Dim& dim : dims) {
        if (!dim.role) continue;
        // A length in feet says how much trim to order, not which trim, so trim passes over it.
        // For other families it rules the group out.
        if (*dim.role == Role::length) {
            if (trim) continue;
            return std::nullopt;
        }
        const std::string* size = known(*dim.role);
        if (size == nullptr || *size != dim.value) return std::nullopt;
        used[slot(*dim.role)] = true;
    }
    // At most the three roles of the default list; kept in a small array, as this runs for every
    // candidate of every description.
    std::array<Role, roleCount> openRoles{};
    std::size_t openCount = 0;
    for (Role role : roles) {
        if (!used[slot(role)] && openCount < roleCount) openRoles[openCount++] = role;
    }
    // Closes the gap and keeps the order of the rest. `position` must point at a role still open.
    const auto erase = [&openRoles, &openCount](Role* position) {
        std::copy(position + 1, openRoles.data() + openCount, position);
        --openCount;
    };
    int score = 0;
    for (const Dim& dim : dims) {
        if (dim.role) continue;
        if (trim && (dim.value == "8" || dim.value == "96")) continue;
        Role* const begin = openRoles.data();
        Role* const end = openRoles.data() + openCount;
        // The first open role that has a size is the one this number should mean. A group 30 wide
        // and 12 high meets "30 x 12" here both times and stays at 0.
        Role* const withSize = std::find_if(begin, end, [&known](Role role) { return known(role) != nullptr; });
        if (withSize != end && *known(*withSize) == dim.value) {
            erase(withSize);
            continue;
        }
        // Out of order, the number may still meet another open role. For the same group "12 x 30"
        // gives the 12 to the height, then the 30 to the width, and scores 1.
        Role* const equal = std::find_if(begin, end, [&known, &dim](Role role) {
            const std::string* size = known(role);
            return size != nullptr && *size == dim.value;
        });
        if (equal != end) {
            erase(equal);
            score = 1;
            continue;
        }
        bool metByStandard = false;
        // Last, the number may be a standard depth or height the family doesn't list among its
        // roles. With width as the only role and an implied depth of 24, "30 x 24" meets the width
        // and then the standard depth, and scores 1.
        for (Role role : {Role::depth, Role::height}) {
            const std::string* size = standard[slot(role)];
            if (used[slot(role)] || size == nullptr || *size != dim.value) continue;
            Role* const last = openRoles.data() + openCount;
            if (Role* const position = std::find(openRoles.data(), last, role); position != last) erase(position);
            metByStandard = true;
            break;
        }
        if (!metByStandard) return std::nullopt;
        score = 1;
    }
    return score;
}

}  // namespace

// Looks up the family's tables on each call; `readDescription` looks them up once per family and
// calls `fitOf` directly.
std::optional<int> describedFit(const std::vector<Dim>& dims, const Group& group)
{
    return fitOf(dims, group, factsOf(group.family));
}

// None covers several cases alike: no length over 96 inches, a group that isn't trim, or a length
// beyond the limit.
std::optional<int> piecesFor(const std::vector<Dim>& dims, const std::vector<const Group*>& groups)
{
    return trimLength(dims, groups).pieces;
}

// Finds items whose names hold all the words of the text, apart from stop words and words with
// digits, and all its sizes. The names with the fewest words beyond those asked for come first; a
// single best one is likely, otherwise the user picks.
std::optional<Reading> byName(const std::string& text, const std::vector<Dim>& dims, const Context& context)
{
    std::vector<std::string> nameWords;
    for (std::string& word : wordsOf(text)) {
        if (!stopWords().contains(word) && !hasDigit(word)) nameWords.push_back(std::move(word));
    }
    if (nameWords.empty()) return std::nullopt;
    struct Kept {
        const Group* group;
        std::size_t extra;
    };
    std::vector<Kept> kept;
    // Only the groups named by the word fewest names hold can be named by them all.
    const std::vector<const Group*>* fewest = nullptr;
    for (const std::string& word : nameWords) {
        const std::vector<const Group*>& list = context.catalog->namedBy(word);
        // Not null after the loop, as there is at least one word. A word that no name holds gives
        // an empty list, and so no reading.
        if (!fewest || list.size() < fewest->size()) fewest = &list;
    }
    for (const Group* group : *fewest) {
        // A name that does not hold every word as text cannot hold it as a word ("shelf" stands for
        // "shelves", the one singular that is not the start of its plural).
        const std::string& name = context.catalog->foldedName(*group);
        const bool mayHold = std::all_of(nameWords.begin(), nameWords.end(), [&name](const std::string& word) {
            return name.find(word) != std::string::npos || (word == "shelf" && name.find("shelves") != std::string::npos);
        });
        if (!mayHold) continue;
        const std::vector<std::string>& itemWords = context.catalog->nameWords(*group);
        const bool named = std::all_of(nameWords.begin(), nameWords.end(), [&itemWords](const std::string& word) {
            return std::find(itemWords.begin(), itemWords.end(), word) != itemWords.end();
        });
        if (!named) continue;
        std::set<std::string> sizes;
        // Sizes may stand in the SKU or only in the name, so both are gathered. Roles play no part
        // here: a stated 30 is met by any 30.
        for (const std::string& size : group->dims) sizes.insert(cleanNumber(size));
        for (const std::string& word : itemWords) {
            if (!word.empty() && word.front() >= '0' && word.front() <= '9') sizes.insert(cleanNumber(word));
        }
        const bool sized = std::all_of(dims.begin(), dims.end(),
                                       [&sizes](const Dim& dim) { return sizes.contains(cleanNumber(dim.value)); });
        if (!sized) continue;
        // Words with digits aren't held against a name, since sizes the text left out don't make
        // it a worse match. For "wine rack", a name of just these words has 0 extra and one that
        // adds "oak" has 1.
        const auto extra = static_cast<std::size_t>(std::count_if(itemWords.begin(), itemWords.end(), [&nameWords](const std::string& word) {
            return !hasDigit(word) && std::find(nameWords.begin(), nameWords.end(), word) == nameWords.end();
        }));
        kept.push_back({group, extra});
    }
    if (kept.empty()) return std::nullopt;
    std::stable_sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) {
        if (a.extra != b.extra) return a.extra < b.extra;
        return a.group->order < b.group->order;
    });
    std::vector<const Group*> best;
    std::vector<const Group*> all;
    for (const Kept& entry : kept) {
        // `best` takes only the names tied for the fewest extra words and decides whether one item
        // stands out; `all` supplies the choices if none does.
        if (entry.extra == kept.front().extra) best.push_back(entry.group);
        all.push_back(entry.group);
    }
    best = preferLine(best, context.line);
    Reading reading;
    if (best.size() == 1) {
        reading.status = CabinetListStatus::likely;
        reading.candidates = best;
        reading.note = "Matched by name.";
        return reading;
    }
    // From seven matches on, the words say too little and the reading stays unmatched, though the
    // first choices are still offered.
    reading.status = kept.size() < 7 ? CabinetListStatus::choose : CabinetListStatus::unmatched;
    reading.candidates = firstChoices(preferLine(all, context.line));
    reading.note = "Several catalog items have these words. Pick one.";
    return reading;
}

// `stated` tells that the quantity is already known; no number in the text, nor a length of trim,
// is then read as one.
std::optional<Reading> readDescription(const std::string& text, const Context& context, bool stated)
{
    std::string described = text;
    const bool counted = described.find("drawer") != std::string::npos || described.find("door") != std::string::npos;
    const std::vector<text::Regex::Match> counts =
        counted ? Pattern::drawerCount().all(described) : std::vector<text::Regex::Match>{};
    // Replaced from last to first, because each replacement may change the length of the text and
    // would shift the locations of the matches after it.
    for (auto match = counts.rbegin(); match != counts.rend(); ++match) {
        // The number goes so that it isn't read as a size, but "drawer" stays because a family
        // phrase may need the word.
        const std::string replacement = match->group(0).find("drawer") != std::string::npos ? " drawer " : " ";
        described.replace(match->location, match->length, replacement);
    }
    if (described.find("assembled") != std::string::npos || described.find("rta") != std::string::npos) {
        described = Pattern::assemblyWords().replacing(described, " ");
    }
    // The pattern runs only where there is something to tidy; most of the test is for stray or
    // doubled blanks.
    const bool tidy = described.find_first_of("\t\n\v\f\r") == std::string::npos && described.find("  ") == std::string::npos &&
                      (described.empty() || (described.front() != ' ' && described.back() != ' '));
    if (!tidy) described = text::trimmed(Pattern::spaces().replacing(described, " "));
    const std::vector<std::string> words = wordsOf(described);

    const auto& phrases = familyPhrases();
    // The words may stand anywhere and in any order, and the first phrase in the table wins. A
    // phrase whose words include all of another's must therefore come before it, or it can't be
    // reached.
    const auto phrase = std::find_if(phrases.begin(), phrases.end(), [&words](const FamilyPhrase& entry) {
        return std::all_of(entry.words.begin(), entry.words.end(), [&words](const std::string& word) {
            return std::find(words.begin(), words.end(), word) != words.end();
        });
    });
    // Words that look like SKUs are taken out first, so that their digits aren't read as sizes.
    const std::vector<Dim> sizes = hasDigit(described) ? dimsOf(Pattern::skuWords().replacing(described, " ")) : std::vector<Dim>{};
    if (phrase == phrases.end()) return byName(described, sizes, context);

    std::vector<std::string> families = phrase->families;
    if (families.size() >= 2 && std::any_of(families.begin(), families.end(), onWallSide)) {
        const auto has = [&words](const char* word) { return std::find(words.begin(), words.end(), word) != words.end(); };
        if (has("wall") || has("upper")) {
            std::erase_if(families, [](const std::string& family) { return !onWallSide(family); });
        } else if (has("base")) {
            // This can leave no family at all when every one is on the wall side; no candidate is
            // then found and the text goes to `byName`.
            std::erase_if(families, onWallSide);
        }
    }
    std::map<std::string, FamilyFacts> facts;
    bool anyCandidate = false;
    for (const std::string& family : families) {
        facts.emplace(family, factsOf(family));
        const std::vector<const Group*>& groups = context.catalog->family(family);
        anyCandidate = anyCandidate || std::any_of(groups.begin(), groups.end(),
                                                   [&phrase](const Group* group) { return passesTail(*group, *phrase); });
    }
    if (!anyCandidate) return byName(described, sizes, context);
    const auto inOrder = [](std::vector<const Group*>& groups) {
        std::sort(groups.begin(), groups.end(), [](const Group* a, const Group* b) { return a->order < b->order; });
    };
    // Every candidate, in catalog order: made only where the sizes fit none.
    const auto allCandidates = [&families, &context, &phrase, &inOrder] {
        std::vector<const Group*> all;
        for (const std::string& family : families) {
            for (const Group* group : context.catalog->family(family)) {
                if (passesTail(*group, *phrase)) all.push_back(group);
            }
        }
        inOrder(all);
        return all;
    };
    const auto fit = [&facts](const std::vector<Dim>& dims, const Group& group) {
        // `at` throws for an unknown family, so only groups taken from `families` may be passed.
        return fitOf(dims, group, facts.at(group.family));
    };

    // A group fits only where it writes or implies each size its family reads (trim passes over
    // lengths and an 8 or 96): the fit is tried on the groups that write the first such size, or
    // on all the family's where the family implies it.
    std::vector<const Group*> tried;
    for (const std::string& family : families) {
        const FamilyFacts& known = facts.at(family);
        const auto anchor = std::find_if(sizes.begin(), sizes.end(), [&known](const Dim& dim) {
            if (dim.role) return *dim.role != Role::length;
            return !known.trim || (dim.value != "8" && dim.value != "96");
        });
        const bool implied = anchor != sizes.end() &&
                             std::any_of(known.implied->begin(), known.implied->end(),
                                         [&anchor](const auto& entry) { return entry.second == anchor->value; });
        // This only shortens the list; `fit` still checks every size. Trim described by nothing
        // but "20 ft" has no such first size, so its whole family is tried.
        const std::vector<const Group*>& groups = anchor == sizes.end() || implied
                                                      ? context.catalog->family(family)
                                                      : context.catalog->familySized(family, anchor->value);
        for (const Group* group : groups) {
            if (passesTail(*group, *phrase)) tried.push_back(group);
        }
    }
    // The groups of one family come in catalog order already; those of several were appended
    // family by family.
    if (families.size() > 1) inOrder(tried);

    std::vector<const Group*> fits;
    std::optional<int> lowest;
    for (const Group* group : tried) {
        const auto score = fit(sizes, *group);
        if (!score) continue;
        if (!lowest || *score < *lowest) {
            lowest = score;
            fits.clear();
        }
        if (*score == *lowest) fits.push_back(group);
    }
    const std::vector<const Group*> candidates = fits.empty() ? allCandidates() : std::vector<const Group*>{};

    std::optional<int> countRead;
    if (fits.empty() && !stated) {
        std::vector<std::size_t> unmarked;
        for (std::size_t index = 0; index < sizes.size(); ++index) {
            if (!sizes[index].role) unmarked.push_back(index);
        }
        if (unmarked.size() == 1) {
            const Dim& single = sizes[unmarked.front()];
            const auto n = Pattern::wholeNumber().found(single.value) ? countValue(single.value) : std::nullopt;
            const bool widthFirst = std::any_of(families.begin(), families.end(),
                                                [](const std::string& family) { return rolesOf(family).front() == Role::width; });
            // A lone bare number that fits nothing may be a quantity: up to 20, but only below 9
            // if one of the families puts width first. There a 4 can be a count, while a 12 is
            // taken for a width the catalog lacks.
            if (n && *n <= 20 && (*n < 9 || !widthFirst)) {
                std::vector<Dim> others = sizes;
                others.erase(others.begin() + static_cast<std::ptrdiff_t>(unmarked.front()));
                for (const Group* group : candidates) {
                    // Only sizes with a role are left, and for these `fit` gives 0 or none, so
                    // there are no scores to compare.
                    if (fit(others, *group)) fits.push_back(group);
                }
                if (!fits.empty()) countRead = *n;
            }
        }
    }

    if (fits.empty()) {
        // The first number that is a width, or could be one, steers the search. If all the sizes
        // are marked as something else, there is nothing to be near to and no reading is made.
        const auto width = std::find_if(sizes.begin(), sizes.end(),
                                        [](const Dim& dim) { return !dim.role || *dim.role == Role::width; });
        if (width == sizes.end()) return std::nullopt;
        std::vector<const Group*> near = nearestSizes(candidates, width->value, context);
        if (near.empty()) return std::nullopt;
        Reading reading;
        reading.status = CabinetListStatus::choose;
        reading.note = missingNote(near, width->value, "in the catalog");
        reading.candidates = std::move(near);
        return reading;
    }

    std::vector<const Group*> groups = preferLine(fits, context.line);
    // The phrase's own words have done their work in choosing the families, so only the others are
    // used to narrow the groups.
    std::vector<std::string> otherWords;
    for (const std::string& word : words) {
        if (std::find(phrase->words.begin(), phrase->words.end(), word) == phrase->words.end()) otherWords.push_back(word);
    }
    groups = rank(narrow(groups, otherWords, *context.catalog), context);
    // A third size counts as a depth even when nothing marks it as one.
    const bool depthStated = sizes.size() > 2 || std::any_of(sizes.begin(), sizes.end(),
                                                            [](const Dim& dim) { return dim.role == Role::depth; });
    groups = standardDepth(groups, depthStated);

    // Worked out after the narrowing, since pieces are counted only if every group that remains is
    // trim.
    const TrimLength trim = trimLength(sizes, groups);
    std::string piecesNote;
    const auto length = std::find_if(sizes.begin(), sizes.end(), [](const Dim& dim) { return dim.role == Role::length; });
    const std::string feet = length != sizes.end() ? length->feet.value_or("") : std::string();
    if (trim.pieces) {
        // Starts with a blank because it is added behind another sentence: " 20 ft is 3 pieces of
        // 8 ft."
        piecesNote = " " + feet + " ft is " + std::to_string(*trim.pieces) + " piece" + (*trim.pieces == 1 ? "" : "s") + " of 8 ft.";
    }

    Reading reading;
    // A number read as a count comes first, then the pieces, and neither when the quantity was
    // stated. `pieces` is filled in any case, so the caller can still see the length's own count.
    reading.quantity = countRead ? countRead : (stated ? std::nullopt : trim.pieces);
    reading.pieces = trim.pieces;
    if (trim.implausible) {
        // An implausible length gives no piece count, so the doubt is put to the user in words.
        reading.quantityDoubt = "\u201C" + feet + " ft\u201D is too long to be cut from 8 ft pieces. Check the quantity, then pick the item.";
    }
    if (groups.size() == 1) {
        reading.status = CabinetListStatus::likely;
        reading.candidates = groups;
        reading.note = "Matched by description." + piecesNote;
        return reading;
    }
    reading.status = CabinetListStatus::choose;
    reading.candidates = firstChoices(groups);
    reading.note = sameItemNote(groups).value_or("Several sizes fit. Pick one.") + piecesNote;
    return reading;
}

}  // namespace tarnel::cabinetlist

/*
 * Turns the codes in a written line into readings: catalog groups with a status and, where
 * something was assumed, a note saying what. `readSKUs` makes three passes over one token list and
 * shares a `consumed` flag per token: exact SKUs joined from up to four tokens, then the looser
 * `readCode` on what is left, then not-found readings for leftovers that look like codes.
 * `fromHit` shapes every exact hit, whichever pass found it. The order of passes matters, because
 * a token taken by an exact SKU must not be read again as a guess.
 */
#include "core/cabinetlist/FamilyTables.h"
#include "core/cabinetlist/Pattern.h"
#include "core/cabinetlist/Quantities.h"
#include "core/cabinetlist/Ranking.h"
#include "core/cabinetlist/Readers.h"
#include "core/cabinetlist/WorkingText.h"
#include "core/common/Text.h"

#include <algorithm>
#include <set>

namespace tarnel::cabinetlist {

namespace {

// Groups without a line count together as one line, the empty one, so a lined group beside an
// unlined one makes two.
std::size_t distinctLines(const std::vector<const Group*>& groups)
{
    std::set<std::string> lines;
    for (const Group* group : groups) lines.insert(group->line);
    return lines.size();
}

// Groups free of a line go with any line. When nothing is left the whole list comes back, so a
// chosen product line that lacks this cabinet doesn't lose the match.
std::vector<const Group*> ofLineOrNone(const std::vector<const Group*>& groups, const std::string& line)
{
    std::vector<const Group*> kept;
    for (const Group* group : groups) {
        if (group->line == line || group->line.empty()) kept.push_back(group);
    }
    return kept.empty() ? groups : kept;
}

std::string readAsNote(const std::string& written, const Group& group)
{
    return "Read \u201C" + upper(written) + "\u201D as " + group.core + ".";
}

std::string quotedUpper(const std::string& text) { return "\u201C" + upper(text) + "\u201D"; }

// How closely a group's sizes meet the code's: 0 best; none when they differ.
std::optional<int> sizeLevel(const Group& group, const Shape& shape)
{
    // A lone 8 or 96 on trim is the length of its 8 ft piece, in feet or inches, so it is accepted
    // before any of the group's sizes are compared. CM gets 1, so groups at level 0 win over it.
    if (pieceFamilies().contains(group.family) && shape.dims.size() == 1 &&
        (shape.dims[0] == "8" || shape.dims[0] == "96")) {
        return group.family == "CM" ? 1 : 0;
    }
    // A group that writes no sizes can't contradict the code, but it is the weakest match.
    if (group.dims.empty()) return 2;
    if (group.dims.size() < shape.dims.size()) return std::nullopt;
    for (std::size_t index = 0; index < shape.dims.size(); ++index) {
        if (!sameSize(group.dims[index], shape.dims[index])) return std::nullopt;
    }
    // For a group sized 30 and 12, "W3012" gives 0 and "W30" gives 1, as the second size is left
    // open; "W3612" was refused in the loop.
    return shape.dims.empty() || group.dims.size() != shape.dims.size() ? 1 : 0;
}

bool withEmptyOrPairTail(const Group& group, const std::vector<FamilyTail>& pairs)
{
    return group.tail.empty() || std::any_of(pairs.begin(), pairs.end(), [&group](const FamilyTail& pair) {
               return !pair.tail.empty() && pair.tail == group.tail;
           });
}

// Identifies a reading by its candidates' SKUs, in order. Status, note and quantity take no part,
// so two codes that lead to the same items count as duplicates.
std::string keyOf(const Reading& reading)
{
    std::vector<std::string> skus;
    for (const Group* group : reading.candidates) skus.push_back(group->item->sku);
    return text::joined(skus, "|");
}

}  // namespace

// A product line named in the code outranks the one in the context. A note means the text had to
// be altered to reach the hit, so a single group is then only likely, not exact.
Reading fromHit(const SKUHit& hit, const Context& context, const std::optional<std::string>& note)
{
    const std::optional<std::string> line = hit.line ? hit.line : context.line;
    std::vector<const Group*> groups = hit.groups;
    if (line && distinctLines(groups) >= 2) groups = ofLineOrNone(groups, *line);
    Reading reading;
    if (groups.size() == 1) {
        reading.status = note ? CabinetListStatus::likely : CabinetListStatus::exact;
        reading.candidates = groups;
        reading.note = note;
        reading.lined = hit.line.has_value();
        return reading;
    }
    reading.status = CabinetListStatus::choose;
    reading.candidates = firstChoices(rank(groups, context));
    reading.note = sameItemNote(groups).value_or(
        "This item is in several product lines. Pick one, or choose the product line above.");
    return reading;
}

// Goes from strict to loose: exact SKUs first, then the family, sizes and tail that `shapeOf`
// finds. The family's groups are cut by size, then by tail, then by line, words and depth. If none
// survives, those nearest the first size are offered. Gives none when the family has no groups
// here, or when a code without sizes is no alias.
std::optional<Reading> readCode(const std::string& code, const Context& context, const std::vector<std::string>& words)
{
    const Catalog& catalog = *context.catalog;
    if (const auto match = Pattern::attached().first(code)) {
        // The last part is tried as part of the SKU before it is taken for a count, so a SKU that
        // ends this way isn't cut to a shorter one with a quantity.
        if (const auto hit = exactHit(match->group(1) + match->group(2), catalog)) return fromHit(*hit, context, std::nullopt);
        if (const auto hit = exactHit(match->group(1), catalog)) {
            Reading reading = fromHit(*hit, context, std::nullopt);
            reading.quantity = countValue(match->group(2));
            return reading;
        }
    }
    for (const text::Regex* affix : {&Pattern::prefixed(), &Pattern::suffixed()}) {
        if (const auto match = affix->first(code)) {
            if (const auto hit = exactHit(match->group(1), catalog)) {
                return fromHit(*hit, context, readAsNote(code, *hit->groups.front()));
            }
        }
    }
    // Only one character is dropped, and the notes below still quote the code as it was written.
    const std::string shaped = Pattern::leadingDigit().found(code) ? code.substr(1) : code;
    const Shape shape = shapeOf(shaped);
    if (shape.family.empty()) return std::nullopt;
    const auto& aliasTable = aliases();
    const auto alias = aliasTable.find(shape.family);
    // Letters without a size are too little to go on unless the alias table knows them.
    if (shape.dims.empty() && alias == aliasTable.end()) return std::nullopt;

    const std::vector<FamilyTail> pairs = alias != aliasTable.end() ? alias->second : std::vector<FamilyTail>{{shape.family, ""}};
    std::vector<const Group*> family;
    std::set<std::string> codes;
    // A set, because an alias may list one family with several tails and its groups must be
    // gathered only once.
    for (const FamilyTail& pair : pairs) codes.insert(pair.family);
    for (const std::string& familyCode : codes) {
        for (const Group* group : catalog.family(familyCode)) {
            const bool fits = std::any_of(pairs.begin(), pairs.end(), [group](const FamilyTail& pair) {
                return pair.family == group->family && (pair.tail.empty() || pair.tail == group->tail);
            });
            if (fits) family.push_back(group);
        }
    }
    // The families were visited in alphabetical order. The steps below keep the order they are
    // given, so catalog order is restored here.
    std::sort(family.begin(), family.end(), [](const Group* a, const Group* b) { return a->order < b->order; });
    if (family.empty()) return std::nullopt;
    const auto tailAlias = tailAliases().find(shape.tail);
    const std::string wanted = tailAlias != tailAliases().end() ? tailAlias->second : shape.tail;

    std::vector<const Group*> best;
    std::optional<int> bestLevel;
    for (const Group* group : family) {
        const auto level = sizeLevel(*group, shape);
        if (!level) continue;
        // A closer group throws out all the looser ones found so far. For one written size of 30,
        // a group with just 30 (level 0) beats one with 30 and 12 (level 1).
        if (!bestLevel || *level < *bestLevel) {
            bestLevel = level;
            best.clear();
        }
        if (*level == *bestLevel) best.push_back(group);
    }

    bool tailUnknown = false;
    if (!best.empty() && !wanted.empty()) {
        std::vector<const Group*> tailed;
        for (const Group* group : best) {
            if (group->tail == wanted) tailed.push_back(group);
        }
        if (!tailed.empty()) {
            best = tailed;
        } else {
            // No group has the written tail, so those without one, or with a tail the alias asks
            // for, stand in and the note says so. If there are none of these either, `best` ends
            // empty and the nearest sizes are offered instead.
            std::vector<const Group*> plain;
            for (const Group* group : best) {
                if (withEmptyOrPairTail(*group, pairs)) plain.push_back(group);
            }
            best = plain;
            tailUnknown = !best.empty();
        }
    } else if (!best.empty()) {
        const bool pairTail = std::any_of(pairs.begin(), pairs.end(), [](const FamilyTail& pair) { return !pair.tail.empty(); });
        if (!pairTail) {
            std::vector<const Group*> plain;
            for (const Group* group : best) {
                if (group->tail.empty()) plain.push_back(group);
            }
            // With no tail written, groups without a tail win, unless a one-character tail is
            // among the matches: then that is a choice for the user and all stay. Tails "" and "L"
            // keep both groups; "" and "BD" keep only the first.
            const bool handed = std::any_of(best.begin(), best.end(), [](const Group* group) { return group->tail.size() == 1; });
            if (!plain.empty() && !(plain.size() < best.size() && handed)) best = plain;
        }
    }

    if (!best.empty()) {
        if (context.line && distinctLines(best) >= 2) best = ofLineOrNone(best, *context.line);
        best = rank(standardDepth(narrow(best, words, catalog), shape.dims.size() > 2), context);
        Reading reading;
        if (best.size() == 1) {
            reading.status = CabinetListStatus::likely;
            reading.candidates = best;
            std::string note = readAsNote(code, *best.front());
            if (tailUnknown) note += " \u201C" + shape.tail + "\u201D isn't a catalog option.";
            reading.note = std::move(note);
            return reading;
        }
        reading.status = CabinetListStatus::choose;
        reading.candidates = firstChoices(best);
        reading.note = sameItemNote(best).value_or(quotedUpper(code) + " could be any of these.");
        return reading;
    }

    if (shape.dims.empty()) return std::nullopt;
    std::vector<const Group*> near;
    for (const Group* group : family) {
        // A written tail that led nowhere opens the search to every tail. Without one, tailed
        // groups stay out unless the alias names their tail.
        if (!wanted.empty() || withEmptyOrPairTail(*group, pairs)) near.push_back(group);
    }
    near = nearestSizes(near, shape.dims.front(), context);
    if (near.empty()) return std::nullopt;
    Reading reading;
    reading.status = CabinetListStatus::choose;
    reading.note = missingNote(near, shape.dims.front(), "for " + quotedUpper(code));
    reading.candidates = std::move(near);
    return reading;
}

std::vector<Reading> readSKUs(const std::string& text, const Context& context)
{
    const Catalog& catalog = *context.catalog;
    const std::vector<std::string> tokens = tokensOf(text);
    std::vector<bool> consumed(tokens.size(), false);
    std::vector<Reading> found;
    std::set<std::string> keys;
    // The first reading of a set of items stays, with its note and quantity; later ones are
    // dropped.
    const auto add = [&found, &keys](Reading reading) {
        if (keys.insert(keyOf(reading)).second) found.push_back(std::move(reading));
    };

    for (std::size_t start = 0; start < tokens.size(); ++start) {
        if (consumed[start]) continue;
        // The longest window goes first, so a SKU split by spaces isn't read as a shorter SKU and
        // a leftover. In this pass all tokens after a free `start` are free too, so windows can't
        // overlap. `size` is unsigned; the loop ends at 0, before it could wrap.
        for (std::size_t size = std::min<std::size_t>(4, tokens.size() - start); size >= 1; --size) {
            const std::vector<std::string> window(tokens.begin() + static_cast<std::ptrdiff_t>(start),
                                                  tokens.begin() + static_cast<std::ptrdiff_t>(start + size));
            if (size >= 2 && !windowQualifies(window)) continue;
            const auto hit = exactHit(text::joined(window, ""), catalog);
            std::optional<SKUHit> second;
            // An "x" can be part of an assembled SKU, so it is left out only after the window with
            // it has missed.
            if (!hit && size >= 2 && std::find(window.begin(), window.end(), "x") != window.end()) {
                std::vector<std::string> withoutX;
                for (const std::string& token : window) {
                    if (token != "x") withoutX.push_back(token);
                }
                second = exactHit(text::joined(withoutX, ""), catalog);
            }
            if (!hit && !second) continue;
            for (std::size_t index = start; index < start + size; ++index) consumed[index] = true;
            if (hit) {
                add(fromHit(*hit, context, std::nullopt));
            } else {
                add(fromHit(*second, context,
                            "Read \u201C" + upper(text::joined(window, " ")) + "\u201D as " +
                                second->groups.front()->core + "."));
            }
            break;
        }
    }

    const std::vector<std::string> words = wordsOf(text);
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        if (consumed[k]) continue;
        const std::string& t = tokens[k];
        // A family and size written apart, as "w 3012", are read as "w3012". If that fails, the
        // first token is still tried alone below.
        if (k + 1 < tokens.size() && !consumed[k + 1] && Pattern::familyCode().found(t) &&
            Pattern::sizeToken().found(tokens[k + 1])) {
            if (auto reading = readCode(t + tokens[k + 1], context, words)) {
                consumed[k] = true;
                consumed[k + 1] = true;
                add(std::move(*reading));
                continue;
            }
        }
        if (Pattern::skuToken().found(t) || (Pattern::aliasCode().found(t) && aliases().contains(upper(t)))) {
            if (auto reading = readCode(t, context, words)) {
                consumed[k] = true;
                add(std::move(*reading));
            }
        }
    }

    // With no code read at all the result is empty, and words that merely look like codes aren't
    // reported as missing.
    if (found.empty()) return found;
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        if (!consumed[k] && Pattern::skuToken().found(tokens[k]) && !Pattern::countToken().found(tokens[k])) {
            // Added past the duplicate check, so each unread code gets its own reading.
            found.push_back(notFound(tokens[k], context, std::nullopt, tokens[k]));
        }
    }
    return found;
}

}  // namespace tarnel::cabinetlist

/*
 * Keeps what is known about cabinet families as fixed lookup tables: what the numbers of a
 * family's codes stand for, which sizes go unwritten, which everyday words name a family, and how
 * a note calls it. Each table is a function-local static, built on the first call and shared by
 * later ones, so the returned references stay valid while the program runs; familyName returns a
 * copy instead. Families are keyed by upper-case code and found by exact match, so a caller has to
 * pass that spelling. rolesOf and impliedOf work as a pair: for B the first gives the width, the
 * second the depth and height.
 */
#include "core/cabinetlist/FamilyTables.h"

#include <algorithm>
#include <sstream>
#include <utility>

namespace tarnel::cabinetlist {

const std::vector<Role>& rolesOf(const std::string& family)
{
    // Built through a map keyed by family. A second add for the same name would replace its roles
    // rather than extend them, so a family belongs in one call.
    static const auto table = [] {
        std::map<std::string, std::vector<Role>> result;
        const auto add = [&result](std::vector<std::string> families, std::vector<Role> roles) {
            for (const std::string& name : families) result[name] = roles;
        };
        // One number, the width: a B with the number 30 is 30 wide, and impliedOf supplies its
        // depth of 24 and height of 34.5.
        add({"B", "SB", "DB", "LS", "FSB", "SBA", "MDB"}, {Role::width});
        add({"BBC"}, {Role::width, Role::other});
        add({"BF", "ROLLOUT", "FD", "BEA", "BEC", "BES", "GH", "BDFF", "BEFF"}, {Role::width});
        // These write width and depth; the height of 34.5 comes from impliedOf.
        add({"V", "VSD"}, {Role::width, Role::depth});
        add({"WEOS"}, {Role::height});
        add({"WEP"}, {Role::depth, Role::height});
        add({"TK", "LRM", "TLR", "SM", "OCM"}, {Role::length});
        add({"CM"}, {Role::other});
        return result;
    }();
    // Covers W and the other families left out of the table. With two numbers, 30 and 36, a W is
    // 30 wide and 36 high, and its depth of 12 comes from impliedOf.
    static const std::vector<Role> standard{Role::width, Role::height, Role::depth};
    const auto found = table.find(family);
    return found == table.end() ? standard : found->second;
}

const std::map<Role, std::string>& impliedOf(const std::string& family)
{
    // Sizes are held as text, so "34.5" has to be turned into a number before any arithmetic. A
    // role that rolesOf also gives, such as the depth of W, is a default for codes that leave that
    // number out.
    static const auto table = [] {
        std::map<std::string, std::map<Role, std::string>> result;
        for (const char* wall : {"W", "WMC", "WBC", "WDC", "WEC", "WG"}) result[wall] = {{Role::depth, "12"}};
        for (const char* base : {"B", "SB", "DB", "LS", "FSB", "SBA", "BBC", "MDB"}) {
            result[base] = {{Role::depth, "24"}, {Role::height, "34.5"}};
        }
        for (const char* vanity : {"V", "VSD"}) result[vanity] = {{Role::height, "34.5"}};
        return result;
    }();
    // A family without implied sizes gets this shared empty map, so callers can look up a role
    // without testing for a missing family first.
    static const std::map<Role, std::string> none;
    const auto found = table.find(family);
    return found == table.end() ? none : found->second;
}

const std::set<std::string>& pieceFamilies()
{
    static const std::set<std::string> families{"TK", "LRM", "TLR", "SM", "OCM", "CM", "SHOE", "SBM"};
    return families;
}

const std::set<std::string>& wallFamilies()
{
    // standardDepth uses this set to find the groups whose written depth matters. It is wider than
    // the wall list in impliedOf: WEOS, WEP, WDCG and DP are here but have no implied depth there.
    static const std::set<std::string> families{"W", "WDC", "WBC", "WEC", "WEOS", "WMC", "WG", "WEP", "WDCG", "DP"};
    return families;
}

// Turns the written table into word lists and orders them by length. A reader that takes the first
// fitting phrase therefore meets "microwave drawer" (MDB) before "microwave" (WMC), and "wall end
// panel" (WEP) before "end panel" (BEP or WEP).
const std::vector<FamilyPhrase>& familyPhrases()
{
    static const auto phrases = [] {
        struct Written {
            std::string words;
            std::vector<std::string> families;
            std::string tail;
        };
        // The order of rows matters between phrases of equal word count, because the sort below
        // keeps it: "vanity" stands before "drawer", and "drawer" before "base". Several families
        // in a row mean that the words alone don't decide, as with "filler" for BF or WF.
        const std::vector<Written> written{
            {"toe kick skirt", {"TKS"}, ""},
            {"knee drawer", {"FD"}, ""},
            {"microwave drawer", {"MDB"}, ""},
            {"vanity drawer", {"VSD"}, ""},
            {"glass door diagonal", {"WDCG"}, ""},
            {"diagonal glass", {"WDCG"}, ""},
            {"blind corner wall", {"WBC"}, ""},
            {"wall blind", {"WBC"}, ""},
            {"blind corner base", {"BBC"}, ""},
            {"base blind", {"BBC"}, ""},
            {"blind corner", {"BBC", "WBC"}, ""},
            {"diagonal corner wall", {"WDC"}, ""},
            {"corner wall", {"WDC"}, ""},
            {"diagonal wall", {"WDC"}, ""},
            {"diagonal sink", {"SBA"}, ""},
            {"corner sink", {"SBA"}, ""},
            {"farmhouse sink", {"FSB"}, ""},
            {"farm sink", {"FSB"}, ""},
            {"apron sink", {"FSB"}, ""},
            {"apron front", {"FSB"}, ""},
            {"farmhouse", {"FSB"}, ""},
            {"lazy susan", {"LS"}, ""},
            {"lazysusan", {"LS"}, ""},
            {"susan", {"LS"}, ""},
            {"fridge end panel", {"FRIDGEPANEL"}, ""},
            {"refrigerator end panel", {"FRIDGEPANEL"}, ""},
            {"dishwasher end panel", {"BEP"}, ""},
            {"wall end panel", {"WEP"}, ""},
            {"base end panel", {"BEP"}, ""},
            {"wall end cabinet", {"WEC"}, ""},
            {"fridge panel", {"FRIDGEPANEL"}, ""},
            {"refrigerator panel", {"FRIDGEPANEL"}, ""},
            {"dishwasher panel", {"BEP"}, ""},
            {"skin panel", {"SKINPANEL", "SP"}, ""},
            {"island back", {"SKINPANEL"}, ""},
            {"side panel", {"SIDEPANEL"}, ""},
            {"end panel", {"BEP", "WEP"}, ""},
            {"open shelf", {"WEOS"}, ""},
            {"base end", {"BEA", "BEC", "BES"}, ""},
            {"floating shelf", {"BDFF", "BEFF"}, ""},
            {"spice", {"B"}, "POUT"},
            {"trash", {"B"}, "GC"},
            {"garbage", {"B"}, "GC"},
            {"waste", {"B"}, "GC"},
            {"pull out tray", {"ROLLOUT"}, ""},
            {"pullout tray", {"ROLLOUT"}, ""},
            {"roll out", {"ROLLOUT"}, ""},
            {"rollout", {"ROLLOUT"}, ""},
            {"tray", {"ROLLOUT"}, ""},
            {"pantry wall", {"PW"}, ""},
            {"pantry base", {"PB"}, ""},
            {"pantry", {"PB", "PW"}, ""},
            {"oven", {"OVD"}, ""},
            {"wine", {"WRC"}, ""},
            {"microwave", {"WMC"}, ""},
            {"glass holder", {"GH"}, ""},
            {"glass door", {"WG"}, ""},
            {"decorative door", {"DP"}, ""},
            {"decorative panel", {"DP"}, ""},
            {"wall filler", {"WF"}, ""},
            {"base filler", {"BF"}, ""},
            {"filler", {"BF", "WF"}, ""},
            {"toe kick", {"TK"}, ""},
            {"toekick", {"TK"}, ""},
            {"kick", {"TK"}, ""},
            {"light rail", {"LRM", "TLR"}, ""},
            {"outside corner", {"OCM"}, ""},
            {"crown", {"CM"}, ""},
            {"scribe", {"SM"}, ""},
            {"shoe", {"SHOE"}, ""},
            {"touch up", {"TOUCHUPKIT"}, ""},
            {"touchup", {"TOUCHUPKIT"}, ""},
            {"sample door", {"SAMPLEDOOR"}, ""},
            {"paint", {"PAINT"}, ""},
            {"vanity sink", {"V"}, ""},
            {"drawer base", {"DB"}, ""},
            {"sink base", {"SB"}, ""},
            {"vanity", {"V"}, ""},
            {"drawer", {"DB"}, ""},
            {"sink", {"SB"}, ""},
            {"wall", {"W"}, ""},
            {"upper", {"W"}, ""},
            {"base", {"B"}, ""},
            {"lower", {"B"}, ""},
        };
        std::vector<FamilyPhrase> result;
        for (const Written& entry : written) {
            FamilyPhrase phrase;
            // Splits at whitespace, so "toe kick skirt" becomes three words and sorts ahead of
            // "toe kick" with two.
            std::istringstream stream(entry.words);
            for (std::string word; stream >> word;) phrase.words.push_back(word);
            phrase.families = entry.families;
            phrase.tail = entry.tail;
            result.push_back(std::move(phrase));
        }
        // The sort has to be stable: a plain sort could reorder phrases of equal length and change
        // which one is met first.
        std::stable_sort(result.begin(), result.end(), [](const FamilyPhrase& a, const FamilyPhrase& b) {
            return a.words.size() > b.words.size();
        });
        return result;
    }();
    return phrases;
}

// Several families may share a name, as V and VSD do, so the result is for display and can't be
// turned back into a family.
std::string familyName(const std::string& family)
{
    static const std::map<std::string, std::string> names{
        {"B", "base cabinet"},
        {"SB", "sink base"},
        {"DB", "drawer base"},
        {"LS", "lazy susan"},
        {"FSB", "farm sink base"},
        {"SBA", "diagonal sink base"},
        {"BBC", "blind corner base"},
        {"W", "wall cabinet"},
        {"WDC", "diagonal wall cabinet"},
        {"WBC", "blind wall cabinet"},
        {"V", "vanity"},
        {"VSD", "vanity"},
        {"WMC", "microwave wall cabinet"},
        {"OVD", "oven cabinet"},
        {"PB", "pantry base"},
        {"PW", "pantry wall cabinet"},
        {"BF", "base filler"},
        {"WF", "wall filler"},
        {"ROLLOUT", "pull-out tray"},
    };
    const auto found = names.find(family);
    return found == names.end() ? "cabinet" : found->second;
}

// Words that say nothing about which item is meant; narrow skips them when it compares a text with
// catalog names. They are matched whole and in lower case, which is why "door" and "doors" are
// both listed.
const std::set<std::string>& stopWords()
{
    static const std::set<std::string> words{
        "cabinet", "cabinets", "unit",  "the",   "a",     "an",       "of",          "for",    "with",
        "and",     "in",       "inch",  "inches", "wide", "tall",     "high",        "deep",   "width",
        "height",  "depth",    "w",     "h",     "d",     "x",        "by",          "qty",    "pc",
        "pcs",     "piece",    "ea",    "each",  "rta",   "assembled", "unassembled", "please", "need",
        "want",    "kitchen",  "white", "shaker", "ft",   "feet",     "foot",        "door",   "doors",
        "box"};
    return words;
}

}  // namespace tarnel::cabinetlist

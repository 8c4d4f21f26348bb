/*
 * Builds two word-folding tables as function-local statics, so each is filled once, on its first
 * call, even when threads race for it.
 */
#include "core/customers/StreetSuffixes.h"

#include "core/customers/StreetSuffixTable.h"

namespace tarnel::StreetSuffixes {

const Table& suffixes()
{
    static const Table table = [] {
        Table built;
        built.reserve(streetsuffixes::suffixRows.size());
        // emplace keeps the first row of a repeated key, and the stored views need the row texts
        // to outlive the table.
        for (const auto& row : streetsuffixes::suffixRows) built.emplace(row.key, row.standard);
        return built;
    }();
    return table;
}

const Table& directions()
{
    static const Table table{
        {"e", "e"},          {"east", "e"}, {"n", "n"}, {"ne", "ne"},  {"north", "n"}, {"northeast", "ne"},
        {"northwest", "nw"}, {"nw", "nw"},  {"s", "s"}, {"se", "se"},  {"south", "s"}, {"southeast", "se"},
        {"southwest", "sw"}, {"sw", "sw"},  {"w", "w"}, {"west", "w"},
    };
    return table;
}

}  // namespace tarnel::StreetSuffixes

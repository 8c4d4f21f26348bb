/*
 * Builds a list of cabinet items by crossing SKU cores with product lines. The cores come from the
 * built-in category rows and the line codes from generatedLines(); each pair becomes one item, or
 * two where an assembled version exists. Names are put together from the shape of the core, and
 * prices from the positions in the two lists, so nothing is random and the same count gives the
 * same catalog. Hardware that has no line is added at the end.
 */
#include "support/GeneratedCabinetCatalog.h"

#include "core/cabinetlist/CabinetList.h"
#include "core/catalog/CatalogCategory.h"
#include "core/catalog/QuoteAssemblyMode.h"

#include <array>
#include <cctype>
#include <map>
#include <utility>

namespace tarnel::testing {

namespace {

// generatedLines() gives these codes first and in this order, and the catalog finds a line's name
// by the same index, so the two must stay in step.
constexpr std::array<std::pair<const char*, const char*>, 8> namedLines{{
    {"SW", "Shaker White"},
    {"GS", "Shaker Grey"},
    {"ES", "Espresso Shaker"},
    {"NB", "Navy Blue"},
    {"CW", "Cream White"},
    {"SA", "Sage Slim"},
    {"BK", "Black Slim"},
    {"WS", "White Slim"},
}};

// Matches the whole family and not its beginning, so "SBA" is never taken for "SB".
std::string kindOf(const std::string& family)
{
    static const std::map<std::string, std::string> kinds{
        {"B", "Base Cabinet"},          {"SB", "Sink Base"},
        {"DB", "Drawer Base 3 Drawers"}, {"FSB", "Farm Sink Base"},
        {"SBA", "Diagonal Sink Base"},  {"BBC", "Blind Corner Base"},
        {"LS", "Lazy Susan Base"},      {"MDB", "Microwave Drawer Base"},
        {"W", "Wall Cabinet"},          {"WMC", "Microwave Wall Cabinet"},
        {"WRC", "Wine Rack Wall"},      {"WDC", "Diagonal Corner Wall"},
        {"WEOS", "Open Shelf Wall End"}, {"WEC", "Wall End Cabinet"},
        {"WBC", "Blind Corner Wall"},   {"PW", "Pantry Wall Cabinet"},
        {"PB", "Pantry Base"},          {"OVD", "Oven Cabinet"},
        {"V", "Vanity Sink Base"},      {"VSD", "Vanity Drawer Base"},
        {"WG", "Glass Door Wall"},      {"WDCG", "Glass Door Diagonal Wall"},
        {"DP", "Decorative Door Panel"}, {"CM", "Crown Moulding"},
        {"WEP", "Wall End Panel"},      {"SP", "Skin Panel"},
        {"BF", "Base Filler"},          {"WF", "Wall Filler"},
        {"TK", "Toe Kick"},             {"OCM", "Outside Corner Moulding"},
        {"SHOE", "Shoe Moulding"},      {"TLR", "Tapered Light Rail"},
        {"SM", "Scribe Moulding"},      {"LRM", "Light Rail Moulding"},
        {"FD", "Knee Drawer"},          {"ROLLOUT", "Roll Out Tray"},
        {"GH", "Glass Holder"},         {"BEP", "Base End Panel"},
        {"PAINT", "Touch Up Paint"},    {"SAMPLEDOOR", "Sample Door"},
    };
    const auto found = kinds.find(family);
    return found == kinds.end() ? "Cabinet Part" : found->second;
}

// Joins the sizes with " x " and puts an inch mark after each: 30 and 34.5 give 30" x 34.5".
std::string sizesText(const std::vector<double>& sizes)
{
    std::string text;
    for (double size : sizes) {
        if (!text.empty()) text += " x ";
        std::string number = std::to_string(size);
        // to_string writes six decimals. 34.500000 is cut to 34.5, while 30.000000 is cut to "30."
        // and loses its point on the next line; the point keeps the zero of 30 from being cut.
        number.erase(number.find_last_not_of('0') + 1);
        if (number.back() == '.') number.pop_back();
        text += number + "\"";
    }
    return text;
}

std::vector<std::string> tableCores()
{
    std::vector<std::string> cores;
    for (const CatalogCategoryRow& row : catalogCategoryRows()) {
        // Reads the rows of a single line, so that a core sold in several lines is not taken once
        // for each. A row "B30_WS" would give "B30".
        if (row.sku.ends_with("_WS")) cores.emplace_back(row.sku.substr(0, row.sku.size() - 3));
    }
    // Hinge hands that the table leaves out.
    for (const char* hand : {"B15L", "B15R", "B18L", "B18R", "W1530L", "W1530R"}) cores.emplace_back(hand);
    return cores;
}

}  // namespace

// A count of 10 gives the eight named lines, then "QCA" and "QCB". The made-up codes run from
// "QCA" to "QZZ", 624 of them, so a count above 632 still gives 632 lines.
std::vector<std::string> generatedLines(std::size_t count)
{
    std::vector<std::string> lines;
    for (std::size_t index = 0; index < count && index < namedLines.size(); ++index) lines.emplace_back(namedLines[index].first);
    // Both loops test the size, so the list stops at `count` even in the middle of a second
    // letter's run.
    for (char first = 'C'; first <= 'Z' && lines.size() < count; ++first) {
        for (char second = 'A'; second <= 'Z' && lines.size() < count; ++second) {
            const std::string line{'Q', first, second};
            lines.push_back(line);
        }
    }
    return lines;
}

std::vector<InventoryItem> generatedCabinetCatalog(std::size_t lineCount)
{
    std::vector<InventoryItem> items;
    const std::vector<std::string> cores = tableCores();
    const std::vector<std::string> lines = generatedLines(lineCount);
    int next = 1;
    // Shares `next` by reference, so the ids run on as "item-1", "item-2" through cabinets and
    // hardware alike. Putting a new item in the middle shifts the ids after it.
    const auto add = [&items, &next](std::string sku, std::string name, const char* rate, const char* status) {
        InventoryItem item;
        item.id = "item-" + std::to_string(next++);
        item.sku = std::move(sku);
        item.name = std::move(name);
        item.rate = Decimal::parse(rate);
        item.status = status;
        // A fixed time, so that the items do not differ from one run to the next.
        item.fetchedAt = Date::fromReferenceSeconds(800'000'000);
        items.push_back(std::move(item));
    };
    for (std::size_t lineIndex = 0; lineIndex < lines.size(); ++lineIndex) {
        const std::string& line = lines[lineIndex];
        // Lines past the named ones are called after their code, such as "Collection QCA".
        const std::string lineName = lineIndex < namedLines.size() ? namedLines[lineIndex].second : "Collection " + line;
        for (std::size_t coreIndex = 0; coreIndex < cores.size(); ++coreIndex) {
            const std::string& core = cores[coreIndex];
            const CabinetList::SKUShape shape = CabinetList::shape(core);
            // Sizes and tail are left out when empty. Family "W", sizes 15 and 30 and tail "L" in
            // line "SW" give: Wall Cabinet 15" x 30" L - Shaker White.
            const std::string name = kindOf(shape.family) + (shape.sizes.empty() ? "" : " " + sizesText(shape.sizes)) +
                                     (shape.tail.empty() ? "" : " " + shape.tail) + " - " + lineName;
            const std::string price = std::to_string(80 + (coreIndex * 37 + lineIndex * 11) % 600) + ".50";
            const std::string assembledPrice = std::to_string(120 + (coreIndex * 37 + lineIndex * 11) % 600) + ".25";
            add(core + "_" + line, name, price.c_str(), "active");
            // Asked with the "_WS" SKU whatever the line is, so made-up lines get assembled
            // versions of the same cores as the named ones. The assembled SKU is the plain one
            // with an "x" after it.
            if (replacementSKU(QuoteAssemblyMode::assembled, core + "_WS")) {
                add(core + "_" + line + "x", name + " Assembled", assembledPrice.c_str(), "active");
            }
        }
        // An item the catalog no longer sells.
        add("B42_" + line, "Base Cabinet 42\" - " + lineName, "300.00", "inactive");
    }
    for (const char* finish : {"Matte Black", "Brushed Nickel", "Polished Chrome", "Satin Brass", "Oil Rubbed Bronze",
                               "Stainless", "Champagne Bronze"}) {
        // The first two letters in capitals: "Brushed Nickel" gives "BR". A finish added here must
        // differ from the others in those letters, or its knob and pull would repeat their SKUs.
        const std::string code{finish[0], static_cast<char>(std::toupper(static_cast<unsigned char>(finish[1])))};
        add("KNOB-" + code, std::string("Round Knob ") + finish, "4.50", "active");
        add("PULL-" + code, std::string("Bar Pull 5\" ") + finish, "6.75", "active");
    }
    add("SOFTCLOSE-HINGE", "Soft Close Hinge", "3.20", "active");
    return items;
}

}  // namespace tarnel::testing

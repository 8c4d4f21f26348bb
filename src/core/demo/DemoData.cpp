/*
 * Builds the demo catalog by writing each fixed table row as Zoho-shaped JSON and passing it to
 * the ordinary item reader. items() walks the rows in table order, demoObject turns a row into
 * JSON, and demoComponents adds the parts of a composite. The tables are compile-time constants
 * and nothing is cached, so each call returns a fresh list.
 */
#include "core/demo/DemoData.h"

#include "core/common/Clock.h"
#include "core/common/TarnelError.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string_view>

namespace tarnel::DemoData {

namespace {

// The JSON stock fields are worked out from onHand and committed, so a row states each quantity
// once.
struct DemoRow {
    std::string_view id;
    std::string_view sku;
    std::string_view name;
    std::string_view rate;
    int onHand;
    // Keep this at or below onHand, since the available figure is onHand less this: 24 and 6 give
    // 18.
    int committed;
    // Decides the combo type, the component list and the ItemKind together.
    bool composite;
    // One-based position in demoBlurbs: 1 picks the first text.
    int blurb;
};

constexpr std::array<std::string_view, 6> demoBlurbs{
    "Plywood cabinet box with solid wood door. Soft-close hardware.\nReady to assemble.",
    "Plywood cabinet box with solid wood door. Soft-close hardware.\nSupplied assembled.",
    "Pull-out tray for base cabinets. Ready to assemble.",
    "Touch-up kit for finished doors and panels. Sold as an accessory.",
    "Full-size door sample for color matching. Sold as an accessory.",
    "Accessory sold with White Shaker cabinet orders.",
};

// The array size must match the rows: a larger size would add zeroed rows whose blurb of 0 fails
// the lookup in demoObject. IDs 107 and 108 have no row here because demoComponents uses them for
// the hinge and the assembly service.
constexpr std::array<DemoRow, 17> demoRows{{
    {"101", "B30_WS", "30\u2033 White Shaker Base Cabinet", "189.00", 24, 6, false, 1},
    {"102", "B30_WSx", "30\u2033 White Shaker Base Cabinet \u00B7 Assembled", "234.00", 8, 2, true, 2},
    {"103", "B36_WS", "36\u2033 White Shaker Base Cabinet", "215.00", 12, 4, false, 1},
    {"104", "SB30_WS", "30\u2033 White Shaker Sink Base Cabinet", "229.00", 9, 3, false, 1},
    {"105", "W0936_WS", "9\u2033 \u00D7 36\u2033 White Shaker Wall Cabinet", "179.00", 0, 0, false, 1},
    {"106", "ROLL-OUT18", "18\u2033 Pull-Out Tray \u00B7 White Shaker", "119.00", 12, 2, false, 3},
    {"110", "B18_WS", "18\u2033 White Shaker Base Cabinet", "189.00", 10, 2, false, 1},
    {"111", "W3015_WS", "30\u2033 \u00D7 15\u2033 White Shaker Bridge Wall Cabinet", "149.00", 6, 1, false, 1},
    {"112", "V24_WS", "24\u2033 White Shaker Vanity Sink Cabinet", "249.00", 5, 1, false, 1},
    {"113", "DB12_WS", "12\u2033 White Shaker Drawer Base Cabinet", "199.00", 4, 0, false, 1},
    {"114", "P24_WS", "24\u2033 White Shaker Pantry Cabinet", "329.00", 3, 0, false, 1},
    {"115", "TOUCHUP KIT_WS", "Touch-up kit \u00B7 White Shaker", "24.00", 30, 0, false, 4},
    {"116", "SAMPLE DOOR_WS", "Sample door \u00B7 White Shaker", "39.00", 4, 1, false, 5},
    {"117", "BEP_WS", "Base end panel \u00B7 24\u2033 White Shaker", "89.00", 12, 0, false, 6},
    {"118", "BF3_WS", "Base filler \u00B7 3\u2033 White Shaker", "24.00", 20, 0, false, 6},
    {"119", "CM4_WS", "Crown molding \u00B7 4\u2033 White Shaker", "32.00", 15, 0, false, 6},
    {"120", "TK8_WS", "Toe kick \u00B7 8\u2032 White Shaker", "28.00", 20, 0, false, 6},
}};

Json demoComponents()
{
    // Repeats the figures of row 101 (24 on hand, 6 committed, 18 available), so change both
    // together.
    Json cabinet = {{"item_id", "101"}, {"name", "30\u2033 White Shaker Base Cabinet"}, {"sku", "B30_WS"},
                    {"quantity", 1}, {"unit", "pcs"}, {"track_inventory", true}, {"stock_on_hand", 24},
                    {"committed_stock", 6}, {"actual_available_stock", 18}};
    Json hinge = {{"item_id", "107"}, {"name", "Soft-close hinge \u00B7 Demo"}, {"sku", "HINGE_SC"},
                  {"quantity", 2}, {"unit", "pcs"}, {"track_inventory", true}, {"stock_on_hand", 40},
                  {"committed_stock", 8}, {"actual_available_stock", 30}};
    // A service has no stock, so tracking is off and the stock fields are left out.
    Json assembly = {{"item_id", "108"}, {"name", "Assembly service \u00B7 Demo"}, {"sku", "ASSEMBLY"},
                     {"quantity", 1}, {"unit", "service"}, {"track_inventory", false}};
    return Json::array({cabinet, hinge, assembly});
}

// The blurb is looked up with at(), so a blurb outside 1 to 6 throws std::out_of_range, which the
// catch in items() does not cover: the whole list would fail, not just the row.
Json demoObject(const DemoRow& row)
{
    const std::string name(row.name);
    // The single location carries the same quantities as the item's own totals below, so the two
    // must be changed together.
    Json location = {{"location_id", "1"},
                     {"location_name", "Millbrook \u00B7 Demo"},
                     {"location_stock_on_hand", row.onHand},
                     {"location_committed_stock", row.committed},
                     {"location_available_stock", row.onHand},
                     {"location_actual_available_stock", row.onHand - row.committed}};
    Json object = {{"item_id", row.id},
                   {"name", name},
                   {"sku", row.sku},
                   {"rate", row.rate},
                   {"description", name + "\n" + std::string(demoBlurbs.at(static_cast<std::size_t>(row.blurb - 1))) +
                                       "\n\nIllustrative demo data \u2014 not your Zoho catalog or actual prices."},
                   {"unit", "pcs"},
                   {"status", "active"},
                   {"track_inventory", true},
                   {"stock_on_hand", row.onHand},
                   {"committed_stock", row.committed},
                   {"available_stock", row.onHand},
                   {"actual_available_stock", row.onHand - row.committed},
                   {"combo_type", row.composite ? "kit" : ""},
                   {"locations", Json::array({location})}};
    // demoComponents takes no row, so a second composite would be given the same three parts.
    if (row.composite) object["mapped_items"] = demoComponents();
    return object;
}

}  // namespace

// The clock is read once per call, so the items of one list share one fetch time.
std::vector<InventoryItem> items() { return items(Clock::system().now()); }

std::vector<InventoryItem> items(Date fetchedAt)
{
    std::vector<InventoryItem> result;
    result.reserve(demoRows.size());
    for (const DemoRow& row : demoRows) {
        try {
            result.push_back(InventoryItem::fromZoho(
                demoObject(row), row.composite ? ItemKind::composite : ItemKind::regular, fetchedAt, true));
        } catch (const TarnelError&) {
            // A row the reader refuses is left out, as a refused Zoho item would be.
        }
    }
    return result;
}

}  // namespace tarnel::DemoData

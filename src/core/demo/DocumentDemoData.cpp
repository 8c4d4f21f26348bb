/*
 * Makes up to three demo documents of a requested kind by writing each seed row as Zoho-shaped
 * JSON and reading it with the ordinary record reader. records() calls object() for rows 1 to 3;
 * object() fills the fields the kinds share, then adjusts them per kind, handing payments and
 * sales returns to payment() and salesReturn(). The kinds refer to each other by number: payment n
 * applies to invoice n, and package n and return n name sales order n.
 */
#include "core/demo/DocumentDemoData.h"

#include "core/common/Format.h"
#include "core/common/TarnelError.h"
#include "core/customers/CustomerDemoData.h"

#include <nlohmann/json.hpp>

#include <array>

namespace tarnel::DocumentDemoData {

namespace {

// total must be quantity times rate (6 times 189.00 is 1134.00). Nothing here computes it, so a
// changed quantity or rate needs total and half changed too.
struct SeedRow {
    const char* reference;
    const char* date;
    const char* sku;
    const char* name;
    int quantity;
    const char* rate;
    const char* total;
    const char* half;  // half the total: the payment of row n and the retainer's deposit
};

// Row n is for the demo customer directory's customer n (contacts 201 to 203), named as it names
// them. No balance is given here: each is worked out from the total and what the demo payments
// apply to it.
constexpr std::array<SeedRow, 3> seedRows{{
    {"Kitchen project 1", "2026-10-22", "B30_WS", "30″ White Shaker Base Cabinet", 6,
     "189.00", "1134.00", "567.00"},
    {"Kitchen project 2", "2026-10-23", "B18_WS", "18″ White Shaker Base Cabinet", 4,
     "189.00", "756.00", "378.00"},
    {"Kitchen project 3", "2026-10-26", "DB12_WS",
     "12″ White Shaker Drawer Base Cabinet", 3, "199.00", "597.00", "298.50"},
}};

// Entry n - 1 is the mode of payment n, so this needs as many entries as seedRows.
constexpr std::array<const char*, 3> paymentModes{"Check", "Bank transfer", "Credit card"};

struct DemoSalesperson {
    const char* id;
    const char* name;
};
constexpr std::array<DemoSalesperson, 2> salespeople{{{"460001", "Nora Demo"}, {"460002", "Felix Demo"}}};

std::string prefix(DocumentKind kind)
{
    switch (kind) {
    case DocumentKind::quotes:
        return "QT";
    case DocumentKind::retainerInvoices:
        return "RET";
    case DocumentKind::salesOrders:
        return "SO";
    case DocumentKind::invoices:
        return "INV";
    case DocumentKind::packages:
        return "PKG";
    case DocumentKind::creditNotes:
        return "CN";
    case DocumentKind::paymentsReceived:
        return "PAY";
    case DocumentKind::salesReturns:
        return "RMA";
    }
    return "DOC";
}

// index runs from 1 to 3; the array access isn't checked, so another value would read out of
// bounds.
const SeedRow& seed(int index) { return seedRows[static_cast<std::size_t>(index - 1)]; }

// Text that doesn't parse counts as zero instead of failing, so a mistyped amount would show up
// only as wrong figures.
Decimal decimalOf(const char* text) { return Decimal::parse(text).value_or(Decimal()); }

// What demo payment n applies to invoice n: all of it, but for PAY-003, which keeps 48.50 unused.
Decimal appliedBy(int index, const Decimal& paid) { return index == 3 ? Decimal::scaled(25000, -2) : paid; }

// What is still due on a demo document of row n: its total less what the demo payments apply to
// it, which only invoices receive.
std::string balanceOf(DocumentKind kind, int index, const Decimal& total)
{
    if (kind != DocumentKind::invoices) return Format::amountText(total);
    return Format::amountText(total - appliedBy(index, decimalOf(seed(index).half)));
}

// The shared fields are set first and the kind blocks follow, because those blocks overwrite or
// erase some of them.
Json object(DocumentKind kind, int index)
{
    const SeedRow& row = seed(index);
    const DocumentKindInfo& kindInfo = info(kind);
    const std::string n = std::to_string(index);
    Json line{{"line_item_id", "601"},    {"name", row.name},
              {"sku", row.sku},           {"description", "Ready to assemble · sample description"},
              {"quantity", row.quantity}, {"unit", "pcs"},
              {"rate", row.rate},         {"item_total", row.total}};
    // IDs run from 501 to 503 for every kind, so an ID is unique only within its kind. payment()
    // rebuilds the invoice's ID and number by the same pattern and must change with it.
    Json json{{std::string(kindInfo.idKey), std::to_string(500 + index)},
              {std::string(kindInfo.numberKey), prefix(kind) + "-00" + n},
              {"customer_name", customerName(index)},
              {"customer_id", std::to_string(200 + index)},
              {"reference_number", row.reference},
              {"date", row.date},
              {"status", index == 1 ? "draft" : "sent"},
              {"currency_code", "USD"},
              {"total", row.total},
              {"balance", balanceOf(kind, index, decimalOf(row.total))},
              {"notes", "Fictional demo record. Sign in to Brimmoral to see your business records."},
              {"line_items", Json::array({line})}};
    if (kind == DocumentKind::quotes) json["expiry_date"] = "2026-12-31";
    if (kind == DocumentKind::quotes || kind == DocumentKind::salesOrders || kind == DocumentKind::invoices ||
        kind == DocumentKind::creditNotes) {
        // Row 2 gets the second salesperson, rows 1 and 3 the first.
        const DemoSalesperson& person = salespeople[index == 2 ? 1 : 0];
        json["salesperson_id"] = person.id;
        json["salesperson_name"] = person.name;
    }
    if (kind == DocumentKind::invoices) json["due_date"] = "2026-11-21";
    if (kind == DocumentKind::retainerInvoices) {
        // A retainer bills only the deposit, so its line, total and balance are all the row's
        // half: 567.00 of 1134.00 for row 1.
        json["line_items"] = Json::array({Json{{"description", "Deposit for kitchen project · Demo"},
                                               {"rate", row.half},
                                               {"item_total", row.half}}});
        json["total"] = row.half;
        json["balance"] = row.half;
    }
    if (kind == DocumentKind::packages) {
        json["status"] = "shipped";
        json["total_quantity"] = row.quantity;
        // The same number the sales order of this row gets from prefix(): SO-002 for row 2.
        json["salesorder_number"] = "SO-00" + n;
        json["shipment_order"] = Json{{"tracking_number", "DEMO-TRK-" + n},
                                      {"carrier", "Example Courier"},
                                      {"status", "shipped"},
                                      {"shipping_date", "2026-10-28"}};
    }
    if (kind == DocumentKind::paymentsReceived) payment(json, index, row.half);
    if (kind == DocumentKind::salesReturns) salesReturn(json, index, row.sku, row.name);
    return json;
}

}  // namespace

std::string customerName(int index) { return CustomerDemoData::companyName(static_cast<std::size_t>(index - 1)); }

// Turns an object holding the shared fields into a payment in place. The figures agree when amount
// is the row's half, because the invoice balance below is reckoned from that half and not from
// amount.
void payment(Json& object, int index, const std::string& amount)
{
    const auto at = static_cast<std::size_t>(index - 1);
    object.erase("status");
    object.erase("total");
    object.erase("balance");
    object.erase("line_items");
    const Decimal paid = Decimal::parse(amount).value_or(Decimal());
    const Decimal applied = appliedBy(index, paid);
    const Decimal invoiceTotal = decimalOf(seed(index).total);
    object["amount"] = amount;
    // Row 3 pays 298.50 and applies 250.00, leaving 48.50; rows 1 and 2 leave nothing.
    object["unused_amount"] = Format::amountText(paid - applied);
    object["payment_mode"] = paymentModes[at];
    const auto date = object.find("date");
    // For row 3 the balance is 597.00 less 250.00, so 347.00, the same figure invoice 3 carries.
    object["invoices"] = Json::array({Json{{"invoice_id", std::to_string(500 + index)},
                                           {"invoice_number", "INV-00" + std::to_string(index)},
                                           {"date", date != object.end() && date->is_string() ? *date : Json("")},
                                           {"amount_applied", Format::amountText(applied)},
                                           {"invoice_amount", Format::amountText(invoiceTotal)},
                                           {"balance_amount", balanceOf(DocumentKind::invoices, index, invoiceTotal)}}});
}

void salesReturn(Json& object, int index, const std::string& sku, const std::string& name)
{
    // The shared status and amounts go: a return's state is under salesreturn_status, and its
    // lines have quantities but no prices.
    object.erase("status");
    object.erase("total");
    object.erase("balance");
    object["salesreturn_status"] = index == 1 ? "received" : "approved";
    object["salesorder_number"] = "SO-00" + std::to_string(index);
    // Row 1 returns two units and its receipt below takes in one, so it is a partly received
    // return.
    object["line_items"] = Json::array({Json{{"line_item_id", "701"},
                                             {"name", name},
                                             {"sku", sku},
                                             {"description", "Damaged in transit · sample"},
                                             {"quantity", index == 1 ? 2 : 1},
                                             {"unit", "pcs"}}});
    Json receipts = Json::array();
    if (index == 1) {
        receipts.push_back(
            Json{{"receive_id", "801"},
                 {"receive_number", "RR-001"},
                 {"date", "2026-10-30"},
                 {"line_items",
                  Json::array({Json{{"line_item_id", "802"}, {"name", name}, {"sku", sku}, {"quantity", 1}}})}});
    }
    // Set even when empty, so rows 2 and 3 carry a list without receipts rather than no list.
    object["salesreturnreceives"] = std::move(receipts);
}

std::vector<DocumentRecord> records(DocumentKind kind, Date now)
{
    std::vector<DocumentRecord> read;
    // The bounds match the rows of seedRows. now goes only to the reader, since the documents' own
    // dates are fixed text.
    for (int index = 1; index <= 3; ++index) {
        try {
            read.push_back(DocumentRecord::fromZoho(object(kind, index), kind, now, true));
        } catch (const TarnelError&) {
            // A refused record is left out; the demo set never fails.
        }
    }
    return read;
}

const std::map<std::string, Decimal>& rates()
{
    // Repeats the SKUs and rates of seedRows by hand (189 for "189.00"), so a changed row needs
    // its entry changed here.
    static const std::map<std::string, Decimal> table{{"B30_WS", 189}, {"B18_WS", 189}, {"DB12_WS", 199}};
    return table;
}

}  // namespace tarnel::DocumentDemoData

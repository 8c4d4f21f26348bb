/*
 * Takes a package from the server's JSON or from a DocumentRecord into a PackageView, then through
 * a PackageEditForm to the PackageInput that is sent. Whether a shipment exists decides most
 * outcomes: by default it freezes the package's own details, and without one the typed shipment
 * fields are dropped. The form holds text only, so each call needs the view to tell what may
 * change. The last test covers the input's own checks and the order of their messages.
 */
#include "core/catalogedit/PackageEditForm.h"
#include "core/catalogedit/PackageView.h"
#include "core/common/Json.h"
#include "core/documents/DocumentRecord.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tarnel {
namespace PackageEditRecordTest {

std::optional<PackageView> read(const std::string& text)
{
    const Json json = *parseJson(text);
    return PackageView::fromJson(&json);
}

// The details flag is left out so that its default is tested. The spaces around the tracking
// number and the second line without a quantity are used by the tests below.
const char* const shippedText =
    R"({"kind":"package","id":"31","number":"PK-9","status":"shipped","date":"2026-02-01","notes":"Front",)"
    R"("editable":true,"version":"3","shipment":{"id":"8","number":"SH-2","date":"2026-02-03",)"
    R"("carrier":"FedEx","trackingNumber":" 1Z9 ","notes":""},)"
    R"("lines":[{"lineId":"1","sku":"B30","name":"Base","quantity":2,"unit":"pcs"},{"sku":"W12"}]})";

TEST(PackageViewReading, ReadsTheServersPackageAndItsShipment)
{
    const PackageView shipped = *read(shippedText);
    ASSERT_TRUE(shipped.shipment);
    EXPECT_EQ(shipped.shipment->number, "SH-2");
    // With no flag in the JSON, having a shipment is enough to freeze the details.
    EXPECT_FALSE(shipped.detailsEditable);
    EXPECT_EQ(shipped.lines.size(), 2U);
    EXPECT_FALSE(shipped.lines[1].quantity);
    EXPECT_EQ(shipped.version, "3");

    // The kind must match exactly, the id can't be empty, the date must be a string, and a
    // shipment must not be an empty string.
    for (const char* refused :
         {R"({"kind":"packages","id":"1","date":""})", R"({"kind":"Package","id":"1","date":""})",
          R"({"kind":"package","id":"1","date":"","shipment":""})", R"({"kind":"package","id":"1","date":20260201})",
          R"({"kind":"package","id":"","date":""})", R"({})"})
        EXPECT_FALSE(read(refused)) << refused;

    // An empty date is still readable, and a null shipment means there is none. The two defaults
    // differ: details are editable, but the package as a whole is not.
    const auto open = read(R"({"kind":"package","id":"1","date":"","shipment":null})");
    ASSERT_TRUE(open);
    EXPECT_FALSE(open->shipment);
    EXPECT_TRUE(open->detailsEditable);
    EXPECT_FALSE(open->editable);
    // An explicit flag wins over the default that goes with a shipment.
    EXPECT_TRUE(read(R"({"kind":"package","id":"1","date":"","detailsEditable":true,"shipment":{}})")->detailsEditable);
}

DocumentRecord packageDocument(const std::string& status, const std::string& shipmentDate = "",
                               const std::string& tracking = "")
{
    DocumentRecord record;
    record.kind = DocumentKind::packages;
    record.id = "77";
    record.number = "PKG-77";
    record.date = "2026-01-10";
    record.status = status;
    record.shipmentDate = shipmentDate;
    record.trackingNumber = tracking;
    // The carrier is set in every record, which shows that a carrier alone doesn't make a
    // shipment: the waiting package below has none.
    record.carrier = "UPS";
    record.customer = "Ada Park";
    return record;
}

TEST(PackageViewReading, APackageDocumentFollowsItsStatus)
{
    const PackageView delivered = *PackageView::fromDocument(packageDocument("Delivered"));
    EXPECT_FALSE(delivered.editable);
    EXPECT_EQ(delivered.blocked, std::string(PackageView::deliveredRefusal));
    ASSERT_TRUE(delivered.shipment);
    // The record has no shipment date, so the package's own date, 2026-01-10, is used.
    EXPECT_EQ(delivered.shipment->date, "2026-01-10");
    EXPECT_EQ(delivered.shipment->carrier, "UPS");
    EXPECT_TRUE(delivered.isDelivered());

    // Status and shipment date are both empty, so the tracking number alone makes this package
    // count as shipped.
    const PackageView tracked = *PackageView::fromDocument(packageDocument("", "", "1Z"));
    EXPECT_EQ(tracked.status, "shipped");
    EXPECT_FALSE(tracked.detailsEditable);
    EXPECT_TRUE(tracked.editable);
    EXPECT_EQ(tracked.customerName, "Ada Park");

    const PackageView waiting = *PackageView::fromDocument(packageDocument(""));
    EXPECT_EQ(waiting.status, "not_shipped");
    EXPECT_FALSE(waiting.shipment);
    EXPECT_TRUE(waiting.detailsEditable);

    DocumentRecord quote = packageDocument("");
    // Only the kind differs from a record that was just accepted, so the kind is what refuses it.
    quote.kind = DocumentKind::quotes;
    EXPECT_FALSE(PackageView::fromDocument(quote));
}

TEST(PackageEditFormRules, FrozenDetailsAndMissingShipmentsAreSentAsTheViewHasThem)
{
    const PackageView shipped = *read(shippedText);
    PackageEditForm form(shipped);
    EXPECT_EQ(form.trackingNumber, " 1Z9 ");
    // The details are frozen, so this typed date is neither a change nor sent; the view's date
    // goes out instead.
    form.date = "2030-01-01";
    // Dropping the outer spaces is not a change, so the stored " 1Z9 " is sent back untouched.
    form.trackingNumber = "1Z9";
    EXPECT_FALSE(form.hasChanges(shipped));
    EXPECT_EQ(form.input(shipped).date, "2026-02-01");
    EXPECT_EQ(form.input(shipped).shipment->trackingNumber, " 1Z9 ");
    // A real change is trimmed before it is sent, giving "UPS".
    form.carrier = "  UPS ";
    EXPECT_TRUE(form.hasChanges(shipped));
    EXPECT_EQ(form.input(shipped).shipment->carrier, "UPS");

    const PackageView open = *read(R"({"kind":"package","id":"1","date":"2026-02-01","editable":true})");
    PackageEditForm typed(open);
    // There is no shipment to edit, so the typed carrier is ignored and shipment is written as
    // null.
    typed.carrier = "FedEx";
    EXPECT_FALSE(typed.hasChanges(open));
    EXPECT_EQ(writeJson(typed.input(open).json()), R"({"date":"2026-02-01","notes":"","shipment":null})");
}

TEST(PackageEditFormRules, ProblemsComeInOrder)
{
    // The two dates fail differently: 2025-2-3 lacks the padding zeros, and 2025-02-30 has the
    // right shape but isn't a day in the calendar. The texts of 1001 and 101 characters are each
    // one over their limit.
    PackageInput input{"2025-2-3", std::string(1001, 'n'),
                       PackageShipmentInput{"2025-02-30", std::string(101, 'c'), "A\tB", std::string(1001, 's')}};
    EXPECT_EQ(input.problems(), (std::vector<std::string>{"Enter the package date as YYYY-MM-DD.",
                                                          "Package notes can be at most 1000 characters.",
                                                          "Enter the shipment date as YYYY-MM-DD.",
                                                          "Carrier can be at most 100 characters.",
                                                          "Tracking number can't have line breaks or control characters.",
                                                          "Shipment notes can be at most 1000 characters."}));
    // Spaces around a date are accepted, and a carrier of exactly 100 characters still fits.
    PackageInput fine{" 2025-02-28 ", "", PackageShipmentInput{"2025-03-01", std::string(100, 'c'), "1Z", ""}};
    EXPECT_TRUE(fine.problems().empty());
    fine.shipment->carrier = "A\tB";
    EXPECT_EQ(fine.problems(), std::vector<std::string>{"Carrier can't have line breaks or control characters."});

    // A shipped package whose stored date is empty can never be saved, even with frozen details.
    const PackageView emptyDate = *read(R"({"kind":"package","id":"1","date":"","editable":true,)"
                                        R"("shipment":{"date":"2026-01-01"}})");
    PackageEditForm form(emptyDate);
    // Typing a valid date doesn't help, because the view's empty one is used. The carrier, in
    // contrast, does come from the form and passes.
    form.date = "2026-01-05";
    form.carrier = "UPS";
    EXPECT_EQ(form.problems(emptyDate), std::vector<std::string>{"Enter the package date as YYYY-MM-DD."});
}

}  // namespace PackageEditRecordTest
}  // namespace tarnel

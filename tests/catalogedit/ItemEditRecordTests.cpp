/*
 * Follows an item from the server's JSON or the catalog into an ItemView, through the text fields
 * of an ItemEditForm, and out again as an ItemInput ready to save. The form is compared with the
 * view it came from, so the same view has to be passed to each later call. Fields that haven't
 * really changed send the view's value back exactly, and changed ones are tidied and checked. The
 * remaining tests cover the input's limits and how its amounts are written as JSON.
 */
#include "core/catalog/InventoryItem.h"
#include "core/catalogedit/ItemEditForm.h"
#include "core/catalogedit/ItemView.h"
#include "core/common/Json.h"
#include "core/records/EditMoney.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tarnel {
namespace ItemEditRecordTest {

// Needs text that parses, because the result is dereferenced directly.
Decimal dec(const char* text) { return *Decimal::parse(text); }

Json parsed(const std::string& text) { return *parseJson(text); }

// The extra text goes just before the closing brace, so it has to begin with a comma or the JSON
// won't parse.
std::string itemText(const std::string& extra = "")
{
    return R"({"kind":"item","id":"4521","name":" Base 30 ","sku":"B30","description":"Oak","rate":12.345,)"
           R"("unit":"pcs","status":"active","version":"v7","editable":true)" +
           extra + "}";
}

std::optional<ItemView> read(const std::string& text)
{
    // The parsed value is held in a local because fromJson takes a pointer, which must stay valid
    // during the call.
    const Json json = parsed(text);
    return ItemView::fromJson(&json);
}

ItemView loaded(const std::string& extra = "") { return *read(itemText(extra)); }

TEST(ItemViewReading, TakesTheServersObjectAndRefusesWhatItCannotUse)
{
    // Amounts may arrive as numbers or strings, and a numeric itemId becomes the text "7". The
    // component has no name, which reads as empty text.
    const ItemView view = loaded(R"(,"purchaseRate":"8.10","components":[{"itemId":7,"sku":"C1","quantity":2}])");
    EXPECT_EQ(view.kind, CatalogItemKind::item);
    EXPECT_EQ(view.name, " Base 30 ");
    EXPECT_EQ(view.rate, dec("12.345"));
    EXPECT_EQ(view.purchaseRate, dec("8.1"));
    EXPECT_EQ(view.version, "v7");
    EXPECT_FALSE(view.updatedAt);
    EXPECT_EQ(view.components, (std::vector<ItemComponentView>{{"7", "C1", "", dec("2")}}));

    // The kind is matched by exact case, the id can't be empty and the name must be a string. An
    // unreadable purchase rate refuses the whole item rather than counting as none.
    for (const char* refused :
         {R"({})", R"([])", R"({"kind":"Composite","id":"1","name":"A","rate":1})",
          R"({"kind":"item","id":"","name":"A","rate":1})", R"({"kind":"item","id":"1","name":5,"rate":1})",
          R"({"kind":"item","id":"1","name":"A","rate":"x"})",
          R"({"kind":"item","id":"1","name":"A","rate":1,"purchaseRate":"abc"})"})
        EXPECT_FALSE(read(refused)) << refused;
    EXPECT_FALSE(ItemView::fromJson(nullptr));

    // These oddities are accepted: a numeric id, "TRUE" in capitals and a null purchase rate. A
    // component without an itemId, or one that isn't an object, is dropped without refusing the
    // item, and an empty blocked text counts as none.
    const auto plain = read(R"({"kind":"composite","id":4521,"name":"A","rate":"1","editable":"TRUE",)"
                            R"("purchaseRate":null,"components":[{"sku":"C"},3],"blocked":""})");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->kind, CatalogItemKind::composite);
    EXPECT_EQ(plain->id, "4521");
    EXPECT_TRUE(plain->editable);
    EXPECT_FALSE(plain->purchaseRate);
    EXPECT_TRUE(plain->components.empty());
    EXPECT_FALSE(plain->blocked);
    EXPECT_EQ(plain->status, "");
    // A missing editable flag means the item can't be edited.
    EXPECT_FALSE(read(R"({"kind":"item","id":"1","name":"A","rate":1})")->editable);
}

TEST(ItemViewReading, ACatalogItemBecomesAnEditableViewAndAnEditFoldsBack)
{
    InventoryItem item;
    item.id = "99";
    item.name = "Wall 12";
    item.sku = "W12";
    item.invoiceDescription = "Maple";
    item.kind = ItemKind::composite;
    item.unit = "ea";
    InventoryComponent part;
    part.item.id = "5";
    part.item.sku = "P5";
    part.item.name = "Door";
    part.quantity = dec("2");
    item.components = std::vector<InventoryComponent>{part};
    const ItemView view = ItemView::fromItem(item);
    EXPECT_EQ(view.kind, CatalogItemKind::composite);
    // The catalog item has no rate, and the view needs one, so it becomes zero.
    EXPECT_EQ(view.rate, Decimal(0));
    EXPECT_TRUE(view.editable);
    EXPECT_FALSE(view.version);
    EXPECT_EQ(view.components, (std::vector<ItemComponentView>{{"5", "P5", "Door", dec("2")}}));

    ItemView saved = view.applyingDemo({"Wall 12 new", "W12N", "Cherry", dec("19.99"), std::nullopt});
    EXPECT_EQ(saved.components, view.components);
    // Only edited fields are folded back; the unit and the component list stay as the catalog item
    // had them.
    const InventoryItem edited = item.applyingEdit(saved);
    EXPECT_EQ(edited.name, "Wall 12 new");
    EXPECT_EQ(edited.sku, "W12N");
    EXPECT_EQ(edited.invoiceDescription, "Cherry");
    EXPECT_EQ(edited.rate, dec("19.99"));
    EXPECT_EQ(edited.unit, "ea");
    EXPECT_EQ(edited.components, item.components);
}

TEST(ItemInputChecks, FindsEveryProblemInOrderWithInclusiveBounds)
{
    const auto problems = [](ItemInput input) { return input.problems(); };
    const ItemInput good{"Base", "B30", "", dec("12"), std::nullopt};
    EXPECT_TRUE(problems(good).empty());
    // Each field breaks one rule by the smallest step where there is a limit: 2001 characters, one
    // cent below zero and one cent above the maximum. The messages must follow the field order.
    ItemInput bad = good;
    bad.name = "   ";
    bad.sku = "A\tB";
    bad.description = std::string(2001, 'x');
    bad.rate = dec("-0.01");
    bad.purchaseRate = dec("100000000.01");
    EXPECT_EQ(problems(bad), (std::vector<std::string>{"Enter the item's name.",
                                                        "SKU can't have line breaks or control characters.",
                                                        "Description can be at most 2000 characters.",
                                                        "Rate has to be between 0 and 100,000,000.",
                                                        "Purchase rate has to be between 0 and 100,000,000."}));
    struct Case {
        std::string name;
        std::vector<std::string> expected;
    };
    // The limit of 100 is inclusive. U+2028 is a line separator outside ASCII, so a check for \n
    // and \r alone would miss it.
    for (const Case& c : std::vector<Case>{
             {std::string(100, 'n'), {}},
             {std::string(101, 'n'), {"Name can be at most 100 characters."}},
             {"A\u2028B", {"Name can't have line breaks or control characters."}},
         }) {
        ItemInput input = good;
        input.name = c.name;
        EXPECT_EQ(problems(input), c.expected) << c.name;
    }
    ItemInput edges = good;
    edges.rate = dec("100000000");
    edges.purchaseRate = Decimal(0);
    // Outer spaces count towards the length: 1 + 1998 + 1 = 2000 just fits, and adding one
    // character makes 2001.
    edges.description = " " + std::string(1998, 'd') + " ";
    EXPECT_TRUE(problems(edges).empty());
    edges.description += "x";
    EXPECT_EQ(problems(edges).size(), 1U);
    // An empty description is allowed, while an empty name and SKU each get a message.
    EXPECT_EQ(problems({"", "", "", dec("1"), std::nullopt}),
              (std::vector<std::string>{"Enter the item's name.", "Enter the item's SKU."}));
}

TEST(ItemInputChecks, TheSaveObjectKeepsTheAmountsDigits)
{
    const Json sent = ItemInput{" A ", "B", "C", dec("12.345"), std::nullopt}.json();
    // The rate is written as a plain number with its three places, and a missing purchase rate is
    // still sent, as null. The spaces in the name show that json() doesn't trim.
    EXPECT_EQ(writeJson(sent), R"({"description":"C","name":" A ","purchaseRate":null,"rate":12.345,"sku":"B"})");
    EXPECT_EQ(writeJson(ItemInput{"A", "B", "", dec("0.1"), dec("19.10")}.json().at("purchaseRate")), "19.1");
}

TEST(ItemEditFormRules, EditableTextKeepsPlacesTheServerHas)
{
    EXPECT_EQ(EditMoney::text(dec("12.345")), "12.345");
    // Text is padded to at least two places, but a third place is kept: cutting 12.345 to 12.35
    // would make an untouched field look edited.
    EXPECT_EQ(EditMoney::text(dec("12.5")), "12.50");
    EXPECT_EQ(EditMoney::text(dec("7")), "7.00");
    const ItemEditForm form(loaded(R"(,"purchaseRate":8.1)"));
    EXPECT_EQ(form.rate, "12.345");
    EXPECT_EQ(form.purchaseRate, "8.10");
    EXPECT_EQ(ItemEditForm(loaded()).purchaseRate, "");
}

TEST(ItemEditFormRules, AnUntouchedFieldSendsTheServersValueAndAChangedOneIsRounded)
{
    const ItemView view = loaded();
    ItemEditForm form(view);
    EXPECT_FALSE(form.hasChanges(view));
    auto input = form.input(view);
    ASSERT_TRUE(input);
    EXPECT_EQ(input->rate.toString(), "12.345");
    EXPECT_EQ(input->name, " Base 30 ");

    // A difference in outer spaces alone is no change, so the server's padded name is sent back.
    form.name = "Base 30";
    // The view has no purchase rate, so whatever stands in that field is ignored: it isn't a
    // change, a problem or a value to send.
    form.purchaseRate = "nonsense";
    EXPECT_FALSE(form.hasChanges(view));
    EXPECT_EQ(form.input(view)->name, " Base 30 ");
    EXPECT_FALSE(form.input(view)->purchaseRate);
    EXPECT_TRUE(form.problems(view).empty());

    // The currency sign and thousands comma are accepted, and a changed amount is rounded to two
    // places: 1234.567 becomes 1234.57.
    form.rate = "$1,234.567";
    EXPECT_TRUE(form.rateChanged(view));
    EXPECT_EQ(form.input(view)->rate.toString(), "1234.57");
    // Amounts are compared by value, so 12.3450 equals 12.345 and the server's three places are
    // sent without rounding.
    form.rate = "12.3450";
    EXPECT_FALSE(form.rateChanged(view));
    EXPECT_EQ(form.input(view)->rate.toString(), "12.345");
    // A comma that doesn't split off three digits makes the text unreadable. It counts as changed,
    // gives no input and yields a message.
    form.rate = "1,23";
    EXPECT_TRUE(form.rateChanged(view));
    EXPECT_FALSE(form.input(view));
    EXPECT_EQ(form.problems(view), std::vector<std::string>{"Enter the rate as a number."});

    const ItemView priced = loaded(R"(,"purchaseRate":8.125)");
    ItemEditForm both(priced);
    both.purchaseRate = "8.125";
    EXPECT_FALSE(both.purchaseRateChanged(priced));
    EXPECT_EQ(both.input(priced)->purchaseRate->toString(), "8.125");
    // Halves round up here: 9.005 becomes 9.01, whereas the unchanged 8.125 above kept its third
    // place.
    both.purchaseRate = "9.005";
    EXPECT_EQ(both.input(priced)->purchaseRate->toString(), "9.01");
    both.rate = "x";
    // Clearing a purchase rate the server has is reported as a problem, not taken as a request to
    // remove it.
    both.purchaseRate = "";
    EXPECT_EQ(both.problems(priced),
              (std::vector<std::string>{"Enter the rate as a number.", "Enter the purchase rate as a number."}));
    both = ItemEditForm(priced);
    both.sku = " B30 ";
    EXPECT_FALSE(both.skuChanged(priced));
    both.sku = "B31";
    EXPECT_TRUE(both.skuChanged(priced));
    both.name = "";
    EXPECT_EQ(both.problems(priced), std::vector<std::string>{"Enter the item's name."});
}

}  // namespace ItemEditRecordTest
}  // namespace tarnel

/*
 * Exercises loading and saving items and packages through the client against a scripted local
 * server. Identifiers and input are checked first, then one request goes out, and the answer is
 * accepted only if it holds the record that was asked for. Loads fail with a plain message, while
 * saves fail with a RecordEditError that tells a change made elsewhere from an outcome that is
 * unknown. Queued answers are used up one per call, so the calls in a test must keep their order.
 */
#include "support/PlanwrightClientFixture.h"

#include "core/catalogedit/PlanwrightCatalogEdits.h"
#include "core/records/RecordEditError.h"

#include <nlohmann/json.hpp>

#include <thread>

namespace tarnel::testing {
namespace {

namespace Edits = PlanwrightCatalogEdits;

constexpr const char* itemsPath = "/api/tarnel/items";
constexpr const char* packagesPath = "/api/tarnel/packages";

// The defaults describe the item most tests ask for, so a test changes just the id or kind that
// should make the answer unacceptable. The rate is a bare JSON number with three decimals, which
// shows whether it is read and kept exactly.
std::string itemAnswer(const std::string& id = "4521", const std::string& kind = "item")
{
    return R"({"item":{"kind":")" + kind + R"(","id":")" + id +
           R"(","name":"Base 30","sku":"B30","rate":12.345,"editable":true,"version":"v2"}})";
}

std::string packageAnswer(const std::string& id = "31")
{
    return R"({"package":{"kind":"package","id":")" + id + R"(","date":"2026-02-01","editable":true}})";
}

// The ending shared by the uncertain outcomes; a test puts the cause in front where one is
// expected.
std::string uncertainFor(const std::string& noun)
{
    return "Tarnel couldn't tell whether the changes were saved. Reopen the " + noun +
           " to see what Zoho has before saving again.";
}

class PlanwrightCatalogEdits : public ClientTest {
protected:
    // Valid input, so a save gets past the checks and reaches the server. The missing last value
    // must show up in the body as a null purchaseRate.
    static ItemInput itemInput() { return {"Base 30", "B30", "", *Decimal::parse("12.345"), std::nullopt}; }
    static PackageInput packageInput() { return {"2026-02-01", "Front door", std::nullopt}; }
};

// Both id and kind must match. After the good answer come one with the right id but kind item, one
// with id 4522, and one with no item at all, and the three are refused with the same message.
TEST_F(PlanwrightCatalogEdits, ALoadAsksForTheItemOfItsKindAndTakesNoOther)
{
    server.on("GET", itemsPath,
              {Answer::json(200, itemAnswer("4521", "composite")), Answer::json(200, itemAnswer("4521", "item")),
               Answer::json(200, itemAnswer("4522", "composite")), Answer::json(200, "{}")});
    const ItemView view = Edits::itemForEditing(client(), "700", "4521", CatalogItemKind::composite);
    EXPECT_EQ(view.rate.toString(), "12.345");
    EXPECT_EQ(requestsTo(itemsPath).at(0).queryItems(),
              (std::vector<std::pair<std::string, std::string>>{
                  {"organizationId", "700"}, {"id", "4521"}, {"kind", "composite"}}));
    const auto load = [&] { Edits::itemForEditing(client(), "700", "4521", CatalogItemKind::composite); };
    for (int answer = 0; answer < 3; ++answer)
        EXPECT_EQ(failureText(load), "The Planwright returned an item Tarnel could not read. Try again.");

    // A package is matched by its id alone: 31 is taken, 32 is refused.
    server.on("GET", packagesPath, {Answer::json(200, packageAnswer()), Answer::json(200, packageAnswer("32"))});
    EXPECT_EQ(Edits::packageForEditing(client(), "700", "31").date, "2026-02-01");
    EXPECT_EQ(failureText([&] { Edits::packageForEditing(client(), "700", "31"); }),
              "The Planwright returned a package Tarnel could not read. Try again.");
}

// Identifiers fail when they are 31 digits long, empty, or contain a space or a letter. The last
// two rows use valid identifiers, so it is the missing name and the missing date that stop them.
TEST_F(PlanwrightCatalogEdits, BadIdentifiersAndProblemsAreRefusedBeforeSending)
{
    const ItemInput nameless{"", "", "", Decimal(1), std::nullopt};
    const std::vector<std::pair<std::function<void()>, std::string>> calls = {
        {[&] { Edits::itemForEditing(client(), std::string(31, '7'), "1", CatalogItemKind::item); },
         "Invalid item or organization ID."},
        {[&] { Edits::itemForEditing(client(), "700", "", CatalogItemKind::item); }, "Invalid item or organization ID."},
        {[&] { Edits::saveItem(client(), "700", "4 5", CatalogItemKind::item, std::nullopt, itemInput()); },
         "Invalid item or organization ID."},
        {[&] { Edits::packageForEditing(client(), "70a", "31"); }, "Invalid package or organization ID."},
        {[&] { Edits::saveItem(client(), "700", "4521", CatalogItemKind::item, std::nullopt, nameless); },
         "Enter the item's name."},
        {[&] { Edits::savePackage(client(), "700", "31", std::nullopt, {"", "", std::nullopt}); },
         "Enter the package date as YYYY-MM-DD."},
    };
    for (const auto& [call, expected] : calls) EXPECT_EQ(failureText(call), expected);
    // Looks at the whole server rather than one path, so a request sent anywhere would fail the
    // test.
    EXPECT_TRUE(server.requests().empty());
}

// A missing version is sent as null instead of being left out, and a given one is sent as it is.
// Items name their kind in the body; packages do not.
TEST_F(PlanwrightCatalogEdits, ASaveSendsItsBodyOnce)
{
    server.on("PUT", itemsPath, Answer::json(200, itemAnswer()));
    server.on("PUT", packagesPath, Answer::json(200, packageAnswer()));
    EXPECT_EQ(Edits::saveItem(client(), "700", "4521", CatalogItemKind::item, std::nullopt, itemInput()).version, "v2");
    const Json body = parsedJson(requestsTo(itemsPath).at(0).body);
    EXPECT_EQ(body.at("organizationId"), "700");
    EXPECT_EQ(body.at("id"), "4521");
    EXPECT_EQ(body.at("kind"), "item");
    EXPECT_TRUE(body.at("version").is_null());
    // Written back as text, a JSON string would carry quotes, so this also shows that the rate
    // goes out as a number and keeps its three decimals.
    EXPECT_EQ(writeJson(body.at("item").at("rate")), "12.345");
    EXPECT_TRUE(body.at("item").at("purchaseRate").is_null());

    Edits::savePackage(client(), "700", "31", std::string("v9"), packageInput());
    const Json sent = parsedJson(requestsTo(packagesPath).at(0).body);
    EXPECT_EQ(sent.at("version"), "v9");
    EXPECT_EQ(sent.at("package"), packageInput().json());
    EXPECT_FALSE(sent.contains("kind"));
}

// A 409 means someone else changed the record, told in the server's words if it gives any. A 503,
// a 200 with the wrong kind and a broken connection leave it open whether the save took effect, so
// they are reported as uncertain.
TEST_F(PlanwrightCatalogEdits, FailedSavesAreUncertainOrChanged)
{
    Answer dropped = Answer::json(200, itemAnswer());
    // Cuts the connection partway through an answer that would otherwise be a success.
    dropped.dropAfter = 10;
    server.on("PUT", itemsPath,
              {Answer::json(409, "{}"), Answer::json(409, R"({"error":"Dana saved it first."})"),
               Answer::json(503, R"({"error":"Zoho is slow."})"), Answer::json(200, itemAnswer("4521", "composite")),
               dropped});
    const auto save = [&] {
        Edits::saveItem(client(), "700", "4521", CatalogItemKind::item, std::string("v1"), itemInput());
    };
    EXPECT_EQ(recordEditFailure(save), RecordEditError::changedElsewhere("This item changed in Zoho since you opened it. "
                                                                   "Reopen it to see the changes, then make yours "
                                                                   "again."));
    EXPECT_EQ(recordEditFailure(save), RecordEditError::changedElsewhere("Dana saved it first."));
    EXPECT_EQ(recordEditFailure(save), RecordEditError::uncertain("Zoho is slow."));
    EXPECT_EQ(recordEditFailure(save),
              RecordEditError::uncertain("The Planwright's answer couldn't be read. " + uncertainFor("item")));
    const RecordEditError lost = recordEditFailure(save);
    // Only the case and the ending are fixed here; the text before them depends on how the
    // connection failed.
    EXPECT_EQ(lost.errorCase(), RecordEditError::Case::uncertain);
    EXPECT_TRUE(lost.message().ends_with(uncertainFor("item"))) << lost.message();
    // Five saves make five requests: nothing is sent again, not even after the dropped answer,
    // since the first PUT may already have been carried out.
    EXPECT_EQ(requestsTo(itemsPath).size(), 5U);

    server.on("PUT", packagesPath, Answer::json(200, R"({"saved":true})"));
    EXPECT_EQ(recordEditFailure([&] { Edits::savePackage(client(), "700", "31", std::nullopt, packageInput()); }),
              RecordEditError::uncertain("The Planwright's answer couldn't be read. " + uncertainFor("package")));
}

// Once a request has gone out, cancelling it cannot tell whether the server acted on it, so the
// result is uncertain rather than a quiet stop.
TEST_F(PlanwrightCatalogEdits, ACancelledSaveIsUncertain)
{
    auto gate = std::make_shared<Gate>();
    Answer held = Answer::json(200, packageAnswer());
    held.holdUntil = gate;
    server.on("PUT", packagesPath, held);
    std::stop_source stop;
    std::optional<RecordEditError> failure;
    std::thread saving([&] {
        failure = recordEditFailure(
            [&] { Edits::savePackage(client(), "700", "31", std::nullopt, packageInput(), stop.get_token()); });
    });
    // Waits until the request is at the server; a stop before that would test a save that was
    // never sent.
    ASSERT_TRUE(gate->waitUntilReached());
    stop.request_stop();
    // Joining before the gate opens shows that the save returns without its answer, and makes
    // failure readable from this thread.
    saving.join();
    gate->open();
    EXPECT_EQ(failure, RecordEditError::uncertain(uncertainFor("package")));
}

// Two 404 answers mean different things: one with an empty text body says the server has no such
// endpoint, and one with a JSON body says the item cannot be read. The third answer keeps its
// code, insufficient_scope, for the caller.
TEST_F(PlanwrightCatalogEdits, RefusalsOfALoadNameTheRecord)
{
    server.on("GET", itemsPath, {Answer::text(404, ""), Answer::json(404, "{}"), scopeRefusal()});
    const auto load = [&] { Edits::itemForEditing(client(), "700", "4521", CatalogItemKind::item); };
    // Throwing the expected error through the same helper compares the two outcomes as a whole,
    // not just their messages.
    EXPECT_EQ(planwrightOutcome(load),
              planwrightOutcome([] {
                  throw PlanwrightError::notOffered(
                      "The Planwright can't edit items for Tarnel yet. Ask your administrator to update the planwright.");
              }));
    try {
        load();
        ADD_FAILURE();
    } catch (const PlanwrightError& error) {
        EXPECT_EQ(error.message(), "The Planwright can't read this item with your Zoho connection.");
        EXPECT_EQ(error.status(), 404);
    }
    try {
        load();
        ADD_FAILURE();
    } catch (const PlanwrightError& error) {
        EXPECT_EQ(error.code(), "insufficient_scope");
    }
    server.on("GET", packagesPath, Answer::text(404, ""));
    EXPECT_EQ(failureText([&] { Edits::packageForEditing(client(), "700", "31"); }),
              "The Planwright can't edit packages for Tarnel yet. Ask your administrator to update the planwright.");
}

}  // namespace
}  // namespace tarnel::testing

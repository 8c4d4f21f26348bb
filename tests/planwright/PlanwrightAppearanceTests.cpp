/*
 * Checks how the account's appearance record is read, saved and removed over HTTP, with answers
 * queued per method and taken one per call, so the order of calls in a test must follow the order
 * of its answers. Saves and removals carry the revision they are based on, and a 409 with the code
 * appearance_conflict comes back as a result rather than an exception. Answers that cannot be read
 * end in one fixed message.
 */
#include "support/PlanwrightClientFixture.h"

#include "core/planwright/PlanwrightAppearanceEndpoints.h"

#include <nlohmann/json.hpp>

namespace tarnel::testing {
namespace {

using Kind = AppearanceWriteResult::Kind;

constexpr const char* appearancePath = "/api/tarnel/appearance";
// Shared by the read, save and conflict answers. The outer appearance member wraps the document
// itself, and the revision, time and writer stand beside it.
constexpr const char* record =
    R"({"appearance":{"appearance":{"textSize":1.25},"mode":"dark","v":1},"revision":4,"updatedAt":1767323045500,"updatedBy":"Ada"})";

// Builds the document to compare with; darkDocument(1.25) matches the one inside record.
AppearanceDocument darkDocument(double textSize)
{
    AppearanceSettings settings;
    settings.textSize = textSize;
    return AppearanceDocument(settings, "dark");
}

class PlanwrightAppearance : public ClientTest {};

// A null account means there is no record, but a missing account member is an error, as is a
// record with an empty appearance and revision 0.
TEST_F(PlanwrightAppearance, ReadsTheAccountsRecordOrNone)
{
    server.on("GET", appearancePath,
              {Answer::json(200, std::string(R"({"account":)") + record + "}"), Answer::json(200, R"({"account":null})"),
               Answer::json(200, "{}"), Answer::json(200, R"({"account":{"appearance":{},"revision":0}})")});
    const auto read = PlanwrightAppearanceEndpoints::appearance(client());
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->document.same(darkDocument(1.25)));
    EXPECT_EQ(read->revision, 4);
    // The server sends milliseconds: 1767323045500 / 1000 = 1767323045.5, so the half second must
    // survive.
    EXPECT_EQ(read->updatedAt->unixSeconds(), 1767323045.5);
    EXPECT_EQ(read->updatedBy, "other");
    EXPECT_FALSE(PlanwrightAppearanceEndpoints::appearance(client()));
    const std::string unreadable = "The Planwright returned appearance settings Tarnel could not read. Try again.";
    EXPECT_EQ(failureText([&] { PlanwrightAppearanceEndpoints::appearance(client()); }), unreadable);
    EXPECT_EQ(failureText([&] { PlanwrightAppearanceEndpoints::appearance(client()); }), unreadable);
}

// The body is compared as text, not as parsed JSON, so the canonical form must be put in
// unchanged; parsing and writing it again could alter key order or number format.
TEST_F(PlanwrightAppearance, SavesTheCanonicalTextAsItIs)
{
    server.on("PUT", appearancePath,
              {Answer::json(200, std::string(R"({"account":)") + record + "}"),
               Answer::json(200, std::string(R"({"account":)") + record + "}"), Answer::json(200, R"({"account":null})")});
    const AppearanceDocument document = darkDocument(1.5);
    const std::string canonical = document.canonical();
    const auto saved = PlanwrightAppearanceEndpoints::saveAppearance(client(), document, 7);
    EXPECT_EQ(saved.kind, Kind::saved);
    EXPECT_EQ(saved.record->revision, 4);
    // A negative base revision is raised to 0 before sending, so -3 goes out as 0 in the second
    // body.
    PlanwrightAppearanceEndpoints::saveAppearance(client(), document, -3);

    const auto requests = requestsTo(appearancePath);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].body, R"({"appearance":)" + canonical + R"(,"baseRevision":7})");
    EXPECT_EQ(requests[1].body, R"({"appearance":)" + canonical + R"(,"baseRevision":0})");
    EXPECT_EQ(requests[0].headers.value("Content-Type"), "application/json");
    // No record after a save is no success.
    EXPECT_EQ(failureText([&] { PlanwrightAppearanceEndpoints::saveAppearance(client(), document, 7); }),
              "The Planwright returned appearance settings Tarnel could not read. Try again.");
}

// Only the code appearance_conflict makes a 409 a conflict; with any other code the server's own
// error text is thrown. A conflict may come without a record, but one whose record cannot be read
// is a failure, not a conflict with nothing in it.
TEST_F(PlanwrightAppearance, AStaleRevisionIsAConflictWithTheAccountsRecord)
{
    server.on("PUT", appearancePath,
              {Answer::json(409, std::string(R"({"code":"appearance_conflict","account":)") + record + "}"),
               Answer::json(409, R"({"code":"appearance_conflict","account":null})"),
               Answer::json(409, R"({"code":"appearance_conflict"})"),
               Answer::json(409, R"({"code":"appearance_conflict","account":{"revision":2}})"),
               Answer::json(409, R"({"code":"other","error":"Changed."})")});
    const AppearanceDocument document;
    const auto conflict = PlanwrightAppearanceEndpoints::saveAppearance(client(), document, 3);
    EXPECT_EQ(conflict.kind, Kind::conflict);
    EXPECT_EQ(conflict.record->revision, 4);
    EXPECT_EQ(PlanwrightAppearanceEndpoints::saveAppearance(client(), document, 3),
              (AppearanceWriteResult{Kind::conflict, std::nullopt}));
    // An account without a copy may leave the member out.
    EXPECT_EQ(PlanwrightAppearanceEndpoints::saveAppearance(client(), document, 3),
              (AppearanceWriteResult{Kind::conflict, std::nullopt}));
    EXPECT_EQ(failureText([&] { PlanwrightAppearanceEndpoints::saveAppearance(client(), document, 3); }),
              "The Planwright returned appearance settings Tarnel could not read. Try again.");
    EXPECT_EQ(failureText([&] { PlanwrightAppearanceEndpoints::saveAppearance(client(), document, 3); }), "Changed.");
}

// A 200 is enough for success here: the answer's body has no account member and is not held
// against it, unlike after a save. The revision -1 is raised to 0 as it is for a save.
TEST_F(PlanwrightAppearance, RemovalSendsOnlyTheRevision)
{
    server.on("DELETE", appearancePath,
              {Answer::json(200, R"({"anything":[1]})"),
               Answer::json(409, R"({"code":"appearance_conflict","account":null})")});
    EXPECT_EQ(PlanwrightAppearanceEndpoints::removeAppearance(client(), -1).kind, Kind::removed);
    EXPECT_EQ(requestsTo(appearancePath).at(0).body, R"({"baseRevision":0})");
    EXPECT_EQ(PlanwrightAppearanceEndpoints::removeAppearance(client(), 5).kind, Kind::conflict);
}

}  // namespace
}  // namespace tarnel::testing

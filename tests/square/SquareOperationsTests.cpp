/*
 * Covers the pieces around a Square write: the body that goes out, the echo or refusal that comes
 * back, and the sorting of a failure into not sent, refused or uncertain. Errors travel as
 * exception_ptr, so failure() packs them and describe() unpacks them into a line that tables can
 * compare. The sorting matters because an uncertain write may have taken effect, while a refused
 * one did nothing.
 */
#include "support/PlanwrightClientFixture.h"

#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/planwright/PlanwrightError.h"
#include "core/planwright/SquareWriteRefusal.h"
#include "core/planwright/TransportError.h"
#include "core/square/SquareOperations.h"
#include "core/square/SquareWriteFailure.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <regex>

namespace tarnel::testing {
namespace {

// A template, so the pointer holds the error's own type; taking a std::exception by value would
// slice it and the catch clauses in describe() would miss it.
template <class Failure>
std::exception_ptr failure(Failure error)
{
    return std::make_exception_ptr(std::move(error));
}

// What an error is, as one line: its type and sentence.
std::string describe(const std::exception_ptr& error)
{
    // An exception_ptr can only be inspected by rethrowing it. The std::exception clause stands
    // last because it would otherwise catch the more specific types too.
    try {
        std::rethrow_exception(error);
    } catch (const SquareNotSent& notSent) {
        return "notSent(" + std::string(notSent.what()) + ")";
    } catch (const PlanwrightError& planwright) {
        return (isSquareUncertain(error) ? "uncertain(" : "planwright(") + planwright.errorDescription() + ")";
    } catch (const std::exception& other) {
        return "other(" + std::string(other.what()) + ")";
    }
}

TEST(SquareOperations, BodyCarriesTheKeyAndOnlyAPresentExpectedRow)
{
    EXPECT_EQ(SquareOperations::body(std::nullopt).dump(), "{}");
    // An expected row with no members set is treated like none at all, so no empty object is sent.
    EXPECT_EQ(SquareOperations::body(SquareOperationFields{"K", SquareExpected{}}).dump(), R"({"operationKey":"K"})");
    EXPECT_EQ(SquareOperations::body(SquareOperationFields{"K", std::nullopt}).dump(), R"({"operationKey":"K"})");
    // A resolved of false still counts as present: the optional is tested, not its value.
    EXPECT_EQ(SquareOperations::body(SquareOperationFields{"K", SquareExpected{std::nullopt, std::nullopt, false}}).dump(),
              R"({"expected":{"resolved":false},"operationKey":"K"})");
    EXPECT_EQ(SquareOperations::body(SquareOperationFields{"K", SquareExpected{"v1", "unclaimed", std::nullopt}}).dump(),
              R"({"expected":{"state":"unclaimed","version":"v1"},"operationKey":"K"})");
}

TEST(SquareOperations, EchoAndRefusalRead)
{
    // The text "true" is not a boolean, so replayed reads false, and the missing state becomes an
    // empty string.
    const auto echo = SquareOperations::echo(parsedJson(R"({"operation":{"key":"K","replayed":"true"}})"));
    EXPECT_EQ(echo, (SquareOperationEcho{"K", "", false}));
    EXPECT_EQ(SquareOperations::echo(parsedJson(R"({"operation":[]})")), std::nullopt);
    // Spaces around the key are trimmed, so " k " can match the key that was sent.
    EXPECT_EQ(SquareOperations::echo(parsedJson(R"({"operation":{"key":" k ","state":"pending","replayed":true}})")),
              (SquareOperationEcho{"k", "pending", true}));

    // A blank error counts as none, so the built-in sentence is used. A current that is present
    // but null means the row is gone, which differs from an absent current: that gives nullopt.
    const SquareWriteRefusal mismatch(409, parsedJson(R"({"error":"   ","code":"expected_mismatch","current":null})"));
    EXPECT_EQ(mismatch.message(), "This changed since Tarnel last read it, so nothing was done.");
    ASSERT_TRUE(mismatch.current());
    EXPECT_TRUE(mismatch.current()->gone());
    // Here current is text, neither a row nor null, so it is ignored.
    const SquareWriteRefusal bare(422, parsedJson(R"({"current":"x"})"));
    EXPECT_EQ(bare.message(), "The Planwright refused this, so nothing was done.");
    EXPECT_EQ(bare.current(), std::nullopt);
    const SquareWriteRefusal row(409, parsedJson(R"({"error":"Moved","current":{"state":"claimed"}})"));
    ASSERT_TRUE(row.current());
    EXPECT_EQ(row.current()->row->dump(), R"({"state":"claimed"})");
    EXPECT_EQ(SquareWriteRefusal(400, parsedJson("{}")).current(), std::nullopt);
}

TEST(SquareOperations, KeysAndCodes)
{
    const std::string made = SquareOperations::newKey();
    EXPECT_TRUE(SquareOperations::isKey(made));
    EXPECT_EQ(made, text::lowercased(made));
    EXPECT_NE(made, SquareOperations::newKey());
    // Upper case is accepted on reading, though new keys are lower case. Braces, a missing digit
    // or a trailing space are not.
    EXPECT_TRUE(SquareOperations::isKey("0A1B2C3D-0000-4000-8000-00000000ABCD"));
    EXPECT_FALSE(SquareOperations::isKey("{0a1b2c3d-0000-4000-8000-00000000abcd}"));
    EXPECT_FALSE(SquareOperations::isKey("0a1b2c3d-0000-4000-8000-00000000abc"));
    EXPECT_FALSE(SquareOperations::isKey("0a1b2c3d-0000-4000-8000-00000000abcd "));
    // Keys are compared without regard to case, so an answer in the other case still matches.
    EXPECT_TRUE(SquareOperations::same("0A1B2C3D-0000-4000-8000-00000000ABCD", "0a1b2c3d-0000-4000-8000-00000000abcd"));

    EXPECT_EQ(SquareOperations::code(failure(SquareWriteRefusal(409, parsedJson(R"({"code":"sale_busy"})")))), "sale_busy");
    // code() looks through the streamed wrapper, but isDraining() below does not: the same code
    // and status count as draining only when the decline came unwrapped.
    EXPECT_EQ(SquareOperations::code(failure(PlanwrightError::streamed(PlanwrightError::declined("x", "c", 409)))), "c");
    EXPECT_EQ(SquareOperations::code(failure(TarnelError("x"))), "");
    EXPECT_TRUE(SquareOperations::isDraining(failure(PlanwrightError::declined("x", "operations_draining", 503))));
    EXPECT_FALSE(SquareOperations::isDraining(
        failure(PlanwrightError::streamed(PlanwrightError::declined("x", "operations_draining", 503)))));
    EXPECT_TRUE(SquareOperations::isUndoStarting(failure(PlanwrightError::declined("x", "undo_starting", 503))));
}

TEST(SquareWritten, SortsTheFailuresOfAWrite)
{
    const std::string uncertain = "uncertain(" + std::string(squareUncertain) + ")";
    struct Row {
        const char* name;
        std::exception_ptr error;
        bool sent;
        std::string expected;
    };
    // With sent false, the error becomes SquareNotSent. Once sent, a 503 passes through only with
    // the draining or undo code; with "busy" it turns uncertain. Plain answers follow their
    // status: 409 and 499 pass through as refusals, 500 is uncertain. No usable answer, as with
    // unavailable or cancelled, is uncertain too.
    const Row rows[] = {
        {"not sent", failure(PlanwrightError::refused(PlanwrightError::replaced, 0)), false,
         "notSent(" + std::string(PlanwrightError::replaced) + ")"},
        {"draining", failure(PlanwrightError::declined("Paused", "operations_draining", 503)), true,
         "planwright(Paused)"},
        {"undo starting", failure(PlanwrightError::declined("Later", "undo_starting", 503)), true, "planwright(Later)"},
        {"other declined 503", failure(PlanwrightError::declined("Busy", "busy", 503)), true, uncertain},
        {"declined 499", failure(PlanwrightError::declined("No", "x", 499)), true, "planwright(No)"},
        {"refused 500", failure(PlanwrightError::refused("Broke", 500)), true, uncertain},
        {"refused 409", failure(PlanwrightError::refused("Conflict", 409)), true, "planwright(Conflict)"},
        {"unavailable", failure(PlanwrightError::unavailable("Gone")), true, uncertain},
        {"cancelled", failure(TransportError(TransportError::Code::cancelled)), true, uncertain},
        {"refusal", failure(SquareWriteRefusal(409, parsedJson(R"({"error":"Moved"})"))), true, "other(Moved)"},
        {"signed out", failure(PlanwrightError::signedOut("Out")), true, "planwright(Out)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(describe(squareWritten(row.error, row.sent)), row.expected);
    }
    const auto notSent = squareWritten(failure(TarnelError("x")), false);
    const auto again = squareWritten(notSent, false);
    // Pointer equality means the same exception object, so a failure already marked as not sent is
    // returned untouched and not wrapped twice.
    EXPECT_EQ(again, notSent);
    try {
        std::rethrow_exception(again);
    } catch (const SquareNotSent& wrapped) {
        // The original error stays reachable inside the wrapper.
        EXPECT_EQ(describe(wrapped.wrapped()), "other(x)");
    }
}

TEST(SquareWritten, UncertaintyIsReadFromTheSentenceOnly)
{
    // The sentence sits at the end of a longer message here, so an exact comparison with
    // squareUncertain would miss it.
    const auto unreadable = failure(PlanwrightError::unavailable(
        "The Planwright's answer couldn't be read. " + std::string(squareUncertain)));
    EXPECT_TRUE(isSquareUncertain(unreadable));
    EXPECT_TRUE(isSquareUncertain(failure(PlanwrightError::unavailable(squareUncertain))));
    // The sentence alone isn't enough: the same words in a streamed or refused error don't count
    // as uncertain.
    EXPECT_FALSE(isSquareUncertain(failure(PlanwrightError::streamed(PlanwrightError::unavailable(squareUncertain)))));
    EXPECT_FALSE(isSquareUncertain(failure(PlanwrightError::refused(squareUncertain, 500))));
}

TEST(SquareOperations, NewKeyIsALowerCaseVersionFourUuidEachTimeAnew)
{
    // The third group must start with 4, the version, and the fourth with 8, 9, a or b, the
    // variant. The length of 36 is 32 hex digits and four hyphens.
    const std::regex form("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    const std::string first = SquareOperations::newKey();
    const std::string second = SquareOperations::newKey();
    EXPECT_EQ(first.size(), 36U);
    EXPECT_TRUE(std::regex_match(first, form)) << first;
    EXPECT_TRUE(std::regex_match(second, form)) << second;
    EXPECT_NE(first, second);
}

}  // namespace
}  // namespace tarnel::testing

/*
 * Checks identifiers before any request, sends one GET or PUT through PlanwrightClient, and checks
 * the answer before handing it back. Failures take two paths: a failed load, or a save that never
 * left, is only reworded for the record kind, while a sent save whose outcome can't be known
 * becomes RecordEditError::uncertain, so the user looks before saving again. The shared PUT helper
 * takes its wording and refusal mapping from the caller, so different editors can use one
 * classification.
 */
#include "core/planwright/PlanwrightRecordEndpoints.h"

#include "core/common/JSONValue.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/planwright/PlanwrightClient.h"
#include "core/planwright/TransportError.h"
#include "core/records/RecordEditError.h"

#include <nlohmann/json.hpp>

namespace tarnel::PlanwrightRecordEndpoints {

namespace {

// Compared with error messages to learn that the server gave no words of its own. It must stay
// identical to the fallback text in PlanwrightRefusal.cpp, or the sentences made for each kind
// stop appearing.
constexpr std::string_view genericRefusal = "The Planwright refused the request.";

bool isBooksID(std::string_view id) { return !id.empty() && id.size() <= 30 && text::isASCIIDigits(id); }

std::string uncertainText(PlanwrightRecordKind kind)
{
    return "Tarnel couldn't tell whether the changes were saved. Reopen the " + RecordKind::noun(kind) +
           " to see what Zoho has before saving again.";
}

}  // namespace

// Works on the exception being handled, through a bare throw, which ends the program when none is
// active. An exception that is neither a TransportError nor a PlanwrightError leaves unchanged,
// without passing through `refused`.
[[noreturn]] void rethrowSentSaveError(const SentSaveWording& wording,
                                       const std::function<std::exception_ptr(std::exception_ptr)>& refused)
{
    // Puts the server's words before the unknown-outcome sentence: " Zoho timed out. " becomes
    // "Zoho timed out." followed by a space and wording.unknown. Blank words leave wording.unknown
    // alone.
    const auto uncertain = [&wording](const std::string& said) {
        const std::string message = text::trimmed(said);
        return RecordEditError::uncertain(message.empty() ? wording.unknown : message + " " + wording.unknown);
    };
    try {
        throw;
    } catch (const TransportError& error) {
        // Cancelling tells nothing about what the server did with a request already sent, so this
        // is uncertain and not a refusal.
        if (error.isCancellation()) throw RecordEditError::uncertain(wording.unknown);
        std::rethrow_exception(refused(std::current_exception()));
    } catch (const PlanwrightError& error) {
        if (error.errorCase() == PlanwrightError::Case::unavailable) throw uncertain(error.message());
        if (error.errorCase() == PlanwrightError::Case::declined) {
            // The generic text means that the conflict came without a sentence, so the caller's
            // wording takes its place; otherwise the server's own words are shown.
            if (error.status() == 409)
                throw RecordEditError::changedElsewhere(error.message() == genericRefusal ? wording.changedElsewhere
                                                                                          : error.message());
            // PlanwrightClient::refusal gives a 503 or 504 that has a message as declined, so
            // declined alone doesn't prove that nothing was saved.
            if (error.status() >= 500) {
                const std::string said = text::trimmed(error.message());
                throw wording.serverSentenceAlone && !said.empty() ? RecordEditError::uncertain(said) : uncertain(said);
            }
        }
        // A declined answer below 500 other than 409, such as 422, ends here along with the
        // remaining error cases. The server has answered, so `refused` words it as an ordinary
        // failure.
        std::rethrow_exception(refused(std::current_exception()));
    }
}

RecordEditError unreadableSaveAnswer(PlanwrightRecordKind kind)
{
    return RecordEditError::uncertain("The Planwright's answer couldn't be read. " + uncertainText(kind));
}

void recordIDs(PlanwrightRecordKind kind, std::string_view organizationID, std::string_view id)
{
    if (!isBooksID(organizationID) || !isBooksID(id))
        throw TarnelError("Invalid Books " + RecordKind::noun(kind) + " or organization ID.");
}

void needsNumber(PlanwrightRecordKind kind, const std::optional<std::string>& number)
{
    if (!RecordKind::checksNumber(kind)) return;
    if (!number || text::trimmed(*number).empty())
        throw TarnelError("Tarnel doesn't have this " + RecordKind::noun(kind) +
                          "'s number, so it can't make sure Books has the same one. Refresh it and try again.");
}

std::optional<bool> checked(const RecordView& view, PlanwrightRecordKind kind, std::string_view id,
                            const std::optional<std::string>& number)
{
    if (view.id != id || view.kind != kind) return std::nullopt;
    if (!RecordKind::checksNumber(kind)) return true;
    if (!number) return false;
    const std::string given = text::trimmed(*number);
    // Case and spaces around the given number don't matter: " qt-12 " matches "QT-12". A blank
    // given number never matches, even when the view's number is empty too.
    return !given.empty() && text::lowercased(given) == text::lowercased(view.number);
}

std::string notInBooks(PlanwrightRecordKind kind)
{
    return "This " + RecordKind::noun(kind) + " isn't in your Books organization.";
}

// Rewords an endpoint that isn't offered, a 403 with the stock permission text and a 404 with the
// generic text. Other messages pass unchanged, and the reworded refusals keep their code and
// status for callers that test them.
PlanwrightError recordError(const PlanwrightError& error, PlanwrightRecordKind kind)
{
    switch (error.errorCase()) {
    case PlanwrightError::Case::notOffered:
        return PlanwrightError::notOffered("The Planwright can't edit " + RecordKind::plural(kind) +
                                           " for Tarnel yet. Ask your administrator to update the Planwright.");
    case PlanwrightError::Case::declined:
        // The generic permission text names quotes and sales orders; other kinds get their own.
        if (error.status() == 403 && error.message() == PlanwrightError::noRecords &&
            kind != PlanwrightRecordKind::quote && kind != PlanwrightRecordKind::salesOrder)
            return PlanwrightError::declined("This Brimmoral sign-in can't edit " + RecordKind::plural(kind) +
                                                 ". Sign in to Brimmoral again in Settings → Brimmoral account to "
                                                 "edit them.",
                                             error.code(), 403);
        // For the records scope, a 404 without a JSON object arrives as notOffered. This one had
        // an object but no error sentence in it, so it is told as a record that can't be read.
        if (error.status() == 404 && error.message() == genericRefusal)
            return PlanwrightError::declined("The Planwright can't read this " + RecordKind::noun(kind) +
                                                 " with your Zoho Books connection.",
                                             error.code(), 404);
        return error;
    default:
        return error;
    }
}

// Only a PlanwrightError is caught, so a TransportError or any other failure leaves as it was.
void rethrowRecordError(PlanwrightRecordKind kind)
{
    try {
        throw;
    } catch (const PlanwrightError& error) {
        throw recordError(error, kind);
    }
}

// Returns the failure and doesn't throw it, so it can serve as the `refused` mapping of sendSave.
// Rethrowing inside the try is how the type behind the pointer is found.
std::exception_ptr recordRefusal(PlanwrightRecordKind kind, std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const PlanwrightError& error) {
        return std::make_exception_ptr(recordError(error, kind));
    } catch (...) {
        return failure;
    }
}

Json sendSave(PlanwrightClient& client, PlanwrightRecordKind kind, const Json& body, std::chrono::seconds timeout,
              const SentSaveWording& wording, const std::function<std::exception_ptr(std::exception_ptr)>& refused,
              std::stop_token stop)
{
    // Declared outside the try, so that after a failure the handler can still read whether the
    // request had left.
    PlanwrightClient::Dispatch dispatch;
    PlanwrightClient::SendOptions options;
    options.body = &body;
    options.timeout = timeout;
    options.dispatch = &dispatch;
    try {
        return client.send("PUT", RecordKind::apiPath(kind), PlanwrightScope::records, options, stop);
    } catch (...) {
        // An unsent request can't have changed anything, so its failure is a plain refusal. Once
        // sent, the same failure may hide a finished save and has to be classified.
        if (!dispatch.sent) std::rethrow_exception(refused(std::current_exception()));
        rethrowSentSaveError(wording, refused);
    }
}

Json sendRecordSave(PlanwrightClient& client, PlanwrightRecordKind kind, std::string_view organizationID,
                    std::string_view id, const std::optional<std::string>& version, Json record, std::stop_token stop,
                    bool serverSentenceAlone)
{
    // An unknown version is sent as null and not left out. Both arms are wrapped in Json because
    // the conditional needs one common type.
    const Json body{{"organizationId", std::string(organizationID)},
                    {"id", std::string(id)},
                    {"version", version ? Json(*version) : Json(nullptr)},
                    {"record", std::move(record)}};
    return sendSave(
        client, kind, body, std::chrono::seconds(60),
        {uncertainText(kind),
         "This " + RecordKind::noun(kind) +
             " changed in Zoho since you opened it. Reopen it to see the changes, then make yours again.",
         serverSentenceAlone},
        [kind](std::exception_ptr failure) { return recordRefusal(kind, std::move(failure)); }, stop);
}

RecordView recordForEditing(PlanwrightClient& client, PlanwrightRecordKind kind, std::string_view organizationID,
                            std::string_view id, const std::optional<std::string>& number, std::stop_token stop)
{
    recordIDs(kind, organizationID, id);
    needsNumber(kind, number);
    PlanwrightClient::SendOptions options;
    options.query = {{"organizationId", std::string(organizationID)}, {"id", std::string(id)}};
    options.timeout = std::chrono::seconds(30);
    Json answer;
    try {
        answer = client.send("GET", RecordKind::apiPath(kind), PlanwrightScope::records, options, stop);
    } catch (...) {
        rethrowRecordError(kind);
    }
    const Json* record = JSONValue::member(answer, "record");
    const auto view = record ? RecordView::fromJson(*record, kind) : std::nullopt;
    const auto sameRecord = view ? checked(*view, kind, id, number) : std::nullopt;
    // Empty covers a missing record, one that can't be parsed and one with another ID or kind; all
    // are told as unreadable. Only a differing number, which gives false, is told as not in Books.
    if (!sameRecord)
        throw PlanwrightError::unavailable("The Planwright returned a " + RecordKind::noun(kind) +
                                           " Tarnel could not read. Try again.");
    if (!*sameRecord) throw TarnelError(notInBooks(kind));
    return *view;
}

RecordView saveRecord(PlanwrightClient& client, PlanwrightRecordKind kind, std::string_view organizationID,
                      std::string_view id, const std::optional<std::string>& number,
                      const std::optional<std::string>& version, const RecordInput& input, std::stop_token stop)
{
    recordIDs(kind, organizationID, id);
    if (kind == PlanwrightRecordKind::payment) throw TarnelError("A payment is saved with savePayment.");
    needsNumber(kind, number);
    // Stops before anything is sent, and shows only the first problem.
    if (const auto problems = input.problems(kind); !problems.empty()) throw TarnelError(problems.front());
    const Json answer = sendRecordSave(client, kind, organizationID, id, version, input.json(), stop);
    const Json* record = JSONValue::member(answer, "record");
    const auto view = record ? RecordView::fromJson(*record, kind) : std::nullopt;
    // The PUT has already succeeded here, so an unusable answer is uncertain, where
    // recordForEditing calls it unavailable. Comparing with an optional true puts the empty and
    // false results on the same path.
    if (!view || checked(*view, kind, id, number) != std::optional<bool>(true))
        throw unreadableSaveAnswer(kind);
    // The server has answered with the right record, so the exception carries that view along with
    // the changes it lacks.
    if (const auto unapplied = input.unapplied(*view); !unapplied.empty())
        throw RecordSavedUnconfirmed(*view, RecordInput::unappliedMessage(kind, unapplied));
    return *view;
}

std::vector<RecordSalesperson> salespeople(PlanwrightClient& client, std::string_view organizationID,
                                           std::stop_token stop)
{
    if (!isBooksID(organizationID)) throw TarnelError("Invalid Books organization ID.");
    PlanwrightClient::SendOptions options;
    options.query = {{"organizationId", std::string(organizationID)}};
    options.timeout = std::chrono::seconds(30);
    options.keepsSignIn = true;
    Json answer;
    try {
        answer = client.send("GET", "/api/tarnel/salespeople", PlanwrightScope::records, options, stop);
    } catch (const PlanwrightError& error) {
        if (error.errorCase() == PlanwrightError::Case::notOffered)
            throw PlanwrightError::notOffered("The Planwright can't list salespeople for Tarnel yet. Ask your "
                                              "administrator to update the Planwright.");
        throw;
    }
    const Json* list = JSONValue::member(answer, "salespeople");
    auto people = list ? RecordSalesperson::list(*list) : std::nullopt;
    // A missing or unreadable list is an error and not an empty result, so callers can't mistake
    // it for an organization without salespeople.
    if (!people)
        throw PlanwrightError::unavailable("The Planwright returned salespeople Tarnel could not read. Try again.");
    return std::move(*people);
}

}  // namespace tarnel::PlanwrightRecordEndpoints

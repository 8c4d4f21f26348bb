/*
 * Decides which remembered permission refusal blocks a call, where a new refusal is stored, and
 * what error to raise when the sign-in changes during a call. Quotes and sales orders form one
 * group and all other kinds the money group; refusalKey() picks the slot, keep() fills it, and
 * keptRefusal() and catalogRefusal() read the slots back.
 */
#include "core/records/RecordEditGate.h"

#include "core/common/TarnelError.h"
#include "core/records/RecordEditError.h"

namespace tarnel::RecordEditGate {

namespace {

bool isQuoteGroup(PlanwrightRecordKind kind)
{
    return kind == PlanwrightRecordKind::quote || kind == PlanwrightRecordKind::salesOrder;
}

}  // namespace

std::optional<std::string> keptRefusal(PlanwrightRecordKind kind, const RecordEditSignIns& signIns)
{
    // Tested before the kind, because this refusal blocks invoices as well as quotes.
    if (signIns.recordEditSignIn) return signIns.recordEditSignIn;
    if (!isQuoteGroup(kind) && signIns.moneyEditSignIn) return signIns.moneyEditSignIn;
    return std::nullopt;
}

std::optional<std::string> catalogRefusal(const RecordEditSignIns& signIns)
{
    if (signIns.catalogEditSignIn) return signIns.catalogEditSignIn;
    return signIns.recordEditSignIn;
}

Key refusalKey(PlanwrightRecordKind kind, bool receipts)
{
    // Receipts win over the kind. Neither refusal lookup reads that slot, so such a refusal
    // doesn't stop other saves.
    if (receipts) return Key::receiptEdit;
    return isQuoteGroup(kind) ? Key::recordEdit : Key::moneyEdit;
}

void keep(RecordEditSignIns& signIns, Key key, std::string description)
{
    // Replaces an earlier description in the same slot and leaves the others alone.
    switch (key) {
    case Key::recordEdit:
        signIns.recordEditSignIn = std::move(description);
        break;
    case Key::moneyEdit:
        signIns.moneyEditSignIn = std::move(description);
        break;
    case Key::receiptEdit:
        signIns.receiptEditSignIn = std::move(description);
        break;
    case Key::catalogEdit:
        signIns.catalogEditSignIn = std::move(description);
        break;
    }
}

std::exception_ptr changedError(PlanwrightRecordKind kind, bool saving)
{
    return changedError(RecordKind::noun(kind), saving);
}

std::exception_ptr changedError(std::string_view subject, bool saving)
{
    const std::string noun(subject);
    // A save may already have taken effect, so its error is one that RecordEditError::isOne()
    // recognizes; opening changed nothing and can be repeated.
    if (saving)
        return std::make_exception_ptr(RecordEditError::uncertain(
            "The Planwright sign-in or Zoho organization changed while the " + noun + " was being saved. Reopen the " +
            noun + " to see what Zoho has before saving again."));
    return std::make_exception_ptr(TarnelError("The Planwright sign-in or Zoho organization changed while the " + noun +
                                               " was being opened. Open it again."));
}

}  // namespace tarnel::RecordEditGate

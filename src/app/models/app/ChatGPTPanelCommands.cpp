// One ChatGPT command carried out on the panel and the quote through the models' own operations,
// answered with how it went and the panel after it.
#include "app/models/app/ChatGPTPanelCommands.h"
#include "app/models/NextSignal.h"
#include "app/models/StaleGuard.h"
#include "app/models/app/AppModel.h"
#include "app/models/app/QuoteComposer.h"
#include "app/models/customers/CustomerModel.h"
#include "core/chatgpt/ChatGPTControl.h"
#include "core/chatgpt/ChatGPTLink.h"
#include "core/common/Format.h"

#include <QCoroFuture>
#include <QFutureInterface>

#include <chrono>
#include <utility>

namespace tarnel {

namespace {

// Says that nothing changed, so it fits only a command that has not landed anything.
constexpr const char* chatgptLate =
    "Tarnel's time for this ran out (or ChatGPT control was stopped) before it landed, so it was called off and "
    "nothing changed.";
// Begins with a space because it follows the name of whatever covers the panel: a cover named
// "Settings" gives "Settings is open in Tarnel, so nothing changed."
constexpr const char* chatgptCovered =
    " is open in Tarnel, so nothing changed. Ask the person to finish or close it, then try again.";
constexpr const char* chatgptNothingToSearch =
    "Tarnel isn't connected to Zoho yet, so there's nothing to show. Connect it in Settings, or try the demo there.";
// The most a command may take, on the application's clock.
constexpr auto chatgptRunLimit =
    std::chrono::duration_cast<Clock::Instant::duration>(std::chrono::duration<double>(ChatGPTLink::runLimit));
// Answered before a change is tried, when the quote cannot be edited or is still matching another
// customer.
constexpr const char* chatgptQuoteBusy =
    "The quote can't change right now (it's being priced, created in Books or loaded). Ask again in a moment.";

// The label of an item or quote line in notes: its SKU, or its name without one.
std::string chatgptLabel(const std::string& sku, const std::string& name) { return sku.empty() ? name : sku; }

// A command's quantity text as a number (a point is always the separator); none when it does not read.
std::optional<Decimal> chatgptQuantity(const std::optional<std::string>& text)
{
    // Missing and unreadable text both give none, and the caller puts its own value there: 1 for
    // an addition, the line's present quantity for a change.
    if (!text) return std::nullopt;
    return Decimal::parse(*text);
}

// Makes one quote change and waits for its `done`: whether the change landed.
QCoro::Task<bool> chatgptLanding(std::function<void(QuoteModel::Done)> change)
{
    // Turns a callback into something to await. The callback holds a copy of the promise that
    // shares its state, so it may run inside `change` or long after; in the first case the future
    // is already finished when it is awaited. The wait ends only when `done` is called.
    QFutureInterface<bool> promise;
    promise.reportStarted();
    change([promise](bool landed) mutable {
        promise.reportResult(landed);
        promise.reportFinished();
    });
    QFuture<bool> landed = promise.future();
    co_return co_await landed;
}

// The record of the row ChatGPT named in `directory`, else its selection; a refusal when neither is there.
template <class Directory, class Row>
auto rowOrSelected(const Directory& directory, const ChatGPTCommand::Act& act, const Row& row, const char* noneSelected)
    -> std::variant<std::decay_t<decltype(*directory.selected())>, std::string>
{
    // A named row goes before the selection, and a refused row is not replaced by it. The record
    // is returned by value, so it stays readable when the list changes while the command waits.
    if (act.row) {
        const auto resolved = row(*act.row, act.expect);
        if (const auto* refusal = std::get_if<std::string>(&resolved)) return *refusal;
        // The index was checked against the list as ChatGPT sees it; at() checks it again against
        // the directory's own results and throws if it lies beyond them.
        return directory.results().at(std::get<std::size_t>(resolved));
    }
    if (const auto& selected = directory.selected()) return *selected;
    return std::string(noneSelected);
}

}  // namespace

ChatGPTAnswer ChatGPTPanelCommands::reply(bool ok, std::optional<std::string> note, ChatGPTHandles& handles,
                                          const ChatGPTPanel& panel)
{
    // Notes can carry names and notices of any length, so they are cut to the limit here, in the
    // one place the answers with a note pass through.
    if (note) note = ChatGPTControl::clip(*note, ChatGPTControl::noteLength);
    return ChatGPTAnswer{ok, std::move(note), state(handles, panel)};
}

// The checks run in a fixed order: closing, a bare read of the state, the time, a cover over the
// panel, something to search, and then the command itself. The state is answered before the time
// and the cover are looked at, so it can be read while a sheet is open. The shared pointer to the
// handles is the coroutine's own, which keeps the table alive across the waits.
QCoro::Task<ChatGPTAnswer> ChatGPTPanelCommands::run(ChatGPTCommand command, std::shared_ptr<ChatGPTHandles> handles,
                                                     ChatGPTPanel panel, std::function<bool()> stillValid)
{
    const auto guard = StaleGuard<AppModel>::whileAlive(&app_);
    // Gone, or going: the models a command reads may be destroyed already.
    const auto going = [&] { return guard.gone() || closed_; };
    QuoteModel& quote = app_.quote();
    ChatGPTHandles& table = *handles;
    const auto answer = [&](bool ok, std::optional<std::string> note) {
        return reply(ok, std::move(note), table, panel);
    };
    // The answer once the application model is gone: nothing of it is read.
    const auto closing = [] { return ChatGPTAnswer{false, std::string(closingNote), ChatGPTState()}; };
    // A quote change that did not land: its time ran out, or the quote says why.
    const auto notLanded = [&](const std::string& otherwise) {
        // The time is asked first, so a late command is answered as late even when the quote also
        // has a notice.
        if (!stillValid()) return answer(false, chatgptLate);
        return answer(false, quote.notice().value_or(otherwise));
    };
    if (closed_) co_return closing();
    if (std::holds_alternative<ChatGPTCommand::State>(command.value)) co_return answer(true, std::nullopt);
    if (!stillValid()) co_return answer(false, chatgptLate);
    std::optional<std::string> cover = panel.overlay();
    if (!cover) cover = openSheet();
    if (cover) co_return answer(false, *cover + chatgptCovered);
    if (!app_.canSearch()) co_return answer(false, chatgptNothingToSearch);

    // Result number n of the active list, checked against the handle ChatGPT read there.
    const auto row = [&](int n, const std::optional<ChatGPTExpect>& expect) -> std::variant<std::size_t, std::string> {
        const ChatGPTList list = this->list(table);
        // Results are counted from 1, so result 3 is at index 2. With four results, asking for 5
        // is answered "There's no result 5: the list has 4."
        if (list.ids.size() < static_cast<std::size_t>(n)) {
            return "There's no result " + std::to_string(n) + ": the list has " + std::to_string(list.ids.size()) +
                   ". Read the screen again.";
        }
        const auto at = static_cast<std::size_t>(n - 1);
        const ChatGPTRow built = list.row(at);
        // Without an expected handle the row is taken by its number alone.
        if (expect && built.id != expect->id) {
            return "That list changed: result " + std::to_string(n) + " is now " + built.title +
                   ". Read the screen again.";
        }
        return at;
    };
    // Quote line number n, checked the same way.
    const auto quoteLine =
        [&](int n, const std::optional<ChatGPTExpect>& expect) -> std::variant<QuoteDraftLine, std::string> {
        const auto& lines = quote.lines();
        if (lines.size() < static_cast<std::size_t>(n)) {
            return "The quote has no line " + std::to_string(n) + ": it has " + std::to_string(lines.size()) +
                   ". Read the screen again.";
        }
        const QuoteDraftLine& line = lines[static_cast<std::size_t>(n - 1)];
        if (expect && table.handle("line", line.id()) != expect->id) {
            return "The quote changed: line " + std::to_string(n) + " is now " + line.name + ". Read the screen again.";
        }
        // A copy, so the caller can still name the line after the quote has changed or dropped it.
        return line;
    };

    if (const auto* show = std::get_if<ChatGPTCommand::Show>(&command.value)) {
        // A mode or search left out counts as unchanged, and both searches are compared after the
        // same searchText treatment. A command with nothing but a row to open is therefore on the
        // same list.
        const bool sameList =
            (!show->mode || *show->mode == app_.searchMode()) &&
            (!show->search || ChatGPTControl::searchText(*show->search) == ChatGPTControl::searchText(search()));
        // A row on the list already shown must come with the handle read there, since the list may
        // have moved on. A row on a list this command brings up cannot have been read yet, so its
        // number is enough.
        if (sameList && show->open && !show->expect) {
            co_return answer(false, "Result " + std::to_string(*show->open) +
                                        " is on the list already shown, so name it with what you read there: read "
                                        "the screen, then open it.");
        }
        // Up to here nothing on screen has changed. From here on a refusal can follow a change
        // already made, as when a new search is set and the row to open lies past its end.
        panel.show();
        // `quote` has three states: false hides the quote, true shows it further down, and left
        // out it asks for neither.
        if (show->quote == false && quote.isPresented()) app_.composer().hideQuoteComposer();
        if (show->mode) {
            // switchMode leaves the quote alone when the mode stays the same, so naming the
            // current mode hides it here, unless the command also asks for the quote.
            if (*show->mode != app_.searchMode())
                app_.switchMode(*show->mode);
            else if (show->quote != true && quote.isPresented())
                quote.hide();
        }
        if (show->search) {
            // Set after the mode, so that the text goes to the list just switched to.
            app_.active().setQuery(ChatGPTControl::searchText(*show->search));
        }
        if (show->quote == true) {
            // The switch comes before show(), because changing the mode hides the quote.
            if (app_.searchMode() != SearchMode::items) app_.switchMode(SearchMode::items);
            quote.show();
        }
        if (show->step) {
            // The list is built anew before and after the move, and an unchanged selection means
            // the end was reached: with the last of five selected, next moves nothing and is
            // answered as not done.
            const std::optional<std::size_t> before = list(table).selected;
            if (list(table).ids.empty()) co_return answer(false, "The list is empty, so there's nothing to select.");
            const bool next = *show->step == ChatGPTCommand::Show::Step::next;
            app_.active().moveSelection(next ? 1 : -1);
            if (list(table).selected == before) {
                co_return answer(false, next ? "That's already the last result." : "That's already the first result.");
            }
        }
        if (show->open) {
            // Resolved only now, so the number counts in the list as the mode, search and step
            // above have left it.
            const auto resolved = row(*show->open, show->expect);
            if (const auto* refusal = std::get_if<std::string>(&resolved)) co_return answer(false, *refusal);
            const std::size_t at = std::get<std::size_t>(resolved);
            // The opened result would otherwise stay behind the quote.
            if (quote.isPresented()) quote.hide();
            app_.active().selectAt(at);
        }
        co_return answer(true, std::nullopt);
    }

    // The other two kinds of command have returned by now; std::get throws if this is not an Act.
    const auto& act = std::get<ChatGPTCommand::Act>(command.value);
    switch (act.action) {
    case ChatGPTAction::add: {
        if (app_.searchMode() != SearchMode::items) {
            co_return answer(false,
                             "Items are added from Items: show items first (tarnel_show with mode items), then add.");
        }
        const auto picked =
            rowOrSelected(app_.itemDirectory(), act, row, "No item is selected in Items. Open one, or name its row.");
        if (const auto* refusal = std::get_if<std::string>(&picked)) co_return answer(false, *refusal);
        const InventoryItem& item = std::get<InventoryItem>(picked);
        if (!quote.canEditDraft()) co_return answer(false, chatgptQuoteBusy);
        const Decimal quantity = chatgptQuantity(act.quantity).value_or(Decimal(1));
        const std::string label = chatgptLabel(item.sku, item.name);
        // A QCoro task starts at once, so the change is under way before the co_await.
        // `stillValid` goes with it, so the quote can ask whether the command still stands before
        // it lands.
        auto adding = chatgptLanding([&](QuoteModel::Done done) {
            quote.addLines({QuoteModel::ItemQuantity{item, quantity}}, false, stillValid, std::move(done));
        });
        const bool took = co_await adding;
        // The application model may have gone during the wait, and both notLanded and the toast
        // read it, so this test comes first.
        if (going()) co_return closing();
        if (!took) co_return notLanded("The quote didn't take " + label + ", so nothing changed.");
        const std::string amount = Format::quantity(quantity);
        app_.showToast("ChatGPT added " + amount + " \u00D7 " + label + " \u00B7 " +
                           Format::quantity(quote.itemCount()) + " in quote",
                       ToastKind::confirmation);
        std::string note = "Added " + amount + " \u00D7 " + label + " (" + item.name + ") to the quote.";
        if (!item.rate) note += " It has no selling rate: the person enters one before creating the quote.";
        co_return answer(true, note);
    }
    case ChatGPTAction::quantity: {
        const auto resolved = quoteLine(act.line.value_or(0), act.expectLine);
        if (const auto* refusal = std::get_if<std::string>(&resolved)) co_return answer(false, *refusal);
        const QuoteDraftLine line = std::get<QuoteDraftLine>(resolved);
        if (!quote.canEditDraft()) co_return answer(false, chatgptQuoteBusy);
        // With no readable quantity the line keeps its own, which the test below answers as
        // already so.
        const Decimal quantity = chatgptQuantity(act.quantity).value_or(line.quantity);
        const std::string label = chatgptLabel(line.sku, line.name);
        // What was asked for already holds, so this counts as done, without a change to the quote.
        if (quantity == line.quantity)
            co_return answer(true, label + " is already " + Format::quantity(quantity) + ".");
        auto setting = chatgptLanding(
            [&](QuoteModel::Done done) { quote.setQuantity(quantity, line.id(), stillValid, std::move(done)); });
        const bool took = co_await setting;
        if (going()) co_return closing();
        if (!took) co_return notLanded("The quote didn't take that quantity, so nothing changed.");
        co_return answer(true, label + " is now " + Format::quantity(quantity) + ".");
    }
    case ChatGPTAction::remove: {
        const auto resolved = quoteLine(act.line.value_or(0), act.expectLine);
        if (const auto* refusal = std::get_if<std::string>(&resolved)) co_return answer(false, *refusal);
        const QuoteDraftLine line = std::get<QuoteDraftLine>(resolved);
        if (!quote.canEditDraft()) co_return answer(false, chatgptQuoteBusy);
        quote.removeLine(line.id());
        const auto& lines = quote.lines();
        // removeLine is given no callback, so success is read from the quote: the line is sought
        // by its id, as the lines after it have moved up.
        if (std::any_of(lines.begin(), lines.end(),
                        [&](const QuoteDraftLine& kept) { return kept.id() == line.id(); })) {
            co_return answer(false, "The quote didn't take that change, so nothing changed.");
        }
        co_return answer(true, "Took " + chatgptLabel(line.sku, line.name) + " off the quote.");
    }
    case ChatGPTAction::customer: {
        // The directories themselves are compared, so what counts is that the list on screen is
        // the one the row numbers refer to.
        if (&app_.active() != &app_.customers()) {
            co_return answer(false, "The quote's customer is chosen from Customers: show customers first (tarnel_show "
                                    "with mode customers), then choose one.");
        }
        const auto picked = rowOrSelected(app_.customers(), act, row,
                                          "No customer is selected in Customers. Open one, or name its row.");
        if (const auto* refusal = std::get_if<std::string>(&picked)) co_return answer(false, *refusal);
        const Customer& customer = std::get<Customer>(picked);
        if (!customer.isActive()) {
            co_return answer(false, customer.name + " is inactive in Zoho, so Tarnel doesn't use them for a quote.");
        }
        // A match still running for another customer counts as busy too, since the wait below
        // would see it end and take it for its own.
        if (quote.isPricing() || quote.isCreating() || quote.isLoadingQuote() || quote.isResolvingCustomer()) {
            co_return answer(false, chatgptQuoteBusy);
        }
        // The same source id is not enough: the quote must also hold a customer and not be one for
        // a new customer.
        if (!quote.isNewCustomer() && quote.draft().customer() && quote.sourceCustomerID() == customer.id) {
            co_return answer(true, customer.name + " is already the quote's customer.");
        }
        quote.selectCustomer(customer, stillValid);
        // The quote announces the end of its match. The command's time limit wakes the wait once, for
        // the check of its time; after that only the quote does.
        Clock& clock = app_.clock();
        std::optional<Clock::Instant> limit = clock.monotonic() + chatgptRunLimit;
        while (quote.isResolvingCustomer() && stillValid()) {
            // A limit already passed would end each new wait at once and make the loop spin, so it
            // is dropped after its one use. If the command is no longer valid by then, the loop's
            // condition ends it.
            if (limit && clock.monotonic() >= *limit) limit.reset();
            NextSignal change(&quote, &QuoteModel::quoteChanged, clock, limit);
            co_await change;
            if (going()) co_return closing();
        }
        // The loop ends either with the match or with the time; a match still running means it was
        // the time.
        if (quote.isResolvingCustomer()) co_return answer(false, chatgptLate);
        // The end of a match says nothing of how it went, so the quote's own customer decides, and
        // its notice explains a refusal.
        if (quote.sourceCustomerID() == customer.id)
            co_return answer(true, customer.name + " is the quote's customer.");
        co_return answer(false, quote.notice().value_or("Tarnel couldn't use " + customer.name + " for the quote."));
    }
    }
    // Reached only by an action that none of the cases above handles.
    co_return answer(false, std::nullopt);
}

}  // namespace tarnel

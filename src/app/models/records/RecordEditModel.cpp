/*
 * Opens one record for editing, reads it through the service or from the demo data, and applies
 * edits to its form. Opening and reopening drop what the last read gave and call load(), which
 * either shows a demo record at once, sets a blocker, or starts a coroutine that ends in show().
 * show() keeps the read record as the baseline and fills the form. The line operations then change
 * a copy of the form and hand it to setForm(), where an amount confirmation based on the earlier
 * form is dropped.
 */
#include "app/models/records/RecordEditModel.h"

#include "app/models/Blocking.h"
#include "app/models/Failures.h"
#include "app/models/ModelTask.h"
#include "app/models/StaleGuard.h"
#include "app/models/records/RecordLineList.h"
#include "core/common/Error.h"
#include "core/documents/DocumentRecord.h"
#include "core/planwright/PlanwrightError.h"

#include <algorithm>

namespace tarnel {

// The deal and address models are children of this object and are deleted with it. `shared` is
// held by reference, so it must outlive the editor.
RecordEditModel::RecordEditModel(std::optional<Service> service, std::optional<AddressSuggesterService> addressService,
                                 std::optional<QuoteDealModel::Service> dealService, QuoteDealModel::OpenURL openURL,
                                 std::shared_ptr<PendingSalespeople> pendingSalespeople, const SharedReads& shared,
                                 QObject* parent)
    : QObject(parent), deal_(new QuoteDealModel(std::move(dealService), std::move(openURL), this)),
      service_(std::move(service)), pendingSalespeople_(std::move(pendingSalespeople)),
      sessionPending_(std::make_shared<PendingSalespeople>(std::nullopt)), shared_(shared),
      addresses_(new AddressSuggester(Clock::system(), this))
{
    setAddressService(std::move(addressService));
    // isBusy() also depends on the deal's isChanging(), so a change there must be announced here
    // too.
    connect(deal_, &QuoteDealModel::changed, this, &RecordEditModel::changed);
    lines_ = new RecordLineList(*this);
    // A fill that starts or ends changes which address lines and whether Save may be used.
    connect(addresses_, &AddressSuggester::fillingChanged, this, &RecordEditModel::changed);
}

std::optional<std::string> RecordEditModel::organization() const
{
    const std::optional<Organization> chosen = shared_.chosenOrganization();
    if (shared_.isDemo() || !chosen) return std::nullopt;
    return std::string(rawValue(shared_.region())) + ":" + chosen->id;
}

int RecordEditModel::ratePrecision() const
{
    const std::optional<Organization> chosen = shared_.chosenOrganization();
    return chosen ? chosen->pricePrecision : 2;
}

QString RecordEditModel::title() const { return QString::fromStdString("Edit " + RecordKind::noun(kind_)); }

// Changes are judged by comparing the form's key with the one from the last read, so an edit that
// is typed back disables Save again.
bool RecordEditModel::canSave() const
{
    return original_ && editable() && !isLoading_ && !isSaving_ && !needsReopen_ && !blocker_ && hasChanges() &&
           problems().empty() && !addresses_->isFilling();
}

// MARK: opening and reading

void RecordEditModel::open(const DocumentRecord& document)
{
    // Unsupported kinds return before anything is cleared, so a record already open stays as it
    // was.
    const auto recordKind = RecordKind::fromDocumentKind(document.kind);
    if (!recordKind || *recordKind == PlanwrightRecordKind::payment || *recordKind == PlanwrightRecordKind::salesReturn)
        return;
    forgetRead();
    recoveryDamage_.reset();
    kind_ = *recordKind;
    recordID_ = document.id;
    number_ = document.number;
    isDemo_ = shared_.isDemo();
    knownSalesperson_.reset();
    // Fallback for a read that doesn't say who the salesperson is; show() uses it then. A name
    // without an id gets one made from the name.
    if (document.salesperson && !document.salesperson->empty()) {
        const std::string& name = *document.salesperson;
        knownSalesperson_ =
            RecordSalesperson{document.salespersonID.value_or(RecordSalesperson::demoID(name)), name, ""};
    }
    // Assigned directly because setForm() would emit changed before the new record's load has
    // begun.
    form_ = RecordEditForm();
    form_.kind = kind_;
    confirmation_.reset();
    pendingInput_.reset();
    catalogIndex_.reset();
    isSaving_ = false;
    readAttempts_.clear();
    retryUnwrittenNotes();
    load();
    // Must follow load(), which sets blocker_ before it returns when editing is refused; the deal
    // is opened only for a quote that isn't blocked.
    if (kind_ != PlanwrightRecordKind::quote || blocker_)
        deal_->close();
    else
        deal_->open(*recordID_, number_, document.customer, isDemo_);
    Q_EMIT changed();
}

// The form keeps its old content until the new read arrives and show() replaces it, edits
// included. The catalog index and the known salesperson survive a reopening, unlike open().
void RecordEditModel::reopen()
{
    if (!recordID_ || isSaving_) return;
    forgetRead();
    retryUnwrittenNotes();
    load();
    Q_EMIT changed();
}

// A superseded coroutine returns at its stale check without clearing its flag. readingSalespeople_
// is therefore cleared here; left set, it would keep show() from reading the list again.
void RecordEditModel::forgetRead()
{
    generation_ = Generation::fresh();
    original_.reset();
    originalKey_.clear();
    message_.reset();
    blocker_.reset();
    result_.reset();
    needsReopen_ = false;
    salespeople_.reset();
    salespeopleMessage_.reset();
    readingSalespeople_ = false;
    resetAddresses();
}

void RecordEditModel::close()
{
    forgetRead();
    recordID_.reset();
    isLoading_ = false;
    isSaving_ = false;
    readAttempts_.clear();
    confirmation_.reset();
    pendingInput_.reset();
    deal_->close();
    Q_EMIT changed();
}

// close() leaves session_ alone, so closing the editor and resetting the work stay
// distinguishable. The recovery store is replaced, not emptied, because a Sent shares ownership of
// the store it was given.
void RecordEditModel::reset()
{
    session_ = Generation::fresh();
    sessionPending_ = std::make_shared<PendingSalespeople>(std::nullopt);
    close();
}

void RecordEditModel::signedOut()
{
    signOuts_ = Generation::fresh();
    unwrittenNotes_.clear();
    recoveryDamage_.reset();
    Q_EMIT changed();
}

// Nothing is flushed when no note is outstanding. If the flush fails the keys stay, and the next
// open() or reopen() tries again.
void RecordEditModel::retryUnwrittenNotes()
{
    if (!unwrittenNotes_.empty() && pendingSalespeople_->flush()) unwrittenNotes_.clear();
}

// A refusal goes to blocker_, while a demo record that can't be found only sets message_. Neither
// emits changed here; open() and reopen() do so after the call.
void RecordEditModel::load()
{
    if (!recordID_) return;
    if (isDemo_) {
        if (auto view = shared_.demoRecord(kind_, *recordID_))
            show(*view);
        else
            message_ = "This demo " + RecordKind::noun(kind_) + " can't be edited.";
        return;
    }
    if (!service_) {
        blocker_ = "Editing " + RecordKind::plural(kind_) + " isn't available right now.";
        return;
    }
    if (auto refused = service_->blocker(kind_)) {
        blocker_ = std::move(refused);
        return;
    }
    isLoading_ = true;
    readTask_ =
        ModelTask::start([&](std::stop_token) { return read(*service_, kind_, *recordID_, sentNumber()); });
}

// The parameters are copies held by the coroutine, so opening another record during the wait
// doesn't alter them. Members are touched only after the stale check that follows the wait.
QCoro::Task<> RecordEditModel::read(Service service, PlanwrightRecordKind kind, std::string id,
                                    std::optional<std::string> number)
{
    const StaleGuard<RecordEditModel> guard(this);
    auto reading = outcomeOf(service.load(kind, std::move(id), std::move(number)));
    auto answer = co_await reading;
    if (guard.stale()) co_return;
    if (const std::exception_ptr failure = blocking::failure(answer)) {
        if (kindOf(failure) == ErrorKind::cancelled) co_return;
        guard->isLoading_ = false;
        guard->message_ = Failures::sentence(failure);
        // The failure may have come with a refusal of this kind, so the blocker is asked again; if
        // there is one, it replaces the message instead of standing beside it.
        if (auto refused = service.blocker(kind)) {
            guard->blocker_ = std::move(refused);
            guard->message_.reset();
        }
        Q_EMIT guard->changed();
        co_return;
    }
    guard->isLoading_ = false;
    guard->show(blocking::value(answer));
    // Needed even though show() calls setForm(): that emits nothing when the form read equals the
    // current one, and isLoading_ has changed regardless.
    Q_EMIT guard->changed();
}

void RecordEditModel::show(const RecordView& view)
{
    // Tells "not given" from "none". If the view leaves the salesperson out, the known one is
    // shown; if it gives an empty one, the record has none and the known one is forgotten below.
    const std::optional<RecordSalesperson> salesperson = view.salespersonGiven ? view.salesperson : knownSalesperson_;
    RecordView shown = view;
    shown.salesperson = salesperson;
    // Gets the view as it was read, without the salesperson filled in above.
    reconcile(view);
    knownSalesperson_ = salesperson;
    unitCleared_.clear();
    line2Typed_.clear();
    original_ = shown;
    if (!view.number.empty()) number_ = view.number;
    RecordEditForm read = RecordEditForm::fromView(shown);
    // What the form is told apart from on every change, worked out once per read.
    originalKey_ = read.comparable();
    // Comes after original_ and originalKey_ are set, because setForm() emits changed and
    // listeners may call hasChanges(), which compares against them.
    setForm(std::move(read));
    // A failed list read leaves salespeople_ unset, so the next show() tries again; a list already
    // read or being read isn't requested twice.
    if (!salespeople_ && !readingSalespeople_) loadSalespeople();
}

void RecordEditModel::loadSalespeople()
{
    if (!RecordKind::editsSalesperson(kind_)) return;
    if (isDemo_) {
        salespeople_ = shared_.demoSalespeople();
        return;
    }
    if (!service_ || service_->blocker(kind_)) return;
    readingSalespeople_ = true;
    salespeopleMessage_.reset();
    salespeopleTask_ = ModelTask::start([&](std::stop_token) { return readSalespeople(*service_, kind_); });
}

// A failure here sets only salespeopleMessage_, so the record itself can still be edited with its
// salesperson kept.
QCoro::Task<> RecordEditModel::readSalespeople(Service service, PlanwrightRecordKind kind)
{
    const StaleGuard<RecordEditModel> guard(this);
    auto reading = outcomeOf(service.salespeople(kind));
    auto answer = co_await reading;
    if (guard.stale()) co_return;
    guard->readingSalespeople_ = false;
    if (const std::exception_ptr failure = blocking::failure(answer)) {
        const std::string noun = RecordKind::noun(kind);
        std::string sentence = Failures::sentence(failure);
        bool renewal = false;
        // The error code can be reached only by rethrowing. Other exceptions are swallowed here,
        // since the failure is already in hand, and leave renewal false.
        try {
            std::rethrow_exception(failure);
        } catch (const PlanwrightError& error) {
            renewal = error.code() == "renewal_pending";
        } catch (...) {
        }
        if (kindOf(failure) == ErrorKind::cancelled)
            guard->salespeopleMessage_ = "Tarnel stopped reading the salespeople, so the " + noun +
                                         "'s is kept. Reopen the " + noun + " to read them again.";
        else if (renewal)
            guard->salespeopleMessage_ = std::move(sentence);
        else
            guard->salespeopleMessage_ =
                "Tarnel couldn't read the salespeople, so the " + noun + "'s is kept. " + sentence;
        Q_EMIT guard->changed();
        co_return;
    }
    guard->salespeople_ = std::move(blocking::value(answer));
    Q_EMIT guard->changed();
}

// MARK: editing

void RecordEditModel::setForm(RecordEditForm form)
{
    // An equal form changes nothing, so a result or an open confirmation stays. Operations that
    // find nothing to alter, such as removing an unknown line, end here.
    if (form == form_) return;
    form_ = std::move(form);
    result_.reset();
    confirmation_.reset();
    pendingInput_.reset();
    // While the record must be read anew, the message explaining it outlasts further edits.
    if (!needsReopen_) message_.reset();
    Q_EMIT changed();
}

// Before a record is read there is no currency to compare with, so the rate counts as fitting.
bool RecordEditModel::rateFits() const
{
    return !original_ || RecordEditLine::catalogRateFits(shared_.currency(), original_->currency);
}

void RecordEditModel::addLine(const InventoryItem& item)
{
    RecordEditForm next = form_;
    next.lines.push_back(RecordEditLine::fromItem(item, Decimal(1), rateFits()));
    setForm(std::move(next));
}

void RecordEditModel::addSection(RecordLine::Category category)
{
    if (isSaving_) return;
    RecordEditForm next = form_;
    next.lines.push_back(
        RecordEditLine::section(category, category == RecordLine::Category::subtotal ? "Subtotal" : ""));
    setForm(std::move(next));
}

void RecordEditModel::moveLine(const std::string& id, int offset)
{
    if (isSaving_) return;
    RecordEditForm next = form_;
    const auto found = std::ranges::find(next.lines, id, &RecordEditLine::id);
    if (found == next.lines.end()) return;
    const auto position = found - next.lines.begin();
    // Signed arithmetic, so that moving the first line up gives -1 and is refused before the cast
    // to an unsigned index. The two lines are swapped, not shifted: offset 2 on b in a, b, c, d
    // gives a, d, c, b.
    const auto target = position + offset;
    if (target < 0 || target >= static_cast<std::ptrdiff_t>(next.lines.size())) return;
    std::swap(next.lines[static_cast<std::size_t>(position)], next.lines[static_cast<std::size_t>(target)]);
    setForm(std::move(next));
}

void RecordEditModel::addAmountLine()
{
    RecordEditForm next = form_;
    next.lines.push_back(RecordEditLine::amountLine());
    setForm(std::move(next));
}

void RecordEditModel::removeLine(const std::string& id)
{
    if (isSaving_) return;
    RecordEditForm next = form_;
    std::erase_if(next.lines, [&id](const RecordEditLine& line) { return line.id == id; });
    setForm(std::move(next));
}

void RecordEditModel::pick(const InventoryItem& item, const std::string& lineID)
{
    RecordEditForm next = form_;
    const auto found = std::ranges::find(next.lines, lineID, &RecordEditLine::id);
    if (found == next.lines.end()) return;
    if (auto refused = found->pickRefusal(item, next.kind)) {
        // The copy is discarded and setForm() isn't reached, so changed has to be emitted here for
        // the refusal to show.
        message_ = std::move(refused);
        Q_EMIT changed();
        return;
    }
    found->pick(item, rateFits());
    setForm(std::move(next));
}

std::vector<InventoryItem> RecordEditModel::search(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    // Text of only spaces and tabs finds nothing and doesn't build the index.
    if (first == std::string::npos) return {};
    if (!catalogIndex_) {
        std::vector<InventoryItem> active;
        // Items are moved out of the returned list, which relies on catalog() handing out a copy.
        // Later catalog changes aren't seen until the index is built again.
        for (InventoryItem& item : shared_.catalog())
            if (item.isActive()) active.push_back(std::move(item));
        catalogIndex_.emplace(std::move(active));
    }
    std::vector<InventoryItem> found;
    for (const InventoryItem& item :
         catalogIndex_->search(text, CatalogAssemblyFilter::all, CatalogCategoryFilter::all, 8))
        found.push_back(item);
    return found;
}

std::vector<RecordSalesperson> RecordEditModel::salespersonChoices() const
{
    std::vector<RecordSalesperson> choices = salespeople_.value_or(std::vector<RecordSalesperson>());
    // The record's own salesperson must stay selectable when the list lacks them or wasn't read.
    // Matching is by id: a list of 1 and 2 with 9 on the record gives 9, 1, 2.
    if (original_ && original_->salesperson && std::ranges::none_of(choices, [&](const RecordSalesperson& person) {
            return person.id == original_->salesperson->id;
        }))
        choices.insert(choices.begin(), *original_->salesperson);
    return choices;
}

}  // namespace tarnel

#include "moc_RecordEditModel.cpp"

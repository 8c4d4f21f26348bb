// What the record edit sheet reads of the editor, and the edits of the form's plain fields it makes.
#include "app/models/records/RecordEditModel.h"

#include "app/models/customers/AddressFieldsMap.h"
#include "app/platform/QtText.h"
#include "core/common/Format.h"

namespace tarnel {

namespace {

// A missing value and an empty one read the same on the sheet.
QString factOrNone(const std::optional<std::string>& value)
{
    return value && !value->empty() ? qtText(*value) : QStringLiteral("None");
}

}  // namespace

// Depends on the kind alone, so unlike recordFacts() it is complete before a record is loaded. The
// keys are a contract with the sheet: a renamed key has to change there too.
QVariantMap RecordEditModel::kindFacts() const
{
    return {
        {QStringLiteral("raw"), qtText(RecordKind::rawValue(kind_))},
        {QStringLiteral("title"), qtText(RecordKind::title(kind_))},
        {QStringLiteral("noun"), qtText(RecordKind::noun(kind_))},
        {QStringLiteral("dueDateLabel"), qtText(RecordKind::dueDateLabel(kind_))},
        {QStringLiteral("editsDate"), RecordKind::editsDate(kind_)},
        {QStringLiteral("hasDueDate"), RecordKind::hasDueDate(kind_)},
        {QStringLiteral("editsSalesperson"), RecordKind::editsSalesperson(kind_)},
        {QStringLiteral("hasShipping"), RecordKind::hasShipping(kind_)},
        {QStringLiteral("linesHaveItems"), RecordKind::linesHaveItems(kind_)},
        {QStringLiteral("isMoney"), RecordKind::isMoney(kind_)},
    };
}

// Empty until a record is loaded, so the sheet has to cope with missing keys. The facts come from
// the record as loaded, not from the form, apart from the demo's totals and the test for charges
// below.
QVariantMap RecordEditModel::recordFacts() const
{
    if (!original_) return {};
    const RecordView& view = *original_;
    // The demo's totals follow the lines as they are typed, as its save works them out; Books works
    // out its own when the changes are saved.
    RecordView::Totals totals{view.subtotal, view.total, view.balance};
    // Text that can't be turned into an input, such as a half-typed number, gives no value here.
    // The totals then fall back to those of the loaded record until the form can be read again.
    if (isDemo_)
        if (const std::optional<RecordInput> typed = form_.input(ratePrecision())) totals = demoTotals(*typed);
    QVariantMap facts{
        {QStringLiteral("status"), qtText(view.status)},
        {QStringLiteral("statusLabel"), qtText(view.statusLabel())},
        {QStringLiteral("customerName"), qtText(view.customerName)},
        {QStringLiteral("currency"), qtText(view.currency)},
        {QStringLiteral("editable"), view.editable},
        {QStringLiteral("lockNotice"),
         qtText(view.blocked.value_or("This " + RecordKind::noun(kind_) + " can't be edited now."))},
        {QStringLiteral("totalText"), qtText(Format::price(totals.total, view.currency, 2))},
        {QStringLiteral("hasBalance"), totals.balance.has_value()},
        {QStringLiteral("balanceLabel"),
         kind_ == PlanwrightRecordKind::creditNote ? QStringLiteral("Remaining credit") : QStringLiteral("Balance")},
        {QStringLiteral("balanceText"), qtText(Format::price(totals.balance, view.currency, 2))},
        {QStringLiteral("taxName"), factOrNone(view.taxName)},
        {QStringLiteral("locationName"), factOrNone(view.locationName)},
        {QStringLiteral("priceListName"), factOrNone(view.priceListName)},
        {QStringLiteral("hasSalesperson"), view.salesperson.has_value()},
        {QStringLiteral("salespersonName"), qtText(view.salesperson ? view.salesperson->name : "")},
    };
    // Both texts are inserted even when empty, so the sheet finds the keys on any loaded record.
    // The discount note stays empty if the record doesn't say whether the discount comes before
    // tax.
    QString discountNote;
    QString chargesBlocked;
    if (view.charges) {
        if (view.charges->discountBeforeTax)
            discountNote = *view.charges->discountBeforeTax ? QStringLiteral("Books applies the discount before tax.")
                                                            : QStringLiteral("Books applies the discount after tax.");
        // The reason is given only when the form has no charges to edit; with editable charges
        // there is nothing to explain. RecordLineList::refresh() passes the reason on without this
        // test.
        if (!form_.charges && view.charges->blocked) chargesBlocked = qtText(*view.charges->blocked);
    }
    facts.insert(QStringLiteral("discountNote"), discountNote);
    facts.insert(QStringLiteral("chargesBlocked"), chargesBlocked);
    return facts;
}

// The texts exactly as typed, not parsed or formatted, so a field bound to them shows what the
// user entered. setField() takes the same keys except salespersonID, which goes through
// chooseSalesperson().
QVariantMap RecordEditModel::fieldTexts() const
{
    return {
        {QStringLiteral("reference"), qtText(form_.reference)},
        {QStringLiteral("date"), qtText(form_.date)},
        {QStringLiteral("dueDate"), qtText(form_.dueDate)},
        {QStringLiteral("notes"), qtText(form_.notes)},
        {QStringLiteral("terms"), qtText(form_.terms)},
        {QStringLiteral("salespersonID"), qtText(form_.salespersonID)},
    };
}

QVariantMap RecordEditModel::chargeTexts() const
{
    // Without charges only two keys are given. The sheet should look at "present" before it reads
    // the others; the percent choice defaults to true.
    if (!form_.charges) return {{QStringLiteral("present"), false}, {QStringLiteral("discountPercent"), true}};
    const RecordEditForm::ChargesFields& charges = *form_.charges;
    return {
        {QStringLiteral("present"), true},
        {QStringLiteral("discount"), qtText(charges.discount)},
        {QStringLiteral("discountPercent"), charges.discountPercent},
        {QStringLiteral("shipping"), qtText(charges.shipping)},
        {QStringLiteral("adjustment"), qtText(charges.adjustment)},
        {QStringLiteral("adjustmentDescription"), qtText(charges.adjustmentDescription)},
    };
}

QVariantMap RecordEditModel::billingMap() const { return addressFieldsMap(form_.billing); }

QVariantMap RecordEditModel::shippingMap() const { return addressFieldsMap(form_.shipping); }

// Shows one problem at a time, in the order problems() lists them. An empty string means there is
// none.
QString RecordEditModel::firstProblem() const
{
    const std::vector<std::string> found = problems();
    return found.empty() ? QString() : qtText(found.front());
}

QVariantList RecordEditModel::salespersonOptions() const
{
    QVariantList options;
    // "None" is offered only while the loaded record has no salesperson. Once it has one, the list
    // lets the user change it but not remove it. The empty ID stands for no choice.
    if (!original_ || !original_->salesperson)
        options.append(
            QVariantMap{{QStringLiteral("id"), QString()}, {QStringLiteral("name"), QStringLiteral("None")}});
    for (const RecordSalesperson& person : salespersonChoices())
        options.append(
            QVariantMap{{QStringLiteral("id"), qtText(person.id)}, {QStringLiteral("name"), qtText(person.name)}});
    return options;
}

// The form is changed as a copy and handed over whole to setForm(), the way the other setters do
// it, so form_ is not altered behind that method's back. An unknown key leaves the form untouched.
void RecordEditModel::setField(const QString& key, const QString& text)
{
    RecordEditForm next = form_;
    std::string* field = nullptr;
    if (key == QLatin1String("reference")) field = &next.reference;
    if (key == QLatin1String("date")) field = &next.date;
    if (key == QLatin1String("dueDate")) field = &next.dueDate;
    if (key == QLatin1String("notes")) field = &next.notes;
    if (key == QLatin1String("terms")) field = &next.terms;
    if (!field) return;
    *field = text.toStdString();
    setForm(std::move(next));
}

void RecordEditModel::setCharge(const QString& key, const QString& text)
{
    // Has to come first: the pointers below lead into next.charges, which holds nothing when the
    // record's charges can't be edited.
    if (!form_.charges) return;
    RecordEditForm next = form_;
    std::string* field = nullptr;
    if (key == QLatin1String("discount")) field = &next.charges->discount;
    if (key == QLatin1String("shipping")) field = &next.charges->shipping;
    if (key == QLatin1String("adjustment")) field = &next.charges->adjustment;
    if (key == QLatin1String("adjustmentDescription")) field = &next.charges->adjustmentDescription;
    if (!field) return;
    *field = text.toStdString();
    setForm(std::move(next));
}

// Changes only how the discount is read, not its text: "10" typed as ten percent becomes an amount
// of 10 when percent is false.
void RecordEditModel::setDiscountPercent(bool percent)
{
    if (!form_.charges) return;
    RecordEditForm next = form_;
    next.charges->discountPercent = percent;
    setForm(std::move(next));
}

// The ID is stored without looking it up among the choices. The empty ID of the "None" option is
// stored the same way.
void RecordEditModel::chooseSalesperson(const QString& id)
{
    RecordEditForm next = form_;
    next.salespersonID = id.toStdString();
    setForm(std::move(next));
}

}  // namespace tarnel

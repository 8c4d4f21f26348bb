// What the document pane reads of a directory: rows and the selected record as maps, and the
// list's heading, count and empty-state texts.
#include "app/models/documents/DocumentModel.h"

#include "app/platform/QtText.h"
#include "core/catalog/LineStock.h"
#include "core/common/Format.h"
#include "core/common/FormatDate.h"
#include "core/common/Text.h"

namespace tarnel {

namespace {

// Decodes as UTF-8, which texts with characters such as "·" need.
QString plain(const char* value) { return QString::fromUtf8(value); }

QVariantMap metric(const std::string& title, const std::string& value, const std::string& caption)
{
    return {{QStringLiteral("title"), qtText(title)},
            {QStringLiteral("value"), qtText(value)},
            {QStringLiteral("caption"), qtText(caption)}};
}

// The cards above a record's fields. Packages and sales returns have one card without money and
// return early; the other kinds show the total and, where the kind has a balance label, the
// balance.
QVariantList metrics(const DocumentRecord& record)
{
    if (record.kind == DocumentKind::packages)
        return {metric("Package quantity", record.quantity ? Format::quantity(*record.quantity) : "Not provided",
                       "Zoho-reported total quantity")};
    // A missing receipt list reads "Not provided", while a list that is there but empty reads "0".
    // The caption tells whether the detail has been loaded.
    if (record.kind == DocumentKind::salesReturns)
        return {metric("Return receipts", record.receipts ? std::to_string(record.receipts->size()) : "Not provided",
                       record.isDetail ? "Recorded in Zoho Inventory" : "Select or refresh to load")};
    // The kinds that reach this point all carry an amount, and only its name differs between them.
    const char* first = record.kind == DocumentKind::creditNotes        ? "Credit total"
                        : record.kind == DocumentKind::paymentsReceived ? "Amount received"
                                                                        : "Total";
    QVariantList cards{metric(first, record.formattedAmount(record.total), record.currencyLabel())};
    // The kind's info decides on the second card, so a kind gains or loses it there and not here.
    if (const auto label = info(record.kind).balanceLabel)
        cards.append(metric(std::string(*label), record.formattedAmount(record.balance), record.currencyLabel()));
    return cards;
}

// The label and value rows of the selected record, in the order of the add calls below.
QVariantList fields(const DocumentRecord& record)
{
    QVariantList rows;
    // Empty values add no row, so a field can be offered for every kind and shows up only where
    // the record has it.
    const auto add = [&rows](const char* label, const std::string& value) {
        if (!value.empty())
            rows.append(QVariantMap{{QStringLiteral("label"), plain(label)}, {QStringLiteral("value"), qtText(value)}});
    };
    add("Date", record.date);
    add("Reference", record.reference);
    add("Salesperson", record.salesperson.value_or(""));
    add("Due date", record.dueDate);
    add("Expiry date", record.expiryDate);
    add("Project / quote", record.project);
    add("Payment mode", record.paymentMode.value_or(""));
    // The sales order is offered for returns and packages alone; for another kind it is left out
    // even if the record holds a number.
    if (record.kind == DocumentKind::salesReturns) add("Sales order", record.salesOrderNumber);
    if (record.kind == DocumentKind::packages) {
        add("Sales order", record.salesOrderNumber);
        add("Shipment date", record.shipmentDate);
        add("Tracking number", record.trackingNumber);
        add("Carrier", record.carrier);
        add("Delivery method", record.deliveryMethod);
        add("Shipment status", record.shipmentStatus);
    }
    return rows;
}

// One map for each line. The figures list holds only what the line has: with a quantity and a
// total but no rate it has two entries, not three with a gap.
QVariantList lines(const DocumentRecord& record)
{
    QVariantList rows;
    for (const DocumentLine& line : record.lines) {
        QStringList figures;
        // The quantity is followed by the line's unit, while rate and total are formatted as
        // amounts by the record.
        if (line.quantity) figures.append(qtText("Qty " + Format::quantity(*line.quantity) + " " + line.unit));
        if (line.rate) figures.append(qtText("Rate " + record.formattedAmount(line.rate)));
        if (line.total) figures.append(qtText("Total " + record.formattedAmount(line.total)));
        rows.append(QVariantMap{{QStringLiteral("id"), qtText(line.id)},
                                {QStringLiteral("key"),
                                 qtText("doc:" + std::string(rawValue(record.kind)) + ":" + record.id + ":" + line.id)},
                                {QStringLiteral("name"), qtText(line.name)},
                                {QStringLiteral("sku"), qtText(line.sku)},
                                {QStringLiteral("description"), qtText(line.description)},
                                {QStringLiteral("unit"), qtText(line.unit)},
                                {QStringLiteral("itemID"), qtText(line.itemID.value_or(""))},
                                {QStringLiteral("figures"), figures}});
    }
    return rows;
}

std::string serviceTitle(DocumentKind kind) { return std::string(title(info(kind).service)); }

}  // namespace

QString DocumentModel::kindText() const { return qtText(rawValue(kind_)); }
QString DocumentModel::titleText() const { return qtText(info(kind_).title); }
QString DocumentModel::singularText() const { return qtText(info(kind_).singular); }
QString DocumentModel::symbolText() const { return qtText(info(kind_).symbol); }

// The first option has an empty value and stands for every status. The others pair the raw status,
// used as the value, with its readable label.
QVariantList DocumentModel::statusOptions() const
{
    QVariantList options{
        QVariantMap{{QStringLiteral("value"), QString()}, {QStringLiteral("title"), plain("All statuses")}}};
    for (const std::string& status : statuses_)
        options.append(QVariantMap{{QStringLiteral("value"), qtText(status)},
                                   {QStringLiteral("title"), qtText(documentStatusLabel(status))}});
    return options;
}

// One row for each search result. The figure on it depends on the kind: a package shows its
// quantity, a sales return its sales order number, and the rest their total.
QVariantList DocumentModel::resultList() const
{
    QVariantList rows;
    const std::string singular(info(kind_).singular);
    for (const DocumentRecord& record : results_) {
        std::string figure;
        // A package without a quantity shows a dash, which keeps it apart from a quantity of zero.
        if (kind_ == DocumentKind::packages)
            figure = record.quantity ? "Qty " + Format::quantity(*record.quantity) : "Quantity —";
        else if (kind_ == DocumentKind::salesReturns)
            figure = record.salesOrderNumber;
        else
            figure = record.formattedAmount(record.total);
        rows.append(QVariantMap{
            {QStringLiteral("id"), qtText(record.id)},
            {QStringLiteral("number"), qtText(record.displayNumber())},
            {QStringLiteral("date"), qtText(record.date)},
            {QStringLiteral("customer"), qtText(record.customer.empty() ? "Customer not provided" : record.customer)},
            {QStringLiteral("status"), qtText(record.statusLabel())},
            {QStringLiteral("figure"), qtText(figure)},
            {QStringLiteral("accessibleName"),
             qtText(singular + " " + record.displayNumber() + ", " + record.customer)}});
    }
    return rows;
}

// As many results as the limit allows is taken to mean that the list was cut, so a search with
// exactly that many matches reads the same. The 100 is written out in the text, so a change of
// resultLimit needs a change here too.
QString DocumentModel::countLine() const
{
    if (results_.size() == resultLimit) return plain("First 100 matches · refine search");
    return qtText(std::to_string(results_.size()) + " shown · " + std::to_string(records_.size()) + " indexed");
}

// Only the query decides the heading; a status filter without a query leaves it at "Recent".
QString DocumentModel::listHeading() const { return plain(query_.empty() ? "Recent" : "Matches"); }

// While a sync runs, an empty list says that it is loading, because a missing match proves nothing
// yet.
QString DocumentModel::emptyHeading() const
{
    const std::string plural = text::lowercased(info(kind_).title);
    return qtText(isSyncing() ? "Loading " + plural + "…" : "No matching " + plural);
}

// It looks at the whole directory, not at the results: with no records at all the advice is to
// sync, and with records present it is to change the search.
QString DocumentModel::emptyExplanation() const
{
    return plain(records_.empty() ? "Sync this mode to load its search directory."
                                  : "Try another number, customer, or status.");
}

// Everything the pane shows of the selected record, gathered in one map. Without a selection the
// map is empty, so its reader has to cope with missing keys.
QVariantMap DocumentModel::selectedMap() const
{
    if (!selected_) return {};
    const DocumentRecord& record = *selected_;
    const std::string singular(info(kind_).singular);
    const std::string lower = text::lowercased(singular);
    const std::string service = serviceTitle(kind_);
    // This is true for packages as well, though they belong to Zoho Inventory. It does no harm
    // because the edit help, its one use, handles packages in a branch of their own before reading
    // it.
    const bool books = kind_ != DocumentKind::salesReturns;
    std::string note;
    // Demo records carry no time. For the others the note tells a loaded detail from a directory
    // entry and gives the time it was fetched, in the current locale.
    if (isDemo())
        note = "Fictional demo data.";
    else
        note = std::string(record.isDetail ? "Details checked" : "Directory snapshot") + ": " +
               Format::dateTime(record.fetchedAt, Format::currentLocale()) + ". Values may change after this time.";
    // The texts that depend on the mode are chosen while the map is built, so it describes the
    // moment of the call and has to be read again after a change. The eyebrow leaves out the
    // separator when the status label is empty, and an empty customer gets a text in its place.
    return {
        {QStringLiteral("id"), qtText(record.id)},
        {QStringLiteral("eyebrow"),
         qtText(text::uppercased(record.statusLabel().empty() ? singular : singular + " · " + record.statusLabel()))},
        {QStringLiteral("title"), qtText(record.displayNumber())},
        {QStringLiteral("customer"), qtText(record.customer.empty() ? "Customer not provided" : record.customer)},
        {QStringLiteral("openHelp"), qtText("Open in " + service)},
        {QStringLiteral("metrics"), metrics(record)},
        {QStringLiteral("fields"), fields(record)},
        {QStringLiteral("lines"), lines(record)},
        {QStringLiteral("showsLines"), kind_ != DocumentKind::paymentsReceived},
        {QStringLiteral("linesEmptyText"),
         plain(record.isDetail ? "No line items were returned."
                               : "Select or refresh this record to load its line items.")},
        {QStringLiteral("notes"), qtText(record.notes)},
        {QStringLiteral("terms"), qtText(record.terms)},
        {QStringLiteral("numberEmpty"), record.number.empty()},
        {QStringLiteral("hasPDF"), hasPDF(kind_)},
        {QStringLiteral("isQuote"), kind_ == DocumentKind::quotes},
        {QStringLiteral("editHelp"),
         qtText(kind_ == DocumentKind::packages
                    ? (isDemo() ? "Edit this demo package on this computer"
                               : "Edit in Zoho Inventory through the Planwright")
                    : (isDemo() ? "Edit this " + lower + " on this computer"
                               : std::string("Edit in Zoho ") + (books ? "Books" : "Inventory") +
                                     " through the Planwright"))},
        {QStringLiteral("pdfHelp"),
         qtText(isDemo() ? "View and print a demo PDF of this " + lower : "View and print the PDF saved in " + service)},
        {QStringLiteral("snapshotNote"), qtText(note)},
        {QStringLiteral("unconfirmed"), unconfirmed_.contains(record.id)},
        {QStringLiteral("showsStock"), showsLineStock(record.kind, record.status)},
    };
}

}  // namespace tarnel

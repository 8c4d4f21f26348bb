// The package PDF's summary pages: a table of the quotes with their deductions, the totals, the
// payment link and where each quote's own PDF starts, and the name the file is offered under.
#include "core/packages/QuotePackage.h"

#include "core/common/Format.h"
#include "core/documents/DocumentPDF.h"
#include "core/packages/PDFPageText.h"

#include <algorithm>

namespace tarnel::QuotePackage {

namespace {

// Positions are page coordinates in which y shrinks down the page: each line printed lowers y, and
// a page is full once y would fall below summaryBottom.
constexpr double left = 56;
constexpr double top = 736;

// x is where the caption is anchored; alignRight picks the edge of the text that sits there, so
// amounts of different lengths line up at their last digit.
struct Column {
    const char* caption;
    double x;
    bool alignRight;
};

// The row code in summary() repeats these x values as plain numbers (56, 168, 276, 370, 462, 556),
// so a column moved here must be moved there too, or its figures leave their caption.
constexpr std::array<Column, 6> columns{{{"Quote", 56, false},
                                         {"Page", 168, true},
                                         {"Quote total", 276, true},
                                         {"Billed earlier", 370, true},
                                         {"Deducted", 462, true},
                                         {"Due now", 556, true}}};

// A bold line is also set larger (12 against 10.5) and takes 19 units of height instead of 15; the
// height sum and the drawing loop both depend on this flag.
struct Total {
    std::string label;
    std::string value;
    bool bold = false;
};

// Lays everything out from top to bottom with one running y. Page breaks depend on the plan, the
// deposits and the link only; company, customer, date and start pages change what is printed but
// never move y. summaryPageCount() relies on that.
PDFPageText summary(std::string_view company, std::string_view customer, std::string_view date,
                    const QuotePackagePlan& plan, const std::vector<QuotePackageDeposit>& deposits,
                    const StartPages& startPages, const std::optional<std::string>& link)
{
    const auto price = [&](const Decimal& amount) { return Format::price(amount, plan.currency, "en_US"); };
    PDFPageText page;
    double y = top;
    const auto captions = [&](double at) {
        for (const Column& column : columns) page.text(column.caption, column.x, at, 9.5, true, column.alignRight);
    };
    // Takes 23 units in all: 7 down to the rule and 16 more to the first row's baseline.
    const auto header = [&] {
        captions(y);
        y -= 7;
        page.rule(y);
        y -= 16;
    };
    // Leaves y alone, so each caller must set it afterwards to suit what it prints below the
    // heading.
    const auto continued = [&] {
        page.newPage();
        page.text("Quote package, continued", left, top, 11, true);
    };
    // Keeps a block of the given height whole: if it would end below summaryBottom, it starts on a
    // new page at 706. Column captions are repeated there only for quote rows, not for the totals.
    const auto room = [&](double height, bool withColumns) {
        if (y - height >= summaryBottom) return;
        continued();
        y = 706;
        if (withColumns) header();
    };

    page.text(company.empty() ? "Quote package" : company, left, 736, 11, true);
    page.text("Quote package", left, 706, 22, true);
    page.text("Prepared for " + (customer.empty() ? std::string("the customer") : std::string(customer)), left, 682, 12);
    page.text(date, left, 666, 11);
    y = 632;
    header();

    for (const QuotePackageRow& row : rows(plan, deposits, startPages)) {
        // 20 is a bare row (15 + 5); 33 adds the 13 of one deposit line. With 33 units free, the
        // check in the deposit loop (15 already used, 18 asked) passes for the first line, so a
        // quote is never parted from its first deduction.
        room(row.deposits.empty() ? 20 : 33, true);
        Decimal deducted;
        for (const auto& deposit : row.deposits) deducted += deposit.second;
        page.text(row.number, 56, y, 11);
        if (row.page) page.text(std::to_string(*row.page), 168, y, 11, false, true);
        page.text(price(row.total), 276, y, 11, false, true);
        // Zero amounts stay blank rather than showing "-" and a zero price; the same goes for the
        // deducted column.
        if (row.earlier > Decimal(0)) page.text("-" + price(row.earlier), 370, y, 11, false, true);
        if (deducted > Decimal(0)) page.text("-" + price(deducted), 462, y, 11, false, true);
        page.text(price(row.dueNow), 556, y, 11, true, true);
        y -= 15;
        for (const auto& [label, amount] : row.deposits) {
            // A quote with many deductions can outgrow the page, so each line is checked on its
            // own. The fixed positions repeat the spacing of header(): 706 - 7 = 699, 699 - 16 =
            // 683, and 683 - 15 = 668 for the next deposit line.
            if (y - 18 < summaryBottom) {
                continued();
                captions(706);
                page.rule(699);
                page.text(row.number + ", continued", left, 683, 11);
                y = 668;
            }
            page.text(label + ": " + price(amount), 68, y, 9);
            y -= 13;
        }
        y -= 5;
    }

    const Decimal credits = plan.creditsDeducted();
    const Decimal onlyDeposits = plan.onlyDepositsDeducted();
    // What is left to bill later. Quotes of 1000 with 200 billed earlier, 300 deducted and 400 due
    // now leave 100; a balance of zero or less gets no line.
    const Decimal balance = plan.total() - plan.earlier() - plan.depositsDeducted() - plan.dueNow();
    std::vector<Total> totals{{"Quotes total", price(plan.total())}};
    if (plan.earlier() > Decimal(0)) totals.push_back({"Billed earlier", "-" + price(plan.earlier())});
    if (onlyDeposits > Decimal(0)) totals.push_back({"Deposits already paid", "-" + price(onlyDeposits)});
    if (credits > Decimal(0)) totals.push_back({"Customer credits", "-" + price(credits)});
    totals.push_back({"Due now", price(plan.dueNow()), true});
    if (balance > Decimal(0)) totals.push_back({"Balance after this payment", price(balance)});

    const std::string opening = "Each quote follows in full on the pages listed. ";
    std::string closing;
    // The sentence must fit what was deducted: nothing, credits with or without deposits, or
    // deposits alone. Only the credit wording mentions the final invoice.
    if (plan.deductions.empty()) {
        closing = opening + "One payment covers the amounts due now.";
    } else if (credits > Decimal(0)) {
        closing = opening + (onlyDeposits > Decimal(0) ? "Deposits already paid and credits are" : "Credits are") +
                  " deducted from the quote shown, so one payment covers the amounts due now. Credits taken off here "
                  "are applied to the final invoice.";
    } else {
        closing = opening + "Deposits already paid are deducted from the quote shown, so one payment covers the "
                            "amounts due now.";
    }

    // Adds up the very steps taken below: 12 after the rule, 15 or 19 a total, 14 before the
    // closing text, 32 (14 + 18) for the link and 12 for each closing line. Change a step there
    // and this sum must follow, or the block may run off the page.
    double height = 12 + 14 + 12.0 * PDFPageText::lines(closing, 500, 9);
    for (const Total& total : totals) height += total.bold ? 19 : 15;
    if (link) height += 32;
    room(height, false);
    page.rule(y + 6);
    y -= 12;
    for (const Total& total : totals) {
        const double size = total.bold ? 12 : 10.5;
        page.text(total.label, 370, y, size, total.bold, true);
        page.text(total.value, 556, y, size, total.bold, true);
        y -= total.bold ? 19 : 15;
    }
    y -= 14;
    if (link) {
        page.text("Pay online with Square:", left, y, 10.5, true);
        y -= 14;
        page.text(*link, left, y, 9.5);
        y -= 18;
    }
    page.paragraph(closing, left, y, 500, 9);
    return page;
}

}  // namespace

// Gives one row per quote in plan order, with every deduction that names its estimate ID. dueNow
// comes from the plan's own charge, not from subtracting here.
std::vector<QuotePackageRow> rows(const QuotePackagePlan& plan, const std::vector<QuotePackageDeposit>& deposits,
                                  const StartPages& startPages)
{
    std::vector<QuotePackageRow> made;
    for (const QuotePackageQuote& quote : plan.quotes) {
        QuotePackageRow row{quote.displayNumber(), quote.total, quote.asked, {}, plan.charge(quote.estimateID), {}};
        for (const QuotePackageDeduction& deduction : plan.deductions) {
            if (deduction.estimateID != quote.estimateID) continue;
            const auto deposit = std::find_if(deposits.begin(), deposits.end(), [&](const QuotePackageDeposit& each) {
                return each.retainerID == deduction.retainerID;
            });
            // A deduction whose deposit isn't in the list is still shown, labelled with its raw
            // retainer ID, so the printed deductions keep adding up to the deducted column.
            const std::string label =
                deposit != deposits.end()
                    ? QuotePackageDeposit::less(deposit->kind, deposit->displayNumber())
                    : QuotePackageDeposit::less(deduction.isCredit() ? QuotePackageDeposit::Kind::creditnote
                                                                     : QuotePackageDeposit::Kind::deposit,
                                                deduction.retainerID);
            row.deposits.emplace_back(label, deduction.amount);
        }
        // Without a known start page the row's page stays empty and the column blank, as happens
        // while the pages are only being counted.
        if (const auto found = startPages.find(quote.estimateID); found != startPages.end()) row.page = found->second;
        made.push_back(std::move(row));
    }
    return made;
}

StartPages startPages(int summaryPages, const std::vector<std::pair<std::string, int>>& quotePages)
{
    StartPages starts;
    int next = summaryPages + 1;
    for (const auto& [estimateID, pages] : quotePages) {
        starts.emplace(estimateID, next);
        // A count of zero or less still takes one page. With 1 summary page and quotes of 2, 0 and
        // 3 pages, the starts are 2, 4 and 5.
        next += std::max(pages, 1);
    }
    return starts;
}

int summaryPageCount(const QuotePackagePlan& plan, const std::vector<QuotePackageDeposit>& deposits,
                     const std::optional<std::string>& link)
{
    // Start pages can't be known before the summary's own length is, so this does a full layout
    // without them. Pass the same plan, deposits and link as to summaryPDF(), or the listed pages
    // may be off.
    return summary("", "", "", plan, deposits, {}, link).pageCount();
}

std::string summaryPDF(std::string_view company, std::string_view customer, std::string_view date,
                       const QuotePackagePlan& plan, const std::vector<QuotePackageDeposit>& deposits,
                       const StartPages& startPages, const std::optional<std::string>& link)
{
    return summary(company, customer, date, plan, deposits, startPages, link).pdf();
}

std::string fileName(std::string_view customer, std::string_view date)
{
    std::string name = "Quote package";
    if (!customer.empty()) name += " " + std::string(customer);
    // The extension is added after the cleaning, so fileSafe() sees only the name. An empty
    // customer is skipped above to avoid a double space.
    return DocumentPDF::fileSafe(name + " " + std::string(date)) + ".pdf";
}

}  // namespace tarnel::QuotePackage

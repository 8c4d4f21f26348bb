// Document directories of each kind, one document's detail, a quote to edit, and PDFs.
#include "core/zoho/ZohoClient.h"

#include "core/common/JSONValue.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/planwright/PlanwrightClient.h"
#include "core/quote/BooksEstimateImport.h"
#include "core/zoho/CRMValue.h"
#include "core/zoho/ZohoListPage.h"
#include "core/zoho/ZohoPaging.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iterator>
#include <unordered_set>

namespace tarnel {

namespace {

// The other key Zoho has been seen to answer a kind's list under.
std::optional<std::string_view> secondListKey(DocumentKind kind)
{
    if (kind == DocumentKind::packages) return "package";
    if (kind == DocumentKind::paymentsReceived) return "customer_payments";
    return std::nullopt;
}

// The kind's endpoint name is tried as the list key first, and the second key only when that gives
// no list. Null means that neither key held one, which the caller reports as an incomplete
// directory.
const Json* documentRows(const Json& answer, DocumentKind kind)
{
    if (const Json* rows = JSONValue::objectList(answer, info(kind).endpoint)) return rows;
    if (const auto second = secondListKey(kind)) return JSONValue::objectList(answer, *second);
    return nullptr;
}

std::string lowerTitle(DocumentKind kind) { return text::lowercased(info(kind).title); }

// Called before a request is built, as the record ID becomes part of its path.
void requireRecordIDs(std::string_view id, std::string_view organizationID)
{
    if (!CRMValue::isID(id) || !CRMValue::isID(organizationID)) {
        throw TarnelError("Invalid Zoho record or organization ID.");
    }
}

// The detail object; for packages, Zoho may answer a list of which one entry is the package asked for.
const Json* detailBody(const Json& answer, DocumentKind kind, std::string_view id)
{
    const DocumentKindInfo& kindInfo = info(kind);
    const Json* body = JSONValue::member(answer, kindInfo.bodyKey);
    // An object under the kind's own key is taken as it is; its ID is not compared here but by
    // documentDetail after parsing.
    if (body && body->is_object()) return body;
    if (kind != DocumentKind::packages) return nullptr;
    const Json* entries = JSONValue::objectList(answer, "package");
    if (!entries) return nullptr;
    const Json* match = nullptr;
    for (std::size_t index = 0; index < entries->size(); ++index) {
        const Json& entry = (*entries)[index];
        if (JSONValue::string(entry, kindInfo.idKey) != std::optional<std::string>(id)) continue;
        // Two entries with the requested ID leave no way to choose, so the result is the same as
        // for a missing package.
        if (match) return nullptr;
        match = &entry;
    }
    return match;
}

}  // namespace

// Reads a kind's list through readPage, which ZohoPaging::readPages drives, and keeps the first
// record seen for each ID. The records are returned only after the paging has finished, so an
// error on a later page yields no partial directory.
std::vector<DocumentRecord> ZohoClient::documents(DocumentKind kind, std::string_view organizationID,
                                                  std::stop_token stop)
{
    if (!CRMValue::isID(organizationID)) throw TarnelError("Choose a valid organization in Settings.");
    const DocumentKindInfo& kindInfo = info(kind);
    const std::string organization(organizationID);
    // Each page's new records kept as read, and joined once at the end: records are large, and a
    // list grown page by page would move them all again at every doubling.
    std::vector<std::vector<DocumentRecord>> pages;
    // Counts the records kept over all pages, so the joined list can be reserved in one step.
    std::size_t kept = 0;
    std::unordered_set<std::string> seen;

    JsonReader::Parser parser;
    const auto second = secondListKey(kind);
    // The second key is an empty view for kinds that have just one. The two flags match the two
    // true arguments passed to pageContext in the fallback, so both ways of reading treat the page
    // context alike; change them together.
    const ZohoListPage::Layout layout{.listKeys = {kindInfo.endpoint, second.value_or(std::string_view())},
                                      .rowKeys = &DocumentRecord::zohoKeys(),
                                      .contextFirstOfList = true,
                                      .readPerPage = true};

    const auto readPage = [&](int page) {
        ZohoQuery query{{"page", std::to_string(page)}, {"per_page", std::to_string(ZohoPaging::pageSize)}};
        if (kindInfo.listFilter) query.push_back({"filter_by", std::string(*kindInfo.listFilter)});
        // The relay has its own service type, so the kind's service is translated here.
        const ZohoRelayService service =
            kindInfo.service == ZohoService::books ? ZohoRelayService::books : ZohoRelayService::inventory;
        const ZohoRelayResponse response =
            relay(kindInfo.endpoint, organization, query, service, RequestMethod::get(), false, nullptr, stop);
        const Date fetchedAt = clock_.now();
        // Removes repeats in place, stores what is left as one page and returns how many records
        // were new. For IDs 1, 1, 2 on a first page, the second record is skipped, the third moves
        // into slot 1 and the tail is cut, leaving 2 records.
        const auto keep = [&](std::vector<DocumentRecord>& pageRecords) {
            std::size_t added = 0;
            for (DocumentRecord& record : pageRecords) {
                if (!seen.insert(record.id).second) continue;
                // Without repeats so far, a record is already in its slot, and moving it onto
                // itself could damage it.
                if (&pageRecords[added] != &record) pageRecords[added] = std::move(record);
                ++added;
            }
            // Past the kept records lie only repeats and records already moved from.
            pageRecords.erase(pageRecords.begin() + static_cast<std::ptrdiff_t>(added), pageRecords.end());
            kept += added;
            pages.push_back(std::move(pageRecords));
            return added;
        };

        auto read = ZohoListPage::read<DocumentRecord>(parser, response, layout, [&](const JsonMembers& row) {
            return DocumentRecord::fromZohoMembers(row, kind, fetchedAt, false);
        });
        if (read) {
            // The row count is taken before keep() shortens the list and moves it away. It must
            // include repeats, since it reports what the page held and not what was new.
            const std::size_t rows = read->rows.size();
            return ZohoPaging::PageRead{read->context, rows, keep(read->rows)};
        }

        const Json answer = this->answer(kindInfo.endpoint, kindInfo.service, RequestMethod::get(), {}, response);
        const Json* rows = documentRows(answer, kind);
        // This is reached when the direct read gave nothing and neither list key holds a list in
        // the full answer.
        if (!rows) {
            throw TarnelError("Zoho returned an incomplete " + lowerTitle(kind) +
                              " directory. The previous directory was kept.");
        }
        std::vector<DocumentRecord> pageRecords;
        pageRecords.reserve(rows->size());
        for (std::size_t index = 0; index < rows->size(); ++index) {
            pageRecords.push_back(DocumentRecord::fromZoho((*rows)[index], kind, fetchedAt, false));
        }
        // The row count comes from the JSON list, so keep() emptying the record vector does not
        // affect it.
        return ZohoPaging::PageRead{ZohoPaging::pageContext(answer, true, true), rows->size(), keep(pageRecords)};
    };
    ZohoPaging::readPages(
        readPage, "Zoho " + lowerTitle(kind) + " pagination did not finish. The previous directory was kept.", stop);
    // A single page is handed over whole, without moving its records one by one.
    if (pages.size() == 1) return std::move(pages.front());
    std::vector<DocumentRecord> records;
    records.reserve(kept);
    for (std::vector<DocumentRecord>& page : pages) {
        std::move(page.begin(), page.end(), std::back_inserter(records));
        // Swapping with an empty vector releases the page's storage at once. Clearing it would
        // keep the memory until the end, next to the joined list.
        std::vector<DocumentRecord>().swap(page);
    }
    return records;
}

// Fetches one record and checks twice: the answer must hold a body for this kind, and the parsed
// record must carry the requested ID. The caller can therefore replace its document only with the
// same one.
DocumentRecord ZohoClient::documentDetail(DocumentKind kind, std::string_view id, std::string_view organizationID,
                                          std::stop_token stop)
{
    requireRecordIDs(id, organizationID);
    const DocumentKindInfo& kindInfo = info(kind);
    const Json answer = request(std::string(kindInfo.endpoint) + "/" + std::string(id), std::string(organizationID), {},
                                kindInfo.service, RequestMethod::get(), {}, stop);
    const Json* body = detailBody(answer, kind, id);
    if (!body) throw TarnelError("Zoho did not return this " + lowerSingular(kind) + "'s details.");
    DocumentRecord record = DocumentRecord::fromZoho(*body, kind, clock_.now(), true);
    if (record.id != id) throw TarnelError("Zoho returned a different record. The selected document was not replaced.");
    return record;
}

// Turns a Books quote into an import for editing. The quote's ID is compared before the
// conversion, so another quote's content is not converted at all.
BooksEstimateImport ZohoClient::quoteForEditing(std::string_view id, std::string_view organizationID,
                                                std::stop_token stop)
{
    if (!CRMValue::isID(id) || !CRMValue::isID(organizationID)) {
        throw TarnelError("Invalid Zoho quote or organization ID.");
    }
    const Json answer = request("estimates/" + std::string(id), std::string(organizationID), {}, ZohoService::books,
                                RequestMethod::get(), {}, stop);
    const Json* estimate = JSONValue::member(answer, "estimate");
    // The null and object tests must come first, as the ID is read through the pointer. A missing
    // ID gives an empty optional and is refused like a wrong one.
    if (!estimate || !estimate->is_object() ||
        JSONValue::string(*estimate, "estimate_id") != std::optional<std::string>(id)) {
        throw TarnelError("Zoho did not return the requested quote. The current quote was kept.");
    }
    return BooksEstimateImport::fromJson(*estimate);
}

// Uses the same record path as documentDetail but asks for a PDF, which arrives as a binary value
// inside the JSON answer. Kinds without a PDF are refused before a request is sent.
std::string ZohoClient::documentPDF(DocumentKind kind, std::string_view id, std::string_view organizationID,
                                    std::stop_token stop)
{
    if (!hasPDF(kind)) {
        throw TarnelError(
            "Tarnel shows the PDF of quotes, invoices, retainer invoices, sales orders and credit notes only.");
    }
    requireRecordIDs(id, organizationID);
    const DocumentKindInfo& kindInfo = info(kind);
    RequestOptions options;
    // The PDF is asked for twice: this option concerns how the request handles its answer, and the
    // "accept" pair goes out with the query.
    options.acceptPDF = true;
    const Json answer = request(std::string(kindInfo.endpoint) + "/" + std::string(id), std::string(organizationID),
                                {{"accept", "pdf"}}, kindInfo.service, RequestMethod::get(), options, stop);
    const Json* bytes = JSONValue::member(answer, PlanwrightClient::relayedPDFKey);
    // An answer without the key, or with something other than binary data under it, is not passed
    // on as a PDF.
    if (!bytes || !bytes->is_binary())
        throw TarnelError("Zoho didn't send a PDF for this " + lowerSingular(kind) + ".");
    const auto& binary = bytes->get_binary();
    // The string serves as a byte container. Building it from both iterators keeps zero bytes, at
    // which a C string would end.
    return std::string(binary.begin(), binary.end());
}

}  // namespace tarnel

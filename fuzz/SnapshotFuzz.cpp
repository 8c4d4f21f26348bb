// The snapshot files of the storage folder, as a crash, a disk fault or another program may leave
// them: a file is either refused or read as a snapshot whose stored form reads back the same. The
// first byte picks the kind of snapshot, the rest is the file.
#include "fuzz/FuzzRoundTrip.h"

#include "core/storage/CatalogStore.h"
#include "core/storage/CustomerStore.h"
#include "core/storage/DocumentStore.h"
#include "core/storage/NewCustomerQuoteSnapshot.h"
#include "core/storage/QuoteReferenceStore.h"

namespace {

template <class Snapshot>
void check(const tarnel::Json& json)
{
    if (const auto snapshot = tarnel::fuzz::decoded<Snapshot>(json)) (void)tarnel::fuzz::roundTripped(*snapshot);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const auto json = tarnel::parseJson(tarnel::fuzz::text(data + 1, size - 1));
    if (!json) return 0;
    switch (data[0] % 5) {
    case 0: check<tarnel::CatalogSnapshot>(*json); break;
    case 1: check<tarnel::CustomerSnapshot>(*json); break;
    case 2: check<tarnel::DocumentSnapshot>(*json); break;
    case 3: check<tarnel::QuoteReferenceSnapshot>(*json); break;
    default: check<tarnel::NewCustomerQuoteSnapshot>(*json); break;
    }
    return 0;
}

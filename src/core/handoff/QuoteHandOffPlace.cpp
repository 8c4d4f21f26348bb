/*
 * Only joins "Handoff" to the storage folder's path; start() creates the folder.
 */
#include "core/handoff/QuoteHandOffPlace.h"

#include "core/storage/AppStorageIdentity.h"

namespace tarnel {

QuoteHandOffPlace QuoteHandOffPlace::current() { return {AppStorageIdentity::storageFolder() / "Handoff"}; }

}  // namespace tarnel

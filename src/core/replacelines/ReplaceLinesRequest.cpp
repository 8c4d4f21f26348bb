/*
 * Builds a replace-lines request around a new random UUID, so equal arguments still give unequal
 * requests.
 */
#include "core/replacelines/ReplaceLinesRequest.h"

#include "core/common/Uuid.h"

#include <utility>

namespace tarnel {

ReplaceLinesRequest ReplaceLinesRequest::make(std::string lineID, int catalogRevision, int quoteIdentity)
{
    return {randomUUIDText(), std::move(lineID), catalogRevision, quoteIdentity};
}

}  // namespace tarnel

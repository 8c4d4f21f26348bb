#pragma once

#include "app/models/cabinetlist/CabinetListSheet.h"

namespace tarnel {

class QuoteModel;

// The sheet's host over a quote model: its lines' SKUs, currency and editing state, and the add of
// the reviewed lines as one undo step. The opener fills in the rest (whether the quote is still
// current, the assistant, settings and closing).
CabinetListHost cabinetListHost(QuoteModel& quote);

}  // namespace tarnel

// What applying a draft needs of the quote beyond its ordinary edits.
#include "app/models/quote/QuoteModel.h"

namespace tarnel {

void QuoteModel::leaveNotice(const std::string& text) { setNotice(text); }

}  // namespace tarnel

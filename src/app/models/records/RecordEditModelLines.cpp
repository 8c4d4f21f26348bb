// What the record editor hands its line editor and its amount confirmation panel.
#include "app/models/records/AmountConfirmationValue.h"
#include "app/models/records/RecordEditModel.h"

namespace tarnel {

QVariantMap RecordEditModel::amountConfirmationValue() const
{
    if (!confirmation_) return {};
    return tarnel::amountConfirmationValue(*confirmation_, original_ ? original_->currency : std::string());
}

}  // namespace tarnel

// The report-cash prompt as the sheet reads and writes it.

#include "app/models/cashreports/CashReportModel.h"
#include "core/common/Text.h"

namespace tarnel {

// With no prompt open this is false, and the readers below likewise give false or empty text.
bool CashReportModel::questionSuspicious() const
{
    return question_ && question_->suspicious;
}

QString CashReportModel::questionReason() const
{
    return question_ ? QString::fromStdString(question_->reason) : QString();
}

bool CashReportModel::questionSending() const
{
    return question_ && question_->sending;
}

QString CashReportModel::questionMessage() const
{
    return question_ ? QString::fromStdString(question_->message.value_or("")) : QString();
}

// No problem and an empty text look the same to the sheet.
QString CashReportModel::questionProblemText() const
{
    return QString::fromStdString(questionProblem().value_or(""));
}

// Counts graphemes, what a reader sees as one character, so an accented letter made of two code
// points counts once. With five typed it reads "5/" and then the limit.
QString CashReportModel::questionCounter() const
{
    const std::size_t typed = question_ ? text::graphemeCount(question_->reason) : 0;
    return QString::fromStdString(std::to_string(typed) + "/" + std::to_string(CashReport::Limit::reason));
}

void CashReportModel::setQuestionSuspicious(bool suspicious)
{
    editQuestion([suspicious](Question& question) { question.suspicious = suspicious; });
}

// The text is converted once and held by the change itself.
void CashReportModel::setQuestionReason(const QString& reason)
{
    editQuestion([typed = reason.toStdString()](Question& question) { question.reason = typed; });
}

}  // namespace tarnel

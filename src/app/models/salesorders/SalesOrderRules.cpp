/*
 * Passes the views' sales-order questions on to the core and keeps no state of its own: the paging
 * calls go straight to SalesOrderPaging, while the two reason calls turn the text into UTF-8 for
 * SalesOrderOverride.
 */
#include "SalesOrderRules.h"

#include "core/salesorders/SalesOrderOverride.h"
#include "core/salesorders/SalesOrderPaging.h"

namespace tarnel {

double SalesOrderRules::spacing() const { return SalesOrderPaging::spacing; }

double SalesOrderRules::inset(double width) const { return SalesOrderPaging::inset(width); }

double SalesOrderRules::cardWidth(double width) const { return SalesOrderPaging::cardWidth(width); }

int SalesOrderRules::current(int index, int count) const { return SalesOrderPaging::current(index, count); }

int SalesOrderRules::asked(int position, int count) const { return SalesOrderPaging::asked(position, count); }

int SalesOrderRules::afterCount(int index, int count) const { return SalesOrderPaging::afterCount(index, count); }

QString SalesOrderRules::keptReason(const QString& typed) const
{
    const QString kept = QString::fromStdString(SalesOrderOverride::kept(typed.toStdString()));
    // Unchanged text keeps its identity, so the field's cursor stays where it is.
    return kept == typed ? typed : kept;
}

// Judges the text exactly as given, without running it through `keptReason` first, so a caller
// that wants the kept form judged has to pass that.
bool SalesOrderRules::isValidReason(const QString& reason) const
{
    return SalesOrderOverride::isValidReason(reason.toStdString());
}

}  // namespace tarnel

#include "moc_SalesOrderRules.cpp"

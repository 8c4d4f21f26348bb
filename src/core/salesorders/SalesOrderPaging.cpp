/*
 * Derives the carousel's widths from the strip's width and clamps card positions to `count` cards,
 * without holding any state.
 */
#include "core/salesorders/SalesOrderPaging.h"

#include <algorithm>
#include <cmath>

namespace tarnel {

double SalesOrderPaging::inset(double width) { return std::round(width * 0.15); }

double SalesOrderPaging::cardWidth(double width) { return std::max(1.0, width - 2 * inset(width)); }

// Limits the upper end only: index 5 of 3 cards gives 2, and a negative index comes back as it is.
int SalesOrderPaging::current(int index, int count) { return std::min(index, std::max(count - 1, 0)); }

// The outer max must come last: with no cards the inner min gives -1, which it lifts to 0.
int SalesOrderPaging::asked(int position, int count) { return std::max(0, std::min(position, count - 1)); }

int SalesOrderPaging::afterCount(int index, int count) { return index > count - 1 ? std::max(count - 1, 0) : index; }

}  // namespace tarnel

#pragma once

namespace tarnel {

// The arithmetic of the issue carousel: a card centred in the strip with its neighbours showing
// through the insets, and the position kept inside a list that changes under it.
namespace SalesOrderPaging {
inline constexpr double spacing = 12;
// 15 % of the strip's width in whole points, halves away from zero (330 gives 50).
double inset(double width);
// At least 1 point, so that an unmeasured strip still lays out (800 gives 560).
double cardWidth(double width);
// The position shown for the asked `index`: never beyond the last card, 0 for no cards.
int current(int index, int count);
// The position a dot or arrow asks for, kept within the cards.
int asked(int position, int count);
// The index after the list changed to `count` cards: moved back only when it lies beyond the list.
int afterCount(int index, int count);
}  // namespace SalesOrderPaging

}  // namespace tarnel

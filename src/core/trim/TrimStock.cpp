#include "core/trim/TrimStock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numeric>

namespace tarnel::TrimStock {

namespace {

// Whole values as integers; others with at most three fraction digits, trailing zeros dropped.
std::string stockNumber(double value)
{
    if (value == std::round(value)) {
        return std::to_string(static_cast<std::int64_t>(value));
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3f", value);
    std::string text(buffer);
    while (!text.empty() && text.back() == '0') {
        text.pop_back();
    }
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text;
}

}  // namespace

double round(double value)
{
    return std::round(value * 1000) / 1000;
}

TrimStockPlan plan(const std::vector<double>& runs, double stockLength, double waste)
{
    std::vector<double> kept;
    for (const double run : runs) {
        if (std::isfinite(run) && run > 0) {
            kept.push_back(run);
        }
    }
    TrimStockPlan result;
    result.stockLength = stockLength;
    if (!std::isfinite(stockLength) || stockLength <= 0) {
        return result;
    }
    for (double run : kept) {
        while (run > stockLength + 0.001) {
            result.cuts.push_back(stockLength);
            run = round(run - stockLength);
        }
        if (run > 0.001) {
            result.cuts.push_back(run);
        }
    }
    std::stable_sort(result.cuts.begin(), result.cuts.end(), std::greater<>());
    for (const double cut : result.cuts) {
        auto board = std::find_if(result.boards.begin(), result.boards.end(), [&](const std::vector<double>& pieces) {
            const double used = static_cast<double>(pieces.size()) * kerf + std::accumulate(pieces.begin(), pieces.end(), 0.0);
            return used + cut <= stockLength + 0.001;
        });
        if (board == result.boards.end()) {
            result.boards.push_back({cut});
        } else {
            board->push_back(cut);
        }
    }
    result.installedLength = round(std::accumulate(kept.begin(), kept.end(), 0.0));
    const double factor = std::isfinite(waste) ? 1 + std::max(waste, 0.0) / 100 : 1;
    const double needed = std::ceil(factor * result.installedLength / stockLength);
    result.quantity = std::max(static_cast<std::int64_t>(result.boards.size()), static_cast<std::int64_t>(needed));
    result.remainingLength = round(static_cast<double>(result.quantity) * stockLength - result.installedLength);
    return result;
}

std::string feet(double inches)
{
    const double rounded = round(inches);
    const double whole = std::floor(rounded / 12);
    return stockNumber(whole) + "′ " + stockNumber(round(rounded - 12 * whole)) + "″";
}

}  // namespace tarnel::TrimStock

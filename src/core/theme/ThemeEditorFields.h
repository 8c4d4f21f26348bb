#pragma once

#include "core/theme/Theme.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// The theme fields the editor's pickers, switches and sliders edit, by the field's name: one
// generic control per kind draws any of them from these tables.
namespace ThemeEditorFields {

struct ChoiceOption {
    std::string_view value;  // the raw value
    std::string_view title;
};

// One setting enumeration's picker: its label, the theme field and its cases in order.
struct Choice {
    std::string_view field;
    std::string_view label;
    std::vector<ChoiceOption> options;
    std::function<std::string_view(const Theme&)> read;
    // Sets the field to the case with this raw value; false (nothing set) for any other text.
    std::function<bool(Theme&, std::string_view)> write;
};

struct Switch {
    std::string_view field;
    std::string_view title;
    bool Theme::*member;
};

struct Slider {
    std::string_view field;
    std::string_view title;
    double Theme::*member;
    double from;
    double to;
    double step;
    std::function<std::string(double)> text;
    // Where a moved value lands.
    std::function<double(double)> snap;
};

// The 28 pickers, in the editor's section order.
const std::vector<Choice>& choices();
const std::vector<Switch>& switches();
// The four labelled sliders and the corners slider.
const std::vector<Slider>& sliders();

const Choice* choice(std::string_view field);
const Switch* switchField(std::string_view field);
const Slider* slider(std::string_view field);

}  // namespace ThemeEditorFields

}  // namespace tarnel

/*
 * Reads, writes, mixes and measures theme colours given as hex text. Text goes through parse or
 * parseAlpha into channels of 0–255, is moved through linear light into OKLCH where lightness,
 * chroma or hue matter, and returns through rgb and hex. Unreadable text becomes nothing, black,
 * mid grey or a neutral ratio, depending on the function. The contrast helpers build on one
 * another, from luminance up to pushContrast, and dominant works on raw pixels instead of text. No
 * state is kept between calls.
 */
#include "core/theme/ThemeColor.h"

#include "core/common/Text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>

namespace tarnel::ThemeColor {

namespace {

// Below this chroma the hue is mere rounding noise: oklch reports it as 0, and mix borrows the
// other colour's hue.
constexpr double greyChroma = 0.0001;
const ThemeRGB midGrey{128, 128, 128};

// The colour text without white space and line breaks around it; `storage` keeps a trimmed copy
// alive when Unicode spaces (no-break space, line separator) had to be removed.
std::string_view trimmedColorText(std::string_view text, std::string& storage)
{
    const auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    const auto isASCII = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
    // A Unicode space is several bytes, each 0x80 or above, so text with ASCII at both ends is
    // finished here without a copy.
    if (text.empty() || (isASCII(text.front()) && isASCII(text.back()))) return text;
    storage = text::trimmed(text);
    return storage;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void appendByte(std::string& out, int byte)
{
    static constexpr char digits[] = "0123456789abcdef";
    out += digits[(byte >> 4) & 0xF];
    out += digits[byte & 0xF];
}

int channelByte(double value)
{
    // NaN must be caught first: std::clamp passes it on, and converting it to int is undefined.
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::round(std::clamp(value, 0.0, 255.0)));
}

double degrees(double radians) { return radians * 180.0 / std::numbers::pi; }
double radians(double degreesValue) { return degreesValue * std::numbers::pi / 180.0; }

// Tests linear-light channels. The small tolerance keeps colours on the edge, such as pure white,
// from losing chroma over rounding errors; rgb clamps what is left over.
bool insideGamut(const ThemeRGB& linear)
{
    const auto inside = [](double v) { return v >= -0.0005 && v <= 1.0005; };
    return inside(linear.r) && inside(linear.g) && inside(linear.b);
}

}  // namespace

std::optional<ThemeRGB> parse(std::string_view text)
{
    std::string storage;
    text = trimmedColorText(text, storage);
    if (text.empty() || text.front() != '#') return std::nullopt;
    const std::string_view digits = text.substr(1);
    std::array<int, 6> values{};
    // The length is checked before the loop because `values` has room for six digits.
    if (digits.size() != 3 && digits.size() != 6) return std::nullopt;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        values[i] = hexDigit(digits[i]);
        if (values[i] < 0) return std::nullopt;
    }
    if (digits.size() == 3) {
        // Multiplying by 17 doubles the digit: 8 becomes 136, which is 0x88, and f becomes 255.
        return ThemeRGB{values[0] * 17.0, values[1] * 17.0, values[2] * 17.0};
    }
    return ThemeRGB{values[0] * 16.0 + values[1], values[2] * 16.0 + values[3], values[4] * 16.0 + values[5]};
}

std::string hex(const ThemeRGB& color)
{
    std::string out = "#";
    appendByte(out, channelByte(color.r));
    appendByte(out, channelByte(color.g));
    appendByte(out, channelByte(color.b));
    return out;
}

// Gives one spelling per colour, so " #1AF " and "#11aaff" both come out as "#11aaff".
std::optional<std::string> normalize(std::string_view text)
{
    const auto color = parse(text);
    if (!color) return std::nullopt;
    return hex(*color);
}

std::optional<RGBAlpha> parseAlpha(std::string_view text)
{
    // Three and six digits are opaque. Only when parse refuses the text is it trimmed again and
    // tried as eight digits.
    if (const auto color = parse(text)) return RGBAlpha{*color, 1};
    std::string storage;
    text = trimmedColorText(text, storage);
    if (text.size() != 9 || text.front() != '#') return std::nullopt;
    const auto color = parse(text.substr(0, 7));
    const int high = hexDigit(text[7]);
    const int low = hexDigit(text[8]);
    if (!color || high < 0 || low < 0) return std::nullopt;
    // The last two digits become a fraction: 80 is 128 / 255, about 0.502.
    return RGBAlpha{*color, (high * 16 + low) / 255.0};
}

std::optional<std::string> normalizeAlpha(std::string_view text)
{
    const auto parsed = parseAlpha(text);
    if (!parsed) return std::nullopt;
    const int byte = static_cast<int>(std::round(parsed->alpha * 255));
    std::string out = hex(parsed->color);
    // Full opacity is left out, so "#112233ff" and "#112233" give the same text.
    if (byte != 255) appendByte(out, byte);
    return out;
}

// Always writes eight digits, even at full opacity. An alpha of 0.5 is 127.5, which rounds up to
// 128 and is written as 80.
std::string withAlpha(std::string_view text, double alpha)
{
    const ThemeRGB color = parse(text).value_or(ThemeRGB{});
    const double clamped = std::isnan(alpha) ? 0.0 : std::clamp(alpha, 0.0, 1.0);
    std::string out = hex(color);
    appendByte(out, static_cast<int>(std::floor(clamped * 255 + 0.5)));
    return out;
}

std::string mixRGB(std::string_view a, std::string_view b, double t)
{
    const ThemeRGB from = parse(a).value_or(ThemeRGB{});
    const ThemeRGB to = parse(b).value_or(ThemeRGB{});
    // Halves round up: from 0 to 255 at 0.5 is 127.5, which becomes 128.
    const auto channel = [t](double x, double y) { return std::floor(x + (y - x) * t + 0.5); };
    return hex(ThemeRGB{channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b)});
}

std::string mix(std::string_view a, std::string_view b, double t)
{
    OKLCH from = oklchOf(a);
    OKLCH to = oklchOf(b);
    // A grey takes the other colour's hue, so a blend from grey to blue only gains chroma instead
    // of passing through unrelated hues. With two greys the hues do not matter.
    if (from.c < greyChroma) from.h = to.h;
    if (to.c < greyChroma) to.h = from.h;
    double d = to.h - from.h;
    // Keeps the turn within half a circle: from 350 to 10 the difference of -340 becomes 20, and
    // the midpoint is 360, which wraps to 0.
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    // The added 360 covers results below zero: from 10 to 350 at 0.75 gives -5, which becomes 355.
    const double h = std::fmod(from.h + d * t + 360, 360.0);
    return hex(from.l + (to.l - from.l) * t, from.c + (to.c - from.c) * t, h);
}

double toLinear(double channel)
{
    const double v = channel / 255;
    // Negative channels also take the straight branch, so pow is not given a negative base.
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double fromLinear(double linear)
{
    const double v = linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
    return v * 255;
}

// Goes through linear light and cube-rooted cone responses to the Oklab axes, then to polar form.
// std::cbrt accepts negative values, which channels outside the range can produce.
OKLCH oklch(const ThemeRGB& color)
{
    const double r = toLinear(color.r);
    const double g = toLinear(color.g);
    const double b = toLinear(color.b);
    const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
    const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
    const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
    const double lightness = 0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s;
    const double labA = 1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s;
    const double labB = 0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s;
    const double chroma = std::sqrt(labA * labA + labB * labB);
    double hue = degrees(std::atan2(labB, labA));
    // atan2 answers from -180 to 180, while the hue is kept from 0 to 360.
    if (hue < 0) hue += 360;
    if (chroma < greyChroma) hue = 0;
    return OKLCH{lightness, chroma, hue};
}

OKLCH oklchOf(std::string_view text) { return oklch(parse(text).value_or(midGrey)); }

// Undoes oklch up to linear light: polar form to axes, cubes in place of cube roots, then the
// inverse matrix. The result may lie outside 0–1, which rgb uses as its gamut test.
ThemeRGB linearRGB(const OKLCH& color)
{
    const double labA = color.c * std::cos(radians(color.h));
    const double labB = color.c * std::sin(radians(color.h));
    const double l0 = color.l + 0.3963377774 * labA + 0.2158037573 * labB;
    const double m0 = color.l - 0.1055613458 * labA - 0.0638541728 * labB;
    const double s0 = color.l - 0.0894841775 * labA - 1.2914855480 * labB;
    const double l = l0 * l0 * l0;
    const double m = m0 * m0 * m0;
    const double s = s0 * s0 * s0;
    return ThemeRGB{4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s,
                    -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s,
                    -0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s};
}

// Lightness, once clamped, and hue are kept, and only chroma gives way, since clamping the
// channels directly would shift the hue.
ThemeRGB rgb(const OKLCH& color)
{
    OKLCH target = color;
    target.l = std::clamp(color.l, 0.0, 1.0);
    ThemeRGB linear = linearRGB(target);
    if (!insideGamut(linear)) {
        // Halves the interval twenty times, to about a millionth of the starting chroma. `low`
        // starts at grey and moves only to chromas found inside, so the final colour uses `low`,
        // not `middle`.
        double low = 0;
        double high = target.c;
        for (int round = 0; round < 20; ++round) {
            const double middle = (low + high) / 2;
            if (insideGamut(linearRGB(OKLCH{target.l, middle, target.h}))) {
                low = middle;
            } else {
                high = middle;
            }
        }
        linear = linearRGB(OKLCH{target.l, low, target.h});
    }
    const auto encode = [](double v) { return fromLinear(std::clamp(v, 0.0, 1.0)); };
    return ThemeRGB{encode(linear.r), encode(linear.g), encode(linear.b)};
}

std::string hex(double l, double c, double h) { return hex(rgb(OKLCH{l, c, h})); }

double luminance(const ThemeRGB& color)
{
    return 0.2126 * toLinear(color.r) + 0.7152 * toLinear(color.g) + 0.0722 * toLinear(color.b);
}

double contrast(std::string_view foreground, std::string_view background)
{
    const auto fg = parseAlpha(foreground);
    const auto bg = parseAlpha(background);
    // 1 is the lowest ratio there is, so an unreadable colour counts as having no contrast.
    if (!fg || !bg) return 1;
    ThemeRGB front = fg->color;
    if (fg->alpha != 1) {
        const double a = fg->alpha;
        // The blend is done on gamma-encoded channels. The background's own alpha is not used.
        front = ThemeRGB{front.r * a + bg->color.r * (1 - a), front.g * a + bg->color.g * (1 - a),
                         front.b * a + bg->color.b * (1 - a)};
    }
    const double one = luminance(front);
    const double two = luminance(bg->color);
    // The lighter one goes on top, so swapping two opaque colours changes nothing; white against
    // black is 1.05 / 0.05, or 21.
    return (std::max(one, two) + 0.05) / (std::min(one, two) + 0.05);
}

double worstContrast(std::string_view color, std::span<const std::string> backgrounds)
{
    // 21 is the highest possible ratio, so an empty list returns it and pushContrast then leaves
    // the colour alone.
    double worst = 21;
    for (const auto& background : backgrounds) worst = std::min(worst, contrast(color, background));
    return worst;
}

std::string readable(std::string_view background)
{
    const double white = contrast("#ffffff", background);
    // White wins as soon as it reaches 4.5, even where black scores higher: on #767676 white has
    // about 4.54 and black about 4.62. An unreadable background gives 1 for both, so white again.
    if (white >= 4.5 || white >= contrast("#000000", background)) return "#ffffff";
    return "#000000";
}

std::string pushContrast(std::string_view color, std::span<const std::string> backgrounds, double minimum, bool darken)
{
    const OKLCH start = oklchOf(color);
    // A colour that already passes is returned with its text untouched, not rewritten in canonical
    // form.
    if (minimum <= worstContrast(color, backgrounds)) return std::string(color);
    const double step = darken ? -0.02 : 0.02;
    std::string candidate;
    for (int i = 1; i <= 50; ++i) {
        // Counted from the starting lightness each time, so rounding errors do not add up. Fifty
        // steps of 0.02 span the whole range.
        const double l = start.l + i * step;
        // Past either end the lightness stops at exactly 0 or 1, and that colour is returned
        // whether or not it reaches `minimum`.
        if (l < 0 || l > 1) return hex(darken ? 0.0 : 1.0, start.c, start.h);
        candidate = hex(l, start.c, start.h);
        if (i == 50 || worstContrast(candidate, backgrounds) >= minimum) return candidate;
    }
    return candidate;
}

// Colours are mixed in OKLCH and opacities linearly, with the stops spread evenly over 0–1. Three
// stops at 12 steps give 25 entries.
std::vector<GradientStop> oklchGradient(const std::vector<std::pair<std::string, double>>& stops, int steps)
{
    std::vector<GradientStop> result;
    if (stops.empty()) return result;
    if (stops.size() == 1) {
        result.push_back(GradientStop{stops.front().first, stops.front().second, 0});
        return result;
    }
    // Fewer than two steps leaves just the given stops, and also keeps the division below away
    // from zero.
    const int k = steps >= 2 ? steps : 1;
    const double segments = static_cast<double>(stops.size() - 1);
    for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
        const auto& [a, p] = stops[i];
        const auto& [b, q] = stops[i + 1];
        // Later segments skip their first point, which the segment before has already added as its
        // last.
        for (int j = i == 0 ? 0 : 1; j <= k; ++j) {
            const double t = static_cast<double>(j) / k;
            // Halfway through the second of two segments the location is (1 + 0.5) / 2, or 0.75.
            result.push_back(GradientStop{mix(a, b, t), p + (q - p) * t, (static_cast<double>(i) + t) / segments});
        }
    }
    return result;
}

Components components(std::string_view text)
{
    const ThemeRGB color = parse(text).value_or(ThemeRGB{});
    return Components{color.r / 255, color.g / 255, color.b / 255, 1};
}

Components componentsWithAlpha(std::string_view text)
{
    const RGBAlpha color = parseAlpha(text).value_or(RGBAlpha{});
    return Components{color.color.r / 255, color.color.g / 255, color.color.b / 255, color.alpha};
}

std::optional<std::string> dominant(std::span<const std::uint8_t> pixels)
{
    struct Sums {
        std::uint64_t count = 0;
        std::uint64_t r = 0;
        std::uint64_t g = 0;
        std::uint64_t b = 0;
        void add(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
        {
            ++count;
            r += red;
            g += green;
            b += blue;
        }
        // Needs a count above zero; dominant calls it only on sums that hold a pixel.
        std::string average() const
        {
            const auto n = static_cast<double>(count);
            return hex(ThemeRGB{static_cast<double>(r) / n, static_cast<double>(g) / n, static_cast<double>(b) / n});
        }
    };
    Sums all;
    std::map<int, Sums> buckets;
    // Stops before an incomplete pixel at the end of the data.
    for (std::size_t i = 0; i + 4 <= pixels.size(); i += 4) {
        const std::uint8_t r = pixels[i];
        const std::uint8_t g = pixels[i + 1];
        const std::uint8_t b = pixels[i + 2];
        if (pixels[i + 3] < 128) continue;
        all.add(r, g, b);
        // Near-grey pixels count toward `all` only, so a few vivid pixels decide the colour even
        // in a mostly grey picture.
        if (std::max({r, g, b}) - std::min({r, g, b}) >= 48) {
            // Four high bits per channel make the key, so similar colours share a bucket: (200,
            // 30, 60) gives 12 * 256 + 1 * 16 + 3, or 3091.
            buckets[(r >> 4) * 256 + (g >> 4) * 16 + (b >> 4)].add(r, g, b);
        }
    }
    if (all.count == 0) return std::nullopt;
    if (buckets.empty()) return all.average();
    const Sums* winner = nullptr;
    for (const auto& [key, sums] : buckets) {
        // The map runs in key order and only a larger count replaces the winner, so a tie goes to
        // the lowest key and the result does not depend on pixel order.
        if (!winner || sums.count > winner->count) winner = &sums;
    }
    return winner->average();
}

}  // namespace tarnel::ThemeColor

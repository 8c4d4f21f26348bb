/*
 * Works out from the item tables of a HEIF file's meta box whether its pictures fit a pixel bound,
 * decoding nothing. `walk` makes one `Items` and drives it in a fixed order: `read` fills the item
 * map from the boxes, `fewStandalone` counts over the complete map, and `pixelsToDecode` judges
 * each picture by its declared size, its descriptor and its inputs. A refusal travels up as false,
 * an empty optional or an undecodable `Cost`. The stages share one step counter, so their work is
 * bounded together, not stage by stage.
 */
#include "app/modules/HeifCanvas.h"

#include "app/modules/HeifBoxes.h"
#include "app/modules/HevcSequence.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tarnel::HeifCanvas {
namespace {

using HeifBoxes::eachBox;
using HeifBoxes::field;

// Part of an item's data, placed relative to the item's base. A length of 0 stands for everything
// up to the end of the source, which is also what an iloc that stores no lengths leaves here.
struct Extent {
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
};

using Size = std::array<std::uint64_t, 2>;

// Gathered piecemeal, in whatever order the boxes come: iinf gives the type, iloc the extents,
// iref the inputs, iprp the sizes. An id that is never given a type keeps an empty one, and so is
// no picture.
struct Item {
    std::string type;
    std::optional<Size> size;           // its ispe
    std::optional<Size> coded;          // its HEVC configuration's largest parameter set's
    std::vector<std::uint32_t> inputs;  // what it is made of (dimg), in order
    bool inIdat = false;
    std::uint64_t base = 0;
    std::vector<Extent> extents;
};

// What decoding a picture decodes: its own coded pixels, or its inputs', and how many levels of
// inputs lie under it.
struct Cost {
    // False by default, so an empty `Cost` is a refusal.
    bool decodable = false;
    std::uint64_t pixels = 0;
    std::uint64_t decodes = 0;
    int levels = 0;
};

// Sums that stay far from overflowing however many times a file reuses a picture.
std::uint64_t capped(std::uint64_t sum) { return std::min<std::uint64_t>(sum, std::uint64_t{1} << 62); }

// The boxes of meta that tell each item's kind, size, inputs and data.
class Items {
public:
    // Keeps pointers into the bytes, which must outlive this object. Only the file's own level may
    // end raggedly; the boxes inside meta must tile it exactly. A file with no meta, or with two,
    // is refused.
    bool read(const std::uint8_t* begin, const std::uint8_t* end)
    {
        file_ = begin;
        fileEnd_ = end;
        return eachBox(begin, end, [&](std::string_view type, const std::uint8_t* content, const std::uint8_t* last) {
            if (!step()) return false;
            if (type != "meta") return true;
            ++metas_;
            // The four bytes passed over are meta's version and flags.
            return last - content >= 4 && eachBox(content + 4, last, [&](std::string_view inner, const std::uint8_t* at,
                                                                           const std::uint8_t* stop) {
                       return step() && child(inner, at, stop);
                   });
        }, true) && metas_ == 1;
    }

    // Clamped to one past the bound, which tells a refused walk from one that ended exactly at
    // `maxSteps` and fits an int.
    int steps() const { return static_cast<int>(std::min<std::uint64_t>(steps_, maxSteps + 1)); }

    // At most `maxStandalone` pictures that no other is made of.
    bool fewStandalone()
    {
        // Inputs of every item are collected first, since an item may be taken by one with a
        // higher id. A grid and its 1,024 tiles thus count as one standalone picture.
        std::set<std::uint32_t> taken;
        for (const auto& [id, item] : items_) {
            if (!step(item.inputs.size())) return false;
            taken.insert(item.inputs.begin(), item.inputs.end());
        }
        int standalone = 0;
        for (const auto& [id, item] : items_)
            if (isPicture(item.type) && !taken.contains(id) && ++standalone > maxStandalone) return false;
        return true;
    }

    // Needs a finished `read`. One picture that fails refuses the whole file, while a file with no
    // pictures gives 0, not none.
    std::optional<std::int64_t> pixelsToDecode(std::int64_t maxPixels)
    {
        const std::uint64_t bound = static_cast<std::uint64_t>(maxPixels);
        std::uint64_t coded = 0;
        for (auto& [id, item] : items_) {
            if (!isPicture(item.type)) continue;
            if (!item.size) return std::nullopt;
            const auto [width, height] = *item.size;
            // Both sides come from 32-bit fields, so their product cannot wrap in 64 bits.
            if (width == 0 || height == 0 || width * height > bound) return std::nullopt;
            // The stream codes the picture, a few rows and columns more at most, up to its coding
            // blocks' size, which the decoder crops.
            if (item.coded && ((*item.coded)[0] > width + 63 || (*item.coded)[1] > height + 63)) return std::nullopt;
            if ((item.type == "grid" || item.type == "iovl") && !canvasAgrees(item)) return std::nullopt;
            // Every picture is costed as if it were the one asked for, since a read may name any
            // of them.
            const Cost cost = costOf(id, 0, bound);
            if (!cost.decodable || cost.pixels > 2 * bound || cost.decodes > maxDecodes) return std::nullopt;
            // Each coded picture is added once, however many others take it, with the margin its
            // stream may have: 64 × 48 counts as 127 × 111, or 14,097. The margin weighs most on
            // thin pictures, as one row counts as 64, hence a wider bound on this sum than on a
            // single picture.
            if (!isDerived(item.type)) coded += (width + 63) * (height + 63);
            if (coded > 4 * bound) return std::nullopt;
        }
        return static_cast<std::int64_t>(coded);
    }

private:
    // One more step of the walk's, or `count` more; false past the bound.
    bool step(std::uint64_t count = 1)
    {
        // The count is cut before it is added, so a huge one from the file still passes the bound
        // but cannot wrap the sum. The total never falls, so after one refusal every later step
        // that adds to it is refused too.
        steps_ = capped(steps_ + std::min<std::uint64_t>(count, maxSteps + 1));
        return steps_ <= maxSteps;
    }

    // Items of other types, such as metadata, are neither sized nor costed.
    static bool isPicture(std::string_view type)
    {
        return type == "hvc1" || type == "av01" || type == "avc1" || type == "jpeg" || type == "grid" ||
               type == "iovl" || type == "iden" || type == "unci";
    }
    // Pictures with no coded pixels of their own, whose cost is their inputs'.
    static bool isDerived(std::string_view type) { return type == "grid" || type == "iovl" || type == "iden"; }

    // What decoding the item decodes: its own coded pixels, or its inputs' (each time it takes
    // one), three levels deep at most. Worked out once an item, however many pictures take it: a
    // grid of 1,024 tiles that thousands of others take costs its tiles once.
    Cost costOf(std::uint32_t id, int depth, std::uint64_t bound)
    {
        const auto found = items_.find(id);
        if (found == items_.end() || !isPicture(found->second.type) || !found->second.size || depth > 3) return {};
        // An item still being worked out is found here as well, with its undecodable placeholder,
        // which is what ends a cycle of references.
        const auto known = costs_.find(id);
        if (known != costs_.end()) return known->second;
        const Item& item = found->second;
        // The reference stays valid while the recursion below adds entries, because a std::map
        // does not move its elements. Each early return leaves the placeholder, so a refused item
        // is remembered as refused.
        Cost& cost = costs_[id];  // undecodable meanwhile: an item that takes itself is refused
        if (!step(1 + item.inputs.size())) return {};
        Cost made;
        if (!isDerived(item.type)) {
            const std::uint64_t pixels = (*item.size)[0] * (*item.size)[1];
            if (pixels > bound) return {};
            made = {true, pixels, 1, 0};
        } else {
            if (item.inputs.empty()) return {};
            made.decodable = true;
            for (const std::uint32_t input : item.inputs) {
                const Cost each = costOf(input, depth + 1, bound);
                if (!each.decodable) return {};
                // Both terms are at most 2^62, so the sum cannot wrap before it is capped. An
                // input listed twice is added twice: an overlay taking one grid of four 512 × 512
                // tiles two times costs 2,097,152 pixels, 8 decodes and 2 levels.
                made.pixels = capped(made.pixels + each.pixels);
                made.decodes = capped(made.decodes + each.decodes);
                made.levels = std::max(made.levels, each.levels + 1);
            }
            // The depth test alone does not see levels under a remembered input, since its cost is
            // returned without descending. Counting levels upwards catches them: three derived
            // pictures stacked over a coded one pass, a fourth does not.
            if (made.levels > 3 || made.decodes > maxDecodes) return {};
        }
        cost = made;
        return cost;
    }

    // The descriptor's canvas (after a version, flags whose lowest bit widens the sizes to 32 bits,
    // and a grid's rows and columns less one or an overlay's fill colour) is the size declared.
    bool canvasAgrees(const Item& item)
    {
        std::string data;
        if (!dataOf(item, data)) return false;
        const auto* at = reinterpret_cast<const std::uint8_t*>(data.data());
        const auto* end = at + data.size();
        std::uint64_t version = 0;
        std::uint64_t flags = 0;
        if (!field(at, end, 1, version) || !field(at, end, 1, flags) || version != 0) return false;
        std::uint64_t rows = 0;
        std::uint64_t columns = 0;
        if (item.type == "grid") {
            if (!field(at, end, 1, rows) || !field(at, end, 1, columns)) return false;
            // Stored less one, so both are at least 1 from here on.
            ++rows;
            ++columns;
        } else {
            // The fill colour is not needed. The skip stops at the end of short data, and the
            // reads below then fail.
            at += std::min<std::ptrdiff_t>(8, end - at);
        }
        const int width = (flags & 1) ? 4 : 2;
        std::uint64_t canvasWidth = 0;
        std::uint64_t canvasHeight = 0;
        if (!field(at, end, width, canvasWidth) || !field(at, end, width, canvasHeight)) return false;
        const auto [declaredWidth, declaredHeight] = *item.size;
        if (canvasWidth != declaredWidth || canvasHeight != declaredHeight) return false;
        if (item.type != "grid") return true;
        // Tiles of one size, as many as the grid has places, none of a row or column wholly
        // outside the canvas.
        if (item.inputs.size() != rows * columns || !step(item.inputs.size())) return false;
        // There is a first input, because the count just matched a product of at least 1.
        const auto first = items_.find(item.inputs.front());
        if (first == items_.end() || !first->second.size) return false;
        const auto tile = *first->second.size;
        for (const std::uint32_t input : item.inputs) {
            const auto each = items_.find(input);
            // An input that declares no size compares unequal and is refused too.
            if (each == items_.end() || each->second.size != tile) return false;
        }
        // With three columns of tiles 512 wide, a canvas from 1,025 to 1,536 wide passes: 1,024
        // would leave the last column outside, and 1,537 would leave a column of pixels uncovered.
        return (columns - 1) * tile[0] < canvasWidth && canvasWidth <= columns * tile[0] &&
               (rows - 1) * tile[1] < canvasHeight && canvasHeight <= rows * tile[1];
    }

    // An item's data, joined from its extents in the file or in idat; a descriptor's few bytes.
    bool dataOf(const Item& item, std::string& data) const
    {
        for (const Extent& extent : item.extents) {
            const std::uint8_t* from = item.inIdat ? idat_ : file_;
            const std::uint8_t* to = item.inIdat ? idatEnd_ : fileEnd_;
            // The item's data is said to be in idat, but meta held none.
            if (from == nullptr) return false;
            const std::uint64_t available = static_cast<std::uint64_t>(to - from);
            const std::uint64_t offset = item.base + extent.offset;
            // The smaller of the two is subtracted so that an offset past the end gives 0 here and
            // is refused below, instead of wrapping.
            std::uint64_t length = extent.length == 0 ? available - std::min(available, offset) : extent.length;
            // A sum below its own base has wrapped. The length is compared with what remains after
            // the offset, as adding the two could wrap as well.
            if (offset < item.base || offset > available || length > available - offset) return false;
            // At most 64 bytes are joined, and `canvasAgrees` reads 18 at the most. The cut comes
            // after the range check, so an extent that runs outside its source is refused even
            // when its bytes are not wanted.
            length = std::min<std::uint64_t>(length, 64 - std::min<std::size_t>(64, data.size()));
            data.append(reinterpret_cast<const char*>(from + offset), length);
        }
        return true;
    }

    // The largest picture of an HEVC configuration's parameter sets: after 22 bytes, arrays of NAL
    // units of one type (in its lowest six bits), each unit after its length in two bytes.
    bool codedSize(const std::uint8_t* at, const std::uint8_t* end, std::optional<Size>& coded)
    {
        std::uint64_t arrays = 0;
        if (end - at < 22) return false;
        at += 22;
        if (!field(at, end, 1, arrays)) return false;
        for (std::uint64_t array = 0; array < arrays; ++array) {
            std::uint64_t type = 0;
            std::uint64_t units = 0;
            // The units are paid for before they are walked, so a large count is refused without
            // the loop.
            if (!field(at, end, 1, type) || !field(at, end, 2, units) || !step(1 + units)) return false;
            for (std::uint64_t unit = 0; unit < units; ++unit) {
                std::uint64_t length = 0;
                if (!field(at, end, 2, length) || static_cast<std::uint64_t>(end - at) < length) return false;
                if ((type & 0x3f) == HevcSequence::parameterSetType) {
                    const auto size = HevcSequence::codedSize(at, static_cast<std::size_t>(length));
                    // A parameter set whose size cannot be read refuses the file.
                    if (!size) return false;
                    if (!coded || Size{size->width, size->height} > *coded) coded = Size{size->width, size->height};
                }
                // Units of other types are passed over by their length.
                at += length;
            }
        }
        return true;
    }

    // Takes one box of meta, and leaves types it does not know alone.
    bool child(std::string_view type, const std::uint8_t* at, const std::uint8_t* end)
    {
        if (type == "pitm" || type == "iinf" || type == "iloc" || type == "iref" || type == "iprp" || type == "idat") {
            // A second table of the same kind is refused, so nothing has to decide which of the
            // two counts.
            if (!seen_.insert(std::string(type)).second) return false;
        }
        if (type == "idat") {
            // Only the range is noted: descriptors are read after the whole of meta, so idat may
            // follow the iloc that points into it.
            idat_ = at;
            idatEnd_ = end;
            return true;
        }
        if (type == "iinf") return infos(at, end);
        if (type == "iloc") return locations(at, end);
        if (type == "iref") return references(at, end);
        if (type == "iprp") return properties(at, end);
        return true;
    }

    bool infos(const std::uint8_t* at, const std::uint8_t* end)
    {
        std::uint64_t version = 0;
        std::uint64_t skipped = 0;
        std::uint64_t count = 0;
        // The count is read only to get past it; the entries are bounded by the box that holds
        // them.
        if (!field(at, end, 1, version) || !field(at, end, 3, skipped) || !field(at, end, version == 0 ? 2 : 4, count))
            return false;
        return eachBox(at, end, [&](std::string_view type, const std::uint8_t* info, const std::uint8_t* last) {
            if (!step()) return false;
            if (type != "infe") return true;
            std::uint64_t infoVersion = 0;
            std::uint64_t id = 0;
            std::uint64_t protection = 0;
            if (!field(info, last, 1, infoVersion) || !field(info, last, 3, skipped)) return false;
            if (infoVersion < 2) return true;  // no type: no picture
            if (!field(info, last, infoVersion == 2 ? 2 : 4, id) || !field(info, last, 2, protection) || last - info < 4)
                return false;
            // Creates the item if no earlier box has named it. Should an id be listed twice, the
            // later type stands.
            items_[static_cast<std::uint32_t>(id)].type.assign(reinterpret_cast<const char*>(info), 4);
            return true;
        });
    }

    bool locations(const std::uint8_t* at, const std::uint8_t* end)
    {
        std::uint64_t version = 0;
        std::uint64_t skipped = 0;
        std::uint64_t sizes = 0;
        std::uint64_t count = 0;
        if (!field(at, end, 1, version) || !field(at, end, 3, skipped) || version > 2 || !field(at, end, 2, sizes) ||
            !field(at, end, version < 2 ? 2 : 4, count))
            return false;
        // Four widths are packed in 16 bits, highest first: 0x4480 means offsets of 4 bytes,
        // lengths of 4, bases of 8 and no index. In version 0 the lowest four bits are not taken
        // as a width.
        const int offsetSize = static_cast<int>(sizes >> 12);
        const int lengthSize = static_cast<int>((sizes >> 8) & 15);
        const int baseSize = static_cast<int>((sizes >> 4) & 15);
        const int indexSize = version == 0 ? 0 : static_cast<int>(sizes & 15);
        // A width of 0 means the field is absent, and its value then stays 0.
        for (const int size : {offsetSize, lengthSize, baseSize, indexSize})
            if (size != 0 && size != 4 && size != 8) return false;
        // Extents of no bytes: as many as a count says, for nothing but the work of counting them.
        const bool extentsTakeBytes = offsetSize + lengthSize + indexSize > 0;
        if (!step(count)) return false;
        for (std::uint64_t each = 0; each < count; ++each) {
            std::uint64_t id = 0;
            std::uint64_t method = 0;
            std::uint64_t reference = 0;
            std::uint64_t base = 0;
            std::uint64_t extents = 0;
            if (!field(at, end, version < 2 ? 2 : 4, id)) return false;
            if (version > 0 && !field(at, end, 2, method)) return false;
            if (!field(at, end, 2, reference) || (baseSize > 0 && !field(at, end, baseSize, base)) ||
                !field(at, end, 2, extents) || (extents > 0 && !extentsTakeBytes) || !step(extents))
                return false;
            Item& item = items_[static_cast<std::uint32_t>(id)];
            item.inIdat = (method & 15) == 1;
            item.base = base;
            // A later entry for the same id replaces the extents of an earlier one.
            item.extents.clear();
            for (std::uint64_t part = 0; part < extents; ++part) {
                Extent extent;
                std::uint64_t index = 0;
                if ((indexSize > 0 && !field(at, end, indexSize, index)) ||
                    (offsetSize > 0 && !field(at, end, offsetSize, extent.offset)) ||
                    (lengthSize > 0 && !field(at, end, lengthSize, extent.length)))
                    return false;
                // All extents are read, so that the next item is found in its place, but only
                // sixteen are kept. Nothing but a descriptor's few bytes is joined from them.
                if (item.extents.size() < 16) item.extents.push_back(extent);
            }
        }
        return true;
    }

    bool references(const std::uint8_t* at, const std::uint8_t* end)
    {
        std::uint64_t version = 0;
        std::uint64_t skipped = 0;
        if (!field(at, end, 1, version) || !field(at, end, 3, skipped)) return false;
        const int idSize = version == 0 ? 2 : 4;
        return eachBox(at, end, [&](std::string_view type, const std::uint8_t* from, const std::uint8_t* last) {
            std::uint64_t id = 0;
            std::uint64_t count = 0;
            // References of every type are paid for and bounds-checked, though only dimg is kept
            // below.
            if (!step() || !field(from, last, idSize, id) || !field(from, last, 2, count) || !step(count)) return false;
            std::vector<std::uint32_t> targets;
            for (std::uint64_t each = 0; each < count; ++each) {
                std::uint64_t target = 0;
                if (!field(from, last, idSize, target)) return false;
                targets.push_back(static_cast<std::uint32_t>(target));
            }
            if (type == "dimg") {
                auto& inputs = items_[static_cast<std::uint32_t>(id)].inputs;
                // Order and repeats are kept, since the first input sets a grid's tile size and a
                // repeated one is decoded again. Several dimg boxes from one item add up.
                inputs.insert(inputs.end(), targets.begin(), targets.end());
            }
            return true;
        });
    }

    bool properties(const std::uint8_t* at, const std::uint8_t* end)
    {
        // By index less one: each ispe's size, each hvcC's coded size.
        std::vector<std::pair<std::optional<Size>, std::optional<Size>>> sizes;
        // Held back until every property is known, as an ipma may come before the ipco its indexes
        // refer to.
        std::vector<std::pair<const std::uint8_t*, const std::uint8_t*>> associations;
        const bool read = eachBox(at, end, [&](std::string_view type, const std::uint8_t* content, const std::uint8_t* last) {
            if (!step()) return false;
            if (type == "ipma") {
                associations.emplace_back(content, last);
                return true;
            }
            if (type != "ipco") return true;
            return eachBox(content, last, [&](std::string_view property, const std::uint8_t* from, const std::uint8_t* stop) {
                if (!step()) return false;
                std::optional<Size> size;
                std::optional<Size> coded;
                if (property == "ispe") {
                    std::uint64_t skipped = 0;
                    Size declared{};
                    if (!field(from, stop, 4, skipped) || !field(from, stop, 4, declared[0]) ||
                        !field(from, stop, 4, declared[1]))
                        return false;
                    size = declared;
                } else if (property == "hvcC" && !codedSize(from, stop, coded)) {
                    return false;
                }
                // Every property takes a place, even one with neither size, or the indexes after
                // it would point at the wrong entry.
                sizes.emplace_back(size, coded);
                return true;
            });
        });
        if (!read) return false;
        for (auto [from, last] : associations) {
            std::uint64_t version = 0;
            std::uint64_t flags = 0;
            std::uint64_t count = 0;
            if (!field(from, last, 1, version) || !field(from, last, 3, flags) || !field(from, last, 4, count) ||
                !step(count))
                return false;
            for (std::uint64_t each = 0; each < count; ++each) {
                std::uint64_t id = 0;
                std::uint64_t associated = 0;
                if (!field(from, last, version < 1 ? 2 : 4, id) || !field(from, last, 1, associated) || !step(associated))
                    return false;
                Item& item = items_[static_cast<std::uint32_t>(id)];
                for (std::uint64_t property = 0; property < associated; ++property) {
                    std::uint64_t index = 0;
                    if (!field(from, last, (flags & 1) ? 2 : 1, index)) return false;
                    // The highest bit is a flag beside the index: the byte 0x83 refers to the
                    // third property.
                    index &= (flags & 1) ? 0x7fff : 0x7f;
                    // Index 0 refers to no property. The others count from 1, hence the less one
                    // below.
                    if (index == 0 || index > sizes.size()) continue;
                    // Two sizes for one picture: which libheif takes is not ours to guess.
                    for (auto [taken, found] : {std::pair{&item.size, &sizes[index - 1].first},
                                                std::pair{&item.coded, &sizes[index - 1].second}}) {
                        if (!*found) continue;
                        // The same size given twice is accepted; only a differing one is refused.
                        if (*taken && *taken != *found) return false;
                        *taken = *found;
                    }
                }
            }
        }
        return true;
    }

    // The bytes given to `read`, not owned. Extents outside idat are placed from their start.
    const std::uint8_t* file_ = nullptr;
    const std::uint8_t* fileEnd_ = nullptr;
    // Null until an idat is met, which `dataOf` tests.
    const std::uint8_t* idat_ = nullptr;
    const std::uint8_t* idatEnd_ = nullptr;
    int metas_ = 0;
    // The kinds of table met so far in meta.
    std::set<std::string> seen_;
    // By item id; any of the tables may create an entry.
    std::map<std::uint32_t, Item> items_;
    // Costs worked out so far, with an undecodable placeholder for each item under way.
    std::map<std::uint32_t, Cost> costs_;
    std::uint64_t steps_ = 0;
};

}  // namespace

// `readable` and `pixels` are separate answers: a file whose boxes read well but whose pictures
// break the bound is readable with no pixels.
Walk walk(std::string_view bytes, std::int64_t maxPixels)
{
    const auto* begin = reinterpret_cast<const std::uint8_t*>(bytes.data());
    Items items;
    Walk walked;
    // The standalone count runs only after a full read, as a half-filled map would miscount.
    walked.readable = items.read(begin, begin + bytes.size()) && items.fewStandalone();
    if (walked.readable) walked.pixels = items.pixelsToDecode(maxPixels);
    // Taken last, because working out the costs adds steps. It can therefore be past `maxSteps`
    // while `readable` is true.
    walked.steps = items.steps();
    return walked;
}

std::optional<std::int64_t> pixelsToDecode(std::string_view bytes, std::int64_t maxPixels)
{
    // Here an unreadable file and one over the bound look the same; a caller that must tell them
    // apart uses `walk`.
    return walk(bytes, maxPixels).pixels;
}

}  // namespace tarnel::HeifCanvas

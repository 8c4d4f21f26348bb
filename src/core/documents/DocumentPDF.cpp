/*
 * Writes a one-page PDF for demo documents by hand, and supplies the file names and display texts
 * that go with a document's PDF. For a demo, demoLines turns the record into sized lines of text,
 * contentStream places them on the page, stream adds the length, and file numbers the objects and
 * indexes their positions. The objects refer to each other by number, so their order in page is
 * part of the format.
 */
#include "core/documents/DocumentPDF.h"

#include "core/common/Format.h"
#include "core/common/Text.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace tarnel::DocumentPDF {

namespace {

constexpr std::size_t demoLineLimit = 30;
// Heights are in points, counted up from the foot of the 792-point page, so a smaller baseline
// lies lower.
constexpr int topEdge = 732;
constexpr int bottomBaseline = 41;
constexpr int lineGap = 8;

bool isLineBreak(char32_t scalar)
{
    return (scalar >= 0x0A && scalar <= 0x0D) || scalar == 0x85 || scalar == 0x2028 || scalar == 0x2029;
}

bool isRefusedInFileName(const std::u32string& character)
{
    if (character.empty()) return false;
    // Only the first scalar is tested, because a carriage return with its line feed forms one
    // character of two scalars; the pair becomes a single dash.
    if (isLineBreak(character.front())) return true;
    return character.size() == 1 &&
           std::u32string_view(U"/\\:*?\"<>|").find(character.front()) != std::u32string_view::npos;
}

// The ASCII stand-ins of typographic marks.
char32_t plainForm(char32_t scalar)
{
    switch (scalar) {
    case 0x2033:
    case 0x201C:
    case 0x201D:
        return U'"';
    case 0x2032:
    case 0x2018:
    case 0x2019:
        return U'\'';
    case 0x2013:
    case 0x2014:
    case 0x00B7:
        return U'-';
    default:
        return scalar;
    }
}

std::string documentLineText(const DocumentRecord& record, const DocumentLine& line)
{
    // A line without a SKU starts with its name. A missing quantity or total adds no piece, so it
    // leaves no gap in the text.
    std::vector<std::string> pieces{line.sku.empty() ? line.name : line.sku + "  " + line.name};
    if (line.quantity) pieces.push_back("Qty " + Format::quantity(*line.quantity));
    if (line.total) pieces.push_back(record.formattedAmount(line.total));
    return text::joined(pieces, "   ");
}

std::string contentStream(const std::vector<PageLine>& lines)
{
    std::string content = "BT\n";
    int baseline = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Each line steps down by its own size plus the gap. Sizes 20, 11 and 11 give the
        // baselines 712, 693 and 674.
        baseline = i == 0 ? topEdge - lines[i].size : baseline - lines[i].size - lineGap;
        // There is one page only, so the first line that would fall below the limit ends the text,
        // and the lines after it are left out.
        if (baseline < bottomBaseline) break;
        // Tm sets an absolute position, so a line's place does not depend on the one before. The
        // text must go through escaped, since a bare parenthesis could end the PDF string early.
        content += "/F1 " + std::to_string(lines[i].size) + " Tf 1 0 0 1 56 " + std::to_string(baseline) + " Tm (" +
                   escaped(lines[i].text) + ") Tj\n";
    }
    content += "ET\n";
    return content;
}

}  // namespace

bool isPDF(std::string_view bytes) { return bytes.starts_with("%PDF-"); }

std::string fileName(const DocumentRecord& record)
{
    // A record without a number is named by its id. An invoice numbered "INV/12" gives "Invoice
    // INV-12.pdf".
    return std::string(info(record.kind).singular) + " " + fileSafe(record.number.empty() ? record.id : record.number) +
           ".pdf";
}

std::string fileSafe(std::string_view text)
{
    std::string safe;
    // Working by whole characters keeps accents and joined emoji intact and puts one dash for each
    // refused character.
    for (const std::u32string& character : text::graphemeScalars(text))
        safe += isRefusedInFileName(character) ? "-" : text::utf8(character);
    return safe;
}

std::string emailHelp(DocumentKind kind)
{
    return "Email this " + lowerSingular(kind) + " with its PDF through Zoho Books";
}

std::string textHelp(DocumentKind kind, bool namesSender)
{
    return "Text this " + lowerSingular(kind) + " with a link to its PDF" +
           (namesSender ? " from your Zoho Voice number" : "");
}

std::string caption(DocumentKind kind, bool isDemo)
{
    if (isDemo) return "A made-up demo " + lowerSingular(kind) + ". Connect Zoho to see the PDF Zoho keeps.";
    return "The " + lowerSingular(kind) + " as last saved in " + std::string(title(info(kind).service)) +
           ". Edits not yet saved to Zoho aren't in it.";
}

std::string escaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    // ASCII needs no grapheme breaking: each character is written, escaped or made "?" on its own.
    if (std::all_of(text.begin(), text.end(), [](char byte) { return static_cast<unsigned char>(byte) < 0x80; })) {
        for (const char byte : text) {
            if (byte == '(' || byte == ')' || byte == '\\') out += '\\';
            // Control characters fall outside the range as well, so a tab or newline is written as
            // "?".
            out += byte >= 0x20 && byte <= 0x7E ? byte : '?';
        }
        return out;
    }
    for (std::u32string character : text::graphemeScalars(text)) {
        if (character.size() == 1) character.front() = plainForm(character.front());
        for (char32_t scalar : character) {
            if (scalar == U'(' || scalar == U')' || scalar == U'\\') {
                out += '\\';
                out += static_cast<char>(scalar);
            } else if (scalar >= 0x20 && scalar <= 0x7E) {
                out += static_cast<char>(scalar);
            } else {
                out += '?';
            }
        }
    }
    return out;
}

std::vector<PageLine> demoLines(const DocumentRecord& record)
{
    const DocumentKindInfo& kindInfo = info(record.kind);
    const std::string singular(kindInfo.singular);
    std::vector<PageLine> lines{
        {20, singular + " " + record.displayNumber()},
        {11, "Demo document - not a real " + text::lowercased(singular) + "."},
        {11, ""},
        {12, record.customer.empty() ? "Customer not provided" : record.customer},
    };
    if (!record.date.empty()) lines.push_back({11, "Date: " + record.date});
    if (!record.reference.empty()) lines.push_back({11, "Reference: " + record.reference});
    lines.push_back({11, ""});
    // Item lines past the limit are left out without a note on the page.
    for (std::size_t i = 0; i < record.lines.size() && i < demoLineLimit; ++i) {
        lines.push_back({11, documentLineText(record, record.lines[i])});
    }
    lines.push_back({11, ""});
    lines.push_back({13, "Total: " + record.formattedAmount(record.total)});
    // Kinds without a balance label, such as quotes, get no balance line at all.
    if (kindInfo.balanceLabel) {
        lines.push_back({11, std::string(*kindInfo.balanceLabel) + ": " + record.formattedAmount(record.balance)});
    }
    return lines;
}

std::string demo(const DocumentRecord& record) { return page(demoLines(record)); }

std::string page(const std::vector<PageLine>& lines)
{
    // An object's number is its place in this list: catalog 1, page tree 2, page 3, font 4,
    // content 5. References such as "5 0 R" rely on that, so adding an object anywhere but at the
    // end means renumbering them.
    return file({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 4 0 R >> >> /Contents 5 0 R "
        ">>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        stream(contentStream(lines)),
    });
}

std::string stream(std::string_view content)
{
    // The length counts the bytes of the content alone. The content from contentStream ends with a
    // newline, which is counted and also puts "endstream" on its own line.
    return "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + std::string(content) + "endstream";
}

std::string file(const std::vector<std::string>& bodies)
{
    std::string written = "%PDF-1.4\n";
    std::vector<std::size_t> offsets(bodies.size());
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        // The offset must be taken before the object is written, as it marks where "1 0 obj"
        // begins. The header is 9 bytes long, so the first object lies at offset 9.
        offsets[i] = written.size();
        written += std::to_string(i + 1) + " 0 obj\n" + bodies[i] + "\nendobj\n";
    }
    // The table's own position is noted before it is written, because startxref at the end has to
    // point to it.
    const std::size_t xref = written.size();
    // Entry 0 is the head of the free list and no real object, so the count is one more than the
    // bodies: five objects give "0 6".
    written += "xref\n0 " + std::to_string(bodies.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t offset : offsets) {
        std::array<char, 24> entry{};
        // Each entry must be exactly 20 bytes, including the space before the newline, because
        // readers find an entry by multiplying its number. The buffer has room for that and the
        // closing null.
        std::snprintf(entry.data(), entry.size(), "%010zu 00000 n \n", offset);
        written += entry.data();
    }
    // The root is fixed as object 1, so the first body passed in has to be the catalog.
    written += "trailer\n<< /Size " + std::to_string(bodies.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
               std::to_string(xref) + "\n%%EOF\n";
    return written;
}

}  // namespace tarnel::DocumentPDF

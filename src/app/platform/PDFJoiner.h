#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// What the PDF joining module does through qpdf (see PDFJoin, which opens it when a package's PDF
// is first put together). Any thread.
class PDFJoiner {
public:
    // The entry point the module exports: its one joiner, kept for the process's life.
    static constexpr const char* entry = "tarnel_pdf_joiner";

    virtual std::optional<int> pageCount(std::string_view bytes) const = 0;
    virtual std::optional<std::string> joined(const std::vector<std::string_view>& files) const = 0;

protected:
    ~PDFJoiner() = default;
};

}  // namespace tarnel

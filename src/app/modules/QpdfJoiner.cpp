// The PDF joining module: qpdf, opened when a package's PDF is first put together (see PDFJoin).
// qpdf 11 asks which of its pointer transition steps the code is written for: none of the old ones.
#define POINTERHOLDER_TRANSITION 4
#include "app/platform/PDFJoiner.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>
#include <memory>

namespace tarnel {
namespace {

// The file read from the bytes, or none when qpdf refuses it. Warnings are kept quiet: a damaged
// file that qpdf still repairs is read as it repairs it.
std::shared_ptr<QPDF> opened(std::string_view bytes)
{
    auto pdf = std::make_shared<QPDF>();
    try {
        pdf->setSuppressWarnings(true);
        pdf->processMemoryFile("package part", bytes.data(), bytes.size());
        (void)QPDFPageDocumentHelper(*pdf).getAllPages();
    } catch (const std::exception&) {
        return nullptr;
    }
    return pdf;
}

std::optional<int> countedPages(std::string_view bytes)
{
    const auto pdf = opened(bytes);
    if (!pdf) return std::nullopt;
    try {
        return static_cast<int>(QPDFPageDocumentHelper(*pdf).getAllPages().size());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<std::string> joinedFiles(const std::vector<std::string_view>& files)
{
    if (files.empty()) return std::nullopt;
    std::vector<std::shared_ptr<QPDF>> sources;
    for (std::string_view bytes : files) {
        auto pdf = opened(bytes);
        if (!pdf) return std::nullopt;
        sources.push_back(std::move(pdf));
    }
    try {
        QPDF& first = *sources.front();
        QPDFPageDocumentHelper target(first);
        for (std::size_t i = 1; i < sources.size(); ++i) {
            for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(*sources[i]).getAllPages())
                target.addPage(page, false);
        }
        QPDFWriter writer(first);
        writer.setOutputMemory();
        writer.setStaticID(false);
        writer.write();
        const std::unique_ptr<Buffer> buffer(writer.getBuffer());
        return std::string(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

class QpdfJoiner final : public PDFJoiner {
public:
    std::optional<int> pageCount(std::string_view bytes) const override { return countedPages(bytes); }
    std::optional<std::string> joined(const std::vector<std::string_view>& files) const override
    {
        return joinedFiles(files);
    }
};

}  // namespace
}  // namespace tarnel

extern "C" __attribute__((visibility("default"))) const tarnel::PDFJoiner* tarnel_pdf_joiner()
{
    static const tarnel::QpdfJoiner joiner{};
    return &joiner;
}

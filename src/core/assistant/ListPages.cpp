/*
 * Sends the drawn pages of a PDF to the AI one after another and merges what they give into a
 * single reading, which the caller can also follow as it grows. The first page that fails ends the
 * loop with the earlier lines kept, while an abandoned reading yields nothing at all. The
 * remaining functions work on a reading afterwards: they decide whether it failed and word it for
 * the user, relying on the page lists that merging builds up.
 */
#include "core/assistant/ListPages.h"

#include "core/assistant/ListPicture.h"
#include "core/common/Text.h"

#include <algorithm>

namespace tarnel {

namespace {

bool abandoned(const ListPages::IsCurrent& isCurrent, const std::stop_token& stop)
{
    return stop.stop_requested() || (isCurrent && !isCurrent());
}

}  // namespace

int ListPDF::lastPage() const
{
    return std::min(pageCount, ListPages::maxPages);
}

std::optional<ListPagesReading> ListPages::read(const ListPDF& pdf, const std::vector<InventoryItem>& items,
                                                ListAssistant& assistant, const IsCurrent& isCurrent,
                                                const OnPage& page, const OnRead& read, std::stop_token stop)
{
    const std::shared_ptr<ListAssistant> frozen = assistant.frozen();
    const std::string name = frozen->name();
    const bool demo = DemoListAssistant::is(*frozen);
    ListPagesReading reading;
    // This comes before the check for abandonment, so a PDF with nothing to send gives an empty
    // reading even after a stop; `failed` is true for it.
    if (pdf.pages.empty()) return reading;
    if (abandoned(isCurrent, stop)) return std::nullopt;

    for (std::size_t i = 0; i < pdf.pages.size(); ++i) {
        const ListPage& current = pdf.pages[i];
        if (page) page(current.page, pdf.lastPage());
        std::string failure;
        try {
            // Thrown inside the try so that a picture that can't be sent ends up as this page's
            // failure, like an error from the assistant.
            if (auto problem = ListPicture::problem(current.image)) throw AssistantFailure(*problem);
            const std::string answer =
                demo ? ListPicture::demoAnswer() : frozen->ask(ListPicture::request(current.image, items), stop);
            // An answer that arrives after the reading was abandoned is dropped before it is
            // merged or reported.
            if (abandoned(isCurrent, stop)) return std::nullopt;
            // An unreadable answer throws here, before `reading` is moved from, so the earlier
            // pages stay intact.
            const ListPicture::Lines lines = ListPicture::lines(answer, name);
            reading = merge(std::move(reading), current.page, lines.lines, lines.note);
            if (read) read(reading);
        } catch (const std::exception& error) {
            failure = error.what();
            if (failure.empty()) failure = name + " couldn't read it. Try again.";
        }
        if (!failure.empty()) {
            // A cancelled request is not a failing page.
            if (abandoned(isCurrent, stop)) return std::nullopt;
            reading.failure = ListPagesReading::Failure{current.page, failure};
            if (read) read(reading);
            return reading;
        }
        // Not checked after the last page: by then the reading is complete and is returned.
        if (i + 1 < pdf.pages.size() && abandoned(isCurrent, stop)) return std::nullopt;
    }
    return reading;
}

ListPagesReading ListPages::merge(ListPagesReading reading, int page, const std::vector<std::string>& lines,
                                  const std::optional<std::string>& note)
{
    for (const std::string& line : lines) {
        if (!reading.text.empty()) reading.text += '\n';
        reading.text += line;
    }
    reading.lines += static_cast<int>(lines.size());
    reading.read.push_back(page);
    // The page is now in both lists; `summary` subtracts `empty` from `read` to name the pages
    // that gave lines.
    if (lines.empty()) reading.empty.push_back(page);
    if (note) reading.notes.push_back({page, *note});
    return reading;
}

std::string ListPages::pageList(const std::vector<int>& pages)
{
    if (pages.empty()) return "";
    if (pages.size() == 1) return "page " + std::to_string(pages[0]);
    if (pages.size() == 2) return "pages " + std::to_string(pages[0]) + " and " + std::to_string(pages[1]);
    std::string text = "pages ";
    for (std::size_t i = 0; i + 1 < pages.size(); ++i) text += std::to_string(pages[i]) + ", ";
    return text + "and " + std::to_string(pages.back());
}

std::vector<std::string> ListPages::notes(const std::vector<ListPagesReading::Note>& notes)
{
    // A vector and not a map, so the sentences keep the order in which the notes first appeared.
    // The same note on pages 2 and 3 becomes one sentence that starts with "Pages 2 and 3: ".
    std::vector<std::pair<std::string, std::vector<int>>> grouped;
    for (const ListPagesReading::Note& note : notes) {
        auto group = std::find_if(grouped.begin(), grouped.end(), [&](const auto& g) { return g.first == note.note; });
        if (group == grouped.end()) {
            grouped.push_back({note.note, {note.page}});
        } else {
            group->second.push_back(note.page);
        }
    }
    std::vector<std::string> sentences;
    for (const auto& group : grouped) sentences.push_back(text::capitalized(pageList(group.second)) + ": " + group.first);
    return sentences;
}

std::string ListPages::summary(const ListPagesReading& reading, const ListPDF& pdf, const std::string& by)
{
    std::vector<std::string> sentences;
    const bool interrupted = reading.stoppedAt || reading.failure;
    if (reading.stoppedAt) sentences.push_back("Stopped before page " + std::to_string(*reading.stoppedAt) + ".");
    if (reading.failure) {
        sentences.push_back("Page " + std::to_string(reading.failure->page) + " couldn't be read: " +
                            ListPicture::sentence(reading.failure->message));
    }
    const int n = reading.lines;
    if (n == 0) {
        // After an interruption the pages not reached might still hold a list, so this isn't said.
        if (!interrupted) sentences.push_back(by + " didn't find a cabinet list in the PDF.");
    } else {
        std::vector<int> withLines;
        for (int page : reading.read) {
            if (std::find(reading.empty.begin(), reading.empty.end(), page) == reading.empty.end()) withLines.push_back(page);
        }
        sentences.push_back(by + " read " + std::to_string(n) + " line" + (n == 1 ? "" : "s") + " from " +
                            pageList(withLines) + " of the PDF.");
        if (interrupted) sentences.emplace_back("The lines from the pages already read are kept.");
        if (!reading.empty.empty()) {
            sentences.push_back(text::capitalized(pageList(reading.empty)) + " had no list on " +
                                (reading.empty.size() == 1 ? "it" : "them") + ".");
        }
    }
    for (std::string& note : notes(reading.notes)) sentences.push_back(std::move(note));
    if (!pdf.blank.empty()) {
        const bool one = pdf.blank.size() == 1;
        sentences.push_back(text::capitalized(pageList(pdf.blank)) + " " + (one ? "was" : "were") + " blank, so " +
                            (one ? "it wasn't" : "they weren't") + " sent.");
    }
    if (pdf.pageCount > maxPages) {
        sentences.push_back("The PDF has " + std::to_string(pdf.pageCount) + " pages; only the first " +
                            std::to_string(maxPages) + " were read.");
    }
    if (n >= 1) sentences.push_back(std::string("Check ") + (n == 1 ? "it" : "them") + " against the PDF before matching.");

    return text::joined(sentences, " ");
}

bool ListPages::failed(const ListPagesReading& reading)
{
    // A failed page counts even when earlier pages gave lines. Without one, having no lines is a
    // failure unless the reading was stopped.
    if (reading.failure) return true;
    return reading.lines == 0 && !reading.stoppedAt;
}

bool ListPages::isBlank(std::span<const std::uint8_t> rgba)
{
    // One dark pixel is allowed per 20000: a picture of 1000 by 1000 pixels has 4000000 bytes, so
    // the limit is 50 and the 51st dark pixel makes it not blank. Below 20000 pixels the limit is
    // 0 and one is enough.
    const std::size_t limit = rgba.size() / (4 * blankInk);
    std::size_t ink = 0;
    for (std::size_t at = 0; at + 4 <= rgba.size(); at += 4) {
        // The weights add up to 1, so this runs from 0 to 255. Pure yellow gives about 226 and
        // isn't ink, pure red about 76 and is. The fourth byte has no say.
        const double luminance = 0.299 * rgba[at] + 0.587 * rgba[at + 1] + 0.114 * rgba[at + 2];
        if (luminance < 200 && ++ink > limit) return false;
    }
    return true;
}

}  // namespace tarnel

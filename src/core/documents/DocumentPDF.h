#pragma once

#include "core/documents/DocumentKind.h"
#include "core/documents/DocumentRecord.h"

#include <string>
#include <string_view>
#include <vector>

// The rules shared by everything that touches a document's PDF, and the one-page PDF written for a
// demo record in place of Zoho's. Nothing here draws, shows or prints.
namespace tarnel::DocumentPDF {

// One line of a written page: its point size and its text.
struct PageLine {
    int size = 11;
    std::string text;

    friend bool operator==(const PageLine&, const PageLine&) = default;
};

// True when the bytes begin with "%PDF-".
bool isPDF(std::string_view bytes);

// The kind's singular noun, a space, the number (or the identifier when the number is empty) with
// the characters file systems refuse and line breaks made "-", and ".pdf": the print job's title.
std::string fileName(const DocumentRecord& record);
// The text with every character file systems refuse (/ \ : * ? " < > |) and every line break made "-".
std::string fileSafe(std::string_view text);

// The sentence under the PDF sheet's title.
std::string caption(DocumentKind kind, bool isDemo);

// The help of the buttons that send a record to its customer: an e-mail goes with the PDF through
// Zoho Books for every kind; a text carries a link to the PDF and, where `namesSender`, says it
// comes from the salesperson's Zoho Voice number.
std::string emailHelp(DocumentKind kind);
std::string textHelp(DocumentKind kind, bool namesSender);

// Text for a PDF literal string: typographic quotes and dashes made ASCII, "(", ")" and "\"
// escaped, every other scalar outside printable ASCII written as "?". The output is printable ASCII.
std::string escaped(std::string_view text);

// The lines of a record's demo page.
std::vector<PageLine> demoLines(const DocumentRecord& record);

// The one-page demo PDF of the record: page(demoLines(record)).
std::string demo(const DocumentRecord& record);

// A one-page US Letter PDF 1.4 showing the lines top down in Helvetica, from 56 points left; lines
// that would fall below the bottom margin are left out.
std::string page(const std::vector<PageLine>& lines);

// The body of a content stream object: its length, "stream", the content and "endstream".
std::string stream(std::string_view content);
// A PDF 1.4 file of the object bodies, numbered from 1, with its cross-reference table; object 1
// is the catalog.
std::string file(const std::vector<std::string>& bodies);

}  // namespace tarnel::DocumentPDF

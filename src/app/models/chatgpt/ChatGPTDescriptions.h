#pragma once

#include "app/models/Directory.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

class ChatGPTHandles;
struct Customer;
struct DocumentRecord;

// The texts that are not empty, joined with " · ".
std::string dotJoined(std::initializer_list<std::string_view> parts);
// The label and the first piece of a text, then every further piece on a line of its own.
void chatgptLabelled(std::vector<std::string>& lines, std::string_view label, std::string_view text);
// Marks the selected record's position in the list, when it is listed.
void placeSelected(ChatGPTList& list, const std::optional<std::string>& selectedID);

// A directory's results as ChatGPT's numbered list; the rows read `results`, which must outlive it.
ChatGPTList chatgptDocumentList(const std::vector<DocumentRecord>& results, const std::optional<std::string>& selectedID,
                                ChatGPTHandles& handles);
ChatGPTList chatgptCustomerList(const std::vector<Customer>& results, const std::optional<std::string>& selectedID,
                                ChatGPTHandles& handles);

// The selected record's lines; a customer tells whether the quote is theirs.
std::vector<std::string> chatgptDocumentDetail(const DocumentRecord& record);
std::vector<std::string> chatgptCustomerDetail(const Customer& customer, bool quoteCustomer);

}  // namespace tarnel

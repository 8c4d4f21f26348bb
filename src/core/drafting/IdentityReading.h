#pragma once

#include "core/catalog/InventoryItem.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// Whether a customer name, phone number or project was said as that detail, which look-ups were
// asked for, and which SKUs a phrase names.
namespace tarnel::drafting {

enum class Identity { name, phone, project };
// What a word was cued as: a name, a project, or either (a name after "quote for").
enum class Field { name, phone, project, either };

struct IdentityWords {
    std::vector<std::string> words;  // lowercased; "|" marks a punctuation break
    std::set<long> owners;           // positions of words that carried a possessive "'s"
};

// Words that never make a name longer ("for", "the", "called" …) and words at a name's edge
// ("our", "this", "under" …).
const std::unordered_set<std::string>& fillerWords();
const std::unordered_set<std::string>& nameEdges();

IdentityWords identityWords(std::string_view text);
std::vector<std::optional<Field>> fieldsOf(const std::vector<std::string>& words, const std::set<long>& owners);
// Whether a word of the text fills that field (not "|", filler or a name's edge word).
bool fillsField(std::string_view text, Field wanted);
bool saidIdentity(const std::vector<std::string>& texts, std::string_view value, Identity identity);
// The words of a text, with SKUs said in pieces ("w 30 30") also joined up.
std::set<std::string> skuForms(std::string_view text);
// The commands that were asked for; each dropped command of a known form adds its sentence.
std::vector<std::string> lookupsAsked(const std::vector<std::string>& commands,
                                      const std::optional<std::vector<std::string>>& readings,
                                      const std::vector<std::string>& drafted, std::vector<std::string>& problems);
// The catalog as `namedIn` reads it, made once for the many phrases of a turn.
// It points into the items it was made from.
struct NamingCatalog {
    std::unordered_set<std::string> forms;                         // the spoken form of every SKU
    std::unordered_map<std::string_view, const InventoryItem*> first;  // the first item of each SKU
};
NamingCatalog namingCatalog(const std::vector<InventoryItem>& items);

// The SKUs of `skus` the words name, by SKU or by the words of the items' names.
std::vector<std::string> namedIn(const std::vector<std::string>& words, const std::vector<std::string>& skus,
                                 const std::vector<InventoryItem>& items);
std::vector<std::string> namedIn(const std::vector<std::string>& words, const std::vector<std::string>& skus,
                                 const NamingCatalog& catalog);

}  // namespace tarnel::drafting

#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace tarnel::cabinetlist {

// What a number of a SKU stands for.
enum class Role { width, height, depth, length, other };

// A phrase of a pasted description, the families it names and the SKU tail it needs ("" for none).
struct FamilyPhrase {
    std::vector<std::string> words;
    std::vector<std::string> families;
    std::string tail;
};

// The role of each number of a family's SKUs; width, height, depth for a family not listed.
const std::vector<Role>& rolesOf(const std::string& family);
// The sizes a family has without writing them.
const std::map<Role, std::string>& impliedOf(const std::string& family);
// Trim sold by the piece in 8 ft lengths.
const std::set<std::string>& pieceFamilies();
const std::set<std::string>& wallFamilies();
// In word-count order, most words first.
const std::vector<FamilyPhrase>& familyPhrases();
// How a note names the family: "base cabinet", or "cabinet" for one not listed.
std::string familyName(const std::string& family);
const std::set<std::string>& stopWords();

}  // namespace tarnel::cabinetlist

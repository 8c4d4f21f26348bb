#pragma once

#include <optional>
#include <string>

// The version of this build, from the revision it was made from: what `--version` prints, the
// panel's label and the settings show, and what the update check compares.
namespace tarnel::BuildVersion {

// The project's version and the count of commits of the build's revision ("0.1.1479").
const std::string& number();

// The revision the build was made from, none outside a git checkout.
const std::optional<std::string>& revision();

// The Debian package's version: the number and the revision's short hash ("0.1.1479+g4111230").
const std::string& package();

}  // namespace tarnel::BuildVersion

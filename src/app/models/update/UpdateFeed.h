#pragma once

#include <QString>

#include <optional>
#include <string>

namespace tarnel {

// The newest release an update feed offers: its display version and its download page.
struct UpdateRelease {
    QString version;
    QString downloadPage;
};

namespace UpdateFeed {

// Reads the newest release from the feed's XML: each <item> gives its version
// (sparkle:shortVersionString, else sparkle:version, as elements or as attributes of its enclosure)
// and its https download page (<link>). Items without both are skipped; nothing when none is left.
std::optional<UpdateRelease> newestRelease(const std::string& xml);

}  // namespace UpdateFeed

}  // namespace tarnel

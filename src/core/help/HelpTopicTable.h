#pragma once

#include "core/help/HelpTopic.h"

#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

// The pieces the topic table is built from, one file per part of the list.
namespace tarnel::HelpTopicTable {

using DesignRow = std::pair<std::string_view, std::string_view>;

// Rows written with the design's key symbols ("⌘⇧C", "⌘[ ⌘]", "⌥ Space"), each alternative
// named as this platform names keys ("Ctrl+Shift+C", "Ctrl+[ Ctrl+]", "Alt+Space"); a row with no
// keys is a section.
std::vector<HelpShortcut> designRows(std::initializer_list<DesignRow> rows);
// The ten mode keys, which the modes topic and the full key map share.
std::vector<HelpShortcut> modeRows();
// The open-search keys of the default preference, as the topics name them.
std::string defaultOpenSearchKeys();
// The open-search row, "Open or close search (unless you changed it in Settings)" on the default keys.
HelpShortcut openSearchRow();

std::vector<HelpTopic> startTopics();
std::vector<HelpTopic> findTopics();
std::vector<HelpTopic> quoteTopics();
std::vector<HelpTopic> recordTopics();
std::vector<HelpTopic> paymentTopics();
std::vector<HelpTopic> keyTopics();
std::vector<HelpTopic> settingsTopics();

}  // namespace tarnel::HelpTopicTable

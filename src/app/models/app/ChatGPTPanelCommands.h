#pragma once

#include "app/models/Directory.h"
#include "app/models/chatgpt/ChatGPTPanel.h"
#include "core/catalog/InventoryItem.h"
#include "core/chatgpt/ChatGPTAnswer.h"
#include "core/chatgpt/ChatGPTCommand.h"
#include "core/chatgpt/ChatGPTHandles.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

class AppModel;

// The panel as a ChatGPT conversation reads and changes it: the numbered list of the active mode,
// the detail of the selected record, the quote's summary and what covers the panel, and one command
// carried out through the application model's own operations.
class ChatGPTPanelCommands {
public:
    // The answer to a command once the application model is going.
    static constexpr std::string_view closingNote = "Tarnel is closing.";

    explicit ChatGPTPanelCommands(AppModel& app) : app_(app) {}

    // Carries out one command on the panel and the quote; every outcome is an answer.
    QCoro::Task<ChatGPTAnswer> run(ChatGPTCommand command, std::shared_ptr<ChatGPTHandles> handles, ChatGPTPanel panel,
                                   std::function<bool()> stillValid);
    ChatGPTState state(ChatGPTHandles& handles, const ChatGPTPanel& panel);
    ChatGPTList list(ChatGPTHandles& handles);
    std::string search();
    std::vector<std::string> detail(const InventoryItem& item) const;
    // The application's own sheet or window over the panel, by name; none when the panel is free,
    // and none once the application model is going (its sheets' models may be gone).
    std::optional<std::string> openSheet();
    // The application model is going: from now on commands refuse and nothing of it is read.
    void close() { closed_ = true; }
    // The items directory's list and selected item as ChatGPT reads them.
    ChatGPTList itemList(ChatGPTHandles& handles, int precision) const;
    std::optional<ChatGPTDetail> itemDetail() const;

private:
    ChatGPTAnswer reply(bool ok, std::optional<std::string> note, ChatGPTHandles& handles, const ChatGPTPanel& panel);

    AppModel& app_;
    bool closed_ = false;
};

}  // namespace tarnel

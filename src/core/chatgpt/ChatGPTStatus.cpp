/*
 * Defines the shared off status and the text form of each link state.
 */
#include "core/chatgpt/ChatGPTStatus.h"

namespace tarnel {

const ChatGPTStatus ChatGPTStatus::off{};

std::string_view rawValue(ChatGPTStatus::State state)
{
    switch (state) {
    case ChatGPTStatus::State::off:
        return "off";
    case ChatGPTStatus::State::connecting:
        return "connecting";
    case ChatGPTStatus::State::on:
        return "on";
    }
    // Reached only by a value outside the enum.
    return "off";
}

}  // namespace tarnel

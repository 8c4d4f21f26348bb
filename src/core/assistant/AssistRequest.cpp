/*
 * An explicit task wins, even an empty one, over the picture.
 */
#include "core/assistant/AssistRequest.h"

namespace tarnel {

std::string AssistRequest::assistTask() const
{
    if (task) return *task;
    return image ? "picture" : "list";
}

}  // namespace tarnel

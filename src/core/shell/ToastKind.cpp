/*
 * Gives each toast kind its fixed text; a value that matches no case reads as "notice".
 */
#include "core/shell/ToastKind.h"

namespace tarnel {

std::string_view rawValue(ToastKind kind)
{
    switch (kind) {
    case ToastKind::confirmation:
        return "confirmation";
    case ToastKind::notice:
        return "notice";
    case ToastKind::failure:
        return "failure";
    case ToastKind::blocker:
        return "blocker";
    }
    return "notice";
}

}  // namespace tarnel

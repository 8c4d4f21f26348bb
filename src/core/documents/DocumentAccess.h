#pragma once

#include "core/common/TarnelError.h"
#include "core/documents/DocumentKind.h"

#include <optional>

namespace tarnel {

// Zoho refused to let one document kind be read: the documentAccessRequired case of TarnelError,
// whose sentence names the kind, its scope and its service.
TarnelError documentAccessRequired(DocumentKind kind);

// The kind a documentAccessRequired error names; nothing for any other error.
std::optional<DocumentKind> deniedDocumentKind(const TarnelError& error);

}  // namespace tarnel

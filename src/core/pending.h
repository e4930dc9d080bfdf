// Operations of the parts of the engine that are not built yet, each a nullable entry. A caller
// that meets an empty entry goes on as if the operation did nothing and notes itself in the
// UnimplementedLog, which `vesk play --report-unimplemented` prints.
// When a part lands, its rows are deleted here and its callers call it directly.
#pragma once

namespace vesk {

struct Engine;

struct PendingOps {
  // Title-specific parts.
  void (*titleButtonAction)(Engine&, int button) = nullptr;  // quick buttons 12 and 13
};

}  // namespace vesk

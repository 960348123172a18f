// Assertion reporting.
#include "engine/core/assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {
AssertHandler g_handler = nullptr;
}

void SetAssertHandler(AssertHandler handler) { g_handler = handler; }

void AssertFailed(const char* expr, const char* message, const char* file, int line) {
    // A handler that returns does not prevent the abort: the report still goes to stderr and the
    // process ends, so callers never continue.
    if (g_handler) g_handler(expr, message, file, line);
    std::fprintf(stderr, "assertion failed: %s (%s) at %s:%d\n", message, expr, file, line);
    std::abort();
}
}  // namespace engine

// Programmer-error checks: a failed assertion reports through a replaceable handler, then aborts.
#pragma once

namespace engine {
using AssertHandler = void (*)(const char* expr, const char* message, const char* file, int line);
void SetAssertHandler(AssertHandler handler);
[[noreturn]] void AssertFailed(const char* expr, const char* message, const char* file, int line);
}  // namespace engine

#define ENGINE_ASSERT(cond, msg) \
    do { \
        if (!(cond)) ::engine::AssertFailed(#cond, msg, __FILE__, __LINE__); \
    } while (0)

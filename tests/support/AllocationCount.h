#pragma once
#include <cstdint>

namespace testsupport {

// Heap allocations made through operator new in this process so far, counted by the test
// binary's replacement of the global operator new. Sanitizer builds keep their own
// allocator checks and count nothing: tests skip when Available() is false.
struct AllocationCount {
    static bool Available();
    static int64_t Now();
};

}  // namespace testsupport

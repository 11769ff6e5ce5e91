#pragma once

namespace bench {

// Counts the allocations of the whole benchmark program (operator new is replaced in
// AllocationCounter.cpp), so a benchmark can show that its loop allocates nothing.
class AllocationCounter {
  public:
    static long long Count();
};

}  // namespace bench

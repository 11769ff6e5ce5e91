#pragma once

// Counts every allocation the benchmark program makes (it replaces the global operator new), so
// a benchmark can show that its loop allocates nothing.
class AllocationCounter {
  public:
    static long long Count();
};

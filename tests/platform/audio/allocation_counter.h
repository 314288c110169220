#pragma once
// Counts the allocations made through operator new while counting is on (the test program's global operator
// new is replaced in allocation_counter.cpp, a file of its own so the compiler never pairs the replaced operators
// with the library's).
namespace gripling::test {

void StartCountingAllocations();
// Stops counting; returns how many allocations were made since StartCountingAllocations.
int StopCountingAllocations();

}  // namespace gripling::test

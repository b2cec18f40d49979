// The machine's physical memory, which the budgets of histories follow.
#pragma once

#include <cstdint>

// In bytes; 0 when the system does not say.
uint64_t PhysicalMemoryBytes();

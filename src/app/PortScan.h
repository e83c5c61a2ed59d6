#pragma once

#include <vector>

// The COM numbers from 1 to 64 whose device can be opened right now, in ascending order.
std::vector<int> availablePorts();

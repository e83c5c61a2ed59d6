#pragma once

// Lets pending events run until `ms` milliseconds have passed on the monotonic clock, at least
// one pass even for 0 ms. It sleeps in the event loop between events, so a waiting program
// uses no CPU. Handlers may run inside it (and wait themselves); callers re-check their state
// afterwards.
void waitMs(int ms);

// Milliseconds on the monotonic clock since an arbitrary start.
long long tickMs();

#pragma once

#include <functional>
#include <stdexcept>
#include <string>

namespace corvane {

// A failure that no handler catches: a file error, a conversion error, a script library fault.
// It ends the current event handler; the guard shows its text and the program goes on.
class CorvaneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Runs one event handler; a C++ exception escaping it is shown in a message box through
// Services instead of crossing Qt's event dispatch. Returns false when it caught one.
bool guarded(const std::function<void()>& handler);

// The message text of an exception leaving a handler.
std::string failureText(std::exception_ptr failure);

} // namespace corvane

/*
 * Runs a handler and turns whatever it throws into a message, rethrowing the captured exception to
 * read its text by type.
 */
#include "platform/Guard.h"

#include "platform/Latin1.h"
#include "platform/Services.h"

namespace corvane {

// The pointer must hold an exception; std::rethrow_exception does not accept a null one.
std::string failureText(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown error";
    }
}

bool guarded(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (...) {
        services().message(fromBytes(failureText(std::current_exception())));
        return false;
    }
}

} // namespace corvane

/*
 * Holds the process-wide application title in a function-local static, empty until it is set.
 */
#include "platform/AppTitle.h"

namespace corvane {

namespace {
QString& title() {
    static QString value;
    return value;
}
} // namespace

const QString& applicationTitle() {
    return title();
}

void setApplicationTitle(const QString& value) {
    title() = value;
}

} // namespace corvane

#pragma once

#include <QString>
#include <QWidget>

namespace corvane {

// Gives a control its name, by which the settings store and the tests find it. A control with a
// caption of its own needs nothing more: screen readers read the caption, without the accelerator
// mark, and follow it when it changes. A control without one (edit lines, memos, spin boxes,
// lists) is given `description`, the short text a person would read beside it ("Receive box").
template <typename W> W* named(W* widget, const QString& name, const QString& description = QString()) {
    widget->setObjectName(name);
    if (!description.isEmpty()) widget->setAccessibleName(description);
    return widget;
}

} // namespace corvane

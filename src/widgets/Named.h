#pragma once

#include <QString>
#include <QWidget>

// Gives a control its name, by which the settings store and the tests find it, and an
// accessible name for screen readers: its caption without the accelerator mark, or the name
// itself when it has no caption.
template <typename W> W* named(W* widget, const QString& name, const QString& caption = QString()) {
    widget->setObjectName(name);
    widget->setAccessibleName(caption.isEmpty() ? name : QString(caption).remove(QLatin1Char('&')));
    return widget;
}

#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace corvane {

// What a screen reader reads as the name of a widget: its accessibility interface's name.
QString spokenName(QWidget* widget);

// Walks a window's accessibility tree as a screen reader does and lists every shown control whose
// name is empty or only its object name, as "objectName (role)".
QStringList unnamedControls(QWidget* window);

} // namespace corvane

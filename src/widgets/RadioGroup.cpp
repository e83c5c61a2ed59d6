/*
 * Lays out one radio button per item and keeps the chosen position in step with them. User clicks
 * and program calls both end in setItemIndex(), the one place that emits itemIndexChanged.
 */
#include "widgets/RadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace corvane {

RadioGroup::RadioGroup(const QString& title, const QStringList& items, int columns, QWidget* parent)
    : QGroupBox(title, parent) {
    setAccessibleName(title.trimmed());
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(0);
    layout->setHorizontalSpacing(6);
    auto* group = new QButtonGroup(this);
    // Rounds up, and the items run down each column: 5 items in 2 columns give 3 rows, so item 3
    // starts the second column.
    const int rows = (static_cast<int>(items.size()) + columns - 1) / std::max(1, columns);
    for (int i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(items[i], this);
        radio->setAccessibleName(items[i]);
        group->addButton(radio, i);
        layout->addWidget(radio, i % rows, i / rows);
        m_buttons.push_back(radio);
    }
    connect(group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked) setItemIndex(id);
    });
}

void RadioGroup::setItemIndex(int index) {
    if (index < -1 || index >= count() || index == m_index) return;
    // Stored before setChecked(), whose toggle signal calls back into this method; the equal index
    // then returns early and the change is emitted once.
    m_index = index;
    if (index >= 0) m_buttons[static_cast<size_t>(index)]->setChecked(true);
    emit itemIndexChanged(index);
}

} // namespace corvane

/*
 * Rebuilds a combo box from a list of ports, storing two texts per row: the short COM name as the
 * item's text and a longer description under a private role. The delegate swaps in the description
 * only while a row is drawn, so the stored item text is unaffected.
 */
#include "app/PortList.h"

#include <QComboBox>
#include <QStyledItemDelegate>

namespace corvane {

namespace {
constexpr int kDetailRole = Qt::UserRole + 1;

// Draws an item of the drop-down with its details instead of the bare name.
class PortItemDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const QString detail = index.data(kDetailRole).toString();
        // A row without a description keeps the text the base class set.
        if (!detail.isEmpty()) option->text = detail;
    }
};
} // namespace

void fillPortList(QComboBox* list, const std::vector<FoundPort>& ports) {
    // A refill keeps the delegate already installed.
    if (!dynamic_cast<PortItemDelegate*>(list->itemDelegate()))
        list->setItemDelegate(new PortItemDelegate(list));
    list->clear();
    for (const FoundPort& port : ports) {
        const QString detail = portListText(port);
        list->addItem(QStringLiteral("COM%1").arg(port.number));
        const int row = list->count() - 1;
        list->setItemData(row, detail, kDetailRole);
        list->setItemData(row, detail, Qt::ToolTipRole);
        list->setItemData(row, detail, Qt::AccessibleTextRole);
    }
}

} // namespace corvane

/*
 * Shows the picture of an RxGraph, which must outlive the window, and passes the controls'
 * settings on to it. User input runs from a control's signal through a slot or lambda to the
 * graph; the picture comes back through the graph's changed handler, which repaints the image. The
 * column, the traces and the plotting switches live in the graph, so hiding the window does not
 * disturb them.
 */
#include "graph/GraphF.h"
#include "widgets/Named.h"

#include "graph/GraphImage.h"
#include "graph/JpegFile.h"
#include "graph/RxGraph.h"
#include "platform/FormStorage.h"
#include "platform/Guard.h"
#include "platform/Services.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace corvane {

TgraphForm::TgraphForm(RxGraph& graph, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), m_graph(graph) {
    setupUi();
    connectControls();
    // setupUi has activated the layout, so height() is the laid-out height here, before any resize
    // event has arrived.
    m_graph.setWindowHeight(height());
    // Created after connectControls, so that a stored value put into a control also reaches the
    // graph through that control's signal.
    new FormStorage(
        this, QString(),
        {"scaleY1E.Text", "scaleY2E.Text", "scaleY3E.Text", "scaleY4E.Text", "csvGraphEnableCB.Checked"},
        true);
}

// The graph lives on after its window; it must not call back into a destroyed one.
TgraphForm::~TgraphForm() {
    m_graph.setChangedHandler({});
}

void TgraphForm::setupUi() {
    setObjectName(QStringLiteral("graphForm"));
    setWindowTitle(QStringLiteral("Rx graph"));

    auto* options = named(new QGroupBox(QStringLiteral("Graph options"), this), QStringLiteral("GroupBox1"));
    auto* row = new QHBoxLayout(options);
    m_graphEnable = named(new QCheckBox(QStringLiteral("Enable"), options), QStringLiteral("graphEnable"));
    m_csvGraphEnableCB =
        named(new QCheckBox(QStringLiteral("CSV Graph"), options), QStringLiteral("csvGraphEnableCB"));
    m_saveGraphB = named(new QPushButton(QStringLiteral(">> JPG"), options), QStringLiteral("saveGraphB"));
    row->addWidget(m_graphEnable);
    row->addWidget(m_csvGraphEnableCB);
    row->addWidget(m_saveGraphB);
    for (int n = 0; n < 4; ++n) {
        const QString name = QStringLiteral("scaleY%1E").arg(n + 1);
        // Nothing is connected yet, so this text is not sent to the graph; it must match the 1.0
        // that RxGraph starts with.
        m_scaleE[n] = named(new QLineEdit(QStringLiteral("1.0"), options), name,
                            QStringLiteral("Y scale of trace %1").arg(n + 1));
        m_scaleE[n]->setToolTip(QStringLiteral("Y value scale factor"));
        m_scaleE[n]->setFixedWidth(48);
        row->addWidget(m_scaleE[n]);
    }
    row->addStretch();

    m_image1 =
        named(new GraphImage(m_graph.canvas(), this), QStringLiteral("Image1"), QStringLiteral("Graph"));
    m_image1->setToolTip(QStringLiteral("double click to clear graph"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(options);
    layout->addWidget(m_image1);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->activate();
}

void TgraphForm::connectControls() {
    connect(m_graphEnable, &QCheckBox::toggled, this, &TgraphForm::graphEnableClick);
    connect(m_csvGraphEnableCB, &QCheckBox::toggled, this, &TgraphForm::csvGraphEnableCBClick);
    connect(m_saveGraphB, &QPushButton::clicked, this, &TgraphForm::saveGraphBClick);
    // n is captured by value, and box 0 feeds trace 1. The text is handed over at each edit and
    // read as a number when a line is plotted, so a half-typed factor affects just the lines that
    // arrive meanwhile.
    for (int n = 0; n < 4; ++n)
        connect(m_scaleE[n], &QLineEdit::textChanged, this,
                [this, n](const QString& text) { m_graph.setScaleText(n + 1, text); });
    connect(m_image1, &GraphImage::doubleClicked, this, &TgraphForm::Image1DblClick);
    // update() merely schedules a paint, so a burst of changes can share one repaint.
    m_graph.setChangedHandler([this] { m_image1->update(); });
}

void TgraphForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Restoring a minimised window is no new showing.
    if (!event->spontaneous()) FormShow();
}

void TgraphForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_graph.setWindowHeight(height());
}

// Draws the grid over the traces already there; the column and the rest of the picture stay.
void TgraphForm::FormShow() {
    m_graph.drawGrid();
}

// The graph reports the clear through its changed handler, so no repaint is requested here.
void TgraphForm::Image1DblClick() {
    m_graph.clear();
}

void TgraphForm::graphEnableClick() {
    m_graph.setPlotting(m_graphEnable->isChecked());
}

// Applies from the next received byte or line; the picture and the column carry on across the
// switch.
void TgraphForm::csvGraphEnableCBClick() {
    m_graph.setCsvMode(m_csvGraphEnableCB->isChecked());
}

void TgraphForm::saveGraphBClick() {
    // stamp runs before the picture is encoded, so the date and time become part of the saved
    // image.
    guarded([this] { Save2JPG(m_graph.stamp(services().now())); });
}

void TgraphForm::Save2JPG(const QString& fileName) {
    writeJpeg(m_graph.canvas().image(), fileName);
}

} // namespace corvane

#pragma once

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace corvane {

class GraphImage;
class RxGraph;

// The "Rx graph" tool window: shows the graph's picture, switches plotting and CSV mode,
// keeps the four scale factors and saves the picture as a JPEG file.
class TgraphForm : public QWidget {
    Q_OBJECT
public:
    explicit TgraphForm(RxGraph& graph, QWidget* parent = nullptr);
    ~TgraphForm() override;

    // Writes the picture to a JPEG file; throws CorvaneError when the file cannot be written.
    void Save2JPG(const QString& fileName);

public slots:
    void FormShow();
    void Image1DblClick();
    void graphEnableClick();
    void csvGraphEnableCBClick();
    void saveGraphBClick();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupUi();
    void connectControls();

    RxGraph& m_graph;
    QCheckBox* m_graphEnable = nullptr;
    QCheckBox* m_csvGraphEnableCB = nullptr;
    QPushButton* m_saveGraphB = nullptr;
    QLineEdit* m_scaleE[4] = {};
    GraphImage* m_image1 = nullptr;
};

} // namespace corvane

#pragma once

#include "graph/Canvas.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <array>
#include <functional>
#include <string>

namespace corvane {

// The Rx graph's picture and plotting state, shared by the receive pipeline, the script
// routines and the graph window. Received bytes are plotted as one trace, received lines of
// comma-separated numbers as four; plotting goes on whether the window is shown or not.
class RxGraph {
public:
    static constexpr int PictureWidth = 500;
    static constexpr int PictureHeight = 277;
    static constexpr QRgb GridColor = 0xFFF0F0F0;

    explicit RxGraph(QLocale numberLocale = QLocale::system());

    // The plotting switch: received data is plotted only while it is on.
    bool plotting() const { return m_plotting; }
    void setPlotting(bool on) { m_plotting = on; }
    // The CSV mode switch: lines of comma-separated values instead of single bytes.
    bool csvMode() const { return m_csvMode; }
    void setCsvMode(bool on) { m_csvMode = on; }

    // Hooks of the receive pipeline: every received byte, every line ended by CR.
    void receivedByte(unsigned char b) {
        if (m_plotting && !m_csvMode) bytePlot(b);
    }
    void receivedLine(const std::string& line) {
        if (m_plotting && m_csvMode) linePlot(line);
    }

    void bytePlot(unsigned char b);
    void linePlot(const std::string& line);
    void drawGrid();
    // Column back to 0, a blank picture with the grid.
    void clear();

    // The scale factor texts of the four traces (1 to 4), read at every line.
    void setScaleText(int series, const QString& text);
    // The height of the graph window; the pen rests at (0, height) after the grid.
    void setWindowHeight(int height) { m_windowHeight = height; }

    // Writes the date and time stamp on the picture; gives the picture's file name.
    QString stamp(const QDateTime& now);

    // Script routines.
    void Graph_Rx(bool enable) { setPlotting(enable); }
    void Graph_Text(int x, int y, const std::string& text);
    void Graph_Clear();
    void Graph_Point(int x, int y, const std::string& col);

    Canvas& canvas() { return m_canvas; }
    const Canvas& canvas() const { return m_canvas; }
    int plotColumn() const { return m_column; }
    int byteValue() const { return m_byteValue; }
    const std::array<int, 4>& seriesValues() const { return m_series; }

    // Called after every change of the picture, so a view can repaint.
    void setChangedHandler(std::function<void()> handler) { m_changed = std::move(handler); }

private:
    void columnStep();
    void changed() {
        if (m_changed) m_changed();
    }

    Canvas m_canvas{PictureWidth, PictureHeight};
    QLocale m_numberLocale;
    bool m_plotting = false;
    bool m_csvMode = false;
    int m_column = 0;
    int m_byteValue = 0;
    std::array<int, 4> m_series{};
    std::array<int, 4> m_previousSeries{};
    std::array<QString, 4> m_scaleTexts;
    int m_windowHeight = PictureHeight;
    std::function<void()> m_changed;
};

} // namespace corvane

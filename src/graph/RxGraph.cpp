/*
 * Plots received data on the canvas, one column per byte or line. columnStep moves to the next
 * column, or clears the picture once the right edge is reached, before the value is drawn. Bytes
 * form one trace that continues from the canvas pen, while the four line traces keep their own
 * previous values. The script routines share that canvas and pen, and each change ends in
 * changed() so that a view can repaint.
 */
#include "graph/RxGraph.h"

#include "graph/CsvValues.h"
#include "platform/AppTitle.h"
#include "platform/Latin1.h"
#include "platform/Services.h"

#include <limits>

namespace corvane {

namespace {
constexpr QRgb Black = 0xFF000000;
constexpr std::array<QRgb, 4> SeriesColors{0xFFFF0000, 0xFF008000, 0xFF0000FF, Black};
const std::string Banner = std::string("Graph@") + kProgramCaption;
} // namespace

RxGraph::RxGraph(QLocale numberLocale) : m_numberLocale(std::move(numberLocale)) {
    m_scaleTexts.fill(QStringLiteral("1.0"));
}

void RxGraph::setScaleText(int series, const QString& text) {
    // at() throws std::out_of_range for a series outside 1 to 4.
    m_scaleTexts.at(series - 1) = text;
}

void RxGraph::drawGrid() {
    m_canvas.setPenColor(GridColor);
    m_canvas.setFontColor(GridColor);
    m_canvas.textOut(260, 257, fromBytes(Banner));
    // The lines at 0 to 256 enclose rows 0 to 255, where byte values fall; the banner and the
    // stamp start at row 257, below them.
    for (int y = 0; y <= 256; y += 32) {
        m_canvas.moveTo(0, y);
        m_canvas.lineTo(PictureWidth, y);
    }
    for (int x = 0; x < PictureWidth; x += 125) {
        m_canvas.moveTo(x, 0);
        m_canvas.lineTo(x, 256);
    }
    m_canvas.setPenColor(Black);
    // The first byte trace after the grid starts from this point.
    m_canvas.moveTo(0, m_windowHeight);
    changed();
}

// The series values are kept, so the next line starts its traces at the heights where the last one
// ended.
void RxGraph::clear() {
    m_column = 0;
    m_canvas.reset();
    drawGrid();
}

// The value drawn at column 500 falls just outside the picture; the next one starts over.
void RxGraph::columnStep() {
    // After a clear by the user the first value goes to column 1; after this wrap it goes to
    // column 0.
    if (m_column >= PictureWidth)
        clear();
    else
        ++m_column;
}

void RxGraph::bytePlot(unsigned char b) {
    columnStep();
    // Rows count downwards: byte 0 lands on row 255 and byte 255 on row 0.
    m_byteValue = 255 - b;
    m_canvas.lineTo(m_column, m_byteValue);
    changed();
}

// A value that cannot be read ends the reading: the traces after it repeat their previous
// values, and the line is still drawn.
void RxGraph::linePlot(const std::string& line) {
    columnStep();
    const std::vector<std::string> pieces = splitCommaList(line);
    // Pieces beyond the fourth are ignored; with fewer than four, the remaining traces repeat
    // their values.
    for (std::size_t n = 0; n < m_series.size() && n < pieces.size(); ++n) {
        const auto value = seriesValue(pieces[n], m_scaleTexts[n], m_numberLocale);
        if (!value) break;
        m_series[n] = *value;
    }
    for (std::size_t n = 0; n < m_series.size(); ++n) {
        // The last colour is black, which leaves the pen black for a later bytePlot.
        m_canvas.setPenColor(SeriesColors[n]);
        m_canvas.moveTo(m_column, m_previousSeries[n]);
        m_canvas.lineTo(m_column + 1, m_series[n]);
    }
    m_previousSeries = m_series;
    changed();
}

QString RxGraph::stamp(const QDateTime& now) {
    const QDate d = now.date();
    const QTime t = now.time();
    m_canvas.setFontColor(GridColor);
    // The white cell behind the text wipes an earlier stamp. A time of 07:05:09 reads the same
    // here and becomes 070509 in the file name.
    m_canvas.textOut(10, 257,
                     QString::asprintf("%4.4d.%2.2d.%2.2d@%2.2d:%2.2d:%2.2d", d.year(), d.month(), d.day(),
                                       t.hour(), t.minute(), t.second()));
    changed();
    return QString::asprintf("Graph%4.4d%2.2d%2.2d%2.2d%2.2d%2.2d.jpg", d.year(), d.month(), d.day(),
                             t.hour(), t.minute(), t.second());
}

// Uses the current font colour: black after Graph_Clear, GridColor after drawGrid or stamp.
void RxGraph::Graph_Text(int x, int y, const std::string& text) {
    m_canvas.textOut(x, y, fromBytes(text));
    changed();
}

// Unlike clear(), this draws no grid and keeps the plot column.
void RxGraph::Graph_Clear() {
    m_canvas.reset();
    changed();
}

void RxGraph::Graph_Point(int x, int y, const std::string& col) {
    if (col == "1")
        m_canvas.setPenColor(Black);
    else if (col == "0")
        m_canvas.setPenColor(0xFFFFFFFF);
    else if (col == "R")
        m_canvas.setPenColor(0xFFFF0000);
    else if (col == "G")
        m_canvas.setPenColor(0xFF00FF00);
    else if (col == "B")
        m_canvas.setPenColor(0xFF0000FF);
    else
        services().message(QStringLiteral("Scripting Error: wrong color! Use R,G,B,0 or 1"));
    // At the edge of the integer range the pixel is far outside the picture anyway.
    const auto next = [](int v) { return v == std::numeric_limits<int>::max() ? v : v + 1; };
    m_canvas.moveTo(x, y);
    // lineTo leaves out its end, so going from (10, 20) to (11, 21) paints just (10, 20). The pen
    // stays at the end point in the chosen colour.
    m_canvas.lineTo(next(x), next(y));
    changed();
}

} // namespace corvane

// The simulator's chart: money (left axis) and level (right axis) over simulated hours, as SVG.
#include <algorithm>
#include <sstream>

#include "app/Simulator.h"

namespace hf {
namespace {

// The plot area spans x from 80 to 740 and y from 40 to 350; the margins around it hold the title
// and the axis labels.
constexpr double kWidth = 800, kHeight = 400, kLeft = 80, kRight = 60, kTop = 40, kBottom = 50;

struct Axis {
    double max;
    // SVG counts y downwards, so the value is flipped: 0 lands on 350 and `max` on 40. `max` must
    // not be 0.
    double Y(double v) const { return kTop + (kHeight - kTop - kBottom) * (1 - v / max); }
};

// `value` picks the field of the sample to draw. Time is spread over the 660 units between the
// side margins: with lastMinute 120, minute 60 gives x = 80 + 660 * 60 / 120 = 410.
template <class Value>
std::string Polyline(const SimulationResult& r, double lastMinute, const Axis& axis, Value value,
                     const char* colour) {
    std::ostringstream p;
    p << "<polyline fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"2\" points=\"";
    for (const SimulationSample& s : r.samples)
        p << kLeft + (kWidth - kLeft - kRight) * s.minute / lastMinute << ',' << axis.Y(value(s)) << ' ';
    p << "\"/>\n";
    return p.str();
}

}  // namespace

std::string SimulationSvg(const SimulationResult& r, const std::string& title) {
    // Starting from 1 keeps the divisions by these maxima defined when there are no samples or
    // only zeros.
    double maxMoney = 1, maxLevel = 1, lastMinute = 1;
    for (const SimulationSample& s : r.samples) {
        maxMoney = std::max(maxMoney, static_cast<double>(s.money));
        maxLevel = std::max(maxLevel, static_cast<double>(s.level));
        lastMinute = std::max(lastMinute, static_cast<double>(s.minute));
    }
    // Both axes cover the same height, each scaled to its own maximum, so the two curves share a
    // base line but their heights cannot be compared with each other.
    const Axis money{maxMoney}, level{maxLevel};
    std::ostringstream svg;
    // The curves come last, so they are painted over the background and the base line. The end
    // label is in hours and may be a fraction: 90 minutes print as 1.5 h.
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\"" << kHeight
        << "\" font-family=\"sans-serif\" font-size=\"13\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"#fffaf0\"/>\n"
        << "<text x=\"" << kLeft << "\" y=\"24\" font-size=\"16\">" << title << "</text>\n"
        << "<line x1=\"" << kLeft << "\" y1=\"" << money.Y(0) << "\" x2=\"" << kWidth - kRight << "\" y2=\""
        << money.Y(0) << "\" stroke=\"#555\"/>\n"
        << "<text x=\"" << kLeft << "\" y=\"" << kHeight - 15 << "\">0 h</text>\n"
        << "<text x=\"" << kWidth - kRight << "\" y=\"" << kHeight - 15 << "\" text-anchor=\"end\">"
        << lastMinute / 60 << " h</text>\n"
        << "<text x=\"" << kLeft - 6 << "\" y=\"" << kTop + 4 << "\" text-anchor=\"end\" fill=\"#c77d00\">"
        << static_cast<long long>(maxMoney) << "</text>\n"
        << "<text x=\"" << kLeft - 6 << "\" y=\"" << money.Y(0)
        << "\" text-anchor=\"end\" fill=\"#c77d00\">0</text>\n"
        << "<text x=\"" << kWidth - kRight + 6 << "\" y=\"" << kTop + 4 << "\" fill=\"#2a6fb0\">level "
        << static_cast<long long>(maxLevel) << "</text>\n"
        << "<text x=\"" << kLeft << "\" y=\"" << kHeight - 32 << "\" fill=\"#c77d00\">money</text>\n"
        << "<text x=\"" << kLeft + 60 << "\" y=\"" << kHeight - 32 << "\" fill=\"#2a6fb0\">level</text>\n"
        << Polyline(
               r, lastMinute, money, [](const SimulationSample& s) { return s.money; }, "#c77d00")
        << Polyline(
               r, lastMinute, level, [](const SimulationSample& s) { return s.level; }, "#2a6fb0")
        << "</svg>\n";
    return svg.str();
}

}  // namespace hf

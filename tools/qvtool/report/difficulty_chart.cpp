/*
 * Draws the win rates of a set of levels as a PNG chart with cairo, one column per level.
 * drawDifficultyChart refuses an empty list, passes the rows to drawChart and turns the resulting
 * status into true or a reason. drawChart sizes the image by the number of rows, paints it white
 * and lets one Chart draw its layers from back to front, so that the win rates lie above the bands
 * and the grid. Inside the plot, x() turns a row's index and y() a rate from 0 to 1 into pixels.
 */
#include "report/difficulty_chart.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace report {
namespace {

// Layout in pixels.
constexpr double kLeft = 64, kRight = 24, kTop = 190, kPlotHeight = 420, kBottom = 70;
constexpr double kMinPlotWidth = 720, kPerLevel = 10;
constexpr double kDot = 2.6;

struct Colour {
    double r, g, b, a = 1;
};
constexpr Colour kInk{0.15, 0.15, 0.2}, kGrid{0.85, 0.86, 0.9}, kBand{0.55, 0.7, 0.95, 0.28};
constexpr Colour kIn{0.1, 0.6, 0.3}, kOut{0.85, 0.15, 0.15}, kUnbanded{0.45, 0.45, 0.5};
constexpr Colour kMore{0.35, 0.35, 0.8, 0.55}, kNewKind{0.95, 0.55, 0.1};

void use(cairo_t* cr, const Colour& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

// Draws `words` with its start at (x, y), moved left by alignX of its width; returns the width.
double text(cairo_t* cr, double x, double y, const std::string& words, double size, double alignX = 0,
            double angle = 0) {
    // Saving and restoring keeps the font size, the shift and the rotation from leaking into later
    // drawing.
    cairo_save(cr);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, words.c_str(), &extents);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    // alignX 0 starts the words at the point, 0.5 centres them and 1 ends them there. The shift is
    // made after the rotation, so it runs along the words whatever their angle.
    cairo_move_to(cr, -alignX * extents.x_advance, 0);
    cairo_show_text(cr, words.c_str());
    cairo_restore(cr);
    return extents.x_advance;
}

// Up to 72 levels share the minimum of 720 pixels; beyond that each adds 10, so 100 levels take
// 1000.
double plotWidth(std::size_t levels) {
    return std::max(kMinPlotWidth, kPerLevel * static_cast<double>(levels));
}

class Chart {
public:
    Chart(cairo_t* cr, std::size_t levels) : cr_(cr), width_(plotWidth(levels)), levels_(levels) {}

    // The half puts the mark in the middle of its column: with 72 levels a column is 10 pixels
    // wide and x(0) is 64 + 5 = 69. levels_ must not be 0, which the check for empty rows in
    // drawDifficultyChart ensures.
    double x(std::size_t i) const { return kLeft + (static_cast<double>(i) + 0.5) * width_ / levels_; }
    // Pixels grow downwards, so a rate of 1 lies at the top, 190, a rate of 0.5 at 400 and a rate
    // of 0 at 610.
    double y(double rate) const { return kTop + kPlotHeight * (1 - rate); }
    double step() const { return width_ / levels_; }

    void axes(const std::vector<ReportRow>& rows) {
        cairo_set_line_width(cr_, 1);
        for (int p = 0; p <= 100; p += 10) {
            use(cr_, kGrid);
            cairo_move_to(cr_, kLeft, y(p / 100.0));
            cairo_line_to(cr_, kLeft + width_, y(p / 100.0));
            cairo_stroke(cr_);
            use(cr_, kInk);
            text(cr_, kLeft - 8, y(p / 100.0) + 4, std::to_string(p) + " %", 11, 1);
        }
        use(cr_, kInk);
        cairo_rectangle(cr_, kLeft, kTop, width_, kPlotHeight);
        cairo_stroke(cr_);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            int n = rows[i].facts.number;
            // Goes by the level's own number, not its index, and labels the first row in any case:
            // levels 37 to 60 get 37, 40, 50 and 60.
            if (n % 10 != 0 && i != 0) continue;
            cairo_move_to(cr_, x(i), kTop + kPlotHeight);
            cairo_line_to(cr_, x(i), kTop + kPlotHeight + 5);
            cairo_stroke(cr_);
            text(cr_, x(i), kTop + kPlotHeight + 18, std::to_string(n), 11, 0.5);
        }
        text(cr_, kLeft + width_ / 2, kTop + kPlotHeight + 40, "level", 12, 0.5);
    }

    // One strip per run of neighbouring levels that share a band.
    void bands(const std::vector<ReportRow>& rows) {
        use(cr_, kBand);
        for (std::size_t i = 0; i < rows.size();) {
            // Levels without a band compare equal too, so they form a run of their own, which is
            // stepped over without drawing.
            std::size_t end = i + 1;
            while (end < rows.size() && rows[end].facts.band == rows[i].facts.band) ++end;
            if (const std::optional<Band>& band = rows[i].facts.band) {
                // Half a column more on both sides lets the strips of neighbouring runs meet
                // without a gap.
                double left = x(i) - step() / 2, right = x(end - 1) + step() / 2;
                // Bands are in percent and y() wants a rate. The high end gives the upper edge: a
                // band of 40 to 60 starts at y(0.6) = 358 and is 442 - 358 = 84 pixels high.
                cairo_rectangle(cr_, left, y(band->high / 100.0), right - left,
                                y(band->low / 100.0) - y(band->high / 100.0));
                cairo_fill(cr_);
            }
            i = end;
        }
    }

    void newKinds(const std::vector<ReportRow>& rows) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].newKinds.empty()) continue;
            use(cr_, Colour{kNewKind.r, kNewKind.g, kNewKind.b, 0.5});
            cairo_set_line_width(cr_, 1);
            double dashes[] = {3, 3};
            cairo_set_dash(cr_, dashes, 2, 0);
            cairo_move_to(cr_, x(i), kTop);
            cairo_line_to(cr_, x(i), kTop + kPlotHeight);
            cairo_stroke(cr_);
            // The dash pattern stays in the context until changed; without this reset the interval
            // lines drawn later would be dashed.
            cairo_set_dash(cr_, nullptr, 0, 0);
            use(cr_, kNewKind);
            cairo_move_to(cr_, x(i), kTop - 2);
            cairo_line_to(cr_, x(i) - 4, kTop - 9);
            cairo_line_to(cr_, x(i) + 4, kTop - 9);
            cairo_close_path(cr_);
            cairo_fill(cr_);
            std::string words;
            for (const std::string& kind : rows[i].newKinds) {
                if (!words.empty()) words += ", ";
                words += kind;
            }
            use(cr_, kInk);
            // A quarter turn to the left makes the words run upwards from the marker into the tall
            // top margin, so that the names of nearby levels do not run across each other.
            text(cr_, x(i) + 3, kTop - 12, words, 10, 0, -M_PI / 2);
        }
    }

    void levels(const std::vector<ReportRow>& rows) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const sim::LevelSummary& s = rows[i].summary;
            // With no runs played there is no rate to show, so the column stays empty.
            if (s.played == 0) continue;
            // The ring for five more moves comes first, so that the win rate's line and dot lie on
            // top where the two meet.
            use(cr_, kMore);
            cairo_set_line_width(cr_, 1);
            // cairo_arc draws a line from the current point to the start of the arc, and showing
            // text leaves such a point behind, so the path is emptied first.
            cairo_new_path(cr_);
            cairo_arc(cr_, x(i), y(s.winRateWithMoreMoves.rate), kDot, 0, 2 * M_PI);
            cairo_stroke(cr_);
            std::optional<bool> in = rows[i].inBand();
            // inBand() has three answers: nothing for a level without a band, which is drawn grey,
            // otherwise true or false.
            const Colour& colour = !in ? kUnbanded : *in ? kIn : kOut;
            use(cr_, colour);
            cairo_set_line_width(cr_, 1.2);
            cairo_move_to(cr_, x(i), y(s.winRate.low));
            cairo_line_to(cr_, x(i), y(s.winRate.high));
            cairo_stroke(cr_);
            cairo_new_path(cr_);
            cairo_arc(cr_, x(i), y(s.winRate.rate), kDot, 0, 2 * M_PI);
            cairo_fill(cr_);
        }
    }

    void legend(const std::string& title) {
        use(cr_, kInk);
        text(cr_, kLeft, 22, title, 14);
        double lx = kLeft, ly = 42;
        // Draws one mark with its words and moves lx on by their measured width, so the entries
        // must be made from left to right. The 28 is the 12 pixels before the words and a gap of
        // 16 after them: words 100 pixels wide move lx by 128.
        auto entry = [&](const Colour& c, bool ring, const std::string& words) {
            use(cr_, c);
            cairo_new_path(cr_);
            cairo_arc(cr_, lx + 4, ly - 4, kDot + 0.5, 0, 2 * M_PI);
            if (ring) {
                cairo_stroke(cr_);
            } else {
                cairo_fill(cr_);
            }
            use(cr_, kInk);
            lx += 28 + text(cr_, lx + 12, ly, words, 11);
        };
        entry(kIn, false, "win rate in its band (line: 95 % interval)");
        entry(kOut, false, "outside its band");
        entry(kMore, true, "with five more moves");
        use(cr_, kBand);
        cairo_rectangle(cr_, lx, ly - 10, 14, 10);
        cairo_fill(cr_);
        use(cr_, kInk);
        // Same gap of 16, but the words start 18 pixels in, because the band's swatch is wider
        // than a dot.
        lx += 34 + text(cr_, lx + 18, ly, "band", 11);
        use(cr_, kNewKind);
        cairo_move_to(cr_, lx + 4, ly - 2);
        cairo_line_to(cr_, lx, ly - 9);
        cairo_line_to(cr_, lx + 8, ly - 9);
        cairo_close_path(cr_);
        cairo_fill(cr_);
        use(cr_, kInk);
        text(cr_, lx + 12, ly, "brings a new kind", 11);
    }

private:
    cairo_t* cr_;
    double width_;
    std::size_t levels_;
};

// Both cairo objects are freed by the time this returns. The caller relies on that, as cairo's
// static data may be reset only when no cairo object is in use.
cairo_status_t drawChart(const std::vector<ReportRow>& rows, const std::string& title,
                         const std::string& path) {
    int width = static_cast<int>(std::ceil(kLeft + plotWidth(rows.size()) + kRight));
    int height = static_cast<int>(kTop + kPlotHeight + kBottom);
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height), cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
    // Set once for the whole chart, since text() changes only the size.
    cairo_select_font_face(cr.get(), "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    Chart chart(cr.get(), rows.size());
    chart.bands(rows);
    chart.axes(rows);
    chart.newKinds(rows);
    chart.levels(rows);
    chart.legend(title);
    cairo_surface_flush(surface.get());
    // A surface that could not be created keeps its error and ignores drawing, so this one status
    // covers its creation as well as the writing of the file.
    return cairo_surface_write_to_png(surface.get(), path.c_str());
}

}  // namespace

bool drawDifficultyChart(const std::vector<ReportRow>& rows, const std::string& title,
                         const std::string& path, std::string& why) {
    if (rows.empty()) {
        why = "no levels to draw";
        return false;
    }
    cairo_status_t status = drawChart(rows, title, path);
    // cairo's text keeps fontconfig's caches for the life of the process; a
    // chart is drawn once, so both are let go (and leak checkers stay quiet).
    cairo_debug_reset_static_data();
    // Must follow cairo's reset: cairo's font caches hold fontconfig objects, which have to be let
    // go before fontconfig shuts down.
    FcFini();
    if (status != CAIRO_STATUS_SUCCESS) {
        why = path + ": " + cairo_status_to_string(status);
        return false;
    }
    return true;
}

}  // namespace report

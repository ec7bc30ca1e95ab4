// chart_writer.cpp - cairo's PDF, SVG and image surfaces under the one drawing of a page.
#include "chart_writer.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>

#include <cmath>
#include <cstdio>

namespace somatrix::chart {
namespace {

// Turns the page that DrawPage draws in points into PDF, SVG or PNG bytes. Cairo hands encoded
// bytes to one of two callbacks, which write to a FILE or append to a string. A PdfDocument keeps
// one surface for its life: pages are added, then Finish reports whether the bytes got out. The
// SVG is built in memory because hover circles are put in after cairo is done, while the PNG is
// drawn through a scale from points to pixels.
constexpr double kPointsPerInch = 72.0;

// A short write becomes an error that cairo keeps in the surface's status, so it can be asked for
// once at the end.
cairo_status_t WriteToFile(void* closure, const unsigned char* data, unsigned int length) {
    std::FILE* file = static_cast<std::FILE*>(closure);
    return std::fwrite(data, 1, length, file) == length ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// Goes byte by byte, so UTF-8 passes unchanged; "a<b" becomes "a&lt;b".
void AppendEscaped(std::string& out, const std::string& text) {
    for (char ch : text) {
        switch (ch) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += ch;
        }
    }
}

std::string Coordinate(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

}  // namespace

// The page size is fixed here for the whole document. The output is not closed by this class and
// must stay open until the surface is finished.
PdfDocument::PdfDocument(std::FILE* output, const DrawSettings& settings) : settings_(settings) {
    const PageSize page = PageSizeOf(settings);
    surface_ = cairo_pdf_surface_create_for_stream(WriteToFile, output, page.widthPt, page.heightPt);
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "somatrix chart");
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, "Growth charts");
}

// Without an earlier Finish the end of the file is written here, and its result is lost.
PdfDocument::~PdfDocument() {
    if (!finished_) cairo_surface_finish(surface_);
    cairo_surface_destroy(surface_);
}

// A new context for each page keeps one page's colours and transformations out of the next.
void PdfDocument::AddPage(const GrowthCalculator& calculator, const ChartDefinition& chart, const Child& child) {
    cairo_t* cr = cairo_create(surface_);
    DrawPage(cr, calculator, chart, child, settings_, nullptr);
    cairo_show_page(cr);
    cairo_destroy(cr);
    ++pages_;
}

// The status is read after finishing, since that step still writes.
bool PdfDocument::Finish() {
    cairo_surface_finish(surface_);
    finished_ = true;
    return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS;
}

std::string SvgOfChart(const GrowthCalculator& calculator, const ChartDefinition& chart, const Child& child,
                       const DrawSettings& settings) {
    const PageSize page = PageSizeOf(settings);
    std::string svg;
    cairo_surface_t* surface = cairo_svg_surface_create_for_stream(AppendToString, &svg, page.widthPt, page.heightPt);
    cairo_t* cr = cairo_create(surface);
    std::vector<HoverPoint> hover;
    DrawPage(cr, calculator, chart, child, settings, &hover);
    cairo_destroy(cr);
    // The closing tag arrives in svg here, so nothing may be inserted earlier.
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);

    // cairo's SVG has no title elements: each point gets a transparent circle over it that holds its title,
    // drawn last so that the pointer finds it.
    std::string titles = "<g id=\"child-points\" fill=\"#000\" fill-opacity=\"0\">\n";
    for (const HoverPoint& point : hover) {
        titles += "<circle cx=\"" + Coordinate(point.x) + "\" cy=\"" + Coordinate(point.y) + "\" r=\"" +
                  Coordinate(point.radius) + "\"><title>";
        AppendEscaped(titles, point.title);
        titles += "</title></circle>\n";
    }
    titles += "</g>\n";
    const std::size_t end = svg.rfind("</svg>");
    // Without a closing tag the text is returned as it is, without titles.
    if (end != std::string::npos) svg.insert(end, titles);
    return svg;
}

bool WritePng(std::FILE* output, const GrowthCalculator& calculator, const ChartDefinition& chart, const Child& child,
              const DrawSettings& settings, double dpi) {
    const PageSize page = PageSizeOf(settings);
    // At 150 dpi the scale is 150 / 72, so a page 612 points wide becomes 1275 pixels.
    const double scale = dpi / kPointsPerInch;
    const int width = static_cast<int>(std::lround(page.widthPt * scale));
    const int height = static_cast<int>(std::lround(page.heightPt * scale));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    DrawPage(cr, calculator, chart, child, settings, nullptr);
    cairo_destroy(cr);
    // A surface cairo could not create fails here too, as its error status is returned.
    const bool written = cairo_surface_write_to_png_stream(surface, WriteToFile, output) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written;
}

}  // namespace somatrix::chart

/*
 * Builds an SVG document as text. Each drawing call turns its arguments into one element through
 * Tag, which formats numbers and escapes values, and appends it to `body_`, so later shapes paint
 * over earlier ones. Finish wraps what has gathered in the root element without changing it, so it
 * can be called again after more shapes.
 */
#include "app/simulate/Svg.h"

#include <cstdio>

#include "app/simulate/Join.h"

namespace app {
namespace {

// Text beyond the 31 characters that fit is cut off by snprintf, not written past the buffer.
std::string Formatted(const char* format, double value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Pixels to a tenth: finer than any screen shows.
std::string Number(double value) { return Formatted("%.1f", value); }

// Pairs as the `points` attribute takes them: (1, 2) and (3.25, 4) are joined by one space, with a
// comma inside each pair.
std::string Points(std::span<const Svg::Point> points) {
  std::string text;
  for (const Svg::Point& p : points) {
    if (!text.empty()) text += ' ';
    text += Number(p.x);
    text += ',';
    text += Number(p.y);
  }
  return text;
}

// An element's start tag, attribute by attribute.
class Tag {
 public:
  explicit Tag(std::string_view name) : text_(name) { text_.insert(text_.begin(), '<'); }
  Tag& Set(std::string_view name, std::string_view value) {
    text_ += ' ';
    text_ += name;
    text_ += "=\"";
    // Values are escaped here, so callers pass raw text; attribute names go in as they are.
    text_ += EscapeXml(value);
    text_ += '"';
    return *this;
  }
  Tag& Set(std::string_view name, double value) { return Set(name, Number(value)); }
  // The tag closed as an empty element.
  std::string Empty() const { return text_ + "/>\n"; }
  // The tag with its text content and end tag.
  std::string Around(std::string_view name, std::string_view content) const {
    // Works on a copy, as the tag does not keep its name apart, which is why the caller repeats it
    // for the end tag.
    std::string element = text_;
    element += '>';
    element += EscapeXml(content);
    element += "</";
    element += name;
    element += ">\n";
    return element;
  }
  std::string Open() const { return text_ + ">\n"; }

 private:
  // The start tag without its closing bracket, so that attributes can still be added.
  std::string text_;
};

}  // namespace

// Goes character by character, so an entity just written is not escaped again: "a<b" becomes
// "a&lt;b". Text that is already escaped would be escaped twice.
std::string EscapeXml(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
  return out;
}

Svg::Svg(double width, double height) : width_(width), height_(height) {}

void Svg::Rect(double x, double y, double width, double height, std::string_view fill, std::string_view stroke) {
  body_ += Tag("rect").Set("x", x).Set("y", y).Set("width", width).Set("height", height).Set("fill", fill).Set("stroke", stroke).Empty();
}

void Svg::Line(double x1, double y1, double x2, double y2, std::string_view stroke, double width) {
  body_ += Tag("line").Set("x1", x1).Set("y1", y1).Set("x2", x2).Set("y2", y2).Set("stroke", stroke).Set("stroke-width", width).Empty();
}

// SVG fills a polyline with black by default, hence the fill of "none".
void Svg::Polyline(std::span<const Point> points, std::string_view stroke, double width) {
  body_ += Tag("polyline")
               .Set("points", Points(points))
               .Set("fill", "none")
               .Set("stroke", stroke)
               .Set("stroke-width", width)
               .Set("stroke-linejoin", "round")
               .Empty();
}

// Opacity gets two decimals, since Number's tenth would turn 0.25 into a visibly different shade.
void Svg::Polygon(std::span<const Point> points, std::string_view fill, double opacity) {
  body_ += Tag("polygon").Set("points", Points(points)).Set("fill", fill).Set("fill-opacity", Formatted("%.2f", opacity)).Empty();
}

void Svg::Text(double x, double y, std::string_view text, const TextStyle& style) {
  Tag tag("text");
  tag.Set("x", x).Set("y", y).Set("font-size", style.size).Set("text-anchor", style.anchor).Set("fill", style.fill);
  if (style.bold) tag.Set("font-weight", "bold");
  // SVG rotates about the origin unless given a centre, so the text's own point is passed: -90
  // degrees at (14, 200) gives "rotate(-90.0 14.0 200.0)".
  if (style.rotate != 0.0) tag.Set("transform", Join({"rotate(", Number(style.rotate), " ", Number(x), " ", Number(y), ")"}));
  body_ += tag.Around("text", text);
}

// The viewBox repeats the width and height, which keeps one drawing unit equal to one pixel.
std::string Svg::Finish() const {
  std::string viewBox = "0 0 ";
  viewBox += Number(width_);
  viewBox += ' ';
  viewBox += Number(height_);
  std::string document = Tag("svg")
                             .Set("xmlns", "http://www.w3.org/2000/svg")
                             .Set("width", width_)
                             .Set("height", height_)
                             .Set("viewBox", viewBox)
                             .Set("font-family", "sans-serif")
                             .Open();
  document += body_;
  document += "</svg>\n";
  return document;
}

}  // namespace app

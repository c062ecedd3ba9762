#pragma once
#include <span>
#include <string>
#include <string_view>

namespace app {

// A small writer of SVG documents: the few shapes a chart needs, in drawing order, with
// coordinates in pixels from the top left. The plots are ours to write rather than a
// plotting library's: a few shapes suffice, and the files stay readable and the same on
// every machine.
class Svg {
 public:
  struct Point {
    double x = 0.0;
    double y = 0.0;
  };
  struct TextStyle {
    double size = 12.0;
    std::string_view anchor = "start";  // start, middle or end
    std::string_view fill = "#333333";
    bool bold = false;
    double rotate = 0.0;  // degrees about the text's anchor point, clockwise
  };

  Svg(double width, double height);

  void Rect(double x, double y, double width, double height, std::string_view fill, std::string_view stroke = "none");
  void Line(double x1, double y1, double x2, double y2, std::string_view stroke, double width = 1.0);
  void Polyline(std::span<const Point> points, std::string_view stroke, double width);
  // A filled shape without an outline; `opacity` from 0 to 1.
  void Polygon(std::span<const Point> points, std::string_view fill, double opacity);
  void Text(double x, double y, std::string_view text, const TextStyle& style);

  // The whole document, with its closing tag.
  std::string Finish() const;

 private:
  std::string body_;
  double width_;
  double height_;
};

// Text with the characters that XML gives a meaning replaced by their entities.
std::string EscapeXml(std::string_view text);

}  // namespace app

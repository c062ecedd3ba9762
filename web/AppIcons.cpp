// Paints the app icons of the browser build from the game's own art: the see-through steel
// tank with the water in it, a crack with a hot weld bead and a bronze welder at work, in the
// colours of the scene's materials, on the page's backdrop colour.
//   boilerworks-icons OUT_DIR '#rrggbb'
// writes OUT_DIR/icon-192.png and icon-512.png (a rounded square, transparent corners) and
// icon-maskable-512.png (the backdrop to every edge, the picture inside the middle 80 %, which
// a launcher's mask never cuts).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/platform/window/PngWriter.h"
#include "scene/SceneArt.h"

namespace {

using engine::Vector2;
using engine::Vector4;

// The colours the icon takes from the scene.
struct Palette {
  Vector4 backdrop, steel, water, crack, weld, welder, torch;
};

float Box(Vector2 p, Vector2 centre, Vector2 half, float radius) {
  const Vector2 q = glm::abs(p - centre) - half + Vector2(radius);
  return glm::length(glm::max(q, Vector2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}
float Ellipse(Vector2 p, Vector2 centre, Vector2 radii) {
  return (glm::length((p - centre) / radii) - 1.0f) * std::min(radii.x, radii.y);
}
float Segment(Vector2 p, Vector2 a, Vector2 b, float halfWidth) {
  const Vector2 ab = b - a;
  const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - a - ab * t) - halfWidth;
}

// `above` laid over `below` by its alpha.
Vector4 Over(Vector4 below, Vector4 above) {
  return Vector4(glm::mix(engine::Vector3(below), engine::Vector3(above), above.a),
                 below.a + above.a * (1.0f - below.a));
}

// The tank's wall catches the light on its left: a cylinder's shading across its width.
Vector4 Shaded(Vector4 colour, float x, float halfWidth) {
  const float across = std::clamp((x + 0.35f * halfWidth) / (1.35f * halfWidth), -1.0f, 1.0f);
  const float light = 0.55f + 0.55f * std::cos(across * 1.5707963f);
  return Vector4(glm::min(engine::Vector3(colour) * light, engine::Vector3(1.0f)), colour.a);
}

// The colour at point p of the picture (x and y from -1 to 1, y up); `bleed` fills the whole
// square with the backdrop, else it is a rounded square.
Vector4 Sample(Vector2 p, const Palette& c, bool bleed, float zoom) {
  Vector4 out(0.0f);
  if (bleed || Box(p, {0, 0}, {1, 1}, 0.36f) < 0.0f) out = c.backdrop;
  const Vector2 q = p / zoom;  // the picture's own coordinates

  constexpr float kHalf = 0.44f, kTop = 0.5f, kBottom = -0.56f, kCap = 0.13f, kWaterLine = -0.08f;
  const bool body = Box(q, {0, (kTop + kBottom) / 2}, {kHalf, (kTop - kBottom) / 2}, 0.0f) < 0.0f ||
                    Ellipse(q, {0, kBottom}, {kHalf, kCap}) < 0.0f;
  const bool lid = Ellipse(q, {0, kTop}, {kHalf, kCap}) < 0.0f;
  if (body || lid) {
    const bool wet = q.y < kWaterLine || Ellipse(q, {0, kWaterLine}, {kHalf, kCap}) < 0.0f;
    if (wet) out = Over(out, Shaded(Vector4(engine::Vector3(c.water), 1.0f), q.x, kHalf));
    if (wet && Ellipse(q, {0, kWaterLine}, {kHalf * 0.97f, kCap * 0.9f}) < 0.0f) {
      out = Over(out, Vector4(glm::min(engine::Vector3(c.water) * 1.6f, engine::Vector3(1.0f)), 0.9f));
    }
    const Vector4 steel = Shaded(c.steel, q.x, kHalf);
    out = Over(out, Vector4(engine::Vector3(steel), wet ? c.steel.a * 0.7f : 0.96f));
    if (lid) out = Over(out, Vector4(glm::min(engine::Vector3(c.steel) * 1.25f, engine::Vector3(1.0f)), 1.0f));
    if (lid && Ellipse(q, {0, kTop}, {kHalf * 0.86f, kCap * 0.7f}) < 0.0f) {
      out = Over(out, Vector4(engine::Vector3(c.steel) * 0.8f, 1.0f));
    }
  }
  // A crack across the dry wall, its right end already welded.
  const Vector2 crack[] = {{-0.30f, 0.26f}, {-0.16f, 0.14f}, {-0.05f, 0.24f}, {0.06f, 0.10f}, {0.16f, 0.17f}};
  float d = 1.0f;
  for (int i = 0; i + 1 < 5; ++i) d = std::min(d, Segment(q, crack[i], crack[i + 1], i < 2 ? 0.032f : 0.024f));
  if (d < 0.0f) out = Over(out, c.crack);
  const float glow = Segment(q, crack[3], crack[4], 0.05f);
  if (glow < 0.03f) out = Over(out, Vector4(engine::Vector3(c.weld), 0.35f));
  if (glow < 0.0f) out = Over(out, c.weld);
  // The welder: its case on the wall below the crack, its torch reaching up to the bead.
  if (Segment(q, {0.27f, 0.0f}, {0.18f, 0.13f}, 0.03f) < 0.0f) out = Over(out, c.torch);
  if (Box(q, {0.30f, -0.06f}, {0.13f, 0.09f}, 0.04f) < 0.0f) out = Over(out, Shaded(c.welder, q.x - 0.30f, 0.13f));
  if (Box(q, {0.30f, -0.06f}, {0.06f, 0.025f}, 0.02f) < 0.0f) out = Over(out, c.torch);
  return out;
}

// Each pixel averages 4 x 4 samples, for smooth edges at any size.
std::vector<std::uint8_t> Paint(int size, const Palette& palette, bool bleed, float zoom) {
  constexpr int kSub = 4;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      Vector4 sum(0.0f);
      for (int sy = 0; sy < kSub; ++sy) {
        for (int sx = 0; sx < kSub; ++sx) {
          const Vector2 p((2.0f * (static_cast<float>(x) + (sx + 0.5f) / kSub)) / static_cast<float>(size) - 1.0f,
                          1.0f - (2.0f * (static_cast<float>(y) + (sy + 0.5f) / kSub)) / static_cast<float>(size));
          const Vector4 s = Sample(p, palette, bleed, zoom);
          sum += Vector4(engine::Vector3(s) * s.a, s.a);  // premultiplied, so edges blend right
        }
      }
      sum /= static_cast<float>(kSub * kSub);
      const engine::Vector3 colour = sum.a > 0.0f ? engine::Vector3(sum) / sum.a : engine::Vector3(0.0f);
      const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 4;
      for (int k = 0; k < 3; ++k) rgba[i + k] = static_cast<std::uint8_t>(std::lround(255.0f * std::clamp(colour[k], 0.0f, 1.0f)));
      rgba[i + 3] = static_cast<std::uint8_t>(std::lround(255.0f * std::clamp(sum.a, 0.0f, 1.0f)));
    }
  }
  return rgba;
}

bool ReadColour(const std::string& text, Vector4& out) {
  unsigned r = 0, g = 0, b = 0;
  char end = 0;
  if (text.size() != 7 || std::sscanf(text.c_str(), "#%2x%2x%2x%c", &r, &g, &b, &end) != 3) return false;
  out = Vector4(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Palette palette;
  if (argc != 3 || !ReadColour(argv[2], palette.backdrop)) {
    std::fprintf(stderr, "usage: boilerworks-icons OUT_DIR '#rrggbb' (the backdrop colour)\n");
    return 2;
  }
  const auto art = scene::MakeSceneArt();
  palette.steel = art->boilerMaterial->color();
  palette.water = art->waterMaterial->color();
  palette.crack = art->crackMaterials.front()->color();
  palette.weld = art->weldHotMaterial->color();
  palette.welder = art->welderMaterials.front()->color();
  palette.torch = art->torchMaterial->color();
  const std::string dir = argv[1];
  struct Icon {
    const char* file;
    int size;
    bool bleed;
    float zoom;
  };
  for (const Icon& icon : {Icon{"icon-192.png", 192, false, 1.12f}, Icon{"icon-512.png", 512, false, 1.12f},
                           Icon{"icon-maskable-512.png", 512, true, 0.95f}}) {
    std::string error;
    if (!engine::WritePng(dir + "/" + icon.file, icon.size, icon.size, Paint(icon.size, palette, icon.bleed, icon.zoom),
                          error)) {
      std::fprintf(stderr, "boilerworks-icons: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}

/*
 * Draws the screen's pictures from distance formulas, with no image files. MakeScreenArt composes
 * small shape functions with Union and Cut and hands them to Paint, which wraps shape and colours
 * in a painter stored in a Sprite. The pixel loops run only when that painter is called, so a
 * painter holds copies of all it needs. FlyingCoin has a painter of its own because it needs more
 * colours than one fill and one edge. Shapes are sized in pixels for the picture they are painted
 * in, so a new picture size needs new numbers in its shape.
 */
#include "scene/ScreenArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace scene {
namespace {

using engine::Vector2;
using engine::Vector4;

// A shape is a callable giving the signed distance in pixels (negative inside) at a point
// measured from the picture's centre, y up.

float Box(Vector2 p, Vector2 half, float radius) {
  // Folds all four corners into one and shrinks the box by the radius, which the last subtraction
  // gives back as rounding. With half {10, 12} and radius 2, the point (13, 0) gives q = (5, -10)
  // and 5 + 0 - 2 = 3, three pixels outside; the centre gives -8 - 2 = -10. Keep the radius within
  // the smaller half side, or the shape outgrows its box.
  const Vector2 q = glm::abs(p) - half + Vector2(radius);
  return glm::length(glm::max(q, Vector2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}
float Circle(Vector2 p, Vector2 centre, float radius) { return glm::length(p - centre) - radius; }
float Union(float a, float b) { return std::min(a, b); }
// Inside means inside a and outside b, hence the flipped sign of b.
float Cut(float a, float b) { return std::max(a, -b); }

// Paints `fill` inside the shape with a one-pixel soft edge, and `edge` over its outer
// `edgeWidth` pixels; transparent outside. The picture is painted when first drawn.
template <typename Shape>
SpriteRef Paint(const std::string& name, int w, int h, Shape shape, Vector4 fill, Vector4 edge = {},
                float edgeWidth = 0.0f) {
  // Captures by value: the painter runs after Paint has returned, when references to its
  // parameters would dangle.
  auto paint = [w, h, shape, fill, edge, edgeWidth] {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // Samples at pixel centres and flips y, since row 0 is the top of the picture while shapes
        // have y up. In a 64 x 64 picture, pixel (0, 0) becomes (-31.5, 31.5).
        const Vector2 p(static_cast<float>(x) + 0.5f - w / 2.0f, h / 2.0f - (static_cast<float>(y) + 0.5f));
        const float d = shape(p);
        // The outline itself (d = 0) is half covered; full cover starts at d = -0.5 and nothing is
        // left from d = 0.5. This holds only while shapes measure in pixels, which is why slanted
        // sides below carry a scale factor.
        const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
        // The test also takes in the pixels just outside the outline, so the soft fringe has the
        // edge colour and not the fill.
        const Vector4 colour = (edgeWidth > 0.0f && d > -edgeWidth) ? edge : fill;
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
        // Colour is not multiplied by coverage; only alpha fades. Channels must stay within 0 to 1
        // to fit a byte.
        for (int c = 0; c < 3; ++c) rgba[i + c] = static_cast<std::uint8_t>(std::lround(255.0f * colour[c]));
        rgba[i + 3] = static_cast<std::uint8_t>(std::lround(255.0f * colour.a * coverage));
      }
    }
    return rgba;
  };
  return std::make_shared<engine::ui::Sprite>(name, w, h, engine::ui::Sprite::Painter(std::move(paint)));
}

SpriteRef Rounded(const std::string& name, int w, int h, float radius, Vector4 fill, Vector4 edge) {
  // The one-pixel inset leaves room for the soft edge: at width 200 the half width is 99, the
  // outermost pixel centre lies at 99.5, and its coverage is 0.
  const Vector2 half(w / 2.0f - 1.0f, h / 2.0f - 1.0f);
  return Paint(name, w, h, [half, radius](Vector2 p) { return Box(p, half, radius); }, fill, edge, 6.0f);
}

SpriteRef Coin(const std::string& name, Vector4 face, Vector4 rim) {
  return Paint(name, 64, 64, [](Vector2 p) { return Circle(p, {0, 0}, 30.0f); }, face, rim, 6.0f);
}

// A coin that reads over anything: a gold face inside a dark rim, a paler ring stamped
// on the face and a shine on its upper left. Painted in three layers.
SpriteRef FlyingCoin(const std::string& name) {
  constexpr int kSize = 96;
  const Vector4 rim{0.36f, 0.20f, 0.02f, 1.0f};
  const Vector4 face{1.0f, 0.80f, 0.16f, 1.0f};
  const Vector4 ring{1.0f, 0.92f, 0.52f, 1.0f};
  const Vector4 shine{1.0f, 1.0f, 0.90f, 1.0f};
  auto paint = [=] {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kSize) * kSize * 4);
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        const Vector2 p(static_cast<float>(x) + 0.5f - kSize / 2.0f, kSize / 2.0f - (static_cast<float>(y) + 0.5f));
        const float d = glm::length(p) - 45.0f;
        const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
        // These three lines paint in order and the last match wins: rim beyond radius 38, ring
        // from 25.5 to 30.5, then the shine, which reaches about 28.5 from the centre and so
        // covers part of the ring.
        Vector4 colour = d > -7.0f ? rim : face;
        if (std::fabs(glm::length(p) - 28.0f) < 2.5f) colour = ring;
        if (glm::length(p - Vector2(-14.0f, 15.0f)) < 8.0f) colour = shine;
        const std::size_t i = (static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x)) * 4;
        for (int c = 0; c < 3; ++c) rgba[i + c] = static_cast<std::uint8_t>(std::lround(255.0f * colour[c]));
        // Alpha comes from coverage alone, so the alpha of the four colours has no effect here.
        rgba[i + 3] = static_cast<std::uint8_t>(std::lround(255.0f * coverage));
      }
    }
    return rgba;
  };
  return std::make_shared<engine::ui::Sprite>(name, kSize, kSize, engine::ui::Sprite::Painter(std::move(paint)));
}

// A speaker: a box and its cone, facing right.
float SpeakerShape(Vector2 p) {
  const float box = Box(p - Vector2(-24, 0), {10, 12}, 2);
  const Vector2 q(p.x + 14.0f, std::fabs(p.y));  // from the cone's narrow end
  // The cone is 20 long and its half height grows from 12, matching the box, to 24. The factor
  // 0.86 is about 1 / sqrt(1 + 0.6 * 0.6) and turns the slanted side's value into pixels.
  const float cone = std::max({-q.x, q.x - 20.0f, (q.y - 12.0f - 0.6f * q.x) * 0.86f});
  return Union(box, cone);
}

// Two sound waves to the right of the speaker.
float WavesShape(Vector2 p) {
  const Vector2 c = p - Vector2(6, 0);
  // Taking the absolute distance to a circle and subtracting 3 makes a band 6 pixels thick: radii
  // 11 to 17 and 23 to 29.
  const float arcs = Union(std::fabs(glm::length(c) - 14.0f) - 3.0f, std::fabs(glm::length(c) - 26.0f) - 3.0f);
  // Cut to the quarter turn facing right.
  return std::max(arcs, (std::fabs(c.y) - c.x) * 0.7f);
}

// A slanted bar from the upper left to the lower right: "off".
float SlashShape(Vector2 p) {
  const Vector2 axis = glm::normalize(Vector2(1.0f, -1.0f));
  const float along = glm::dot(p, axis);
  const float across = glm::dot(p, Vector2(-axis.y, axis.x));
  return std::max(std::fabs(across) - 4.5f, std::fabs(along) - 38.0f);
}

// A phone: its case with the screen cut out.
float PhoneShape(Vector2 p) { return Cut(Box(p, {13, 22}, 4), Box(p - Vector2(0, 1), {8, 15}, 1)); }

// The phone shaking: marks at both its sides.
float ShakingPhoneShape(Vector2 p) {
  // Mirroring x lets one pair of marks serve both sides, centred 25 and 33 pixels from the middle.
  const Vector2 q(std::fabs(p.x) - 25.0f, p.y);
  const float marks = Union(Box(q, {2.5f, 12}, 2), Box(q - Vector2(8, 0), {2.5f, 7}, 2));
  return Union(PhoneShape(p), marks);
}

// A pointing hand: a palm with a raised finger.
float HandShape(Vector2 p) {
  const float palm = Box(p - Vector2(0, -30), {44, 40}, 18);
  // The finger's middle is at x = -14, which in the 140-pixel picture is (70 - 14) / 140 = 0.40 of
  // the width. InputLayer sets the tap hand's pivot to that value, so moving the finger or
  // resizing the picture means changing the pivot too.
  const float finger = Box(p - Vector2(-14, 34), {13, 46}, 13);
  const float thumb = Box(p - Vector2(-50, -18), {12, 22}, 11);
  return Union(Union(palm, finger), thumb);
}

// A two-headed horizontal arrow.
float ArrowShape(Vector2 p) {
  const float shaft = Box(p, {110, 14}, 6);
  const Vector2 q(std::fabs(p.x) - 100.0f, std::fabs(p.y));
  // Mirrored like the shaking marks. The slanted sides meet where q.x + q.y = 20, putting each tip
  // 120 pixels from the middle, within the picture's half width of 130; the second term ends the
  // head 70 pixels from the middle.
  const float head = std::max(q.x * 0.7f + q.y * 0.7f - 14.0f, -q.x - 30.0f);
  return Union(shaft, head);
}

float ContentShape(UpgradeTypes type, Vector2 p) {
  switch (type) {
    case UpgradeTypes::AddWelder: return Union(Box(p, {42, 11}, 4), Box(p, {11, 42}, 4));
    case UpgradeTypes::Merge: return Union(Circle(p, {-18, 0}, 26), Circle(p, {18, 0}, 26));
    case UpgradeTypes::AddRoute: return Cut(Circle(p, {0, 0}, 44), Circle(p, {0, 0}, 28));
    case UpgradeTypes::Sell: return Union(Circle(p, {0, -12}, 30), Box(p - Vector2(0, 14), {16, 30}, 16));
    case UpgradeTypes::Income: {
      const Vector2 q(std::fabs(p.x), p.y - 8.0f);
      // The weights 0.8 and 0.6 form a unit normal, so the slanted sides are measured in true
      // pixels without further scaling.
      const float head = std::max(q.x * 0.8f + q.y * 0.6f - 26.0f, -q.y - 4.0f);
      return Union(head, Box(p - Vector2(0, -24), {11, 24}, 3));
    }
  }
  // A value outside the switch gets a positive distance everywhere, which Paint turns into a fully
  // transparent picture.
  return 1.0f;
}

const Vector4 kWhite{1, 1, 1, 1};
const Vector4 kGrey{0.62f, 0.64f, 0.68f, 1};
// The alpha carries through Paint: a fully covered fill pixel gets 0.92 * 255, rounded to 235, so
// what lies behind shows faintly through.
const Vector4 kDark{0.12f, 0.15f, 0.22f, 0.92f};

}  // namespace

std::shared_ptr<const ScreenArt> MakeScreenArt() {
  auto art = std::make_shared<ScreenArt>();
  art->buttonOn = Rounded("ButtonOn", 200, 280, 28, {0.18f, 0.62f, 0.95f, 1}, {0.10f, 0.36f, 0.66f, 1});
  art->buttonOff = Rounded("ButtonOff", 200, 280, 28, {0.42f, 0.45f, 0.50f, 1}, {0.28f, 0.30f, 0.34f, 1});
  art->panel = Rounded("Panel", 420, 110, 40, kDark, {0.95f, 0.76f, 0.20f, 1});
  art->bigPanel = Rounded("Card", 860, 560, 48, kDark, {0.95f, 0.76f, 0.20f, 1});
  art->coinOn = Coin("CoinOn", {1.0f, 0.82f, 0.22f, 1}, {0.80f, 0.52f, 0.08f, 1});
  art->coinOff = Coin("CoinOff", {0.70f, 0.70f, 0.70f, 1}, {0.45f, 0.45f, 0.45f, 1});
  art->flyingCoin = FlyingCoin("FlyingCoin");
  art->hand = Paint("Hand", 140, 180, HandShape, {1.0f, 0.87f, 0.74f, 1}, {0.35f, 0.25f, 0.20f, 1}, 5.0f);
  art->arrow = Paint("Arrow", 260, 90, ArrowShape, kWhite, {0.2f, 0.2f, 0.2f, 1}, 4.0f);
  for (UpgradeTypes type : kAllUpgradeTypes) {
    // The enum value is the array index, so the values must run from 0 to below the size of
    // kAllUpgradeTypes; std::array's operator[] need not check.
    const auto i = static_cast<std::size_t>(type);
    const std::string name = UpgradeTypesName(type);
    // Copies the type, because the painter may run long after this loop has moved on.
    const auto shape = [type](Vector2 p) { return ContentShape(type, p); };
    art->contentOn[i] = Paint(name + "On", 110, 110, shape, kWhite);
    art->contentOff[i] = Paint(name + "Off", 110, 110, shape, kGrey);
  }
  art->roundButton = Paint("RoundButton", 100, 100, [](Vector2 p) { return Circle(p, {0, 0}, 48.0f); }, kDark,
                           {0.95f, 0.76f, 0.20f, 1}, 5.0f);
  // Each switch keeps its base shape in both states; off trades the waves or shake marks for the
  // slash and white for grey.
  const auto sound = [](Vector2 p) { return Union(SpeakerShape(p), WavesShape(p)); };
  const auto muted = [](Vector2 p) { return Union(SpeakerShape(p), SlashShape(p)); };
  const auto still = [](Vector2 p) { return Union(PhoneShape(p), SlashShape(p)); };
  art->soundOn = Paint("SoundOn", 80, 80, sound, kWhite);
  art->soundOff = Paint("SoundOff", 80, 80, muted, kGrey);
  art->vibrationOn = Paint("VibrationOn", 80, 80, ShakingPhoneShape, kWhite);
  art->vibrationOff = Paint("VibrationOff", 80, 80, still, kGrey);
  return art;
}

}  // namespace scene

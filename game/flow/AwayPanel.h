#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/ui/RichTextLabel.h"
#include "game/flow/AwayPlay.h"

// The "while you were away" panel: after time away has been played it says how long, how
// many cracks the welders sealed and what they earned, with one button that closes it. It
// keeps the last catch-up's summary for the state object.
class AwayPanel : public engine::Component {
 public:
  static constexpr const char* kTitle = "while you were away";
  static constexpr const char* kButton = "GO ON";

  // Set in the scene: the panel's node, shown and hidden, and its lines.
  engine::Ref<engine::Node> panel;
  engine::Ref<engine::ui::RichTextLabel> text;

  void Show(const AwayPlay::Summary& summary);
  void Close();
  bool shown() const { return panel && panel->activeSelf(); }
  const AwayPlay::Summary& last() const { return last_; }

  // "2 h 5 min", "14 min", "45 s".
  static std::string DurationText(double seconds);
  // The panel's lines for a summary.
  static std::string SummaryText(const AwayPlay::Summary& summary);

 private:
  AwayPlay::Summary last_;
};

/*
 * Turns a catch-up's summary into the panel's text and shows or hides the panel; the summary is
 * kept even when no text or panel is set.
 */
#include "game/flow/AwayPanel.h"

#include <cmath>

#include "game/core/AbbreviationUtility.h"

void AwayPanel::Show(const AwayPlay::Summary& summary) {
  last_ = summary;
  if (text) text->SetText(SummaryText(summary));
  if (panel) panel->SetActive(true);
}

void AwayPanel::Close() {
  if (panel) panel->SetActive(false);
}

std::string AwayPanel::DurationText(double seconds) {
  // Rounding comes first, so 59.6 seconds read as "1 min". After that the remainder is dropped:
  // 119 seconds are still "1 min", and 7500 are "2 h 5 min". A negative time counts as 0.
  const long long whole = std::llround(std::max(0.0, seconds));
  if (whole < 60) return std::to_string(whole) + " s";
  const long long minutes = whole / 60;
  if (minutes < 60) return std::to_string(minutes) + " min";
  return std::to_string(minutes / 60) + " h " + std::to_string(minutes % 60) + " min";
}

std::string AwayPanel::SummaryText(const AwayPlay::Summary& summary) {
  const std::string cracks = std::to_string(summary.cracks) + (summary.cracks == 1 ? " crack" : " cracks");
  const long long money = std::llround(static_cast<double>(summary.money));
  return "Away " + DurationText(summary.seconds) + "<br>The welders sealed " + cracks + "<br>and earned " +
         VornUtils::AbbreviationUtility::GetAbreviation(money, false) + "<sprite=0>";
}

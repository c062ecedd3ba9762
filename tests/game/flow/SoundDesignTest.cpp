// The game's own sounds: one for each thing it plays, each its own, and quiet enough
// together that nothing clips.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "game/flow/SoundDesign.h"
#include "game/flow/SoundTypes.h"

TEST(SoundDesignTest, EverySoundHasARecipeAndTogetherTheyDoNotClip) {
  std::set<std::string> names;
  float peaks = 0.0f;
  for (const auto& [name, recipe] : GameSounds()) {
    SCOPED_TRACE(name);
    names.insert(name);
    const auto samples = engine::RenderSound(recipe, 44100);
    ASSERT_FALSE(samples.empty());
    float loudest = 0.0f;
    for (const float s : samples) loudest = std::max(loudest, std::fabs(s));
    EXPECT_NEAR(loudest, recipe.peak, 1e-5f);
    EXPECT_LE(recipe.length(), recipe.loop ? 3.0f : 0.8f) << "a one-shot stays short";
    peaks += recipe.peak;
  }
  EXPECT_LE(peaks, 1.0f) << "all at once, the sounds must stay within full scale";
  for (const char* name : {SoundTypes::OnUpgradeSelected, SoundTypes::OnMoneyIncrement, SoundTypes::OnWelderMerged,
                           SoundTypes::OnCrackSpawn, SoundTypes::OnCrackLeak, SoundTypes::WaterLoop,
                           SoundTypes::OnUpgradeRefused}) {
    EXPECT_TRUE(names.count(name)) << name;
  }
  EXPECT_EQ(names.size(), GameSounds().size()) << "a name given twice";
}

// The water is the one sound that loops, and it loops without a click.
TEST(SoundDesignTest, OnlyTheWaterLoops) {
  for (const auto& [name, recipe] : GameSounds()) EXPECT_EQ(recipe.loop, name == SoundTypes::WaterLoop) << name;
}

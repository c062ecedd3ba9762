#pragma once

// Time away played on the player's return: the game's frames run on their own, with no
// player, no drawing and no sound or haptic. While a Quiet lives, the audio manager plays
// nothing new and the vibration manager requests nothing; the game itself runs exactly as it
// does untouched (what sounds never moves the random stream).
namespace AwayPlay {

// What one catch-up played: the seconds, the cracks the welders sealed and the money they
// earned (the balance's rise: nothing is bought or sold for the player).
struct Summary {
  double seconds = 0.0;
  int cracks = 0;
  float money = 0.0f;

  bool operator==(const Summary&) const = default;
};

// The feelings are off for the life of the object; they nest.
class Quiet {
 public:
  Quiet();
  ~Quiet();
  Quiet(const Quiet&) = delete;
  Quiet& operator=(const Quiet&) = delete;
};

// Whether a Quiet lives now.
bool IsQuiet();

}  // namespace AwayPlay

/*
 * Counts the living Quiet objects, so the end of an inner one leaves the outer one's silence in
 * place.
 */
#include "game/flow/AwayPlay.h"

namespace AwayPlay {
namespace {
int gQuietDepth = 0;
}  // namespace

Quiet::Quiet() { ++gQuietDepth; }
Quiet::~Quiet() { --gQuietDepth; }

bool IsQuiet() { return gQuietDepth > 0; }

}  // namespace AwayPlay

/*
 * Static access to the clock, frame rate and screen size of the current engine. Nothing is cached
 * here: the engine is looked up on each call, so the values follow whichever engine is current.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"

namespace engine {

float Time::deltaTime() { return Engine::Current().frameTime().deltaTime; }
float Time::unscaledDeltaTime() { return Engine::Current().frameTime().unscaledDeltaTime; }
float Time::timeScale() { return Engine::Current().frameTime().timeScale; }
// A negative scale is stored as 0, so -0.5 stops scaled time; 2.5 is stored unchanged, with no
// upper limit.
void Time::SetTimeScale(float scale) { Engine::Current().frameTime().timeScale = scale < 0.0f ? 0.0f : scale; }
double Time::time() { return Engine::Current().frameTime().time; }
double Time::unscaledTime() { return Engine::Current().frameTime().unscaledTime; }
std::int64_t Time::frameCount() { return Engine::Current().frameTime().frameCount; }

int Application::targetFrameRate() { return Engine::Current().targetFrameRate(); }
void Application::SetTargetFrameRate(int fps) { Engine::Current().SetTargetFrameRate(fps); }

int Screen::width() { return Engine::Current().options().screenWidth; }
int Screen::height() { return Engine::Current().options().screenHeight; }

}  // namespace engine

#pragma once

// The data of one level; the boiler scene's levels carry none.
class LevelData {};

/*
 * Lists the phases of a game and declares their naming function.
 */
#pragma once

enum class GameState : int { None = 0, OnStart = 1, OnLose = 2, OnWin = 3 };

const char* GameStateName(GameState state);

#pragma once

// The stocks of the particle pool.
enum class PoolableParticleTypes : int { Money = 0 };

#include "engine/vcam/Perlin.h"

#include <algorithm>

// stb_perlin's functions have external linkage; rename them so that another library of the build that
// also compiles the implementation cannot collide with ours at link time.
#define stb_perlin_noise3 dm_vcam_perlin_noise3
#define stb_perlin_noise3_seed dm_vcam_perlin_noise3_seed
#define stb_perlin_noise3_internal dm_vcam_perlin_noise3_internal
#define stb_perlin_ridge_noise3 dm_vcam_perlin_ridge_noise3
#define stb_perlin_fbm_noise3 dm_vcam_perlin_fbm_noise3
#define stb_perlin_turbulence_noise3 dm_vcam_perlin_turbulence_noise3
#define stb_perlin_noise3_wrap_nonpow2 dm_vcam_perlin_noise3_wrap_nonpow2
#define STB_PERLIN_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb_perlin.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {

float Perlin::Noise(float x, float y) { return stb_perlin_noise3(x, y, 0.0f, 0, 0, 0); }

float Perlin::Noise01(float x, float y) { return std::clamp(0.5f + 0.5f * Noise(x, y), 0.0f, 1.0f); }

}  // namespace engine

#pragma once
#include <bit>
#include <cmath>
#include <cstdint>

namespace platform {

// sin(x) and cos(x) together, within a few float ulps for |x| < 8192, without the library calls
// and without branches: x is reduced to [-pi/4, pi/4] by a whole number of quarter turns (pi/2
// split in three parts, so the reduction stays exact) and both of Cephes' minimax polynomials are
// evaluated side by side. Larger or non-finite x go to std::sin and std::cos.
inline void SinCos(float x, float& s, float& c) {
  if (!(std::fabs(x) < 8192.f)) {
    s = std::sin(x);
    c = std::cos(x);
    return;
  }
  const int quarter = static_cast<int>(x * 0.636619772f + std::copysign(0.5f, x));
  const float j = static_cast<float>(quarter);
  const float r = ((x - j * 1.5703125f) - j * 4.837512969970703125e-4f) - j * 7.54978995489188216e-8f;
  const float z = r * r;
  const float sinR = ((-1.9515295891e-4f * z + 8.3321608736e-3f) * z - 1.6666654611e-1f) * z * r + r;
  const float cosR =
      ((2.443315711809948e-5f * z - 1.388731625493765e-3f) * z + 4.166664568298827e-2f) * z * z - 0.5f * z + 1.f;
  // Quarter q: sin is (sin r, cos r, -sin r, -cos r)[q mod 4] and cos is (cos r, -sin r, -cos r, sin r)[q mod 4].
  // Selected and negated with masks: a branch here would guess wrong half the time.
  const std::uint32_t odd = 0u - static_cast<std::uint32_t>(quarter & 1);
  const std::uint32_t sinBits = std::bit_cast<std::uint32_t>(sinR), cosBits = std::bit_cast<std::uint32_t>(cosR);
  const auto sinSign = static_cast<std::uint32_t>(quarter & 2) << 30;
  const auto cosSign = static_cast<std::uint32_t>((quarter + 1) & 2) << 30;
  s = std::bit_cast<float>(((cosBits & odd) | (sinBits & ~odd)) ^ sinSign);
  c = std::bit_cast<float>(((sinBits & odd) | (cosBits & ~odd)) ^ cosSign);
}

}  // namespace platform

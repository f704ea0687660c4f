/*
 * Produces repeatable random numbers and stateless gradient noise. Seed expands one number into
 * four state words, and NextUInt advances them; Range and Value both draw from it, so the order
 * and number of calls decide the later results. Perlin hashes the four corners of a cell through a
 * fixed table and blends their gradients, so equal inputs give equal output.
 */
#include "engine/core/Random.h"

#include <cmath>
#include <utility>

namespace Engine {

namespace {

// Advances the caller's state, so repeated calls give successive outputs; the shifts and
// multiplications spread each input bit widely.
std::uint64_t SplitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must lie in 1 to 31: with 0 the right shift would be by 32, which is undefined for a 32-bit
// value.
std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

}  // namespace

SeededRandom::SeededRandom(std::uint64_t seed) {
    Seed(seed);
}

void SeededRandom::Seed(std::uint64_t seed) {
    std::uint64_t state = seed;
    std::uint64_t a = SplitMix64(state);
    std::uint64_t b = SplitMix64(state);
    // The state must not be all zero, or NextUInt would return 0 forever. The mixing is one-to-one
    // and the two calls see different states, so a and b cannot both be 0.
    _s[0] = static_cast<std::uint32_t>(a);
    _s[1] = static_cast<std::uint32_t>(a >> 32);
    _s[2] = static_cast<std::uint32_t>(b);
    _s[3] = static_cast<std::uint32_t>(b >> 32);
}

std::uint32_t SeededRandom::NextUInt() {
    // The result and t both need the old _s[1], so they are taken before the words change. The
    // steps below use words already updated, so their order is part of the sequence.
    std::uint32_t result = Rotl(_s[1] * 5, 7) * 9;
    std::uint32_t t = _s[1] << 9;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = Rotl(_s[3], 11);
    return result;
}

int SeededRandom::Range(int minInclusive, int maxInclusive) {
    if (minInclusive > maxInclusive)
        std::swap(minInclusive, maxInclusive);
    // Widened to 64 bits because the full int range holds 2^32 values, too many for int or a
    // 32-bit count.
    std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxInclusive) - minInclusive) + 1;
    // Rejection keeps every value equally likely.
    std::uint64_t limit = (std::uint64_t(1) << 32) - ((std::uint64_t(1) << 32) % span);
    std::uint64_t draw;
    // Range(1, 6) has span 6 and limit 4294967292, so the top 4 draws are retried; a draw of 8
    // gives 8 % 6 + 1 = 3.
    do {
        draw = NextUInt();
    } while (draw >= limit);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(draw % span));
}

float SeededRandom::Value() {
    // 24 bits over [0, 2^24 - 1] so that both 0 and 1 can come out.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

namespace {

constexpr unsigned char Permutation[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103,
    30,  69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,
    197, 62,  94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174,
    20,  125, 136, 171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231,
    83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143,
    54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196,
    135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124,
    123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,
    182, 189, 28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101,
    155, 167, 43,  172, 9,   129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185,
    112, 104, 218, 246, 97,  228, 251, 34,  242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,
    51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,  181, 199, 106, 157, 184, 84,  204, 176,
    115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114, 67,  29,  24,  72,  243,
    141, 128, 195, 78,  66,  215, 61,  156, 180};

// The mask wraps sums such as Perm(xi) + yi + 1, which reach 511, and makes the noise repeat every
// 256 units.
int Perm(int i) {
    return Permutation[i & 255];
}

// Maps 0 to 0, 0.5 to 0.5 and 1 to 1, with zero slope and curvature at both ends, so neighbouring
// cells join without a crease.
float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

float Lerp(float a, float b, float t) {
    return a + t * (b - a);
}

// Dot product of the offset with one of eight directions picked by the low three bits; it is 0 at
// the corner itself.
float Gradient(int hash, float x, float y) {
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

}  // namespace

float PerlinNoise::Perlin(float x, float y) const {
    float fx = std::floor(x);
    float fy = std::floor(y);
    // Flooring before the cast keeps negative input continuous: x = -0.25 falls in cell -1,
    // wrapped to 255, with dx = 0.75.
    int xi = static_cast<int>(static_cast<long long>(fx) & 255);
    int yi = static_cast<int>(static_cast<long long>(fy) & 255);
    float dx = x - fx;
    float dy = y - fy;
    float u = Fade(dx);
    float v = Fade(dy);
    int aa = Perm(Perm(xi) + yi);
    int ab = Perm(Perm(xi) + yi + 1);
    int ba = Perm(Perm(xi + 1) + yi);
    int bb = Perm(Perm(xi + 1) + yi + 1);
    // Each corner gets the offset measured from itself, hence the minus 1 on the far sides.
    // Blending runs along x on both edges, then along y.
    float n = Lerp(Lerp(Gradient(aa, dx, dy), Gradient(ba, dx - 1.0f, dy), u),
                   Lerp(Gradient(ab, dx, dy - 1.0f), Gradient(bb, dx - 1.0f, dy - 1.0f), u), v);
    // The raw value lies in about [-1, 1].
    return (n + 1.0f) * 0.5f;
}

}  // namespace Engine

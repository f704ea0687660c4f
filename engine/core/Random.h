#pragma once

#include <cstdint>

namespace Engine {

// The one uniform random source of a world; replaceable for tests.
class IRandom {
public:
    virtual ~IRandom() = default;
    // A whole number in [minInclusive, maxInclusive]; the bounds may come in either order.
    virtual int Range(int minInclusive, int maxInclusive) = 0;
    // A float in [0, 1], both ends included.
    virtual float Value() = 0;
    // A float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive) {
        return minInclusive + (maxInclusive - minInclusive) * Value();
    }
};

// A small fast generator (xoshiro128**) seeded by splitmix64: the same seed gives the same
// sequence on every platform.
class SeededRandom final : public IRandom {
public:
    explicit SeededRandom(std::uint64_t seed = 1);
    void Seed(std::uint64_t seed);
    int Range(int minInclusive, int maxInclusive) override;
    using IRandom::Range;
    float Value() override;
    std::uint32_t NextUInt();

private:
    std::uint32_t _s[4];
};

// Two-dimensional noise of about 0..1; replaceable for tests.
class INoise {
public:
    virtual ~INoise() = default;
    virtual float Perlin(float x, float y) const = 0;
};

// Classic gradient (Perlin) noise over a fixed permutation, mapped to about 0..1; smooth,
// 0.5 at integer lattice points.
class PerlinNoise final : public INoise {
public:
    float Perlin(float x, float y) const override;
};

}  // namespace Engine

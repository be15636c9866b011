// A point or direction in the level's world: x to the right, y up, z away from the viewer.
#pragma once

#include <cmath>

namespace vexlo {

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    friend bool operator==(const Vector3&, const Vector3&) = default;
    Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3 operator*(float k) const { return {x * k, y * k, z * k}; }
    Vector3 operator/(float k) const { return {x / k, y / k, z / k}; }
    Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
    Vector3& operator-=(const Vector3& o) { return *this = *this - o; }

    float Dot(const Vector3& o) const { return x * o.x + y * o.y + z * o.z; }
    float SqrMagnitude() const { return Dot(*this); }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector3 Normalized() const {
        const float m = Magnitude();
        return m > 1e-5f ? *this / m : Vector3{};
    }
};

inline float Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }

// Points closer than 1e-5 are the same point (the tolerance the game's comparisons use).
inline bool SamePoint(const Vector3& a, const Vector3& b) { return (a - b).SqrMagnitude() < 1e-10f; }

// Moves `current` toward `target` by at most `maxDistanceDelta`, landing exactly on it.
inline Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 delta = target - current;
    const float distance = delta.Magnitude();
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    return current + delta / distance * maxDistanceDelta;
}

}  // namespace vexlo

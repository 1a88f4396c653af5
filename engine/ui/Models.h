#pragma once

#include <cmath>

namespace Engine {

struct Vector2 {
    float x = 0;
    float y = 0;

    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    bool operator==(const Vector2&) const = default;
};

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    bool operator==(const Vector3&) const = default;
};

// Channels from 0 to 1.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    bool operator==(const Color&) const = default;
    static Color White() { return {1, 1, 1, 1}; }
    static Color Black() { return {0, 0, 0, 1}; }
    static Color Clear() { return {0, 0, 0, 0}; }
};

// An axis-aligned rectangle: (x, y) is its corner with the smallest coordinates.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width / 2, y + height / 2}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
    bool operator==(const Rect&) const = default;
};

// The reference canvas every screen is laid out on: a portrait phone. Canvas coordinates
// have their origin at the top-left corner, x to the right and y downwards, in reference
// pixels; a screenshot at reference size has the same coordinates.
struct Canvas {
    static constexpr float width = 720;
    static constexpr float height = 1280;
};

// A 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    float Determinant() const { return a * d - b * c; }
    // Identity-like map of zero size when the map cannot be inverted.
    Affine2D Inverse() const {
        float det = Determinant();
        if (std::abs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};

}  // namespace Engine

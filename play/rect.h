#pragma once

namespace tarvolix {

// A rectangle whose right and bottom edges are exclusive.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  constexpr bool Empty() const { return left >= right || top >= bottom; }
};

// Whether the two rectangles share at least one pixel; an empty rectangle meets nothing.
constexpr bool IntersectRect(const Rect& a, const Rect& b) {
  if (a.Empty() || b.Empty()) return false;
  const int left = a.left > b.left ? a.left : b.left;
  const int right = a.right < b.right ? a.right : b.right;
  const int top = a.top > b.top ? a.top : b.top;
  const int bottom = a.bottom < b.bottom ? a.bottom : b.bottom;
  return left < right && top < bottom;
}

}  // namespace tarvolix

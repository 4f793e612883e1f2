/*
 * Keeps the few largest opaque rectangles of a frame, each with the number of its draw, and tests
 * other draws against them. The rectangles have to be added before the draws they may hide are
 * tested, and SetCurrent must name the draw before Hidden or Visible is asked about it. Both look
 * only at rectangles with a higher number.
 */
#include "backends/sdl/Occluders.h"

#include <algorithm>
#include <cmath>

namespace hf::sdl {
namespace {

long long Area(const SDL_Rect& r) {
    return static_cast<long long>(r.w) * r.h;
}

// `r` less `hole`, as up to four rectangles: the bands above and below, then left and right.
void Subtract(const SDL_Rect& r, const SDL_Rect& hole, std::vector<SDL_Rect>& out) {
    SDL_Rect cut;
    if (!SDL_IntersectRect(&r, &hole, &cut)) {
        out.push_back(r);
        return;
    }
    // The pieces never overlap. Cutting {20, 30, 40, 50} from {0, 0, 100, 100} gives {0, 0, 100,
    // 30}, {0, 80, 100, 20}, {0, 30, 20, 50} and {60, 30, 40, 50}; a hole that covers `r` gives
    // none.
    if (cut.y > r.y) out.push_back({r.x, r.y, r.w, cut.y - r.y});
    if (cut.y + cut.h < r.y + r.h) out.push_back({r.x, cut.y + cut.h, r.w, r.y + r.h - cut.y - cut.h});
    if (cut.x > r.x) out.push_back({r.x, cut.y, cut.x - r.x, cut.h});
    if (cut.x + cut.w < r.x + r.w) out.push_back({cut.x + cut.w, cut.y, r.x + r.w - cut.x - cut.w, cut.h});
}

}  // namespace

void Occluders::Add(int index, const SDL_FRect& rect, float margin) {
    if (rect.w * rect.h < kLeastArea) return;
    // Rounded inwards, so that no partly covered pixel counts as hidden: x 10.2, width 200.5 and
    // margin 1 give 12 to 209.
    const int x0 = static_cast<int>(std::ceil(rect.x + margin)),
              y0 = static_cast<int>(std::ceil(rect.y + margin));
    const int x1 = static_cast<int>(std::floor(rect.x + rect.w - margin)),
              y1 = static_cast<int>(std::floor(rect.y + rect.h - margin));
    if (x1 <= x0 || y1 <= y0) return;
    rects_.push_back({index, {x0, y0, x1 - x0, y1 - y0}});
    // The one dropped may be the rectangle just added.
    if (rects_.size() > kMost) {
        auto smallest = std::min_element(rects_.begin(), rects_.end(), [](const Entry& a, const Entry& b) {
            return Area(a.rect) < Area(b.rect);
        });
        rects_.erase(smallest);
    }
}

bool Occluders::Hidden(const SDL_FRect& b) const {
    for (const Entry& e : rects_) {
        // Skipping the equal number too keeps a draw from hiding itself.
        if (e.index <= current_) continue;
        const SDL_Rect& r = e.rect;
        if (b.x >= static_cast<float>(r.x) && b.y >= static_cast<float>(r.y) &&
            b.x + b.w <= static_cast<float>(r.x + r.w) && b.y + b.h <= static_cast<float>(r.y + r.h))
            return true;
    }
    return false;
}

bool Occluders::Visible(const SDL_FRect& b, std::vector<SDL_Rect>& pieces, int overlap) const {
    pieces.clear();
    // The draw's own rectangle, grown to whole pixels so the pieces cover every pixel of it.
    const int x0 = static_cast<int>(std::floor(b.x)), y0 = static_cast<int>(std::floor(b.y));
    const SDL_Rect whole{x0, y0, static_cast<int>(std::ceil(b.x + b.w)) - x0,
                         static_cast<int>(std::ceil(b.y + b.h)) - y0};
    bool overlapped = false;
    pieces.push_back(whole);
    std::vector<SDL_Rect> next;
    for (const Entry& e : rects_) {
        if (e.index <= current_ || !SDL_HasIntersection(&whole, &e.rect)) continue;
        overlapped = true;
        next.clear();
        for (const SDL_Rect& p : pieces) Subtract(p, e.rect, next);
        pieces.swap(next);
        // `pieces` is left half cut here, so on false the caller must not use it.
        if (pieces.size() > kMostPieces) return false;
    }
    for (SDL_Rect& p : pieces) p = {p.x - overlap, p.y - overlap, p.w + 2 * overlap, p.h + 2 * overlap};
    // True with no pieces means that later rectangles together cover the draw completely.
    return overlapped;
}

}  // namespace hf::sdl

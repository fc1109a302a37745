/*
 * Bins circles into hashed square cells, so that a search for overlaps looks at nearby ones
 * instead of the whole set. Reset comes first, because it sizes the table that Insert and Move
 * write by index. Buckets and the always list keep their indices in rising order, which the binary
 * searches in Unlink and Scan rely on. A circle too large or without a finite centre goes to the
 * always list, which a scan reads besides the buckets around its cell.
 */
#include "game/characters/body_grid.h"

#include <algorithm>
#include <cmath>

namespace Drovenix::Gameplay {

namespace {
constexpr float CellLimit = 1e6f;

// Floor keeps the cells even across zero: with cells 2 wide, -0.5 falls in cell -1 and 0.5 in cell
// 0. The clamp keeps the cast to int defined for far coordinates.
int CellIndex(float coordinate, float inverse) {
    float cell = std::floor(coordinate * inverse);
    return static_cast<int>(std::clamp(cell, -CellLimit, CellLimit));
}
}  // namespace

// The margin below half a cell keeps the rounding of a centre into a cell
// from ever hiding a real overlap.
BodyGrid::BodyGrid(float cellSize, int bucketBits)
    : cell_(cellSize),
      inverse_(1 / cellSize),
      maxRadius_(cellSize * 0.45f),
      mask_((1 << bucketBits) - 1),
      buckets_(static_cast<std::size_t>(1) << bucketBits) {}

void BodyGrid::Reset(int count) {
    // Clears just the buckets used since the last reset. One that moves emptied and filled again
    // is listed twice, which only costs a second clear.
    for (int bucket : touched_) buckets_[bucket].clear();
    touched_.clear();
    always_.clear();
    bucketOf_.assign(count, -1);
}

int BodyGrid::BucketOfCell(int cx, int cy) const {
    const auto hash = static_cast<unsigned>(cx) * 73856093u ^ static_cast<unsigned>(cy) * 19349663u;
    return static_cast<int>(hash & static_cast<unsigned>(mask_));
}

BodyGrid::Cell BodyGrid::CellOf(Vec2 centre) const {
    return Cell{CellIndex(centre.x, inverse_), CellIndex(centre.y, inverse_)};
}

int BodyGrid::Bucket(Vec2 centre) const {
    return BucketOfCell(CellIndex(centre.x, inverse_), CellIndex(centre.y, inverse_));
}

void BodyGrid::Insert(int index, Vec2 centre, float radius) {
    if (Oversized(radius) || !std::isfinite(centre.x) || !std::isfinite(centre.y)) {
        InsertAlways(index);
        return;
    }
    Link(index, Bucket(centre));
}

// Circles are binned by rising index, so an insert is nearly always an append.
void BodyGrid::Link(int index, int bucket) {
    auto& members = buckets_[bucket];
    if (members.empty()) touched_.push_back(bucket);
    bucketOf_[index] = bucket;
    if (members.empty() || members.back() < index)
        members.push_back(index);
    else
        members.insert(std::upper_bound(members.begin(), members.end(), index), index);
}

void BodyGrid::InsertAlways(int index) {
    if (bucketOf_[index] == AlwaysBucket) return;
    Unlink(index);
    bucketOf_[index] = AlwaysBucket;
    always_.insert(std::upper_bound(always_.begin(), always_.end(), index), index);
}

void BodyGrid::Unlink(int index) {
    const int bucket = bucketOf_[index];
    if (bucket < 0) return;
    auto& members = buckets_[bucket];
    members.erase(std::lower_bound(members.begin(), members.end(), index));
    bucketOf_[index] = -1;
}

void BodyGrid::Move(int index, Vec2 centre) {
    const int old = bucketOf_[index];
    // A circle on the always list stays there until the next Reset.
    if (old == AlwaysBucket) return;
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y)) {
        InsertAlways(index);
        return;
    }
    const int bucket = Bucket(centre);
    if (bucket == old) return;
    Unlink(index);
    Link(index, bucket);
}

int BodyGrid::Neighbourhood(Cell cell, int (&buckets)[9]) const {
    int count = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int bucket = BucketOfCell(cell.x + dx, cell.y + dy);
            // Two of the nine cells can hash to one bucket; taking it twice would report its
            // circles twice.
            if (std::find(buckets, buckets + count, bucket) == buckets + count) buckets[count++] = bucket;
        }
    return count;
}

void BodyGrid::Scan::Restart(const BodyGrid& grid, Cell cell, int above) {
    count_ = 0;
    const auto add = [&](const std::vector<int>& members) {
        const int* end = members.data() + members.size();
        // Starting past `above` lets a caller that passes its own index meet each pair once:
        // circle 4 sees 5 and 9 but not 2. The ranges point into the grid's vectors, so an insert
        // or move can make them stale.
        const int* at = std::upper_bound(members.data(), end, above);
        if (at != end) ranges_[count_++] = Range{at, end};
    };
    add(grid.always_);
    int buckets[9];
    const int count = grid.Neighbourhood(cell, buckets);
    for (int b = 0; b < count; ++b) add(grid.buckets_[static_cast<std::size_t>(buckets[b])]);
}

}  // namespace Drovenix::Gameplay

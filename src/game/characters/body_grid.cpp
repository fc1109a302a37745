#include "game/characters/body_grid.h"

#include <algorithm>
#include <cmath>

namespace Drovenix::Gameplay {

namespace {
constexpr float CellLimit = 1e6f;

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
    for (int bucket : touched_) buckets_[bucket].clear();
    touched_.clear();
    always_.clear();
    bucketOf_.assign(count, -1);
    slotOf_.assign(count, -1);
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
    const int bucket = Bucket(centre);
    auto& members = buckets_[bucket];
    if (members.empty()) touched_.push_back(bucket);
    bucketOf_[index] = bucket;
    slotOf_[index] = static_cast<int>(members.size());
    members.push_back(index);
}

void BodyGrid::InsertAlways(int index) {
    if (bucketOf_[index] == AlwaysBucket) return;
    Unlink(index);
    bucketOf_[index] = AlwaysBucket;
    always_.push_back(index);
}

void BodyGrid::Unlink(int index) {
    const int bucket = bucketOf_[index];
    if (bucket < 0) return;
    auto& members = buckets_[bucket];
    const int slot = slotOf_[index];
    const int last = members.back();
    members[slot] = last;
    slotOf_[last] = slot;
    members.pop_back();
    bucketOf_[index] = -1;
}

void BodyGrid::Move(int index, Vec2 centre) {
    const int old = bucketOf_[index];
    if (old == AlwaysBucket) return;
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y)) {
        InsertAlways(index);
        return;
    }
    const int bucket = Bucket(centre);
    if (bucket == old) return;
    Unlink(index);
    auto& members = buckets_[bucket];
    if (members.empty()) touched_.push_back(bucket);
    bucketOf_[index] = bucket;
    slotOf_[index] = static_cast<int>(members.size());
    members.push_back(index);
}

int BodyGrid::Neighbourhood(Vec2 centre, int (&buckets)[9]) const {
    const int cx = CellIndex(centre.x, inverse_);
    const int cy = CellIndex(centre.y, inverse_);
    int count = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int bucket = BucketOfCell(cx + dx, cy + dy);
            if (std::find(buckets, buckets + count, bucket) == buckets + count) buckets[count++] = bucket;
        }
    return count;
}

}  // namespace Drovenix::Gameplay

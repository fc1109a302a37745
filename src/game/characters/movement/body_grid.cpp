#include "game/characters/movement/body_grid.h"

#include <algorithm>
#include <cmath>

namespace Drovenix::Gameplay {

// The margin below half a cell keeps the rounding of a centre into a cell
// from ever hiding a real overlap.
BodyGrid::BodyGrid(float cellSize, int bucketBits)
    : cell_(cellSize),
      inverse_(1 / cellSize),
      maxRadius_(cellSize * 0.45f),
      mask_((1 << bucketBits) - 1),
      buckets_(static_cast<std::size_t>(1) << bucketBits) {}

void BodyGrid::Reset(int count, bool markNear) {
    for (int bucket : touched_) buckets_[bucket].clear();
    touched_.clear();
    always_.clear();
    bucketOf_.assign(count, -1);
    markNear_ = markNear;
    near_.assign((buckets_.size() + 63) / 64, 0);
}

int BodyGrid::BucketOfCell(int cx, int cy) const {
    const auto hash = static_cast<unsigned>(cx) * 73856093u ^ static_cast<unsigned>(cy) * 19349663u;
    return static_cast<int>(hash & static_cast<unsigned>(mask_));
}

int BodyGrid::Bucket(Vec2 centre) const { return BucketOfCell(CellIndex(centre.x), CellIndex(centre.y)); }

void BodyGrid::Insert(int index, Vec2 centre, float radius) {
    if (Oversized(radius) || !std::isfinite(centre.x) || !std::isfinite(centre.y)) {
        InsertAlways(index);
        return;
    }
    const Cell cell = CellOf(centre);
    Link(index, BucketOfCell(cell.x, cell.y));
    if (!markNear_) return;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const auto bucket = static_cast<unsigned>(BucketOfCell(cell.x + dx, cell.y + dy));
            near_[bucket >> 6] |= std::uint64_t{1} << (bucket & 63);
        }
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

int BodyGrid::Neighbourhood(Cell cell, int (&buckets)[9], unsigned cells) const {
    int count = 0;
    for (int dy = -1, bit = 1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx, bit <<= 1) {
            if (!(cells & static_cast<unsigned>(bit))) continue;
            const int bucket = BucketOfCell(cell.x + dx, cell.y + dy);
            if (std::find(buckets, buckets + count, bucket) == buckets + count) buckets[count++] = bucket;
        }
    return count;
}

// A cell's bounds are cell * size in floats: exact to well under the hair
// while cells stay this close to the origin.
unsigned BodyGrid::Within(Cell cell, Vec2 point, float reach) const {
    constexpr int Near = 4096;
    if (std::abs(cell.x) > Near || std::abs(cell.y) > Near) return AllCells;
    // A generous margin over the distance: leaving a cell in only costs a
    // few more candidates, leaving one out could hide an overlap.
    const float limit = reach * 1.01f + 0.01f;
    const float squared = limit * limit;
    if (!(squared < INFINITY)) return AllCells;
    // The distance to a cell splits into its column's and its row's part,
    // each measured from the cell grown by a hair so that rounding at its
    // edges hides nothing.
    constexpr float hair = 1e-3f;
    float across[3], up[3];
    for (int d = -1; d <= 1; ++d) {
        const float minX = (cell.x + d) * cell_ - hair, minY = (cell.y + d) * cell_ - hair;
        const float dx = std::max(std::max(minX - point.x, 0.0f), point.x - (minX + cell_ + 2 * hair));
        const float dy = std::max(std::max(minY - point.y, 0.0f), point.y - (minY + cell_ + 2 * hair));
        across[d + 1] = dx * dx;
        up[d + 1] = dy * dy;
    }
    unsigned cells = 0;
    for (int row = 0, bit = 1; row < 3; ++row)
        for (int column = 0; column < 3; ++column, bit <<= 1)
            // Not `>`: a point that is not a number keeps every cell.
            if (!(across[column] + up[row] > squared)) cells |= static_cast<unsigned>(bit);
    return cells;
}

void BodyGrid::Scan::Add(const std::vector<int>& members, int bucket, int above) {
    walked_[walkedCount_++] = bucket;
    const int* end = members.data() + members.size();
    // A fresh scan takes a bucket whole.
    const int* at =
        members.empty() || members.front() > above ? members.data() : std::upper_bound(members.data(), end, above);
    if (at == end) return;
    heads_[count_] = *at;
    ranges_[count_++] = Range{at, end};
}

void BodyGrid::Scan::Restart(const BodyGrid& grid, Cell cell, int above, unsigned cells) {
    count_ = 0;
    walkedCount_ = 0;
    Add(grid.always_, AlwaysBucket, above);
    int buckets[9];
    const int count = grid.Neighbourhood(cell, buckets, cells);
    for (int b = 0; b < count; ++b) Add(grid.buckets_[static_cast<std::size_t>(buckets[b])], buckets[b], above);
}

// What is still to come of a bucket already walked lies in its range; a
// bucket new to the scan starts past `above`, where the scan has got to.
void BodyGrid::Scan::Widen(const BodyGrid& grid, Cell cell, int above, unsigned cells) {
    int buckets[9];
    const int count = grid.Neighbourhood(cell, buckets, cells);
    for (int b = 0; b < count; ++b)
        if (std::find(walked_, walked_ + walkedCount_, buckets[b]) == walked_ + walkedCount_)
            Add(grid.buckets_[static_cast<std::size_t>(buckets[b])], buckets[b], above);
}

}  // namespace Drovenix::Gameplay

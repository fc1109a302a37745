#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "game/common/engine.h"

namespace Drovenix::Gameplay {

/// Sizes each of a pass's per-circle buffers to `count` entries of zero.
template <class... Values>
void ZeroFill(std::size_t count, std::vector<Values>&... buffers) {
    (buffers.assign(count, Values{}), ...);
}

/// A uniform grid of circles by index, hashed into a fixed number of
/// buckets, for passes that must give exactly what testing every pair gives.
/// Each bucket keeps its members in rising index order, so the candidates
/// near a point can be walked in index order without gathering or sorting.
/// A query returns a superset of the circles that can overlap a point's
/// circle: those binned in the 3 x 3 cells around it (buckets shared by
/// other cells only add candidates) and those always tested, which are
/// circles too big for one cell, circles at no finite place, and any that
/// the pass marks. Circles at most `MaxRadius()` across in radius that lie
/// two cells apart are farther apart than their radii, so leaving them out
/// changes no result.
class BodyGrid final {
public:
    explicit BodyGrid(float cellSize = 1.2, int bucketBits = 12);

    /// A cell of the grid; circles centred in one cell share their candidates.
    struct Cell {
        int x = 0, y = 0;
        bool operator==(const Cell&) const = default;
    };

    float MaxRadius() const { return maxRadius_; }
    Cell CellOf(Vec2 centre) const { return Cell{CellIndex(centre.x), CellIndex(centre.y)}; }
    bool Oversized(float radius) const { return !(radius <= maxRadius_); }

    /// Every cell of a 3 x 3 neighbourhood, one bit each by row from the
    /// lower left.
    static constexpr unsigned AllCells = 0x1FF;
    /// The cells around `cell` that hold a binned circle within `reach` of
    /// `point` (a centre in `cell`) could lie in: those nearer than `reach`
    /// and a margin. Far from the origin, where a float no longer places a
    /// point in its cell that finely, it keeps them all.
    unsigned Within(Cell cell, Vec2 point, float reach) const;

    /// Empties the grid for `count` circles. With `markNear`, each binned
    /// circle also marks the buckets of the 3 x 3 cells around its own, so
    /// that `NoneNear` can answer for a point with one look; such a grid
    /// must not `Move` its circles.
    void Reset(int count, bool markNear = false);
    /// Bins a circle by its centre, or lists it as always tested.
    void Insert(int index, Vec2 centre, float radius);
    void InsertAlways(int index);
    /// Moves a binned circle to the bucket of its new centre.
    void Move(int index, Vec2 centre);
    bool IsAlways(int index) const { return bucketOf_[index] == AlwaysBucket; }
    /// The always tested, in rising order.
    const std::vector<int>& Always() const { return always_; }
    /// True when no binned circle lies in the 3 x 3 cells around the cell of
    /// `centre` (a grid reset with `markNear`): its candidates are then only
    /// the always tested, besides circles that share a bucket from two cells
    /// away or more, which cannot overlap it. False may be a shared bucket's.
    bool NoneNear(Vec2 centre) const {
        const auto bucket = static_cast<unsigned>(Bucket(centre));
        return (near_[bucket >> 6] & (std::uint64_t{1} << (bucket & 63))) == 0;
    }

    /// The candidates around a cell (the 3 x 3 cells and the always tested)
    /// with an index above a bound, one at a time in rising order, read
    /// straight from the sorted buckets. Valid until the grid changes.
    class Scan {
    public:
        Scan(const BodyGrid& grid, Cell cell, int above, unsigned cells = AllCells) {
            Restart(grid, cell, above, cells);
        }
        /// `cells` picks which of the 3 x 3 cells to walk, as `Within` gives.
        void Restart(const BodyGrid& grid, Cell cell, int above, unsigned cells = AllCells);
        /// Walks more of the cells around the same cell too, their members
        /// above `above` only; buckets already walked are not walked twice.
        void Widen(const BodyGrid& grid, Cell cell, int above, unsigned cells);
        /// The next candidate, or -1 once there is none.
        int Next() {
            if (count_ == 0) return -1;
            // The heads are kept beside the ranges, so that finding the least
            // reads one small array instead of a member of every bucket.
            int which = 0;
            for (int r = 1; r < count_; ++r)
                if (heads_[r] < heads_[which]) which = r;
            const int index = heads_[which];
            if (++ranges_[which].at == ranges_[which].end) {
                --count_;
                ranges_[which] = ranges_[count_];
                heads_[which] = heads_[count_];
            } else {
                heads_[which] = *ranges_[which].at;
            }
            return index;
        }

    private:
        struct Range {
            const int* at;
            const int* end;
        };
        void Add(const std::vector<int>& members, int bucket, int above);
        Range ranges_[10];
        int heads_[10];
        int count_ = 0;
        int walked_[10];
        int walkedCount_ = 0;
    };

    /// Candidates near `centre` with an index above `above`, leaving out
    /// `skip`, in rising order.
    void Gather(Vec2 centre, int above, int skip, std::vector<int>& out) const {
        Gather(
            centre, above, skip, [](int) { return true; }, out);
    }
    /// The same, keeping only those that `keep` accepts (tested before sorting).
    template <class Keep>
    void Gather(Vec2 centre, int above, int skip, Keep&& keep, std::vector<int>& out) const;

private:
    static constexpr int AlwaysBucket = -2;
    /// Far-off and non-finite places are clamped to a cell far away.
    int CellIndex(float coordinate) const {
        constexpr float Limit = 1e6f;
        return static_cast<int>(std::clamp(std::floor(coordinate * inverse_), -Limit, Limit));
    }
    int Bucket(Vec2 centre) const;
    int BucketOfCell(int cx, int cy) const;
    /// The distinct buckets of the picked cells of the 3 x 3 around a cell.
    int Neighbourhood(Cell cell, int (&buckets)[9], unsigned cells = AllCells) const;
    /// Adds a member to a bucket, keeping its order.
    void Link(int index, int bucket);
    void Unlink(int index);

    float cell_;
    float inverse_;
    float maxRadius_;
    int mask_;
    std::vector<std::vector<int>> buckets_;
    std::vector<int> bucketOf_;
    std::vector<int> always_;
    std::vector<int> touched_;
    /// One bit a bucket: some binned circle lies within a cell of a cell
    /// hashed there. Kept only while `markNear_`.
    std::vector<std::uint64_t> near_;
    bool markNear_ = false;
};

template <class Keep>
void BodyGrid::Gather(Vec2 centre, int above, int skip, Keep&& keep, std::vector<int>& out) const {
    out.clear();
    auto take = [&](int index) {
        if (index > above && index != skip && keep(index)) out.push_back(index);
    };
    for (int index : always_) take(index);
    int buckets[9];
    const int count = Neighbourhood(CellOf(centre), buckets);
    for (int b = 0; b < count; ++b)
        for (int index : buckets_[static_cast<std::size_t>(buckets[b])]) take(index);
    // Each index lies in one bucket or among the always tested, so there are no repeats.
    std::sort(out.begin(), out.end());
}

}  // namespace Drovenix::Gameplay

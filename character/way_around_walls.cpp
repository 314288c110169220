/*
 * Finds a bent way past walls with an A* search over a square grid, then cuts the needless corners
 * out of it. FindWayAroundWalls tries the straight line first; failing that, it lays a WayGrid
 * over the search box, links both end points to grid points near them, searches, and hands the
 * chain of points to PullTight. The grid keeps each isFree answer, while isClear is asked anew for
 * every stretch. All state lives within one call, so nothing carries over to the next search.
 */
#include "character/way_around_walls.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <queue>
#include <utility>

namespace Main::Control {
namespace {

// The grid is coarsened rather than grown past this many points a side: a search costs two physics queries a
// grid step, and a limb's walk spans a few units.
constexpr int kMostWayPointsAcross = 96;

// Unknown means the question has not been asked yet, so only points the search comes near cost a
// query.
enum class WayCell : std::uint8_t { Unknown, Free, Blocked };

class WayGrid {
public:
    WayGrid(const platform::Vector3& low, const platform::Vector3& high, float spacing, float z)
        : m_Low(low), m_Spacing(spacing), m_Z(z) {
        // Rounding up and adding one makes the last column reach or pass the high edge: a width of
        // 4.5 at spacing 1 gives 5 steps and so 6 columns.
        m_Columns = static_cast<int>(std::ceil((high.x - low.x) / spacing)) + 1;
        m_Rows = static_cast<int>(std::ceil((high.y - low.y) / spacing)) + 1;
        m_Cells.assign(static_cast<std::size_t>(m_Columns) * static_cast<std::size_t>(m_Rows), WayCell::Unknown);
    }

    int Size() const { return m_Columns * m_Rows; }
    // Ids run row by row: with 6 columns, id 14 is column 2 of row 2, and Id(2, 2) gives 14 back.
    int Column(int id) const { return id % m_Columns; }
    int Row(int id) const { return id / m_Columns; }
    bool Inside(int column, int row) const { return column >= 0 && row >= 0 && column < m_Columns && row < m_Rows; }
    int Id(int column, int row) const { return row * m_Columns + column; }
    platform::Vector3 At(int id) const {
        return {m_Low.x + static_cast<float>(Column(id)) * m_Spacing, m_Low.y + static_cast<float>(Row(id)) * m_Spacing,
                m_Z};
    }
    // The grid points of the 4 x 4 block around a point (the corners of its cell and their ring).
    std::vector<int> Around(const platform::Vector3& point) const {
        const int column = static_cast<int>(std::floor((point.x - m_Low.x) / m_Spacing));
        const int row = static_cast<int>(std::floor((point.y - m_Low.y) / m_Spacing));
        std::vector<int> ids;
        // A point 2.3 steps from the low edge lies in column 2, so columns 1 to 4 are offered;
        // those outside the grid are dropped.
        for (int r = row - 1; r <= row + 2; ++r)
            for (int c = column - 1; c <= column + 2; ++c)
                if (Inside(c, r)) ids.push_back(Id(c, r));
        return ids;
    }
    // Not const, because the first answer for a point is stored; a blocked point is remembered as
    // well as a free one.
    bool IsFree(int id, const WayQuestions& questions) {
        WayCell& cell = m_Cells[static_cast<std::size_t>(id)];
        if (cell == WayCell::Unknown) cell = questions.isFree(At(id)) ? WayCell::Free : WayCell::Blocked;
        return cell == WayCell::Free;
    }

private:
    platform::Vector3 m_Low;
    float m_Spacing;
    float m_Z;
    int m_Columns = 0;
    int m_Rows = 0;
    std::vector<WayCell> m_Cells;
};

bool IsFinitePoint(const platform::Vector3& point) {
    return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

// The fewest of `points` (first and last kept) such that each straight stretch between those kept is clear;
// neighbours in `points` are clear already. The first point is left out of the result.
std::vector<platform::Vector3> PullTight(const std::vector<platform::Vector3>& points, const WayQuestions& questions) {
    std::vector<platform::Vector3> way;
    std::size_t at = 0;
    // Needs at least one point, since the unsigned subtraction would wrap on an empty list; the
    // caller passes both ends.
    const std::size_t last = points.size() - 1;
    while (at < last) {
        // Tries the farthest point first and backs up until the stretch is clear. It stops at the
        // direct neighbour without asking, so every round advances and the loop ends.
        std::size_t next = last;
        while (next > at + 1 && !questions.isClear(points[at], points[next])) --next;
        way.push_back(points[next]);
        at = next;
    }
    return way;
}

}  // namespace

std::vector<platform::Vector3> FindWayAroundWalls(const platform::Vector3& from, const platform::Vector3& to,
                                                  const WayQuestions& questions, float spacing, float reach) {
    // The comparisons are negated so that a NaN spacing or reach fails them too and gives an empty
    // way.
    if (!IsFinitePoint(from) || !IsFinitePoint(to) || !(spacing > 0.0f) || !(reach >= 0.0f) || !std::isfinite(reach))
        return {};
    if (questions.isClear(from, to)) return {to};
    // A target that is itself blocked would only be found unreachable after a whole search, so it
    // is turned down here.
    if (!questions.isFree(to)) return {};

    const platform::Vector3 low = glm::min(from, to) - platform::Vector3(reach, reach, 0.0f);
    const platform::Vector3 high = glm::max(from, to) + platform::Vector3(reach, reach, 0.0f);
    const float widest = std::max(high.x - low.x, high.y - low.y);
    // Spacing widens when the box is too large: a widest side of 190 at spacing 1 becomes 190 / 95
    // = 2, which gives 96 points across.
    WayGrid grid(low, high, std::max(spacing, widest / static_cast<float>(kMostWayPointsAcross - 1)), from.z);

    // A search from `from` to `to` through the free grid points; `goal` stands for `to` itself.
    const int goal = grid.Size();
    constexpr float kUnreached = std::numeric_limits<float>::infinity();
    std::vector<float> cost(static_cast<std::size_t>(goal) + 1, kUnreached);
    std::vector<int> cameFrom(static_cast<std::size_t>(goal) + 1, -1);  // -1: straight from `from`
    std::vector<float> toGoal(static_cast<std::size_t>(goal), kUnreached);
    std::vector<bool> done(static_cast<std::size_t>(goal) + 1, false);
    using Entry = std::pair<float, int>;  // estimated length of the whole way, grid point
    // std::greater turns the queue round, so the entry with the shortest estimate comes out first.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    // The straight distance never exceeds the length still to go, so the goal's cost is final once
    // it is taken from the queue.
    auto estimate = [&](int id) { return id == goal ? 0.0f : glm::distance(grid.At(id), to); };
    // A point may be queued again when a shorter way to it turns up; the older entry stays in the
    // queue and is skipped later.
    auto arrive = [&](int id, float length, int previous) {
        cost[static_cast<std::size_t>(id)] = length;
        cameFrom[static_cast<std::size_t>(id)] = previous;
        open.push({length + estimate(id), id});
    };

    // Last stretches are measured before the search, and only grid points near the target get one.
    // If none does, the goal cannot be reached.
    for (int id : grid.Around(to))
        if (grid.IsFree(id, questions) && questions.isClear(grid.At(id), to))
            toGoal[static_cast<std::size_t>(id)] = glm::distance(grid.At(id), to);
    for (int id : grid.Around(from))
        if (grid.IsFree(id, questions) && questions.isClear(from, grid.At(id)))
            arrive(id, glm::distance(from, grid.At(id)), -1);

    while (!open.empty()) {
        const int id = open.top().second;
        open.pop();
        if (done[static_cast<std::size_t>(id)]) continue;
        done[static_cast<std::size_t>(id)] = true;
        if (id == goal) break;
        const float length = cost[static_cast<std::size_t>(id)];
        const platform::Vector3 here = grid.At(id);
        const float last = toGoal[static_cast<std::size_t>(id)];
        // The goal is queued rather than accepted at once, because a point still open may lead to
        // it by a shorter way.
        if (last < kUnreached && length + last < cost[static_cast<std::size_t>(goal)]) arrive(goal, length + last, id);
        for (int dr = -1; dr <= 1; ++dr) {
            for (int dc = -1; dc <= 1; ++dc) {
                const int column = grid.Column(id) + dc;
                const int row = grid.Row(id) + dr;
                if ((dc == 0 && dr == 0) || !grid.Inside(column, row)) continue;
                const int next = grid.Id(column, row);
                if (done[static_cast<std::size_t>(next)] || !grid.IsFree(next, questions)) continue;
                const platform::Vector3 there = grid.At(next);
                const float nextLength = length + glm::distance(here, there);
                // The clear question comes last, so it is asked only for a step that would shorten
                // the way. It also covers diagonal steps, which could otherwise cut a wall's
                // corner between two free points.
                if (nextLength >= cost[static_cast<std::size_t>(next)] || !questions.isClear(here, there)) continue;
                arrive(next, nextLength, id);
            }
        }
    }
    // The queue ran empty before the goal was taken from it.
    if (!done[static_cast<std::size_t>(goal)]) return {};

    std::vector<platform::Vector3> points{to};
    // Walks the links backwards until -1: a goal reached from 14, itself reached from 8, yields
    // target, 14, 8, and the start is added after the loop.
    for (int id = cameFrom[static_cast<std::size_t>(goal)]; id >= 0; id = cameFrom[static_cast<std::size_t>(id)])
        points.push_back(grid.At(id));
    points.push_back(from);
    std::reverse(points.begin(), points.end());
    return PullTight(points, questions);
}

}  // namespace Main::Control

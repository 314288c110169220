"""Distances through a level's open space, around its walls and spikes, on a grid: how far the creature's body
still is from a goal, the way it would have to go, not as the crow flies."""
import heapq
import math

CELL = 0.5
BODY_MARGIN = 0.6      # the body's radius and a little: cells this close to a wall are not open
SPIKE_MARGIN = 1.0
REACH = 1.5           # a goal counts as reached from open cells this close to it


class DistanceMap:
    def __init__(self, model, goal, open_boxes=()):
        """Distances to `goal` (x, y). `open_boxes` are walls to leave open (the door that the goal is)."""
        x0, y0, x1, y1 = model.bounds()
        self.x0, self.y0 = x0 - 2 * CELL, y0 - 2 * CELL
        self.nx = int(math.ceil((x1 - x0) / CELL)) + 5
        self.ny = int(math.ceil((y1 - y0) / CELL)) + 5
        walls = [box for box in model.walls
                 if not any(box is other for other in list(open_boxes) + model.passable)]
        self.blocked = [[False] * self.nx for _ in range(self.ny)]
        for j in range(self.ny):
            for i in range(self.nx):
                x, y = self.centre(i, j)
                self.blocked[j][i] = (any(box.contains(x, y, BODY_MARGIN) for box in walls) or
                                      any(box.contains(x, y, SPIKE_MARGIN) for box in model.hazards))
        self.distance = self._fill(goal)

    def centre(self, i, j):
        return self.x0 + (i + 0.5) * CELL, self.y0 + (j + 0.5) * CELL

    def cell(self, x, y):
        i = min(max(int((x - self.x0) / CELL), 0), self.nx - 1)
        j = min(max(int((y - self.y0) / CELL), 0), self.ny - 1)
        return i, j

    def _fill(self, goal):
        inf = float("inf")
        distance = [[inf] * self.nx for _ in range(self.ny)]
        # The goal may lie on a wall (a button on a ledge): the walk starts from the open cells near it.
        queue = []
        gi, gj = self.cell(*goal)
        reach = int(REACH / CELL)
        for j in range(gj - reach, gj + reach + 1):
            for i in range(gi - reach, gi + reach + 1):
                if not (0 <= i < self.nx and 0 <= j < self.ny):
                    continue
                if (i, j) != (gi, gj) and self.blocked[j][i]:
                    continue
                x, y = self.centre(i, j)
                d = math.hypot(x - goal[0], y - goal[1])
                if d <= REACH and d < distance[j][i]:
                    distance[j][i] = d
                    queue.append((d, i, j))
        heapq.heapify(queue)
        steps = [(1, 0, 1.0), (-1, 0, 1.0), (0, 1, 1.0), (0, -1, 1.0),
                 (1, 1, math.sqrt(2)), (1, -1, math.sqrt(2)), (-1, 1, math.sqrt(2)), (-1, -1, math.sqrt(2))]
        while queue:
            d, i, j = heapq.heappop(queue)
            if d > distance[j][i]:
                continue
            for di, dj, length in steps:
                a, b = i + di, j + dj
                if not (0 <= a < self.nx and 0 <= b < self.ny) or self.blocked[b][a]:
                    continue
                nd = d + length * CELL
                if nd < distance[b][a]:
                    distance[b][a] = nd
                    heapq.heappush(queue, (nd, a, b))
        return distance

    def at(self, x, y):
        """The distance from (x, y) to the goal; from the nearest open cell when (x, y) itself is not open."""
        i, j = self.cell(x, y)
        best = self.distance[j][i]
        if best != float("inf"):
            return best
        for radius in range(1, 6):
            for b in range(j - radius, j + radius + 1):
                for a in range(i - radius, i + radius + 1):
                    if 0 <= a < self.nx and 0 <= b < self.ny and self.distance[b][a] != float("inf"):
                        best = min(best, self.distance[b][a] + radius * CELL)
            if best != float("inf"):
                return best
        return math.hypot(x - self.x0, y - self.y0) + 1000.0

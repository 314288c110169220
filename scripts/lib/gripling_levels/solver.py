"""A beam search over tap sequences, played by the game itself.

A tap only gives a direction: the limb of the tapped quarter goes to the first wall (door, item) that way from
the body's centre. So a move is a direction from where the body is when the tap comes (16 around it, and the
ones toward the key, the door, money, boxes and buttons), and a wait before the next tap. Each candidate is a
recording replayed headless from the start, in a few game processes at once; its trace says where the body is
when the next tap would come, and whether a hand came close enough to the key (or a limb to a button). Candidates
are scored by the distance that is left to go around the walls to the next goal (the key, then the door), and the
best few at each depth go on; the first depth with a win gives the shortest win found.
"""
import math
import time
from dataclasses import dataclass, field

from .distance_map import DistanceMap
from .paths import ToolError
from .replay import FIRST_TAP_FRAME, on_play_area, recording, world_to_screen

HANDS = ("LeftHand", "RightHand", "Body")            # the body touching an item takes it with a hand
LIMBS = ("LeftHand", "RightHand", "LeftFoot", "RightFoot")
REACH = {"key": (HANDS, 1.7), "box": (HANDS, 1.7), "money": (LIMBS, 1.7), "button": (LIMBS, 1.6),
         "marker": (LIMBS, 1.6)}
TAP_RADII = (3.0, 2.2, 1.6)
SECOND = 60
TAIL = 90                        # frames a candidate runs on after its longest wait, to see a late win


@dataclass
class Node:
    taps: list                       # [(frame, sx, sy, label)]
    frame: int                       # when the next tap comes
    body: tuple
    camera: tuple
    reached: int = 0                 # goals reached, in order
    score: float = 0.0
    won: int = None                  # the frame of the win
    lost: int = None
    coins: int = 0
    labels: list = field(default_factory=list)


@dataclass
class Settings:
    beam: int = 16
    directions: int = 16
    waits: tuple = (45, 90)
    max_taps: int = 15
    goals: tuple = None              # kinds in order, the door (or a spike when losing) last
    lose: bool = False               # look for a loss on a spike instead of a win


class Solver:
    def __init__(self, model, index, pool, settings, log=print):
        self.model = model
        self.index = index
        self.pool = pool
        self.settings = settings
        self.log = log
        self.goals = self._goals()
        self.maps = [DistanceMap(model, (thing.x, thing.y),
                                 open_boxes=[thing.box] if thing.box is not None else [])
                     for thing in self.goals]

    # ---- goals ----
    def _goals(self):
        model, settings = self.model, self.settings
        if settings.lose:
            spikes = model.of_kind("spike", "lava", "rock")
            if not spikes:
                raise ValueError(f"{model.template} has no spikes, lava or falling rocks to lose on")
            body = model.creature
            return [min(spikes, key=lambda thing: math.hypot(thing.x - body[0], thing.y - body[1]))]
        kinds = settings.goals or (("key",) if model.key else ()) + ("door",)
        goals = []
        used = set()
        for kind in kinds:
            candidates = [thing for thing in model.things if (thing.kind == kind or thing.name == kind)
                          and id(thing) not in used]
            if not candidates:
                raise ValueError(f"{model.template} has no {kind} to go to")
            used.add(id(candidates[0]))
            goals.append(candidates[0])
        return goals

    def _score(self, node):
        if node.reached >= len(self.goals):
            return 0.0
        left = len(self.goals) - node.reached
        return left * 1000.0 + self.maps[node.reached].at(*node.body)

    def _reached_in(self, frames, reached):
        """The goals reached in a stretch of trace, from `reached` on, in order."""
        for _, bodies in frames:
            while reached < len(self.goals) - 1:
                goal = self.goals[reached]
                limbs, radius = REACH.get(goal.kind, (LIMBS, 1.6))
                if any(name in bodies and math.hypot(bodies[name][0] - goal.x, bodies[name][1] - goal.y) <= radius
                       for name in limbs):
                    reached += 1
                else:
                    break
        return reached

    # ---- moves ----
    def _directions(self, body):
        count = self.settings.directions
        angles = [2 * math.pi * i / count for i in range(count)]
        labelled = [(angle, f"{round(math.degrees(angle)) % 360}deg") for angle in angles]
        for thing in self.model.things:
            if thing.kind in ("key", "money", "box", "button", "door", "marker"):
                dx, dy = thing.x - body[0], thing.y - body[1]
                if math.hypot(dx, dy) > 0.8:
                    angle = math.atan2(dy, dx)
                    if all(abs(math.remainder(angle - other, 2 * math.pi)) > math.radians(2.5)
                           for other, _ in labelled):
                        labelled.append((angle, thing.kind))
                    else:
                        # the direction toward the thing replaces the nearest plain one: it is the one to keep
                        nearest = min(range(len(labelled)),
                                      key=lambda i: abs(math.remainder(angle - labelled[i][0], 2 * math.pi)))
                        labelled[nearest] = (angle, thing.kind)
        return labelled

    def _tap_point(self, node, angle):
        for radius in TAP_RADII:
            x = node.body[0] + radius * math.cos(angle)
            y = node.body[1] + radius * math.sin(angle)
            sx, sy = world_to_screen(x, y, node.camera)
            if on_play_area(sx, sy):
                return sx, sy
        return None

    def _follow(self, camera, frames):
        """Where a following rig is after `frames`, damped the way the rig damps (frame by frame)."""
        rig = self.model.rig
        if not rig.follows:
            return camera
        share = 1.0 - math.exp(-(1.0 / SECOND) / rig.damping) if rig.damping > 0 else 1.0
        place = list(camera)
        for _, bodies in frames:
            if "Body" not in bodies:
                continue
            target = (bodies["Body"][0], bodies["Body"][1], 0.0)
            for axis in (0, 1):
                if rig.axes[axis]:
                    place[axis] += (target[axis] + rig.offset[axis] - place[axis]) * share
        return tuple(place)

    def _snapped(self, body):
        """Where a following rig jumps when it becomes live."""
        rig = self.model.rig
        own = (rig.x, rig.y, rig.z)
        wanted = (body[0] + rig.offset[0], body[1] + rig.offset[1], rig.offset[2])
        return tuple(wanted[axis] if rig.axes[axis] else own[axis] for axis in range(3))

    def root(self):
        rig = self.model.rig
        body = self.model.creature
        camera = self._snapped(body) if rig.follows else (rig.x, rig.y, rig.z)
        probe = self.pool.map([(recording(self.model.template, self.index, []),
                                {"frames": FIRST_TAP_FRAME, "trace_from": 1})])[0]
        if probe.outcome == "error":
            raise ToolError(f"the level does not start: {probe.error}")
        frames = probe.frames
        if frames and "Body" in frames[-1][1]:
            body = frames[-1][1]["Body"]
        if rig.follows:
            start = [(f, b) for f, b in frames if "Body" in b]
            if start:
                camera = self._follow(self._snapped(start[0][1]["Body"]), start[1:])
        node = Node(taps=[], frame=FIRST_TAP_FRAME, body=body, camera=camera)
        node.score = self._score(node)
        return node

    def expand(self, nodes):
        jobs, owners = [], []
        longest = max(self.settings.waits)
        for node in nodes:
            for angle, label in self._directions(node.body):
                point = self._tap_point(node, angle)
                if point is None:
                    continue
                taps = node.taps + [(node.frame, point[0], point[1], label)]
                jobs.append((recording(self.model.template, self.index, [t[:3] for t in taps]),
                             {"frames": node.frame + longest + TAIL, "trace_from": node.frame}))
                owners.append((node, taps, label))
        runs = self.pool.map(jobs)
        failed = [run for run in runs if run.outcome == "error"]
        if runs and len(failed) == len(runs):
            raise ToolError(f"every run failed; the first: {failed[0].error}")
        wanted, unwanted = ("lost", "won") if self.settings.lose else ("won", "lost")
        children = []
        for (node, taps, label), run in zip(owners, runs):
            if run.outcome == "error":
                continue
            if run.outcome == wanted and run.frame is not None:
                # Before this tap the outcome is the parent's (one tap less); after it, these taps reach it.
                before = run.frame <= node.frame + 1
                children.append(Node(taps=node.taps if before else taps, frame=node.frame, body=node.body,
                                     camera=node.camera, reached=node.reached, coins=run.coins,
                                     labels=node.labels if before else node.labels + [label],
                                     won=run.frame, score=-1.0))
                continue
            for wait in self.settings.waits:
                end = node.frame + wait
                if run.outcome == unwanted and run.frame is not None and run.frame <= end + 30:
                    continue   # over before the next tap, or too soon after it to be saved
                window = [(f, b) for f, b in run.frames if f <= end]
                child = Node(taps=taps, frame=end, body=node.body, camera=self._follow(node.camera, window),
                             reached=self._reached_in(window, node.reached), coins=run.coins,
                             labels=node.labels + [label])
                if window and "Body" in window[-1][1]:
                    child.body = window[-1][1]["Body"]
                child.score = self._score(child)
                children.append(child)
        return children

    def _select(self, children):
        best = {}
        for child in sorted(children, key=lambda c: (c.score, c.frame)):
            key = (child.reached, round(child.body[0]), round(child.body[1]))
            if key not in best:
                best[key] = child
        return sorted(best.values(), key=lambda c: (c.score, c.frame))[:self.settings.beam]

    def solve(self):
        start = time.monotonic()
        beam = [self.root()]
        for depth in range(1, self.settings.max_taps + 1):
            children = self.expand(beam)
            wins = [child for child in children if child.won is not None]
            if wins:
                best = min(wins, key=lambda c: (len(c.taps), c.won))
                return best, len(best.taps), time.monotonic() - start
            beam = self._select(children)
            if not beam:
                break
            lead = beam[0]
            self.log(f"  {depth} taps: {len(children)} candidates, best {lead.score:.1f} "
                     f"(goal {lead.reached + 1}/{len(self.goals)}, body {lead.body[0]:.1f},{lead.body[1]:.1f}) "
                     f"{' '.join(lead.labels)}  [{time.monotonic() - start:.0f}s, {self.pool.runs} runs]")
        return None, None, time.monotonic() - start

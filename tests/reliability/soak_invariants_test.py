#!/usr/bin/env python3
"""The soak's checks of a run's trace: each broken invariant is reported with its kind, a trace that keeps them
all is not, and what a line leaves out (the walls' box, the rope's reach) holds from the line that last gave it."""
import importlib.machinery
import importlib.util
import json
import os
import sys
import tempfile
import unittest

SOAK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "soak")
loader = importlib.machinery.SourceFileLoader("soak", SOAK)
spec = importlib.util.spec_from_loader("soak", loader)
soak = importlib.util.module_from_spec(spec)
loader.exec_module(soak)

ROOM = [[-8, -13, -1.5], [8, 16, 1.5]]


def body(p, v=(0, 0, 0), ident=1, **extra):
    """A limb of the creature (held by a rope) unless `roped` says otherwise."""
    return dict({"id": ident, "name": "LeftFoot", "p": list(p), "v": list(v), "roped": True}, **extra)


def verdict(*frames):
    """What check_trace says of a trace of these frames (lists of bodies, or whole frame objects)."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "trace.jsonl")
        with open(path, "w") as out:
            for number, frame in enumerate(frames, 1):
                line = frame if isinstance(frame, dict) else {"frame": number, "bodies": frame}
                out.write(json.dumps(dict({"frame": number}, **line)) + "\n")
        return soak.check_trace(path)


def first_line(bodies, reach=4.5):
    return {"bodies": bodies, "bounds": ROOM, "reach": reach}


class CheckTraceTest(unittest.TestCase):
    def test_each_broken_invariant_is_reported_by_its_kind(self):
        cases = [
            ("a position that is not a number", [first_line([body([None, 0, 0])])], "not a number"),
            ("a speed that is not a number", [first_line([body([0, 0, 0], v=[0, None, 0])])], "not a number"),
            # More than a tenth of a second (six frames) in the same wall.
            ("a centre inside a wall seven frames running",
             [first_line([body([-7.5, 0, 0], inside=["Left Wall"])])] + [[body([-7.5, 0, 0], inside=["Left Wall"])]] * 6,
             "inside a wall"),
            # The box is grown by the longest rope (4.5): 13 + 4.5 below the floor is the edge.
            ("fallen out under the floor", [first_line([body([0, -17.6, 0])])], "lost"),
            # What goes where it is put is not pushed out: put inside a wall, it is inside at once.
            ("a kinematic limb put into a wall", [first_line([body([0, 9.8, 0], inside=["Ceiling"], kinematic=True)])],
             "inside a wall"),
            ("gone out past a side wall", [first_line([body([12.6, 0, 0])])], "lost"),
            ("gone out behind the walls", [first_line([body([0, 0, -6.1])])], "lost"),
            ("a jump longer than the rope", [first_line([body([0, 0, 0])]), [body([4.6, 0, 0])]], "teleport"),
            # With no rope anywhere, three units a frame is the most anything moves.
            ("a jump with no rope", [first_line([body([0, 0, 0])], reach=None), [body([3.1, 0, 0])]], "teleport"),
        ]
        for name, frames, kind in cases:
            with self.subTest(name):
                found = verdict(*frames)
                self.assertIsNotNone(found)
                self.assertTrue(found.startswith(kind + ":"), found)

    def test_a_trace_that_keeps_every_invariant_passes(self):
        cases = [
            ("resting against a wall", [first_line([body([-6.7, 0, 0])]), [body([-6.7, 0, 0])]]),
            ("hanging below the floor within the rope", [first_line([body([0, -17.4, 0])])]),
            ("a long step within the rope", [first_line([body([0, 0, 0])]), [body([4.4, 0, 0])]]),
            # Above the walls is open: what is flung up falls back.
            ("flung high above the walls", [first_line([body([0, 40, 0])])]),
            # A rope pulled short does not slow the fastest limb below three units a frame.
            ("a fast limb on a short rope", [first_line([body([0, 0, 0])], reach=0.36), [body([2.9, 0, 0])]]),
            # Another object (a new id, as a restarted level makes) may appear anywhere in the room.
            ("a new body elsewhere", [first_line([body([0, 0, 0])]), [body([6, 12, 0], ident=2)]]),
            ("no walls at all: nothing is lost", [{"bodies": [body([0, -500, 0])], "bounds": None, "reach": None}]),
            # The physics pushes a body out of a wall it sank into within a frame.
            ("sunk into the floor for six frames", [first_line([body([0, -12.1, 0], inside=["Floor"])])] +
             [[body([0, -12.1, 0], inside=["Floor"])]] * 5 + [[body([0, -11.9, 0])]] * 3),
            ("in and out of a wall, six frames each time",
             ([first_line([body([-7.5, 0, 0], inside=["Left Wall"])])] + [[body([-7.5, 0, 0], inside=["Left Wall"])]] * 5
              + [[body([-6.8, 0, 0])]] + [[body([-7.5, 0, 0], inside=["Left Wall"])]] * 6)),
            ("inside one wall, then another", [first_line([body([-7.5, 0, 0], inside=["Left Wall"])]),
                                               [body([-7.5, -1, 0], inside=["Floor"])]]),
            ("two bodies, each inside for a frame", [first_line([body([-7.5, 0, 0], inside=["Left Wall"])]),
                                                     [body([-6.8, 0, 0]), body([7.5, 0, 0], ident=2, inside=["Left Wall"])]]),
            # A pebble that is not the creature's may roll off a stand and fall.
            ("something else fallen out", [first_line([body([0, -30, 0], roped=False)])]),
        ]
        for name, frames in cases:
            with self.subTest(name):
                self.assertIsNone(verdict(*frames))

    def test_the_box_and_the_reach_hold_until_a_line_changes_them(self):
        # The rope reels out to 9 in frame 2: a step of 8 in frame 3 is within it.
        self.assertIsNone(verdict(first_line([body([0, 0, 0])]), {"bodies": [body([0, 0, 0])], "reach": 9},
                                  [body([8, 0, 0])]))
        # The level's walls are replaced by a smaller room in frame 2: frame 3 is measured against that one.
        small = [[-2, -2, -1], [2, 2, 1]]
        found = verdict(first_line([body([6, 0, 0])]), {"bodies": [body([6, 0, 0])], "bounds": small},
                        [body([7, 0, 0])])
        self.assertTrue(found and found.startswith("lost:"), found)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]])

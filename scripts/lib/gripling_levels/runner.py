"""Running the game headless on a recording and reading how the run went: the result line and the trace."""
import json
import os
import shutil
import subprocess
import tempfile
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass, field

from .paths import ToolError
from .replay import write


@dataclass
class Run:
    outcome: str                  # won, lost or playing
    frame: int                    # the frame of the outcome (None while playing)
    coins: int
    exit_code: int
    frames: list = field(default_factory=list)   # [(frame, {body name: (x, y)})], from `first_frame` on
    error: str = ""

    def last(self):
        return self.frames[-1][1] if self.frames else {}


def parse_result(stdout):
    for line in reversed(stdout.splitlines()):
        if line.startswith("result: "):
            return json.loads(line[len("result: "):])
    return None


def _read_trace(path, first_frame):
    frames = []
    try:
        with open(path) as trace:
            for line in trace:
                head = line[:32]
                start = head.find(":") + 1
                end = head.find(",")
                if start <= 0 or end < 0:
                    continue
                frame = int(head[start:end])
                if frame < first_frame:
                    continue
                data = json.loads(line)
                bodies = {}
                for body in data["bodies"]:
                    position = body["p"]
                    if position[0] is None or position[1] is None:
                        continue
                    bodies.setdefault(body["name"], (position[0], position[1]))
                frames.append((frame, bodies))
    except FileNotFoundError:
        pass
    return frames


def run(binary, recording, frames=None, until_outcome=False, trace_from=None, timeout=300):
    """Plays `recording` headless. With `frames`, stops after that many frames; with `until_outcome`, a second
    after the first win or loss. With `trace_from`, reads every body's place from that frame on."""
    folder = tempfile.mkdtemp(prefix="gripling-level-tool-")
    try:
        replay_file = os.path.join(folder, "replay.json")
        trace_file = os.path.join(folder, "trace.jsonl")
        write(replay_file, recording)
        command = [binary, "--headless", "--replay", replay_file, "--data-dir", os.path.join(folder, "data")]
        if frames is not None:
            command += ["--frames", str(int(frames))]
        if until_outcome:
            command.append("--until-outcome")
        if trace_from is not None:
            command += ["--trace", trace_file]
        done = subprocess.run(command, capture_output=True, text=True, timeout=timeout)
        result = parse_result(done.stdout)
        if result is None:
            error = (done.stderr.strip().splitlines() or ["no result line"])[-1]
            return Run("error", None, 0, done.returncode, error=error)
        traced = _read_trace(trace_file, trace_from) if trace_from is not None else []
        return Run(result.get("outcome", "error"), result.get("frame"), result.get("coins") or 0,
                   done.returncode, traced)
    except subprocess.TimeoutExpired:
        return Run("error", None, 0, -1, error="timed out")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


class Pool:
    """Runs several recordings at once, in at most `processes` game processes."""

    def __init__(self, binary, processes=3):
        if processes < 1:
            raise ToolError("--processes: expected 1 or more")
        self.binary = binary
        self.executor = ThreadPoolExecutor(max_workers=processes)
        self.runs = 0

    def map(self, jobs):
        """jobs: [(recording, keyword arguments of run())] -> [Run] in the same order."""
        self.runs += len(jobs)
        futures = [self.executor.submit(run, self.binary, recording, **options) for recording, options in jobs]
        return [future.result() for future in futures]

    def close(self):
        self.executor.shutdown()

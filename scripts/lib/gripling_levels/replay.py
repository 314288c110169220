"""Replays made of taps: world points on the play plane turned into pointer presses on a portrait screen."""
import json
import math

WIDTH, HEIGHT = 540, 960
FIELD_OF_VIEW = 60.0          # the main camera's vertical field of view, degrees
HUD_HEIGHT = 180              # pixels at the top of a 540x960 screen that the overlay's buttons and strip cover
FIRST_TAP_FRAME = 40          # the level is started and takes taps from here on
SECONDS_AFTER_LAST_TAP = 0    # the recording ends at the last release; --until-outcome runs on to the outcome


def pixels_per_unit(camera_z, height=HEIGHT):
    return (height / 2) / (abs(camera_z) * math.tan(math.radians(FIELD_OF_VIEW / 2)))


def world_to_screen(x, y, camera, width=WIDTH, height=HEIGHT):
    """Screen pixels (from the lower-left corner, y up) of the world point (x, y, 0) seen by a camera at
    `camera` = (x, y, z) looking along +z."""
    k = pixels_per_unit(camera[2], height)
    return width / 2 + (x - camera[0]) * k, height / 2 + (y - camera[1]) * k


def screen_to_world(sx, sy, camera, width=WIDTH, height=HEIGHT):
    k = pixels_per_unit(camera[2], height)
    return camera[0] + (sx - width / 2) / k, camera[1] + (sy - height / 2) / k


def on_play_area(sx, sy, width=WIDTH, height=HEIGHT, margin=8):
    """True for a point on the screen and below the overlay's top strip."""
    return margin <= sx <= width - margin and margin <= sy <= height - HUD_HEIGHT


def recording(level, index, taps, width=WIDTH, height=HEIGHT, frames=None, seed=1):
    """A recording that plays `level` (its template name; `index` its place in the list) and presses the screen
    at each (frame, sx, sy) of `taps` for one frame."""
    events = []
    for frame, sx, sy in taps:
        events.append({"frame": int(frame), "down": True, "x": round(sx, 1), "y": round(sy, 1)})
        events.append({"frame": int(frame) + 1, "down": False, "x": round(sx, 1), "y": round(sy, 1)})
    last = max([event["frame"] for event in events], default=1)
    return {
        "version": 1, "seed": seed, "scene": "Loading", "level": None,
        "frames": int(frames if frames is not None else last + 1), "width": width, "height": height,
        "events": events,
        "start": {"level": level, "progress": {"idLevel": index, "playerLevel": index + 1, "randomLevels": False}},
    }


def write(path, data):
    with open(path, "w") as out:
        json.dump(data, out)
        out.write("\n")

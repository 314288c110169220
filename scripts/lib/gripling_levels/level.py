"""A level template read the way the tools need it: walls, hazards, items, the door, the creature and the camera.

Only the play plane matters: every object's place is composed from its parents' positions, z rotations and
scales, and each collider becomes a rectangle (centre, half sizes, angle) on z = 0.
"""
import copy
import json
import math
from dataclasses import dataclass, field

from .paths import CONTENT, LEVEL_LIST, ToolError, template_file


@dataclass
class Box:
    x: float
    y: float
    hw: float
    hh: float
    angle: float = 0.0  # degrees about z

    def corners(self):
        c, s = math.cos(math.radians(self.angle)), math.sin(math.radians(self.angle))
        return [(self.x + c * dx - s * dy, self.y + s * dx + c * dy)
                for dx, dy in ((-self.hw, -self.hh), (self.hw, -self.hh), (self.hw, self.hh), (-self.hw, self.hh))]

    def contains(self, px, py, margin=0.0):
        c, s = math.cos(math.radians(self.angle)), math.sin(math.radians(self.angle))
        dx, dy = px - self.x, py - self.y
        lx, ly = c * dx + s * dy, -s * dx + c * dy
        return abs(lx) <= self.hw + margin and abs(ly) <= self.hh + margin


@dataclass
class Thing:
    kind: str          # key, money, box, button, door, marker, spike, lava, rock, crumbling, platform
    name: str
    x: float
    y: float
    box: Box = None


@dataclass
class Rig:
    x: float = 0.0
    y: float = 2.5
    z: float = -33.0
    follows: bool = False
    offset: tuple = (0.0, 0.0, -10.0)
    axes: tuple = (1.0, 1.0, 1.0)
    damping: float = 0.2


@dataclass
class LevelModel:
    template: str
    title: str
    walls: list = field(default_factory=list)        # boxes limbs grip (the door while shut is one of them)
    passable: list = field(default_factory=list)     # walls that do not stay: crumbling, moving, switched off
    hazards: list = field(default_factory=list)      # spike boxes
    things: list = field(default_factory=list)
    creature: tuple = (0.0, 0.0)
    rig: Rig = field(default_factory=Rig)
    look: str = None

    def of_kind(self, *kinds):
        return [thing for thing in self.things if thing.kind in kinds]

    @property
    def door(self):
        doors = self.of_kind("door")
        return doors[0] if doors else None

    @property
    def key(self):
        keys = self.of_kind("key")
        return keys[0] if keys else None

    def bounds(self):
        xs, ys = [], []
        for box in self.walls:
            for x, y in box.corners():
                xs.append(x)
                ys.append(y)
        if not xs:
            return -8.0, -13.0, 8.0, 16.0
        return min(xs), min(ys), max(xs), max(ys)


def _compose(parent, local):
    """World placement (x, y, angle, sx, sy) of a local placement under `parent`."""
    px, py, pa, psx, psy = parent
    lx, ly, la, lsx, lsy = local
    c, s = math.cos(math.radians(pa)), math.sin(math.radians(pa))
    sx, sy = lx * psx, ly * psy
    return (px + c * sx - s * sy, py + s * sx + c * sy, pa + la, psx * lsx, psy * lsy)


def _local(description):
    position = description.get("position", [0, 0, 0])
    rotation = description.get("rotation", [0, 0, 0])
    scale = description.get("scale", [1, 1, 1])
    return (float(position[0]), float(position[1]), float(rotation[2]), float(scale[0]), float(scale[1]))


def _find_child(node, path):
    for part in path.split("/"):
        found = None
        for child in node.get("children", []):
            if child.get("name") == part:
                found = child
                break
        if found is None:
            return None
        node = found
    return node


def _expand(description, content, depth=0):
    """An object description with its template (if any) expanded and the instance's changes applied."""
    if depth > 16:
        raise ToolError("templates nest deeper than 16")
    if "template" not in description:
        node = dict(description)
        node["children"] = [_expand(child, content, depth + 1) for child in description.get("children", [])]
        return node
    with open(template_file(description["template"], content)) as source:
        node = _expand(json.load(source), content, depth + 1)
    node = copy.deepcopy(node)
    node["template"] = description["template"]
    for key in ("id", "name", "active", "layer", "tag", "position", "rotation", "scale"):
        if key in description:
            node[key] = description[key]
    for key, values in description.get("overrides", {}).items():
        path, _, component_type = key.partition("#")
        target = _find_child(node, path) if path else node
        if target is None:
            continue
        if not component_type:
            target.update(values)
            continue
        for component in target.get("components", []):
            if component.get("type") == component_type:
                component.update(values)
                break
    node["components"] = list(node.get("components", [])) + list(description.get("components", []))
    node["children"] = list(node.get("children", [])) + [
        _expand(child, content, depth + 1) for child in description.get("children", [])]
    return node


def _components(node):
    return {component.get("type"): component for component in node.get("components", [])}


def _box_of(collider, place, default_size=(1, 1)):
    size = collider.get("size", [default_size[0], default_size[1], 1])
    center = collider.get("center", [0, 0, 0])
    x, y, angle, sx, sy = _compose(place, (float(center[0]), float(center[1]), 0.0, 1.0, 1.0))
    return Box(x, y, abs(size[0] * sx) / 2, abs(size[1] * sy) / 2, angle)


def load_level(name, content=CONTENT):
    with open(template_file(name, content)) as source:
        root = _expand(json.load(source), content)
    model = LevelModel(template=name, title=root.get("name", name))

    def walk(node, parent, inside):
        if node.get("active", True) is False:
            return
        place = _compose(parent, _local(node))
        components = _components(node)
        layer = node.get("layer", 0)
        name_ = node.get("name", node.get("template", ""))
        kinds = inside
        if "CharacterRoot" in components:
            model.creature = (place[0], place[1])
            return
        if "VirtualCamera" in components:
            camera = components["VirtualCamera"]
            position = node.get("position", [0, 2.5, -33])
            model.rig = Rig(x=place[0], y=place[1], z=float(position[2]),
                            follows=camera.get("follow") is not None,
                            offset=tuple(camera.get("followOffset", [0, 0, -10])),
                            axes=tuple(camera.get("followAxes", [1, 1, 1])),
                            damping=float(camera.get("followDamping", 0.2)))
        if "EnvironmentVisualizationChanger" in components:
            looks = components["EnvironmentVisualizationChanger"].get("_skyBoxs", [])
            if len(looks) == 1:
                model.look = looks[0].get("asset")
        box = components.get("BoxCollider")
        sphere = components.get("SphereCollider")
        if "Door" in components:
            model.things.append(Thing("door", name_, place[0], place[1], _box_of(box or {}, place)))
            kinds = inside | {"door"}
        elif "Key" in components or "Money" in components or "Box" in components:
            kind = "key" if "Key" in components else "money" if "Money" in components else "box"
            model.things.append(Thing(kind, name_, place[0], place[1]))
            kinds = inside | {"item"}
        elif "Spike" in components and box is not None:
            hazard = _box_of(box, place)
            model.hazards.append(hazard)
            model.things.append(Thing("spike", name_, hazard.x, hazard.y, hazard))
            kinds = inside | {"spike"}
        elif "ActionFailed" in components and box is not None:
            hazard = _box_of(box, place)   # a floor that loses the level (a lava pool)
            model.hazards.append(hazard)
            model.things.append(Thing("lava", name_, hazard.x, hazard.y, hazard))
        elif components.get("ActionInstantiate", {}).get("objectInstantiated", {}).get("template") == "FallingRock":
            # Where the rocks are dropped from: they fall from here, so it is a place to lose at.
            model.things.append(Thing("rock", name_, place[0], place[1]))
        elif "PlatformButton" in components:
            model.things.append(Thing("button", name_, place[0], place[1]))
        elif "TutorialStepObject" in components:
            model.things.append(Thing("marker", name_, place[0], place[1]))
        elif "CrumblingObject" in components or "CrumblingBox" in components:
            model.things.append(Thing("crumbling", name_, place[0], place[1]))
            kinds = inside | {"crumbling"}
        elif "Platform" in components:
            model.things.append(Thing("platform", name_, place[0], place[1], _box_of(box or {}, place)))
            kinds = inside | {"platform"}
        if layer == 10 and box is not None and not box.get("isTrigger", False) and "door" not in kinds:
            wall = _box_of(box, place)
            model.walls.append(wall)
            if kinds & {"crumbling", "platform"} or node.get("id") in blinking:
                model.passable.append(wall)
        del sphere
        for child in node.get("children", []):
            walk(child, place, kinds)

    # Objects that executors switch on and off (a blinking wall) do not stay in the way either.
    blinking = set()

    def switched(node):
        for component in node.get("components", []):
            for call in component.get("action", []) or []:
                if call.get("operation") == "SetActive" and isinstance(call.get("target"), dict):
                    blinking.add(call["target"].get("id"))
        for child in node.get("children", []):
            switched(child)

    switched(root)
    walk(root, (0.0, 0.0, 0.0, 1.0, 1.0), frozenset())
    return model


def level_list(content=CONTENT):
    """The template names of the level list, in play order."""
    path = LEVEL_LIST if content == CONTENT else content / "data" / "levels" / "LevelsContainer.json"
    with open(path) as source:
        data = json.load(source)
    groups = data.get("m_LevelsGroup", [])
    if not groups:
        raise ToolError(f"{path}: m_LevelsGroup: expected at least one group")
    return [entry["template"] for entry in groups[0].get("_levels", [])]


def level_index(name, content=CONTENT):
    names = level_list(content)
    if name not in names:
        raise ToolError(f"the level \"{name}\" is not in the level list ({LEVEL_LIST.name})")
    return names.index(name)

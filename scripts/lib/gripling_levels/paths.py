"""Where the tools find the source tree, its content and the game binary."""
import os
import re
from pathlib import Path

ROOT = Path(__file__).resolve().parents[3]
CONTENT = ROOT / "content"
LEVEL_REPLAYS = CONTENT / "replays" / "levels"
LEVEL_LIST = CONTENT / "data" / "levels" / "LevelsContainer.json"

_NAME = re.compile(r"^[A-Za-z0-9_][A-Za-z0-9_.-]*$")


class ToolError(Exception):
    """A failure the tools report as one line."""


def game_binary(explicit=None):
    """The gripling binary: the one given, $GRIPLING_BINARY, or the newest of the usual build folders."""
    if explicit:
        return str(explicit)
    if os.environ.get("GRIPLING_BINARY"):
        return os.environ["GRIPLING_BINARY"]
    candidates = [ROOT / "build" / folder / "app" / "gripling" for folder in ("dev", "release")]
    found = [path for path in candidates if path.is_file()]
    if not found:
        raise ToolError("no gripling binary under build/dev or build/release; build it or set GRIPLING_BINARY")
    return str(max(found, key=lambda path: path.stat().st_mtime))


def template_index(content=CONTENT):
    """Template name -> file, for every template under content/templates (names are file names, unique)."""
    index = {}
    for path in sorted((Path(content) / "templates").rglob("*.json")):
        index[path.stem] = path
    return index


def template_file(name, content=CONTENT):
    """The file of the template `name`, looked up in the index (a name never becomes a path)."""
    if not isinstance(name, str) or not _NAME.match(name):
        raise ToolError(f"not a template name: {name!r}")
    index = template_index(content)
    if name not in index:
        raise ToolError(f"there is no template \"{name}\" under {Path(content) / 'templates'}")
    return index[name]

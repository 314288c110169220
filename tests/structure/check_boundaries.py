#!/usr/bin/env python3
"""The build's boundaries, checked on the sources. Prints one line per violation and exits 1 when there is any.

Checks (choose with --check; all by default):

  third-party   Each third-party header family is included only by the folder that wraps it (THIRD_PARTY below).
                Game and framework code (every folder outside platform/) includes none of them. The rule is about
                direct includes: a wrapping folder's own headers are checked by the compiler (the libraries are
                linked PRIVATE, so their include folders do not reach other libraries) and, for JSON, by `json`.

  graph         Every `#include "folder/..."` from one of our libraries into another is declared in the including
                library's DEPENDS (cmake/gripling.cmake writes the declared graph to library_graph.txt at configure
                time). The declaration must be direct: a path through another library's DEPENDS does not count,
                so a library's CMakeLists.txt lists everything it uses and stays right when a library under it
                drops an edge. A folder that builds several libraries (app/) is checked against all their DEPENDS
                together. The declared graph has no cycle and points downward only (app -> game -> framework ->
                platform; game libraries may use each other). Every source folder belongs to a library.

  json          No header outside the folders that parse JSON (JSON_FOLDERS) carries <nlohmann/json.hpp>, directly
                or through our own headers. Which of ours carry it is worked out from the includes (today
                load_context.h, type_registry.h, field_codec.h, type_builder.h, registration.h, template.h,
                instantiate.h, asset_database.h, and save_store.h, pointer_recording.h in their folders): component
                headers declare `Reflect` with platform/content/reflect.h, and the .cpp that defines it includes
                type_builder.h. A field codec header (NAME_field_codec.h), included only by the .cpp files that read
                those fields, may carry JSON. Each line names the header that brings JSON in, not every header
                above it.

tests/, bench/ and fuzz/ are exempt from every check (tests of the platform drive SDL and read PNGs; they are not
libraries of the graph); so is third_party/, upstream code built as it comes.

Run: ctest -R Structure (in the build folder), or
     tests/structure/check_boundaries.py --source-dir . --library-graph build/library_graph.txt
"""
import argparse
import os
import re
import sys

SOURCE_EXTENSIONS = (".h", ".hpp", ".inl", ".cpp", ".cc")
HEADER_EXTENSIONS = (".h", ".hpp", ".inl")
# Top-level folders that hold no library code.
EXEMPT_TOP_FOLDERS = {"tests", "bench", "fuzz", "content", "scripts", "cmake", "third_party"}

# (family, pattern on the included name, folders or files that may include it).
THIRD_PARTY = [
    ("SDL", re.compile(r"^(SDL2/|SDL[._])"),
     # The window backend, and the GUI's SDL backend compiled into platform/gui.
     ["platform/device", "platform/gui/imgui_backends.cpp"]),
    ("OpenGL/GLES/EGL", re.compile(r"^(GL|GLES\d*|EGL|KHR)/"),
     # device makes the context and loads the functions (gl_api.h); render and the GUI's backend draw.
     ["platform/device", "platform/render", "platform/gui"]),
    ("Bullet", re.compile(r"^(btBullet|bullet/|BulletCollision/|BulletDynamics/|BulletSoftBody/|LinearMath/)"),
     ["platform/physics"]),
    ("Dear ImGui", re.compile(r"^imgui"), ["platform/gui"]),
    ("nlohmann-json", re.compile(r"^nlohmann/"), None),  # JSON_FOLDERS
    ("stb", re.compile(r"^stb[_/]"), ["platform/render", "platform/audio"]),  # render: PNG screenshots, image textures, the font; audio: the Ogg Vorbis decoder
    ("CLI11", re.compile(r"^CLI/"), ["app"]),  # the command line
    # The browser's APIs: the web device backend, and the page's side of the game (web/).
    ("Emscripten", re.compile(r"^emscripten(\.h$|/)"), ["platform/device", "web"]),
]
# glm (the math types, platform/core/math.h) and fmt are used everywhere by design and are not checked.

# The platform folders that parse JSON themselves, and why.
JSON_FOLDERS = [
    "platform/content",    # the loader: content files, templates, the type registry's field codecs
    "platform/save",       # save files and preferences are JSON records
    "platform/analytics",  # the SDK writes events.jsonl, one JSON object a line
    "platform/input",      # pointer recordings (--record, --replay) are JSON files
]
# Not listed: platform/animation and cameras/ read JSON only through the content API, in their .cpp files (their own
# field codecs; a state behaviour keeps its authored fields behind a pointer).
THIRD_PARTY = [(family, pattern, JSON_FOLDERS if owners is None else owners)
               for family, pattern, owners in THIRD_PARTY]

JSON_HEADER = re.compile(r"^nlohmann/json\.hpp$")
CODEC_HEADER = re.compile(r"_field_codec\.h$")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')

LAYERS = {"platform": 0, "framework": 1, "game": 2, "app": 3}


def layer_of(folder):
    if folder == "platform" or folder.startswith("platform/"):
        return "platform"
    if folder in ("framework", "app"):
        return folder
    if folder == "web":  # the browser's executable, beside app/'s
        return "app"
    return "game"


def within(path, folder):
    return path == folder or path.startswith(folder + "/")


class Library:
    def __init__(self, folder):
        self.folder = folder
        self.names = []
        self.depends = set()


def read_graph(graph_file):
    """Library folders from library_graph.txt ("name folder dependency..." a line); a folder may hold several."""
    folders = {}
    folder_of_name = {}
    with open(graph_file, encoding="utf-8") as lines:
        for line in lines:
            words = line.split()
            if len(words) < 2:
                continue
            name, folder, depends = words[0], words[1], words[2:]
            library = folders.setdefault(folder, Library(folder))
            library.names.append(name)
            library.depends.update(depends)
            folder_of_name[name] = folder
    return folders, folder_of_name


def source_files(root):
    """Our source files outside tests/, bench/ and fuzz/, relative to root with '/' separators."""
    found = []
    for directory, subdirectories, files in os.walk(root):
        relative = os.path.relpath(directory, root).replace(os.sep, "/")
        if relative == ".":
            subdirectories[:] = [d for d in subdirectories
                                 if not d.startswith(".") and d not in EXEMPT_TOP_FOLDERS
                                 and d != "build" and not d.startswith("build-")]
        elif "CMakeCache.txt" in files:
            subdirectories[:] = []
            continue
        for name in files:
            if name.endswith(SOURCE_EXTENSIONS):
                found.append(name if relative == "." else relative + "/" + name)
    return sorted(found)


def read_includes(root, path):
    """[(line number, '<' or '"', included name)] of one file."""
    includes = []
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as lines:
        for number, line in enumerate(lines, 1):
            match = INCLUDE.match(line)
            if match:
                includes.append((number, match.group(1), match.group(2)))
    return includes


def owner_folder(path, folders):
    """The library folder a path belongs to (the longest declared folder containing it), or None."""
    best = None
    for folder in folders:
        if within(path, folder) and (best is None or len(folder) > len(best)):
            best = folder
    return best


class Sources:
    def __init__(self, root, graph_file):
        self.root = root
        self.folders, self.folder_of_name = read_graph(graph_file)
        self.files = source_files(root)
        self.includes = {path: read_includes(root, path) for path in self.files}


def check_third_party(sources):
    violations = []
    for path in sources.files:
        for number, _, name in sources.includes[path]:
            for family, pattern, owners in THIRD_PARTY:
                if pattern.search(name) and not any(within(path, owner) for owner in owners):
                    if layer_of(path) == "platform":
                        rule = f"only {', '.join(owners)} include {family} headers"
                    else:
                        rule = f"game and framework code reaches {family} only through platform/ headers"
                    violations.append(f"{path}:{number}: includes <{name}>: {rule}")
    return violations


def check_graph(sources):
    violations = []
    folders, folder_of_name = sources.folders, sources.folder_of_name
    top_folders = {entry for entry in os.listdir(sources.root) if os.path.isdir(os.path.join(sources.root, entry))}

    for path in sources.files:
        own = owner_folder(path, folders)
        if own is None:
            violations.append(f"{path}: belongs to no library (its folder has no gripling_library)")
            continue
        library = folders[own]
        for number, delimiter, name in sources.includes[path]:
            if delimiter != '"' or "/" not in name:
                continue
            target = owner_folder(name, folders)
            if target is None:
                if name.split("/")[0] in top_folders | EXEMPT_TOP_FOLDERS:
                    violations.append(f"{path}:{number}: includes \"{name}\", which belongs to no library")
                continue
            if target == own:
                continue
            wanted = folders[target].names
            if not library.depends.intersection(wanted):
                violations.append(f"{path}:{number}: includes \"{name}\" but {' '.join(library.names)} does not "
                                  f"declare {' or '.join(wanted)} in DEPENDS ({own}/CMakeLists.txt)")

    for folder in sorted(folders):
        library = folders[folder]
        for dependency in sorted(library.depends):
            if dependency not in folder_of_name:
                violations.append(f"{folder}/CMakeLists.txt: {' '.join(library.names)} declares {dependency}, "
                                  f"which is not one of our libraries")
                continue
            target = folder_of_name[dependency]
            if target != folder and LAYERS[layer_of(target)] > LAYERS[layer_of(folder)]:
                violations.append(f"{folder}/CMakeLists.txt: {' '.join(library.names)} ({layer_of(folder)}) "
                                  f"declares {dependency} ({layer_of(target)}): dependencies point downward only")
    violations.extend(find_cycles(folders, folder_of_name))
    return violations


def find_cycles(folders, folder_of_name):
    """One line per cycle of the declared graph between library folders."""
    edges = {folder: sorted({folder_of_name[d] for d in library.depends if d in folder_of_name} - {folder})
             for folder, library in folders.items()}
    state = {}  # folder -> "open" while on the path, "done" after
    path = []
    cycles = []

    def visit(folder):
        state[folder] = "open"
        path.append(folder)
        for target in edges[folder]:
            if state.get(target) == "open":
                loop = path[path.index(target):] + [target]
                cycles.append("declared dependency cycle: " + " -> ".join(folders[f].names[0] for f in loop))
            elif target not in state:
                visit(target)
        path.pop()
        state[folder] = "done"

    for folder in sorted(folders):
        if folder not in state:
            visit(folder)
    return cycles


def check_json(sources):
    """One line per include that brings JSON into a checked header: <nlohmann/json.hpp> itself, or a header that is
    allowed to carry it (one of JSON_FOLDERS, or a field codec header). A header that carries JSON only through
    another checked header is not reported again: fixing that one fixes it."""
    files = set(sources.files)
    chains = {}  # header -> None, or the included names from it down to json.hpp

    def chain_of(path, visiting):
        if path in chains:
            return chains[path]
        if path in visiting:
            return None
        visiting.add(path)
        found = None
        for _, delimiter, name in sources.includes[path]:
            if delimiter == "<" and JSON_HEADER.match(name):
                found = [f"<{name}>"]
            elif delimiter == '"' and name in files:
                inner = chain_of(name, visiting)
                if inner:
                    found = [name] + inner
            if found:
                break
        visiting.discard(path)
        chains[path] = found
        return found

    def may_carry_json(path):
        return CODEC_HEADER.search(path) or any(within(path, folder) for folder in JSON_FOLDERS)

    violations = []
    for path in sources.files:
        if not path.endswith(HEADER_EXTENSIONS) or may_carry_json(path):
            continue
        for number, delimiter, name in sources.includes[path]:
            hint = "headers declare Reflect with platform/content/reflect.h and leave the JSON headers to the .cpp"
            if delimiter == "<" and JSON_HEADER.match(name):
                violations.append(f"{path}:{number}: a header includes <{name}>; {hint}")
            elif delimiter == '"' and name in files and may_carry_json(name):
                chain = chain_of(name, set())
                if chain:
                    violations.append(f"{path}:{number}: carries <nlohmann/json.hpp> through "
                                      f"{' -> '.join([name] + chain)}; {hint}")
    return violations


CHECKS = {"third-party": check_third_party, "graph": check_graph, "json": check_json}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--source-dir", required=True)
    parser.add_argument("--library-graph", required=True, help="library_graph.txt written by the configure step")
    parser.add_argument("--check", choices=sorted(CHECKS), action="append")
    arguments = parser.parse_args()
    sources = Sources(os.path.abspath(arguments.source_dir), arguments.library_graph)
    violations = []
    for check in arguments.check or list(CHECKS):
        violations.extend(CHECKS[check](sources))
    for violation in violations:
        print(violation)
    return 1 if violations else 0


if __name__ == "__main__":
    sys.exit(main())

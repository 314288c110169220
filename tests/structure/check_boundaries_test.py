#!/usr/bin/env python3
"""The boundary checker on a small made-up tree: each rule reports what breaks it, and only that."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_boundaries  # noqa: E402

# A tree with one library per folder: game -> framework -> platform/content -> platform/core.
GRAPH = """\
platform_core platform/core
platform_content platform/content platform_core
platform_device platform/device platform_core
platform_gui platform/gui platform_core
platform_render platform/render platform_core
framework framework platform_core platform_content
game game framework platform_core platform_content
"""

CONTENT_HEADERS = {
    "platform/content/type_builder.h": '#include <nlohmann/json.hpp>\n#include "platform/core/object.h"\n',
    "platform/content/reflect.h": "#include <nlohmann/json_fwd.hpp>\n",
    "platform/core/object.h": "#pragma once\n",
}


def check(rule, files, graph=GRAPH):
    """The locations ("path:line", or the whole line when it has none) the rule reports on a tree of `files`."""
    with tempfile.TemporaryDirectory() as root:
        for path, text in {**CONTENT_HEADERS, **files}.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as out:
                out.write(text)
        graph_file = os.path.join(root, "library_graph.txt")
        with open(graph_file, "w", encoding="utf-8") as out:
            out.write(graph)
        violations = check_boundaries.CHECKS[rule](check_boundaries.Sources(root, graph_file))
    return sorted(line.split(": ")[0] for line in violations)


class ThirdPartyHeaders(unittest.TestCase):
    def test_each_family_only_in_its_folder(self):
        cases = [
            # (file, included name, reported)
            ("game/door.cpp", "<SDL.h>", True),
            ("framework/clock.h", "<nlohmann/json.hpp>", True),
            ("game/door.cpp", "<GL/gl.h>", True),
            ("game/door.cpp", "<imgui.h>", True),
            ("game/door.cpp", "<BulletCollision/CollisionShapes/btBoxShape.h>", True),
            ("platform/render/mesh.cpp", "<btBulletDynamicsCommon.h>", True),
            ("platform/render/mesh.cpp", "<SDL.h>", True),
            ("platform/gui/gui.cpp", "<SDL.h>", True),
            ("platform/gui/imgui_backends.cpp", "<SDL.h>", False),
            ("platform/gui/imgui_backends.cpp", '"imgui_impl_sdl.cpp"', False),
            ("platform/device/window.cpp", "<SDL.h>", False),
            ("platform/render/mesh.cpp", "<GLES3/gl3.h>", False),
            ("platform/render/image.cpp", "<stb_image.h>", False),
            ("platform/content/loader.cpp", "<nlohmann/json.hpp>", False),
            ("game/door.cpp", "<glm/glm.hpp>", False),
            ("game/door.cpp", "<vector>", False),
        ]
        for path, name, reported in cases:
            with self.subTest(path=path, name=name):
                found = check("third-party", {path: f"// {name}\n#include {name}\n"})
                self.assertEqual(found, [f"{path}:2"] if reported else [])

    def test_tests_and_benchmarks_are_exempt(self):
        self.assertEqual(check("third-party", {"tests/window_test.cpp": "#include <SDL.h>\n",
                                               "bench/physics.cpp": "#include <btBulletDynamicsCommon.h>\n"}), [])


class LibraryGraph(unittest.TestCase):
    def test_includes_between_libraries_are_declared_directly(self):
        cases = [
            ("game/door.cpp", "framework/clock.h", False),         # declared
            ("game/door.h", "platform/content/reflect.h", False),  # declared
            ("game/door.cpp", "game/hinge.h", False),             # own folder
            ("game/door.cpp", "platform/render/mesh.h", True),    # not declared anywhere
            ("framework/clock.cpp", "platform/gui/gui.h", True),
            ("platform/content/loader.cpp", "platform/device/window.h", True),
            ("game/door.cpp", "tests/support/fixture.h", True),   # not a library
        ]
        for path, name, reported in cases:
            with self.subTest(path=path, name=name):
                found = check("graph", {path: f'#include "{name}"\n'})
                self.assertEqual(found, [f"{path}:1"] if reported else [])

    def test_a_path_through_another_library_is_not_a_declaration(self):
        # game declares framework, which declares platform_content; game's own line must say platform_content.
        graph = GRAPH.replace("game game framework platform_core platform_content", "game game framework")
        self.assertEqual(check("graph", {"game/door.cpp": '#include "platform/content/reflect.h"\n'}, graph),
                         ["game/door.cpp:1"])

    def test_a_cycle_and_an_upward_edge_are_reported(self):
        graph = GRAPH.replace("platform_core platform/core\n", "platform_core platform/core framework\n")
        found = check("graph", {}, graph)
        self.assertIn("platform/core/CMakeLists.txt", found)  # platform_core declares framework (upward)
        self.assertTrue(any(line.startswith("declared dependency cycle") for line in found), found)

    def test_a_source_folder_without_library_is_reported(self):
        self.assertEqual(check("graph", {"tools/convert.cpp": "int main() {}\n"}), ["tools/convert.cpp"])


class JsonInHeaders(unittest.TestCase):
    def test_headers_outside_the_json_folders_carry_no_json(self):
        cases = [
            ("game/door.h", '"platform/content/type_builder.h"', True),
            ("platform/render/mesh.h", '"platform/content/type_builder.h"', True),
            ("game/door.h", "<nlohmann/json.hpp>", True),
            ("game/door.h", '"platform/content/reflect.h"', False),    # json_fwd.hpp only
            ("game/door.cpp", '"platform/content/type_builder.h"', False),  # a .cpp may
            ("game/door_field_codec.h", '"platform/content/type_builder.h"', False),  # a codec header may
            ("platform/content/template.h", '"platform/content/type_builder.h"', False),  # a JSON folder may
        ]
        for path, name, reported in cases:
            with self.subTest(path=path, name=name):
                found = check("json", {path: f"#pragma once\n#include {name}\n"})
                self.assertEqual(found, [f"{path}:2"] if reported else [])

    def test_only_the_header_that_brings_json_in_is_reported(self):
        found = check("json", {"game/door.h": '#include "platform/content/type_builder.h"\n',
                               "game/house.h": '#include "game/door.h"\n'})
        self.assertEqual(found, ["game/door.h:1"])


if __name__ == "__main__":
    unittest.main()

#!/usr/bin/env python3
"""The include check on small trees: what it lets through and what it names."""

import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "check-includes.py")


def run_on(files):
    """Runs the check on a tree of {path: text}; returns (exit code, output lines)."""
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        done = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True, timeout=60)
        return done.returncode, done.stdout.splitlines()


class CheckIncludes(unittest.TestCase):
    def test_allowed_trees_pass(self):
        cases = {
            "downwards": {"graphics/a.cpp": '#include "platform/host.h"\n#include "memory_resources/b.h"\n'},
            "own layer": {"shell/a.cpp": '#include "shell/b.h"\n'},
            "shell above toolbox": {"shell/a.h": '#include "toolbox_ui/windows/window_manager.h"\n'},
            "settings above shell": {"toolbox_ui/settings/a.cpp": '#include "shell/sound.h"\n'},
            "a test includes anything above": {"graphics/tests/a_test.cpp": '#include "game/board.h"\n'},
            "a host its own code": {"shell/sdl/a.cpp": '#include "shell/sdl/b.h"\n#include "graphics/c.h"\n'},
            "the Windows host our DLL": {"shell/win32/a.h": '#include "wing32/wing_api.h"\n'},
            "tools": {"tools/x/main.cpp": '#include "game/board.h"\n#include "shell/events.h"\n'},
            "system headers": {"platform/a.h": "#include <cstdint>\n#include <SDL.h>\n"},
            "engine's own library": {"game/engine/a.cpp": '#include "memory_resources/random/random.h"\n'},
        }
        for name, files in cases.items():
            with self.subTest(name):
                code, lines = run_on(files)
                self.assertEqual((code, lines), (0, []))

    def test_upward_includes_are_named_with_file_and_line(self):
        cases = [
            ("platform/host.h", '#pragma once\n#include "graphics/geometry.h"\n', 2, "platform may not include graphics"),
            ("memory_resources/a.cpp", '#include "shell/host.h"\n', 1, "memory_resources may not include shell"),
            ("graphics/text.h", '\n\n  #  include "shell/ticks.h"\n', 3, "graphics may not include shell"),
            ("toolbox_ui/menus/m.cpp", '#include "shell/events.h"\n', 1, "toolbox_ui may not include shell"),
            ("shell/a.cpp", '#include "toolbox_ui/settings/settings_menu.h"\n', 1, "shell may not include settings"),
            ("game/engine/rules.cpp", '#include "graphics/region.h"\n', 1, "engine may not include graphics"),
            ("shell/a.cpp", '#include "shell/win32/win32.h"\n', 1, "host code of shell/win32 outside it"),
            ("shell/sdl/a.cpp", '#include "shell/win32/win32.h"\n', 1, "host code of shell/win32 outside it"),
            ("game/tests/t.cpp", '#include "shell/sdl/sdl_host.h"\n', 1, "host code of shell/sdl outside it"),
        ]
        for path, text, line, why in cases:
            with self.subTest(path=path, why=why):
                code, lines = run_on({path: text})
                self.assertEqual(code, 1)
                self.assertEqual(len(lines), 1)
                self.assertTrue(lines[0].startswith(f"{path}:{line}: "), lines[0])
                self.assertTrue(lines[0].endswith(why), lines[0])

    def test_every_fault_of_a_tree_is_listed(self):
        code, lines = run_on({
            "graphics/a.cpp": '#include "shell/x.h"\n#include "game/y.h"\n',
            "platform/b.h": '#include "memory_resources/z.h"\n',
        })
        self.assertEqual(code, 1)
        self.assertEqual([l.split(": ")[0] for l in lines], ["graphics/a.cpp:1", "graphics/a.cpp:2", "platform/b.h:1"])

    def test_the_real_tree_passes(self):
        done = subprocess.run([sys.executable, SCRIPT], capture_output=True, text=True, timeout=120)
        self.assertEqual(done.returncode, 0, done.stdout)


if __name__ == "__main__":
    unittest.main()

"""The layer check reports each include that crosses the layers, and nothing else."""
import importlib.machinery
import importlib.util
import pathlib
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
loader = importlib.machinery.SourceFileLoader("check_layers", str(ROOT / "scripts" / "check-layers"))
spec = importlib.util.spec_from_loader("check_layers", loader)
check_layers = importlib.util.module_from_spec(spec)
loader.exec_module(check_layers)


def plant(files: dict[str, str]) -> pathlib.Path:
    src = pathlib.Path(tempfile.mkdtemp()) / "src"
    for name, text in files.items():
        path = src / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)
    return src


SOUND = {
    "platform/scene.h": '#include "platform/component.h"\n#include <vector>\nclass Component;\n',
    "platform/component.h": "class Component {\n};\n",
    "items/stack.cpp": '#include "platform/scene.h"\n#include "economy/cash.h"\n',
    "economy/cash.h": '#include "items/stack.h"\n',
    "items/stack.h": "class Stack final : public Component {\n};\n",
    "ui/panel.h": '#include "items/stack.h"\n',
    "catalog/all.cpp": '#include "ui/panel.h"\n',
    "app/runner.cpp": '#include "catalog/all.h"\n#include "platform/scene.h"\n',
    "app/main.cpp": '#include "app/desktop/window.h"\n',
    "app/desktop/window.cpp": '#include <SDL2/SDL.h>\n#include <epoxy/gl.h>\n#include "app/runner.h"\n',
    "app/web/page.cpp": '#include <GLES3/gl3.h>\n#include "app/desktop/window.h"\n',
    # The front ends' door to the game's panels.
    "app/game_hud.h": '#include "ui/panel.h"\n',
    "app/desktop/hud.cpp": '#include "app/game_hud.h"\n#include "platform/scene.h"\n',
}


class CheckLayers(unittest.TestCase):
    def test_sound_tree_passes(self):
        self.assertEqual(check_layers.check(plant(SOUND)), [])

    def test_each_wrong_include_is_reported_with_its_line(self):
        cases = [
            ("platform/scene.h", '#include "shop/table.h"\n', 'src/platform/scene.h:1: platform/ may not include "shop/table.h"'),
            ("items/stack.cpp", '\n#include "ui/panel.h"\n', 'src/items/stack.cpp:2: items/ may not include "ui/panel.h"'),
            ("shop/table.cpp", '#include "app/runner.h"\n', 'src/shop/table.cpp:1: shop/ may not include "app/runner.h"'),
            ("economy/cash.cpp", "#include <SDL2/SDL.h>\n", "src/economy/cash.cpp:1: <SDL2/SDL.h> is for the front ends (src/app/desktop, src/app/web) only"),
            ("app/runner.cpp", "#include <epoxy/gl.h>\n", "src/app/runner.cpp:1: <epoxy/gl.h> is for the front ends (src/app/desktop, src/app/web) only"),
            ("app/trace.cpp", '#include "app/desktop/window.h"\n', 'src/app/trace.cpp:1: only the front ends include "app/desktop/window.h"'),
            ("platform/services.h", '#include "platform/scene.h"\nclass Stack;\n',
             "src/platform/services.h:2: platform/ may not name the game's Stack (defined in items/stack.h)"),
            ("app/desktop/hud.cpp", '#include "app/game_hud.h"\n#include "ui/panel.h"\n',
             'src/app/desktop/hud.cpp:2: app/desktop/ reaches the game only through src/app, not "ui/panel.h"'),
            ("app/web/page.cpp", '#include <GLES3/gl3.h>\n#include "catalog/all.h"\n',
             'src/app/web/page.cpp:2: app/web/ reaches the game only through src/app, not "catalog/all.h"'),
        ]
        for name, text, expected in cases:
            with self.subTest(name=name):
                files = dict(SOUND)
                files[name] = text
                files.setdefault("shop/table.h", "")
                self.assertEqual(check_layers.check(plant(files)), [expected])

    def test_the_game_source_keeps_to_its_layers(self):
        self.assertEqual(check_layers.check(ROOT / "src"), [])


if __name__ == "__main__":
    unittest.main()

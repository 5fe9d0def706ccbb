"""Every `file:line` the architecture page points at still holds the symbol it names, so the
page's chains follow the code when lines move."""
import pathlib
import re
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
REFERENCE = re.compile(r"\[`([^`:]+):(\d+)`\]\(\.\./([^)#]+)#L(\d+)\) \(`([^`]+)`\)")


class DocReferences(unittest.TestCase):
    def test_each_reference_lands_on_its_symbol(self):
        page = (ROOT / "docs" / "architecture.md").read_text()
        references = REFERENCE.findall(page)
        self.assertTrue(references, "the architecture page points at no code")
        for path, line, link_path, link_line, symbol in references:
            with self.subTest(reference=f"{path}:{line} {symbol}"):
                self.assertEqual((path, line), (link_path, link_line), "the link and its text differ")
                source = ROOT / path
                self.assertTrue(source.is_file(), f"{path} does not exist")
                lines = source.read_text().splitlines()
                number = int(line)
                self.assertLessEqual(number, len(lines), f"{path} has {len(lines)} lines")
                self.assertIn(symbol, lines[number - 1], f"{path}:{line} no longer holds {symbol} (scripts/doc-refs moves it)")

    def test_no_reference_is_left_unplaced(self):
        page = (ROOT / "docs" / "architecture.md").read_text()
        self.assertNotIn("{{", page)


if __name__ == "__main__":
    unittest.main()

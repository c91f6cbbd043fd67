#!/usr/bin/env python3
"""The layers check fails on each planted fault and passes the clean tree.

Each case builds a small scratch tree (the project's own layer table, a few headers and a
compile_commands.json naming their include folders), plants one file and runs the check.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "..", "check_layers.py")
RULES = os.path.join(HERE, "..", "layers.json")

CLEAN = {
    "libs/realtime/include/ostrin/ostrin_peer.h": "#pragma once\n",
    "features/table/include/table/model/players.h": "#pragma once\n",
    "features/table/include/table/api/seat.h": "#pragma once\n",
    "features/lobby/include/lobby/model/lobby_model.h": "#pragma once\n#include <vector>\n",
    "features/lobby/src/lobby_model.cpp": ('#include "lobby/model/lobby_model.h"\n'
                                           "#include <table/api/seat.h>\n#include <string>\n"),
}
INCLUDE_DIRS = ["libs/realtime/include", "features/table/include", "features/lobby/include"]


class CheckLayersTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="layers_check_")
        self.source = os.path.join(self.root, "src")
        self.build = os.path.join(self.source, "build")
        for rel, text in CLEAN.items():
            self.write(rel, text)
        self.write_commands([os.path.join(self.source, d) for d in INCLUDE_DIRS])

    def tearDown(self):
        shutil.rmtree(self.root)

    def write(self, rel, text):
        path = os.path.join(self.source, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as fh:
            fh.write(text)

    def write_commands(self, dirs):
        os.makedirs(self.build, exist_ok=True)
        flags = " ".join("-I" + d for d in dirs)
        entry = {"directory": self.build, "file": "x.cpp", "command": f"c++ {flags} -c x.cpp"}
        with open(os.path.join(self.build, "compile_commands.json"), "w") as fh:
            json.dump([entry], fh)

    def run_check(self):
        done = subprocess.run([sys.executable, CHECK, "--source", self.source, "--build",
                               self.build, "--rules", RULES], capture_output=True, text=True)
        return done.returncode, done.stdout

    def test_clean_tree_passes(self):
        code, out = self.run_check()
        self.assertEqual(code, 0, out)

    def test_planted_faults_fail(self):
        cases = [
            ("angle include of the real-time library in a feature core file",
             "features/lobby/src/peer_user.cpp", "#include <ostrin/ostrin_peer.h>\n",
             "may not use"),
            ("angle include of another feature outside its api folder",
             "features/lobby/src/players_user.cpp", "#include <table/model/players.h>\n",
             "outside the interface"),
            ("quoted include that resolves nowhere",
             "features/lobby/src/lost.cpp", '#include "lobby/model/no_such_header.h"\n',
             "resolves in none"),
            ("Qt in a core layer", "features/lobby/src/qt_user.cpp", "#include <QString>\n",
             "never includes Qt"),
        ]
        for what, rel, text, said in cases:
            with self.subTest(what):
                self.write(rel, text)
                code, out = self.run_check()
                os.remove(os.path.join(self.source, rel))
                self.assertEqual(code, 1, out)
                self.assertIn(rel, out)
                self.assertIn(said, out)

    def test_build_of_another_checkout_fails(self):
        other = os.path.join(self.root, "other_checkout")
        self.write_commands([os.path.join(other, d) for d in INCLUDE_DIRS])
        code, out = self.run_check()
        self.assertEqual(code, 1, out)
        self.assertIn("another checkout", out)


if __name__ == "__main__":
    unittest.main()

#!/usr/bin/env bash
# Fails when any C++ file of ours differs from the committed .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z -- '*.h' '*.hpp' '*.cpp' | xargs -0 clang-format --dry-run --Werror

#!/usr/bin/env bash
# Fails when a C++ source differs from what the tree's .clang-format makes of it: the tracked
# sources in a git work tree, every source below the tree otherwise.
# Usage: check-format.sh SOURCE-DIR
set -euo pipefail
src=$1
command -v clang-format >/dev/null || { echo "clang-format is missing: scripts/install-deps.sh --test"; exit 1; }
cd "$src"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z '*.cpp' '*.h'
else
  find . -path ./build -prune -o -path './build-*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0
fi | xargs -0 clang-format --dry-run --Werror
echo "every C++ source is formatted ($(clang-format --version))"

#!/usr/bin/env bash
# Checks that every C++ source, header, test and benchmark of the checkout is formatted by the
# repository's .clang-format. Ends with 77 (skipped) without clang-format 14, the version the files are
# formatted with (another version lays some lines out differently). To format a file:
# clang-format -i <file>.
set -euo pipefail
cd "$(dirname "$0")/.."

format=clang-format-14
command -v "$format" >/dev/null || format=clang-format
if ! command -v "$format" >/dev/null; then
    echo "SKIP: clang-format is not installed (scripts/install-deps.sh --tests installs it)"
    exit 77
fi
version=$("$format" --version | sed -n 's/.*version \([0-9]*\)\..*/\1/p')
if [[ "$version" != 14 ]]; then
    echo "SKIP: clang-format $version lays out differently from clang-format 14, which formats these files"
    exit 77
fi

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files -- '*.cpp' '*.h' '*.hpp' '*.cc')
else
    mapfile -t files < <(find src tests bench -name '*.cpp' -o -name '*.h' | sort)
fi

# One clang-format for all the files: it names each file that differs in its "error:" lines.
existing=()
for f in "${files[@]}"; do
    [[ -f "$f" ]] && existing+=("$f")
done
mapfile -t unformatted < <("$format" --dry-run --Werror "${existing[@]}" 2>&1 |
    sed -n 's/^\(.*\):[0-9][0-9]*:[0-9][0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)

if [[ ${#unformatted[@]} -gt 0 ]]; then
    echo "Not formatted by .clang-format (run clang-format -i on them):"
    printf '  %s\n' "${unformatted[@]}"
    exit 1
fi
echo "ok: ${#existing[@]} files formatted"

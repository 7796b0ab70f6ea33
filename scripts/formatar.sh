#!/bin/sh
# Formats the project's C++ sources with .clang-format. With --verificar it changes nothing,
# lists the files that are not formatted and fails when there is any.
set -eu
cd "$(dirname "$0")/.."
arquivos=$(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--verificar" ]; then
    ruins=""
    for f in $arquivos; do
        clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || ruins="$ruins $f"
    done
    if [ -n "$ruins" ]; then
        echo "Arquivos fora do formato (make format os corrige):"
        for f in $ruins; do echo "  $f"; done
        exit 1
    fi
    exit 0
fi
echo "$arquivos" | xargs clang-format -i

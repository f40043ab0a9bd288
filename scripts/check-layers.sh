#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a file of one layer of src/ includes a header of a layer above
# it. The layers, lowest first; src/main.cpp wires them all and may include
# any. Usage: scripts/check-layers.sh
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
layers=(core speech document export gui cli)

rank() {
    local i
    for i in "${!layers[@]}"; do
        if [ "${layers[$i]}" = "$1" ]; then
            echo "$i"
            return
        fi
    done
    echo -1
}

status=0
cd "$top/src"
while IFS=: read -r file included; do
    from=${file%%/*}
    to=${included%%/*}
    [ "$from" = "$file" ] || [ "$to" = "$included" ] || [ "$from" = "$to" ] && continue
    if [ "$(rank "$from")" -lt 0 ] || [ "$(rank "$to")" -lt 0 ]; then
        echo "check-layers: $file includes $included, from or into a folder that is no layer" >&2
        status=1
    elif [ "$(rank "$to")" -gt "$(rank "$from")" ]; then
        echo "check-layers: $file includes $included: $from is below $to" >&2
        status=1
    fi
done < <(grep -r -E --include='*.cpp' --include='*.h' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' . |
    sed -E 's#^\./##; s#^([^:]+):[[:space:]]*\#[[:space:]]*include[[:space:]]*"([^"]+)".*#\1:\2#')
[ $status -eq 0 ] && echo "check-layers: no include runs up (${layers[*]})"
exit $status
